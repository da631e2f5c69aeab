#include <windows.h>

#include <atomic>

#include "shared/system/file_io.h"
#include "shared/system/win_handle.h"
#include "shared/system/write_all_win.h"
#include "shared/text/gbk_text.h"
#include "shared/text/win_text.h"

namespace melvisk {
namespace {

std::wstring temporaryPathBeside(const std::wstring& target) {
  static std::atomic<unsigned> counter{0};
  return target + L"." + std::to_wstring(GetCurrentProcessId()) + L"." + std::to_wstring(++counter) + L".tmp";
}

}  // namespace

bool writeAll(HANDLE file, const char* data, size_t size) {
  while (size > 0) {
    DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(file, data, chunk, &written, nullptr) || written == 0) return false;
    data += written;
    size -= written;
  }
  return true;
}

std::optional<std::string> readWholeFile(const std::string& path) {
  UniqueHandle file(CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) return std::nullopt;
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    DWORD want = static_cast<DWORD>(bytes.size() - done > (1u << 30) ? (1u << 30) : bytes.size() - done);
    if (!ReadFile(file.get(), bytes.data() + done, want, &got, nullptr)) return std::nullopt;
    if (got == 0) break;
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
  std::wstring target = widen(path);
  std::wstring temporary = temporaryPathBeside(target);
  {
    UniqueHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    if (!writeAll(file.get(), bytes.data(), bytes.size()) || !FlushFileBuffers(file.get())) {
      file.reset();
      DeleteFileW(temporary.c_str());
      return false;
    }
  }
  // The new file takes the old one's place by one rename over it, so that at every moment the
  // name holds the old file or the new one, complete. (The system's replace call is no such
  // step: Wine's moves the old file aside first, and Windows documents failures that leave the
  // name empty.) The new file carries the old one's attributes before it moves in: a hidden or
  // system list stays so.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    // A read-only file, or one that another program holds open without letting it be replaced,
    // stays as it is, as Windows keeps it (Wine's rename would go ahead).
    const bool replaceable =
        (attributes & FILE_ATTRIBUTE_READONLY) == 0 &&
        static_cast<bool>(UniqueHandle(CreateFileW(target.c_str(), DELETE,
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
    const DWORD kept =
        attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (!replaceable || (kept != 0 && !SetFileAttributesW(temporary.c_str(), kept))) {
      DeleteFileW(temporary.c_str());
      return false;
    }
  }
  if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  DeleteFileW(temporary.c_str());
  return false;
}

bool fileExists(const std::string& path) {
  DWORD attributes = GetFileAttributesW(widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool folderExists(const std::string& path) {
  DWORD attributes = GetFileAttributesW(widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool deleteFileAt(const std::string& path) { return DeleteFileW(widen(path).c_str()) != 0; }

std::optional<std::string> realFileNameIn(const std::string& folder, const std::string& name) {
  std::wstring path = widen(folder);
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
  path += widen(name);
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  // The folder's own entry for what the name opens carries the name it lists; wildcards, which
  // no file's name holds, would match others.
  if (name.find_first_of("*?<>\"") != std::string::npos) return name;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileExW(path.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return name;  // there, but its listed name cannot be had
  FindClose(search);
  return narrow(found.cFileName);
}

bool moveFileReplacing(const std::string& from, const std::string& to) {
  std::wstring source = widen(from);
  std::wstring target = widen(to);
  if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  if (GetLastError() != ERROR_NOT_SAME_DEVICE) return false;
  // Across volumes the file is copied: into a temporary file beside the target first, so that the
  // target is only ever replaced by a complete copy.
  std::wstring temporary = temporaryPathBeside(target);
  if (!CopyFileW(source.c_str(), temporary.c_str(), FALSE) ||
      !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temporary.c_str());
    return false;
  }
  DeleteFileW(source.c_str());
  return true;
}

}  // namespace melvisk
