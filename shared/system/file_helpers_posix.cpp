// Native build of the folder and file helpers ("/" separates levels), for the unit tests of the
// portable code that uses them.
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/system/file_helpers.h"
#include "shared/system/file_io.h"
#include "shared/system/folder_walk.h"

namespace melvisk {
namespace {

// This is the nftw callback; a nonzero return, such as a failed remove, stops the walk.
int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

// The operations table is built once and shared by every createFolderTree call.
const FolderOperations& posixFolderOperations() {
  static const FolderOperations operations{
      [](const std::string& path) { return folderExists(path); },
      [](const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0; },
      [](const std::string& path) { ::nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS); },
  };
  return operations;
}

}  // namespace

int createFolderTree(const std::string& folder) { return createFolderTreeWith(folder, '/', posixFolderOperations()); }

int createSizedFile(const std::string& path, int32_t size) {
  size_t slash = path.rfind('/');
  // The folder part keeps its trailing slash, which createFolderTree ignores. A slash at position
  // 0, as in "/x", has no folder to create.
  if (slash != std::string::npos && slash > 0) createFolderTree(path.substr(0, slash + 1));
  if (size < 0) return -1;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  // The file is opened without O_TRUNC, so ftruncate keeps the first size bytes and pads any
  // extension with zero bytes.
  bool ok = ::ftruncate(fd, size) == 0;
  // The descriptor is closed even after a failed truncate, and a failed close also turns the
  // result into -1.
  ok = ::close(fd) == 0 && ok;
  return ok ? 1 : -1;
}

void deleteFilesByPattern(const std::string& folder, const std::string& pattern) {
  if (folder.empty()) return;
  // "*.*" means every file on Windows, also one without a dot.
  std::string wildcard = (pattern.empty() || pattern == "*.*") ? "*" : pattern;
  DIR* directory = ::opendir(folder.c_str());
  if (!directory) return;
  std::string base = folder.back() == '/' ? folder : folder + "/";
  while (struct dirent* entry = ::readdir(directory)) {
    std::string path = base + entry->d_name;
    struct stat info{};
    // lstat judges a link by itself, not by its target. Folders, including "." and "..", are
    // skipped.
    if (::lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) continue;
    // With flags 0, a leading dot is not special, so "*" also matches hidden files.
    if (::fnmatch(wildcard.c_str(), entry->d_name, 0) == 0) ::unlink(path.c_str());
  }
  ::closedir(directory);
}

}  // namespace melvisk
