// The platform side of the zip extraction: opening the archive through minizip's file layer
// for the platform, creating folders and writing the extracted files.
#pragma once

#include <minizip/unzip.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace melvisk::zip_platform {

#ifdef _WIN32
inline constexpr char kSeparator = '\\';
#else
inline constexpr char kSeparator = '/';
#endif

// Null when the archive cannot be opened as a zip archive.
unzFile openArchive(const std::string& path);
// True when a folder of that path exists afterwards.
bool makeFolder(const std::string& path);
// Creates the target folder with all levels above it that are missing.
bool makeFolderTree(const std::string& path);

// One extracted file, written straight through from the caller's buffer.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Replaces whatever file is there, also a read-only one.
  bool create(const std::string& path);
  bool write(const char* data, size_t size);
  // Sets the time stamps from the entry's DOS date and time (local time) and closes the file.
  bool finish(uint32_t dosDateTime);
  // Closes and deletes a file that could not be completed.
  void discard();

 private:
  std::intptr_t handle_ = -1;
  std::string path_;
};

}  // namespace melvisk::zip_platform
