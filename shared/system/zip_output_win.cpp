/*
 * Windows side of writing extracted files. It makes folders and reports whether this call made one
 * or found one already there. It asks the nearest existing ancestor folder for free space. It
 * writes each file into a temporary of its own in the target folder, stamps it with the entry's
 * DOS time and moves it over the target. OutputFile keeps its handle as an integer, with -1
 * meaning none. createTemporary must succeed before write and finish, and after finish or discard
 * the handle is -1, so the destructor never closes it a second time.
 */
#include <windows.h>

#include "shared/system/zip_output.h"

#include "shared/system/file_helpers.h"
#include "shared/system/write_all_win.h"
#include "shared/text/win_text.h"

namespace melvisk::zip_platform {
namespace {

HANDLE asHandle(std::intptr_t value) { return reinterpret_cast<HANDLE>(value); }

}  // namespace

// Returns 1 when this call made the folder, 0 when a folder already stood there, and -1 on failure
// or when a file holds the name; FolderMaker tells 1 from 0 to know which folders it may later
// remove.
int makeFolder(const std::string& path) {
  std::wstring wide = widen(path);
  if (CreateDirectoryW(wide.c_str(), nullptr)) return 1;
  if (GetLastError() != ERROR_ALREADY_EXISTS) return -1;
  DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : -1;
}

int makeFolderTree(const std::string& path) { return createFolderTree(path); }

// RemoveDirectoryW removes only an empty folder and its result is ignored, so a folder still
// holding files stays.
void removeEmptyFolder(const std::string& path) { RemoveDirectoryW(widen(path).c_str()); }

// The folder may not exist yet, so it climbs: for "C:\game\new" it asks "C:\game\new\", then
// "C:\game\", then "C:\", and gives nothing once no separator is left past position 0.
std::optional<uint64_t> freeSpaceAt(const std::string& folder) {
  std::string path = folder;
  for (;;) {
    ULARGE_INTEGER available{};
    // The trailing backslash makes the path name a directory; the count taken is the space
    // available to the caller.
    if (GetDiskFreeSpaceExW(widen(path + "\\").c_str(), &available, nullptr, nullptr)) return available.QuadPart;
    size_t slash = path.find_last_of('\\');
    if (slash == std::string::npos || slash == 0) return std::nullopt;
    path.resize(slash);
  }
}

OutputFile::~OutputFile() {
  if (handle_ != -1) CloseHandle(asHandle(handle_));
}

// Names run "~zx<serial>.tmp", then "~zx<serial>-1.tmp" up to "-99"; CREATE_NEW never reuses an
// existing file, so a leftover name is skipped, while any other error ends the search at once.
bool OutputFile::createTemporary(const std::string& folder, size_t serial) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path =
        folder + "\\~zx" + std::to_string(serial) + (attempt ? "-" + std::to_string(attempt) : "") + ".tmp";
    HANDLE file = CreateFileW(widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      handle_ = reinterpret_cast<std::intptr_t>(file);
      path_ = path;
      return true;
    }
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return false;
  }
  return false;
}

bool OutputFile::write(const char* data, size_t size) { return writeAll(asHandle(handle_), data, size); }

bool OutputFile::finish(uint32_t dosDateTime) {
  // A time stamp that cannot be converted or set (tools that write none leave 0 there, no valid
  // date) leaves the file's time as it is: the file itself is complete.
  FILETIME local{};
  FILETIME utc{};
  // The DOS stamp keeps the date in its high word and the time in its low word, in local time, so
  // it is converted to UTC before becoming the creation, access and write time.
  if (DosDateTimeToFileTime(HIWORD(dosDateTime), LOWORD(dosDateTime), &local) &&
      LocalFileTimeToFileTime(&local, &utc)) {
    SetFileTime(asHandle(handle_), &utc, &utc, &utc);
  }
  bool ok = CloseHandle(asHandle(handle_)) != 0;
  handle_ = -1;
  return ok;
}

// Also right after finish: the handle is already -1 and the temporary is still deleted by its
// remembered path; with no temporary made, path_ is empty and nothing is deleted.
void OutputFile::discard() {
  if (handle_ != -1) CloseHandle(asHandle(handle_));
  handle_ = -1;
  if (!path_.empty()) DeleteFileW(widen(path_).c_str());
}

bool replaceWith(const std::string& temporary, const std::string& target) {
  std::wstring from = widen(temporary);
  std::wstring to = widen(target);
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  // A read-only file refuses to be replaced: clear its attributes once and move again.
  DWORD attributes = GetFileAttributesW(to.c_str());
  // Only a read-only file gets the second try; a missing target, a folder, or a refusal for
  // another reason returns false at once.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) ||
      (attributes & FILE_ATTRIBUTE_READONLY) == 0) {
    return false;
  }
  return SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_NORMAL) &&
         MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING);
}

void deleteTemporary(const std::string& temporary) { DeleteFileW(widen(temporary).c_str()); }

}  // namespace melvisk::zip_platform
