// dornix.exe: the hub of the toolbox.
#include <windows.h>

#include <objbase.h>

#include "hub/main_window_win.h"
#include "platform/uikit/uikit_startup.h"
#include "shared/settings/program_folder.h"
#include "shared/text/win_text.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  if (!melvisk::settings::programFolderUsable()) return 1;
  // Relative file names (the pictures among them) are found beside the program.
  SetCurrentDirectoryW(melvisk::widen(melvisk::settings::programFolder()).c_str());
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // the shell's browse dialog needs it
  melvisk::uikit::startUp();
  melvisk::hub::MainWindow main;
  return main.run();
}
