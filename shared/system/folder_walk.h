// The level-by-level walk that creates a folder tree, over a small set of folder operations so
// that its decisions (what to create, what to clean up after a failure) are tested with fakes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace melvisk {

struct FolderOperations {
  std::function<bool(const std::string&)> exists;      // a folder of that path exists
  std::function<bool(const std::string&)> create;      // creates one folder
  std::function<void(const std::string&)> removeTree;  // deletes a folder with everything in it
};

// Splits at the separator, stepping over GBK double-byte characters (whose second byte may
// equal "\").
std::vector<std::string> splitPathParts(std::string_view path, char separator);

// 1 created, 0 already there, -1 failed. After a failed creation the topmost folder that the
// walk created below an existing folder is deleted again.
int createFolderTreeWith(std::string_view path, char separator, const FolderOperations& operations);

}  // namespace melvisk
