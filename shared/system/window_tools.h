// Top-level windows, message dialogs owned by this program's visible window, layered windows.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace melvisk {

struct WindowRecord {
  HWND handle = nullptr;
  uint32_t processId = 0;
  uint32_t threadId = 0;
  std::string title;      // at most 255 bytes of GBK
  std::string className;  // at most 49 bytes
};

uint32_t windowProcessId(HWND window);
uint32_t windowThreadId(HWND window);
std::string windowTitle(HWND window);
std::string windowClassName(HWND window);
bool windowIsVisible(HWND window);
WindowRecord recordWindow(HWND window);
// The enumeration callback: `list` is the std::vector<WindowRecord> of one enumeration.
BOOL CALLBACK onEnumWindow(HWND window, LPARAM list);

// Every top-level window, in the system's enumeration order.
std::vector<WindowRecord> listTopLevelWindows();
// The first visible top-level window of the process; null when it has none.
HWND visibleWindowOfProcess(uint32_t processId);

inline constexpr UINT kInformationDialogStyle = MB_ICONINFORMATION | MB_OK;
// The pressed button's id minus 1: OK 0, Cancel 1, Abort 2, Retry 3, Ignore 4, Yes 5, No 6.
// Without an owner argument the dialog belongs to this program's visible window (if any); pass
// nullptr for a dialog without owner.
int showOwnedMessageDialog(const std::string& text, UINT style = kInformationDialogStyle,
                           const std::string& title = "友情提醒", std::optional<HWND> owner = std::nullopt);

// Makes the window layered: its extended style becomes exactly WS_EX_LAYERED (other extended
// styles are dropped) when replaceExStyle, otherwise WS_EX_LAYERED is added. With a colour key,
// pixels of exactly that colour are see-through and click-through; with an alpha value the whole
// window is drawn with that opacity. False when the system refuses.
bool makeLayered(HWND window, std::optional<COLORREF> colourKey, std::optional<uint8_t> alpha,
                 bool replaceExStyle = true);
// The form the programs call: exactly WS_EX_LAYERED and the colour key alone. Callers pass the
// key RGB(150, 0, 0), the value 150.
void makeWindowLayered(HWND window, COLORREF colourKey);

}  // namespace melvisk
