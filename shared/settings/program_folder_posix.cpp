/*
 * Finds the program folder from /proc/self/exe; here every folder counts as usable.
 */
#include <unistd.h>

#include "shared/settings/program_folder.h"

namespace melvisk::settings {

std::string programFolder() {
  std::string path(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  // A failed readlink, or a path filling all 4096 bytes and so perhaps cut short, gives an empty
  // folder.
  if (length <= 0 || static_cast<size_t>(length) >= path.size()) return {};
  path.resize(static_cast<size_t>(length));
  return path.substr(0, path.rfind('/') + 1);
}

bool programFolderUsable() { return true; }

}  // namespace melvisk::settings
