/*
 * Holds the four launch modes and the rules that turn stored flags and paths into three things:
 * the settings window's opening state, the writes made when it saves or closes, and the list of
 * programs to start. Every store read goes through the passed reader, and writes come back as a
 * list, so these rules never touch the store themselves. The default mode has no path key;
 * launching it uses the game folder plus the client suffix.
 */
#include "hub/launch_settings.h"

#include "hub/startup_checks.h"

namespace melvisk::hub {
namespace {

bool flagSet(const StoreRead& read, const LaunchMode& mode) {
  // A flag counts as set only when it equals kFlagSet exactly; a missing or different value reads
  // as clear.
  return read(mode.section, mode.flagKey) == kFlagSet;
}

}  // namespace

const std::vector<LaunchMode>& launchModes() {
  static const std::vector<LaunchMode> modes = {
      {"launchBox", "盒子启动", "盒子启动", "盒子路径", "盒子是否选中"},
      {"launchTgp", "官方TGP启动", "TGP启动", "TGP路径", "TGP是否选中"},
      {"launchBigFoot", "大脚启动", "大脚启动", "大脚路径", "大脚是否选中"},
      {"launchDefault", "默认启动", "默认启动", "", "默认是否选中"},
  };
  return modes;
}

std::string launcherFieldText(int mode, const StoreRead& read) {
  if (mode == kDefaultLaunchMode) return std::string(kDefaultModeFieldText);
  // Indexes outside the launcher modes give an empty field instead of reading out of range.
  if (mode < 0 || mode >= kDefaultLaunchMode) return {};
  const LaunchMode& m = launchModes()[mode];
  return read(m.section, m.pathKey);
}

const std::vector<std::string>& installModeItems() {
  static const std::vector<std::string> items = {"解压模式（默认模式）", "挂载模式"};
  return items;
}

int installModeItemFor(std::optional<InstallMode> mode) {
  if (mode == InstallMode::ExtractToGameFolder) return 0;
  if (mode == InstallMode::Mount) return 1;
  // -1 selects no list item, as when the hand-off holds no readable mode.
  return -1;
}

std::optional<InstallMode> installModeForItem(int item) {
  if (item == 0) return InstallMode::ExtractToGameFolder;
  if (item == 1) return InstallMode::Mount;
  return std::nullopt;
}

SettingsOpening settingsOpeningState(const StoreRead& read, std::optional<InstallMode> storedInstallMode) {
  SettingsOpening state;
  state.gamePath = read(kRouteSection, kRouteKey);
  const auto& modes = launchModes();
  for (int i = 0; i < static_cast<int>(modes.size()); ++i) {
    if (!flagSet(read, modes[i])) continue;
    state.selectedMode = i;  // one radio group: the last set flag wins
    state.launcherPath = launcherFieldText(i, read);
  }
  state.installModeItem = installModeItemFor(storedInstallMode);
  return state;
}

std::vector<StoreWrite> saveLaunchWrites(int selectedMode, const std::string& launcherPath) {
  if (selectedMode < 0 || selectedMode >= static_cast<int>(launchModes().size())) return {};
  const LaunchMode& m = launchModes()[selectedMode];
  std::vector<StoreWrite> writes;
  // The default mode and an empty field write no path, so a stored path survives a save without
  // one.
  if (selectedMode != kDefaultLaunchMode && !launcherPath.empty()) {
    writes.push_back({std::string(m.section), std::string(m.pathKey), launcherPath});
  }
  // Saving sets the chosen flag but clears no other, unlike closing.
  writes.push_back({std::string(m.section), std::string(m.flagKey), std::string(kFlagSet)});
  return writes;
}

std::vector<StoreWrite> settingsClosingWrites(const std::string& gamePath, int selectedMode,
                                              const std::string& launcherPath) {
  std::vector<StoreWrite> writes;
  // An empty game path leaves the stored route as it was.
  if (!gamePath.empty()) writes.push_back({std::string(kRouteSection), std::string(kRouteKey), gamePath});
  const auto& modes = launchModes();
  for (int i = 0; i < static_cast<int>(modes.size()); ++i) {
    const LaunchMode& m = modes[i];
    bool chosen = i == selectedMode;
    if (chosen && i != kDefaultLaunchMode && !launcherPath.empty()) {
      writes.push_back({std::string(m.section), std::string(m.pathKey), launcherPath});
    }
    // Every mode's flag is written, chosen or not, so at most one stays set after closing; with
    // selectedMode -1, all are cleared.
    writes.push_back({std::string(m.section), std::string(m.flagKey),
                      std::string(chosen ? kFlagSet : kFlagClear)});
  }
  return writes;
}

std::string fieldAfterBrowse(const std::string& current, const std::optional<std::string>& chosen) {
  return chosen ? *chosen : current;
}

std::vector<std::string> launchTargets(const StoreRead& read) {
  std::vector<std::string> targets;
  const auto& modes = launchModes();
  // Launcher modes start their stored path; several set flags start several programs, in table
  // order.
  for (int i = 0; i < kDefaultLaunchMode; ++i) {
    if (flagSet(read, modes[i])) targets.push_back(read(modes[i].section, modes[i].pathKey));
  }
  if (flagSet(read, modes[kDefaultLaunchMode])) {
    targets.push_back(read(kRouteSection, kRouteKey) + std::string(kClientSuffix));
  }
  return targets;
}

}  // namespace melvisk::hub
