/*
 * Creates folder trees and pre-sized files on Windows, and deletes folder trees. The portable walk
 * createFolderTreeWith decides which levels to create and what to remove after a failure.
 * windowsFolderOperations gives that walk the three calls it makes back: the existence test, the
 * single-folder creation and the recursive delete. createSizedFile first builds the file's folder
 * through the same walk, then opens the file and sets its length. Paths stay narrow strings until
 * a Win32 call, where they are widened.
 */
#include <windows.h>

#include "shared/system/file_helpers.h"
#include "shared/system/file_io.h"
#include "shared/system/folder_walk.h"
#include "shared/system/win_handle.h"
#include "shared/text/gbk_text.h"
#include "shared/text/win_text.h"

namespace melvisk {
namespace {

// True only for the "." and ".." entries; skipping them keeps the walk from recursing into the
// folder itself or its parent.
bool isDotName(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

// Deletes a folder with everything in it. Links inside are removed, never followed.
void removeFolderTree(const std::wstring& folder) {
  // The inner scope closes the search handle before the folder itself is removed, so no search on
  // it is still open then.
  WIN32_FIND_DATAW found{};
  {
    UniqueFind search(FindFirstFileW((folder + L"\\*").c_str(), &found));
    if (search) {
      do {
        if (isDotName(found.cFileName)) continue;
        std::wstring path = folder + L"\\" + found.cFileName;
        bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        bool isLink = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        // The read-only attribute is cleared first, because DeleteFileW fails on a read-only file.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        // Only real folders are recursed into. A folder link is removed as one entry, so the
        // contents of its target stay untouched.
        if (isFolder && !isLink) {
          removeFolderTree(path);
        } else if (isFolder) {
          RemoveDirectoryW(path.c_str());
        } else {
          DeleteFileW(path.c_str());
        }
      } while (FindNextFileW(search.get(), &found));
    }
  }
  // Failures are not reported: the folder stays if anything inside it could not be deleted.
  RemoveDirectoryW(folder.c_str());
}

// Built once on the first call, as a function-local static, and shared by every later
// createFolderTree call.
const FolderOperations& windowsFolderOperations() {
  static const FolderOperations operations{
      [](const std::string& path) { return folderExists(path); },
      [](const std::string& path) { return CreateDirectoryW(widen(path).c_str(), nullptr) != 0; },
      [](const std::string& path) { removeFolderTree(widen(path)); },
  };
  return operations;
}

}  // namespace

int createFolderTree(const std::string& folder) {
  // Returns 1 when created, 0 when already there and -1 on failure, with '\\' as the separator.
  return createFolderTreeWith(folder, '\\', windowsFolderOperations());
}

// Leaves the file at exactly `size` bytes. A new file with size 4096 grows to 4096 bytes;
// OPEN_ALWAYS keeps a longer existing file, and SetEndOfFile cuts it to 4096. Returns 1 or -1.
int createSizedFile(const std::string& path, int32_t size) {
  std::string folder = folderOfPath(path);
  // The result is not checked here; if the folder is missing, CreateFileW fails and -1 is
  // returned.
  if (!folder.empty()) createFolderTree(folder);
  UniqueHandle file(CreateFileW(widen(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_ARCHIVE, nullptr));
  if (!file) return -1;
  LARGE_INTEGER distance{};
  distance.QuadPart = size;
  // Moving the pointer past the end and setting the end there grows the file without writing any
  // bytes.
  if (!SetFilePointerEx(file.get(), distance, nullptr, FILE_BEGIN)) return -1;
  return SetEndOfFile(file.get()) ? 1 : -1;
}

}  // namespace melvisk
