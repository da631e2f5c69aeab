// Tarnel.exe: downloads the package a plug-in handed over and installs it into the game folder.
#include <windows.h>

#include "engine/engine_window_win.h"
#include "shared/settings/program_folder.h"
#include "shared/text/win_text.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  if (!melvisk::settings::programFolderUsable()) return 1;
  // Relative file names (the download library among them) are found beside the program.
  SetCurrentDirectoryW(melvisk::widen(melvisk::settings::programFolder()).c_str());
  return melvisk::engine::runEngineWindow();
}
