// The uninstaller's one window: the reasons, "立即卸载" and "取消".
#pragma once

namespace melvisk::uninstall {

inline constexpr const char* kUninstallWindowClass = "FenwoldUninstallWindow";

// Shows the window and runs until the program ends; returns the exit code.
int runUninstallWindow();

}  // namespace melvisk::uninstall
