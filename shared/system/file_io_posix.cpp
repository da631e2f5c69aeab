// Native build of the file functions, for the unit tests of the portable logic.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "shared/system/file_io.h"

namespace melvisk {

// Reads 64 KiB at a time until fread returns 0, which happens at end of file or on an error.
// ferror tells the two apart, so a read error gives nothing rather than a cut-off result.
std::optional<std::string> readWholeFile(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  // The name is unique per process id and per call, and it lies beside the target so that the
  // rename stays inside one folder.
  std::string temporary = path + "." + std::to_string(getpid()) + "." + std::to_string(++counter) + ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  // write may store fewer bytes than asked; the loop resumes where it stopped, and a return of 0
  // or -1 ends it as a failure.
  for (size_t done = 0; ok && done < bytes.size();) {
    ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    ok = wrote > 0;
    if (ok) done += static_cast<size_t>(wrote);
  }
  // The data reaches the disk before the rename, so the name never points at bytes that were not
  // stored.
  ok = ok && ::fsync(fd) == 0;
  // close runs even after a failure, so the descriptor is always released.
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

bool fileExists(const std::string& path) {
  struct stat info{};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool folderExists(const std::string& path) {
  struct stat info{};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool deleteFileAt(const std::string& path) { return std::remove(path.c_str()) == 0; }

bool moveFileReplacing(const std::string& from, const std::string& to) {
  // Only regular files are moved; rename replaces an existing target in a single step.
  return fileExists(from) && std::rename(from.c_str(), to.c_str()) == 0;
}

// A Linux folder lists every file under the one name that opens it.
std::optional<std::string> realFileNameIn(const std::string& folder, const std::string& name) {
  struct stat info{};
  // A "/" is added only when the folder is non-empty and does not already end in one.
  std::string path = folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  // The name comes back exactly as given, letter case included.
  return name;
}

}  // namespace melvisk
