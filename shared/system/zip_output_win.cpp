#include <windows.h>

// unzip.h (through zip_output.h) first: iowin32.h relies on its declarations.
#include "shared/system/zip_output.h"

#include <minizip/iowin32.h>

#include "shared/system/file_helpers.h"
#include "shared/system/write_all_win.h"
#include "shared/text/win_text.h"

namespace melvisk::zip_platform {
namespace {

HANDLE asHandle(std::intptr_t value) { return reinterpret_cast<HANDLE>(value); }

HANDLE createReplacing(const std::wstring& path) {
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

}  // namespace

unzFile openArchive(const std::string& path) {
  // The Unicode file functions, so that Chinese folder names reach the file system intact.
  zlib_filefunc64_def functions{};
  fill_win32_filefunc64W(&functions);
  std::wstring wide = widen(path);
  return unzOpen2_64(wide.c_str(), &functions);
}

bool makeFolder(const std::string& path) {
  std::wstring wide = widen(path);
  if (CreateDirectoryW(wide.c_str(), nullptr)) return true;
  DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool makeFolderTree(const std::string& path) { return createFolderTree(path) != -1; }

OutputFile::~OutputFile() {
  if (handle_ != -1) CloseHandle(asHandle(handle_));
}

bool OutputFile::create(const std::string& path) {
  std::wstring wide = widen(path);
  HANDLE file = createReplacing(wide);
  if (file == INVALID_HANDLE_VALUE) {
    // A read-only (or hidden or system) file refuses CREATE_ALWAYS: clear its attributes once.
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    if (!SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL)) return false;
    file = createReplacing(wide);
    if (file == INVALID_HANDLE_VALUE) return false;
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
  path_ = path;
  return true;
}

bool OutputFile::write(const char* data, size_t size) { return writeAll(asHandle(handle_), data, size); }

bool OutputFile::finish(uint32_t dosDateTime) {
  FILETIME local{};
  FILETIME utc{};
  bool ok = DosDateTimeToFileTime(HIWORD(dosDateTime), LOWORD(dosDateTime), &local) &&
            LocalFileTimeToFileTime(&local, &utc) && SetFileTime(asHandle(handle_), &utc, &utc, &utc);
  ok = CloseHandle(asHandle(handle_)) && ok;
  handle_ = -1;
  return ok;
}

void OutputFile::discard() {
  if (handle_ != -1) CloseHandle(asHandle(handle_));
  handle_ = -1;
  if (!path_.empty()) DeleteFileW(widen(path_).c_str());
}

}  // namespace melvisk::zip_platform
