/*
 * Names the three store files by path, each with a password read from the deployment settings on
 * every call. The overloads unpack a StoreFile into the path-and-password functions of the
 * enciphered ini store, so callers never handle the path and password separately.
 */
#include "shared/store/store_files.h"

#include "shared/settings/deployment_settings.h"
#include "shared/store/download_handoff.h"
#include "shared/store/enciphered_ini_store.h"

namespace melvisk {

StoreFile settingsStore() {
  return {"C:\\WINDOWS\\Tqor.ini", settings::value(settings::kSettingsStorePassword)};
}

StoreFile startValueStore() {
  return {"C:\\WINDOWS\\qor.ini", settings::value(settings::kStartValueStorePassword)};
}

StoreFile downloadHandoff() {
  return {std::string(kHandoffFolder) + std::string(kHandoffFileName),
          settings::value(settings::kHandoffPassword)};
}

bool writeIniEntry(const StoreFile& store, const std::string& section, const std::string& key,
                   const std::string& value) {
  return writeIniEntry(store.path, store.password, section, key, value);
}

std::string readIniEntry(const StoreFile& store, const std::string& section, const std::string& key) {
  return readIniEntry(store.path, store.password, section, key);
}

bool isStoreFileDamaged(const StoreFile& store) { return isStoreFileDamaged(store.path, store.password); }

}  // namespace melvisk
