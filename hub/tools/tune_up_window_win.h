// The tune-up window: six one-click optimisations of the player's computer.
#pragma once

#include <windows.h>

#include "hub/tools/tune_up.h"

namespace melvisk::hub {

inline constexpr const char* kTuneUpCaption = "英雄联盟美化Melvisk--系统优化（提示游戏运行速度）";

// Shows the window modally (owned by `owner`) and returns when it is closed.
void runTuneUpWindow(const TuneUpEffects& effects, HWND owner = nullptr);
// The main window's tune-up button: hides the main window, runs the tune-up window on this
// machine's registry and program folder, then shows the main window again.
void openTuneUpWindow(HWND mainWindow);

}  // namespace melvisk::hub
