// velquin.exe: the skin changer, started by the hub without arguments.
#include <windows.h>

#include "shared/settings/program_folder.h"
#include "shared/text/win_text.h"
#include "skins/skin_window_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  if (!melvisk::settings::programFolderUsable()) return 1;
  // The pictures and lists are found beside the program.
  SetCurrentDirectoryW(melvisk::widen(melvisk::settings::programFolder()).c_str());
  return melvisk::skins::runSkinWindow();
}
