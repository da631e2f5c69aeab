// A stand-in for the programs the hub starts (the updater, the uninstaller, the skin changer, a
// launcher): it appends its command line to "<own file name>.log" beside itself and ends. With
// the single argument "stay" it keeps running for a minute instead, so a process of its name
// exists.
#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (std::wstring(arguments) == L"stay") {
    Sleep(60000);
    return 0;
  }
  const std::wstring log = std::wstring(path) + L".log";
  HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  const std::wstring line = std::wstring(GetCommandLineW()) + L"\n";
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size() * sizeof(wchar_t)), &written, nullptr);
  CloseHandle(file);
  return 0;
}
