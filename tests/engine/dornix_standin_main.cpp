// A stand-in for the hub: a process named "dornix.exe" that does nothing until it is ended, so
// the download engine's check for a running hub passes.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  Sleep(INFINITE);
  return 0;
}
