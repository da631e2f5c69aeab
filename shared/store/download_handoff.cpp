/*
 * Maps each install mode to the hand-off text the download engine reads, and back, through one
 * table so both directions agree; an unlisted mode gives an empty text, an unlisted text nothing.
 */
#include "shared/store/download_handoff.h"

namespace melvisk {

namespace {
constexpr struct {
  InstallMode mode;
  std::string_view text;
} kModeTexts[] = {
    {InstallMode::Mount, "是否到游戏目录=真"},
    {InstallMode::ExtractToGameFolder, "是否到游戏目录=假"},
    {InstallMode::ExtractToGameSubfolder, "是否到游戏目录=NO1"},
};
}  // namespace

std::string installModeText(InstallMode mode) {
  for (const auto& row : kModeTexts) {
    if (row.mode == mode) return std::string(row.text);
  }
  return {};
}

std::optional<InstallMode> parseInstallMode(std::string_view text) {
  for (const auto& row : kModeTexts) {
    if (row.text == text) return row.mode;
  }
  return std::nullopt;
}

}  // namespace melvisk
