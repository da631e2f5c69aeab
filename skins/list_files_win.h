// The guard's files on this machine: whole-file reads, atomic replacing writes.
#pragma once

#include "skins/list_guard.h"

namespace melvisk::skins {

class DiskListFiles : public ListFiles {
 public:
  std::optional<std::string> read(const std::string& path) override;
  bool write(const std::string& path, std::string_view bytes) override;
  bool folderExists(const std::string& path) override;
  bool fileExists(const std::string& path) override;
  bool move(const std::string& from, const std::string& to) override;
  bool remove(const std::string& path) override;
};

}  // namespace melvisk::skins
