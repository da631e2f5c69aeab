// Native build of the extraction's file side, for the unit tests and the benchmark.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "shared/system/file_helpers.h"
#include "shared/system/zip_output.h"

namespace melvisk::zip_platform {

unzFile openArchive(const std::string& path) { return unzOpen64(path.c_str()); }

int makeFolder(const std::string& path) {
  // Returns 1 only when this call made the folder. An existing folder gives 0; a file in the way,
  // or any other mkdir error, gives -1.
  if (::mkdir(path.c_str(), 0755) == 0) return 1;
  struct stat info{};
  return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? 0 : -1;
}

int makeFolderTree(const std::string& path) { return createFolderTree(path); }

void removeEmptyFolder(const std::string& path) { ::rmdir(path.c_str()); }

std::optional<uint64_t> freeSpaceAt(const std::string& folder) {
  std::string path = folder;
  // Walks up one parent at a time until statvfs succeeds, so a target that does not exist yet is
  // measured on the disk that will hold it. For example, "/a/b/c" tries "/a/b", then "/a", then
  // "/", since a slash at position 0 keeps the root. A name without any slash gives nothing.
  for (;;) {
    struct statvfs info{};
    if (::statvfs(path.c_str(), &info) == 0) return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || path.size() <= 1) return std::nullopt;
    path.resize(slash == 0 ? 1 : slash);
  }
}

OutputFile::~OutputFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

bool OutputFile::createTemporary(const std::string& folder, size_t serial) {
  // Tries ~zx<serial>.tmp, then ~zx<serial>-1.tmp and so on, up to 100 names. O_EXCL turns an
  // existing file into a collision rather than an overwrite, and only EEXIST moves on to the next
  // name.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = folder + "/~zx" + std::to_string(serial) + (attempt ? "-" + std::to_string(attempt) : "") + ".tmp";
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      handle_ = fd;
      path_ = path;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool OutputFile::write(const char* data, size_t size) {
  while (size > 0) {
    ssize_t wrote = ::write(static_cast<int>(handle_), data, size);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    data += wrote;
    size -= static_cast<size_t>(wrote);
  }
  return true;
}

bool OutputFile::finish(uint32_t dosDateTime) {
  std::tm local{};
  // The DOS date sits in the high 16 bits (years since 1980, month 1-12, day) and the time in the
  // low 16 bits in two-second steps. tm counts years from 1900 and months from 0, hence +80 and
  // -1.
  local.tm_year = static_cast<int>((dosDateTime >> 25) & 0x7F) + 80;
  local.tm_mon = static_cast<int>((dosDateTime >> 21) & 0x0F) - 1;
  local.tm_mday = static_cast<int>((dosDateTime >> 16) & 0x1F);
  local.tm_hour = static_cast<int>((dosDateTime >> 11) & 0x1F);
  local.tm_min = static_cast<int>((dosDateTime >> 5) & 0x3F);
  local.tm_sec = static_cast<int>(dosDateTime & 0x1F) * 2;
  // -1 lets mktime decide from the local time zone whether daylight saving time applies.
  local.tm_isdst = -1;
  // As on Windows, a time stamp that cannot be had or set leaves the file's time as it is.
  std::time_t when = std::mktime(&local);
  if (when != static_cast<std::time_t>(-1)) {
    // Access and modification time both get the entry's time. A failing futimens does not fail
    // finish.
    struct timespec times[2] = {{when, 0}, {when, 0}};
    ::futimens(static_cast<int>(handle_), times);
  }
  bool ok = ::close(static_cast<int>(handle_)) == 0;
  // Reset even when close fails, so the destructor and discard never close this descriptor again.
  handle_ = -1;
  return ok;
}

void OutputFile::discard() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  handle_ = -1;
  // path_ is set only after a successful exclusive open, so only a file that createTemporary made
  // is unlinked.
  if (!path_.empty()) ::unlink(path_.c_str());
}

// A rename replaces the target's directory entry, so a read-only file or a link there is
// replaced, never written through; a folder there refuses it.
bool replaceWith(const std::string& temporary, const std::string& target) {
  return std::rename(temporary.c_str(), target.c_str()) == 0;
}

void deleteTemporary(const std::string& temporary) { ::unlink(temporary.c_str()); }

}  // namespace melvisk::zip_platform
