// Fenwold.exe: asks why the user leaves and, for the last reason alone, removes the system.
#include <windows.h>

#include "shared/settings/program_folder.h"
#include "shared/text/win_text.h"
#include "uninstall/uninstall_window_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  SetCurrentDirectoryW(melvisk::widen(melvisk::settings::programFolder()).c_str());
  return melvisk::uninstall::runUninstallWindow();
}
