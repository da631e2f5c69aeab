#include "shared/store/enciphered_ini_store.h"

#include "shared/store/ini_text.h"
#include "shared/store/store_cipher.h"
#include "shared/system/file_io.h"

namespace melvisk {

std::string readIniEntry(const std::string& path, const std::string& password, const std::string& section,
                         const std::string& key, const std::string& defaultValue) {
  auto bytes = readWholeFile(storeFilePath(path));
  if (!bytes) return defaultValue;
  auto text = decipherStoreBytes(*bytes, password);
  if (!text) return defaultValue;
  return readIniText(*text, section, key, defaultValue);
}

std::string damagedCopyPath(const std::string& path) { return path + ".damaged"; }

bool isStoreFileDamaged(const std::string& path, const std::string& password) {
  auto bytes = readWholeFile(storeFilePath(path));
  return bytes && !decipherStoreBytes(*bytes, password);
}

bool writeIniEntry(const std::string& path, const std::string& password, const std::string& section,
                   const std::string& key, const std::string& value) {
  if (!isWritableIniEntry(path, section, key, value)) return false;
  std::string file = storeFilePath(path);
  std::string text;
  if (auto bytes = readWholeFile(file)) {
    if (auto deciphered = decipherStoreBytes(*bytes, password)) {
      text = std::move(*deciphered);
    } else if (!moveFileReplacing(file, damagedCopyPath(file))) {
      // A file that cannot be deciphered would block every later write for good: it is kept
      // aside for whoever wants to look at it, and the store starts afresh.
      return false;
    }
  } else if (fileExists(file) || folderExists(file)) {
    return false;  // there but unreadable (a folder, or held exclusively by another program)
  }
  auto sealed = encipherStoreText(writeIniText(text, section, key, value), password);
  return sealed && writeFileAtomically(file, *sealed);
}

}  // namespace melvisk
