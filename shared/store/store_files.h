// The three store files of the system, each with its password from the deployment settings.
#pragma once

#include <string>

namespace melvisk {

struct StoreFile {
  std::string path;
  std::string password;
};

// The game folder and the launch modes, shared by the hub, the skin changer and the engine.
StoreFile settingsStore();
// The hub's word to a plug-in that it was started properly.
StoreFile startValueStore();
// A download handed from a plug-in to the download engine.
StoreFile downloadHandoff();

bool writeIniEntry(const StoreFile& store, const std::string& section, const std::string& key,
                   const std::string& value);
std::string readIniEntry(const StoreFile& store, const std::string& section, const std::string& key);
bool isStoreFileDamaged(const StoreFile& store);

}  // namespace melvisk
