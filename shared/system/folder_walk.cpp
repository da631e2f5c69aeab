#include "shared/system/folder_walk.h"

#include "shared/text/gbk_text.h"

namespace melvisk {

std::vector<std::string> splitPathParts(std::string_view path, char separator) {
  std::vector<std::string> parts;
  std::string current;
  for (size_t at = 0; at < path.size(); ++at) {
    unsigned char byte = static_cast<unsigned char>(path[at]);
    if (isGbkLeadByte(byte) && at + 1 < path.size()) {
      current.append(path.substr(at, 2));
      ++at;
    } else if (path[at] == separator) {
      parts.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(path[at]);
    }
  }
  parts.push_back(std::move(current));
  return parts;
}

int createFolderTreeWith(std::string_view path, char separator, const FolderOperations& operations) {
  std::string folder = trimText(path);
  if (folder.empty()) return -1;
  std::vector<std::string> parts = splitPathParts(folder, separator);
  if (parts.size() > 1 && parts.back().empty()) {  // one trailing separator
    parts.pop_back();
    folder.pop_back();
  }
  if (operations.exists(folder)) return 0;
  // The first part (the drive) is never tested or created: a lone part cannot be made here.
  if (parts.size() < 2) return -1;

  std::string level = parts[0];
  std::string cleanUp;
  for (size_t k = 1; k < parts.size(); ++k) {
    level += separator;
    level += parts[k];
    if (operations.exists(level)) {
      // The next level, if the walk has to create it, is the top of what it creates.
      if (k + 1 < parts.size()) cleanUp = level + separator + parts[k + 1];
      continue;
    }
    if (!operations.create(level)) {
      if (k > 1 && !cleanUp.empty() && cleanUp != level) operations.removeTree(cleanUp);
      return -1;
    }
  }
  return 1;
}

}  // namespace melvisk
