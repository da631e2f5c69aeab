// A program for the process tests: it waits until it is ended, or ends itself through the
// helpers when asked ("kill-self", "kill-own-name"). Its own exit codes are never 0. With
// "close-window <file>" it shows a window and, when the window is closed as a user closes it,
// writes the file and ends with exit code 0 (a program that tidies up on its close).
#include <windows.h>

#include <cstring>

#include "shared/system/process_tools.h"

namespace {

const char* closedMarker = nullptr;

LRESULT CALLBACK closingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    HANDLE file = CreateFileA(closedMarker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    DestroyWindow(window);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

int runClosingWindow(const char* marker) {
  closedMarker = marker;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = closingWindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "SleeperClosingWindow";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowA("SleeperClosingWindow", "sleeper", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                              nullptr, nullptr, windowClass.hInstance, nullptr);
  if (!window) return 4;
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "close-window") == 0) return runClosingWindow(argv[2]);
  if (argc > 1 && std::strcmp(argv[1], "kill-self") == 0) {
    melvisk::killProcessById();
    return 7;
  }
  if (argc > 1 && std::strcmp(argv[1], "kill-own-name") == 0) {
    melvisk::killProcessByName();
    return 8;
  }
  Sleep(120000);
  return 3;
}
