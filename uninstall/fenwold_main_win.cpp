// Fenwold.exe: asks why the user leaves and, for the last reason alone, removes the system.
#include <windows.h>

#include "uninstall/removal_win.h"
#include "uninstall/uninstall_window_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  SetCurrentDirectoryW(melvisk::uninstall::programFolderWide().c_str());
  return melvisk::uninstall::runUninstallWindow();
}
