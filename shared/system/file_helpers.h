// Folder and file helpers over the platform's file services. Paths are GBK texts; on Windows
// levels are separated by "\" (on the native test build by "/").
#pragma once

#include <cstdint>
#include <string>

namespace melvisk {

// 1 created, 0 already there, -1 failed. One trailing separator is ignored. After a failure the
// topmost folder the call created below an existing folder is deleted again.
int createFolderTree(const std::string& folder);

// Makes the file exactly `size` bytes long (created when missing, cut or extended otherwise),
// creating its folder first. 1 done, -1 failed.
int createSizedFile(const std::string& path, int32_t size);

// Deletes the files in `folder` that match the wildcard pattern ("*.*" when empty), read-only
// ones too; sub-folders are not touched. An empty folder text does nothing.
void deleteFilesByPattern(const std::string& folder, const std::string& pattern = "*.*");
#ifdef _WIN32
// The same through the file API; deleteFilesByPattern falls back to it.
void deleteFilesByPatternThroughFileApi(const std::string& folder, const std::string& pattern = "*.*");
#endif

}  // namespace melvisk
