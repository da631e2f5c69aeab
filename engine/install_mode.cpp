#include "engine/install_mode.h"

#include <cstring>

#include "shared/text/gbk_text.h"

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

namespace {

bool isDeviceName(std::string_view name) {
  // Windows opens a device for these stems whatever extension follows, and ignores trailing spaces.
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  std::string upper = asciiUpper(stem);
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
  for (const char* device : kDevices) {
    if (upper == device) return true;
  }
  if (upper.size() == 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) &&
      upper[3] >= '0' && upper[3] <= '9') {
    return true;
  }
  return false;
}

}  // namespace

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  for (size_t i = 0; i < name.size();) {
    unsigned char byte = static_cast<unsigned char>(name[i]);
    if (isGbkLeadByte(byte)) {
      // A double-byte character: its second byte may equal "\" or "|" and is part of the character.
      if (i + 1 >= name.size()) return false;
      unsigned char trail = static_cast<unsigned char>(name[i + 1]);
      if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
      i += 2;
      continue;
    }
    if (byte < 0x20 || byte == 0x7F || byte >= 0x80) return false;
    if (std::strchr("\\/:*?\"<>|", byte) != nullptr) return false;
    ++i;
  }
  char last = name.back();
  if (last == '.' || last == ' ') return false;  // also refuses "." and ".."
  return !isDeviceName(name);
}

}  // namespace melvisk::engine
