#include <windows.h>

#include "platform/uikit/uikit_startup.h"

namespace melvisk::uikit {
namespace {

constexpr wchar_t kKitWindowClass[] = L"MelviskKitHost";

UINT g_taskbarCreated = 0;

HMODULE thisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&thisModule), &module);
  return module;
}

// The kit's window procedure: the taskbar's re-creation is the one message it would act on, and
// nothing of the system creates a kit window, so everything goes to the default handling.
LRESULT CALLBACK kitWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

bool registerKit() {
  g_taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = kitWindowProc;
  wc.hInstance = thisModule();
  wc.lpszClassName = kKitWindowClass;
  const bool classReady = RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  return g_taskbarCreated != 0 && classReady;
}

}  // namespace

bool startUp() {
  static const bool started = registerKit();
  return started;
}

unsigned taskbarCreatedMessage() { return g_taskbarCreated; }

}  // namespace melvisk::uikit
