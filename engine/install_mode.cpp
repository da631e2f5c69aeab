#include "engine/install_mode.h"

#include <cstring>

#include "shared/text/gbk_text.h"
#include "shared/web/file_name_check.h"

namespace melvisk::engine {

std::optional<InstallMode> parseInstallMode(std::string_view text) {
  if (text == "是否到游戏目录=真") return InstallMode::Mount;
  if (text == "是否到游戏目录=假") return InstallMode::ExtractToGameFolder;
  if (text == "是否到游戏目录=NO1") return InstallMode::ExtractToGameSubfolder;
  return std::nullopt;
}

std::string gameSubfolderOf(std::string_view gameFolder) { return std::string(gameFolder) + "\\Game"; }

std::string downloadTarget(InstallMode mode, std::string_view gameFolder, std::string_view fileName) {
  if (mode == InstallMode::Mount) return gameSubfolderOf(gameFolder) + "\\" + std::string(fileName);
  return std::string(kHandoffFolder) + std::string(fileName);
}

std::string archiveListPath(std::string_view gameFolder) {
  return gameSubfolderOf(gameFolder) + "\\ClientZips.txt";
}

std::string extractDestination(InstallMode mode, std::string_view gameFolder) {
  if (mode == InstallMode::ExtractToGameSubfolder) return gameSubfolderOf(gameFolder);
  return std::string(gameFolder);
}

bool isPlainFileName(std::string_view name) {
  // The shared check refuses paths, drives, "..", control characters and device names; a file
  // the library creates must also be one that Windows names exactly as given.
  if (!melvisk::isPlainFileName(name) || name.size() > 255) return false;
  if (name.back() == '.' || name.back() == ' ') return false;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char byte = static_cast<unsigned char>(name[i]);
    if (isGbkLeadByte(byte)) {
      // A second byte below 0x40 is no GBK character: code page 936 would turn the pair into
      // "?" and that byte, which may be "/".
      if (i + 1 >= name.size()) return false;
      unsigned char trail = static_cast<unsigned char>(name[i + 1]);
      if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
      ++i;
      continue;
    }
    if (byte >= 0x80 || std::strchr("*?\"<>|", byte) != nullptr) return false;
  }
  return true;
}

}  // namespace melvisk::engine
