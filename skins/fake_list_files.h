// The guard's files in memory, for the tests: paths listed in failWrites refuse to be written,
// those in failMoves to be moved to and those in unreadable to be read, as a full or locked disk.
#pragma once

#include <map>
#include <set>
#include <string>

#include "skins/list_guard.h"

namespace melvisk::skins::testing {

class FakeFiles : public ListFiles {
 public:
  std::map<std::string, std::string> files;
  std::set<std::string> folders;
  std::set<std::string> failWrites;
  std::set<std::string> failMoves;
  std::set<std::string> unreadable;
  std::optional<std::string> read(const std::string& path) override {
    auto it = files.find(path);
    if (unreadable.count(path)) return std::nullopt;
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool write(const std::string& path, std::string_view bytes) override {
    if (failWrites.count(path)) return false;
    files[path] = std::string(bytes);
    return true;
  }
  bool folderExists(const std::string& path) override { return folders.count(path) > 0; }
  bool fileExists(const std::string& path) override { return files.count(path) > 0; }
  bool move(const std::string& from, const std::string& to) override {
    auto it = files.find(from);
    if (it == files.end() || failMoves.count(to)) return false;
    files[to] = it->second;
    files.erase(from);
    return true;
  }
  bool remove(const std::string& path) override { return files.erase(path) > 0; }
};

}  // namespace melvisk::skins::testing
