// velquin.exe until the skin changer is built: it tells the user so and ends.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  MessageBoxW(nullptr, L"皮肤修改器尚未构建，敬请留意后续版本。", L"信息：", MB_OK | MB_TASKMODAL);
  return 0;
}
