// The tune-up window: six one-click optimisations of the player's computer.
#pragma once

#include <windows.h>

#include "hub/tools/tune_up.h"

namespace melvisk::hub {

inline constexpr const char* kTuneUpCaption = "英雄联盟美化Melvisk--系统优化（提示游戏运行速度）";

// Shows the window modally (owned by `owner`) and returns when it is closed. The hub hides its
// main window before and shows it again after.
void runTuneUpWindow(const TuneUpEffects& effects, HWND owner = nullptr);

}  // namespace melvisk::hub
