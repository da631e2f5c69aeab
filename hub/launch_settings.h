// The settings window's stored values and the game launch: the four launch modes, what the
// window shows when it opens, what it writes when it closes or saves, and what "运行游戏" starts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/store/download_handoff.h"

namespace melvisk::hub {

struct LaunchMode {
  std::string_view controlName;  // the radio button's name in the settings window's template
  std::string_view radioText;
  std::string_view section;
  std::string_view pathKey;  // empty for the game's own launcher
  std::string_view flagKey;
};

// In the order the flags are tested: 盒子, TGP, 大脚, 默认.
const std::vector<LaunchMode>& launchModes();
inline constexpr int kDefaultLaunchMode = 3;
inline constexpr std::string_view kRouteSection = "The Melvisk";
inline constexpr std::string_view kRouteKey = "Route";
inline constexpr std::string_view kFlagSet = "真";
inline constexpr std::string_view kFlagClear = "假";
inline constexpr std::string_view kDefaultModeFieldText = "默认启动不需要自寻找目录";

// Reads one settings-store entry (section, key); a missing key reads "".
using StoreRead = std::function<std::string(std::string_view section, std::string_view key)>;

struct StoreWrite {
  std::string section;
  std::string key;
  std::string value;
  bool operator==(const StoreWrite& o) const { return section == o.section && key == o.key && value == o.value; }
};

// What launcherPathField shows for a mode.
std::string launcherFieldText(int mode, const StoreRead& read);

// Install-mode list items; the item of a stored mode (-1 for a mode the list does not offer).
const std::vector<std::string>& installModeItems();
int installModeItemFor(std::optional<InstallMode> mode);
// The mode an item writes; nothing for no item.
std::optional<InstallMode> installModeForItem(int item);

struct SettingsOpening {
  std::string gamePath;
  int selectedMode = -1;  // -1: no radio button selected
  std::string launcherPath;
  int installModeItem = -1;
};
SettingsOpening settingsOpeningState(const StoreRead& read, std::optional<InstallMode> storedInstallMode);

// "保存设置": the chosen mode's path and flag.
std::vector<StoreWrite> saveLaunchWrites(int selectedMode, const std::string& launcherPath);
// Any close: the game folder and all four modes. An empty field overwrites no stored folder or
// launcher path.
std::vector<StoreWrite> settingsClosingWrites(const std::string& gamePath, int selectedMode,
                                              const std::string& launcherPath);

// A browse dialog's answer into its field: a cancelled dialog keeps the field's text.
std::string fieldAfterBrowse(const std::string& current, const std::optional<std::string>& chosen);

// The programs "运行游戏" starts, in order, read from the store afresh.
std::vector<std::string> launchTargets(const StoreRead& read);

}  // namespace melvisk::hub
