// The platform side of the zip extraction: opening the archive through minizip's file layer
// for the platform, creating folders, writing the extracted files to temporary files and moving
// them over their targets.
#pragma once

#include <minizip/unzip.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace melvisk::zip_platform {

#ifdef _WIN32
inline constexpr char kSeparator = '\\';
#else
inline constexpr char kSeparator = '/';
#endif

// Null when the archive cannot be opened as a zip archive.
unzFile openArchive(const std::string& path);
// 1 created, 0 already there, -1 failed (also when a file of that name is in the way).
int makeFolder(const std::string& path);
// Creates the target folder with all levels above it that are missing; as makeFolder.
int makeFolderTree(const std::string& path);
// Removes a folder only when it is empty.
void removeEmptyFolder(const std::string& path);
// Bytes the caller may still write on the disk of the folder (or of its nearest existing
// parent); nothing when it cannot be told.
std::optional<uint64_t> freeSpaceAt(const std::string& folder);

// One extracted file, written to a new temporary file beside its target.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // A new file in the folder under a short name of its own (never an existing file's), so that
  // the name fits wherever the target's does.
  bool createTemporary(const std::string& folder, size_t serial);
  bool write(const char* data, size_t size);
  // Sets the time stamps from the entry's DOS date and time (local time) and closes the file; a
  // time stamp that cannot be converted or set leaves the file's time as it is. False only when
  // the file cannot be closed.
  bool finish(uint32_t dosDateTime);
  // Closes and deletes a file that could not be completed.
  void discard();
  const std::string& path() const { return path_; }

 private:
  std::intptr_t handle_ = -1;
  std::string path_;
};

// Moves a finished temporary file over the target in one step, also over a read-only file.
bool replaceWith(const std::string& temporary, const std::string& target);
void deleteTemporary(const std::string& temporary);

}  // namespace melvisk::zip_platform
