// Native build of the extraction's file side, for the unit tests and the benchmark.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "shared/system/file_helpers.h"
#include "shared/system/zip_output.h"

namespace melvisk::zip_platform {

unzFile openArchive(const std::string& path) { return unzOpen64(path.c_str()); }

bool makeFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0755) == 0) return true;
  struct stat info{};
  return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool makeFolderTree(const std::string& path) { return createFolderTree(path) != -1; }

OutputFile::~OutputFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

bool OutputFile::create(const std::string& path) {
  // Unlinking first replaces a read-only file and never writes through a link that is there.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  handle_ = fd;
  path_ = path;
  return true;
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
  local.tm_year = static_cast<int>((dosDateTime >> 25) & 0x7F) + 80;
  local.tm_mon = static_cast<int>((dosDateTime >> 21) & 0x0F) - 1;
  local.tm_mday = static_cast<int>((dosDateTime >> 16) & 0x1F);
  local.tm_hour = static_cast<int>((dosDateTime >> 11) & 0x1F);
  local.tm_min = static_cast<int>((dosDateTime >> 5) & 0x3F);
  local.tm_sec = static_cast<int>(dosDateTime & 0x1F) * 2;
  local.tm_isdst = -1;
  std::time_t when = std::mktime(&local);
  struct timespec times[2] = {{when, 0}, {when, 0}};
  bool ok = ::futimens(static_cast<int>(handle_), times) == 0;
  ok = ::close(static_cast<int>(handle_)) == 0 && ok;
  handle_ = -1;
  return ok;
}

void OutputFile::discard() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  handle_ = -1;
  if (!path_.empty()) ::unlink(path_.c_str());
}

}  // namespace melvisk::zip_platform
