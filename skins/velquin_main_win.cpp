// velquin.exe: the skin changer, started by the hub without arguments.
#include <windows.h>

#include "shared/settings/program_folder.h"
#include "shared/text/win_text.h"
#include "skins/skin_window_win.h"

namespace {

// One copy at a time: two would each swap the game's list and lose each other's skins. A second
// start brings the running copy's window to the front and ends.
bool anotherCopyRuns() {
  CreateMutexW(nullptr, FALSE, L"Local\\melvisk-velquin-skin-changer");
  if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
  // The running copy may still be building its window.
  for (int waited = 0; waited < 10000; waited += 100) {
    if (HWND running = FindWindowW(L"VelquinSkinWindow", nullptr)) {
      if (IsIconic(running)) ShowWindow(running, SW_RESTORE);
      SetForegroundWindow(running);
      break;
    }
    Sleep(100);
  }
  return true;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  if (!melvisk::settings::programFolderUsable()) return 1;
  if (anotherCopyRuns()) return 0;
  // The pictures and lists are found beside the program.
  SetCurrentDirectoryW(melvisk::widen(melvisk::settings::programFolder()).c_str());
  return melvisk::skins::runSkinWindow();
}
