#include "engine/install_mode.h"

#include "shared/text/gbk_text.h"

namespace melvisk::engine {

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

}  // namespace melvisk::engine
