/*
 * Implements the window helpers with wide-character Win32 calls, narrowing titles and class names
 * to GBK and cutting them at a character boundary. listTopLevelWindows passes its vector through
 * EnumWindows's LPARAM to onEnumWindow, which appends one record per window.
 * visibleWindowOfProcess scans that list, and showOwnedMessageDialog uses it to pick a default
 * owner.
 */
#include "shared/system/window_tools.h"

#include "shared/system/process_tools.h"
#include "shared/text/gbk_text.h"
#include "shared/text/win_text.h"

namespace melvisk {
namespace {

// At most `limit` bytes, never ending inside a double-byte character.
std::string cutToBytes(std::string text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t end = 0;
  while (end < limit) {
    // A lead byte at the very end of the text counts as width 1. With two-byte characters and
    // limit 255, end advances 0, 2, …, 254 and then stops, because 254 + 2 exceeds 255.
    size_t width = (isGbkLeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size()) ? 2 : 1;
    if (end + width > limit) break;
    end += width;
  }
  text.resize(end);
  return text;
}

}  // namespace

uint32_t windowProcessId(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  return processId;
}

uint32_t windowThreadId(HWND window) { return GetWindowThreadProcessId(window, nullptr); }

std::string windowTitle(HWND window) {
  wchar_t buffer[256] = {};
  // The buffer holds 255 characters plus the terminator. A failed call or an empty title yields an
  // empty string.
  int length = GetWindowTextW(window, buffer, 256);
  return cutToBytes(narrow(std::wstring_view(buffer, length > 0 ? length : 0)), 255);
}

std::string windowClassName(HWND window) {
  wchar_t buffer[50] = {};
  int length = GetClassNameW(window, buffer, 50);
  return cutToBytes(narrow(std::wstring_view(buffer, length > 0 ? length : 0)), 49);
}

bool windowIsVisible(HWND window) { return IsWindowVisible(window) != 0; }

WindowRecord recordWindow(HWND window) {
  return {window, windowProcessId(window), windowThreadId(window), windowTitle(window), windowClassName(window)};
}

// Returning TRUE continues the enumeration, so every top-level window is recorded.
BOOL CALLBACK onEnumWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<WindowRecord>*>(list)->push_back(recordWindow(window));
  return TRUE;
}

std::vector<WindowRecord> listTopLevelWindows() {
  std::vector<WindowRecord> windows;
  EnumWindows(onEnumWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

HWND visibleWindowOfProcess(uint32_t processId) {
  for (const WindowRecord& record : listTopLevelWindows()) {
    if (record.processId == processId && windowIsVisible(record.handle)) return record.handle;
  }
  return nullptr;
}

int showOwnedMessageDialog(const std::string& text, UINT style, const std::string& title, std::optional<HWND> owner) {
  HWND ownerWindow = owner ? *owner : visibleWindowOfProcess(currentProcessId());
  // MessageBoxW returns IDOK 1 up to IDNO 7, hence the minus 1. A failed call returns 0, which
  // becomes -1.
  return MessageBoxW(ownerWindow, widen(text).c_str(), widen(title).c_str(), style) - 1;
}

bool makeLayered(HWND window, std::optional<COLORREF> colourKey, std::optional<uint8_t> alpha, bool replaceExStyle) {
  if (!window) return false;
  // Replacing drops every other extended style. Otherwise the current styles are kept and
  // WS_EX_LAYERED is added.
  LONG_PTR ex = replaceExStyle ? WS_EX_LAYERED : (GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
  SetWindowLongPtrW(window, GWL_EXSTYLE, ex);
  DWORD flags = (colourKey ? LWA_COLORKEY : 0) | (alpha ? LWA_ALPHA : 0);
  // Without either, a layered window shows nothing until told its opacity: make it opaque.
  if (flags == 0) flags = LWA_ALPHA;
  // With alpha 200 the opacity is 200. With a key alone it is 0. With neither, it is 255 under the
  // LWA_ALPHA flag set above.
  const BYTE opacity = alpha ? *alpha : (colourKey ? 0 : 255);  // unused with the key alone
  return SetLayeredWindowAttributes(window, colourKey.value_or(0), opacity, flags) != 0;
}

void makeWindowLayered(HWND window, COLORREF colourKey) { makeLayered(window, colourKey, std::nullopt); }

}  // namespace melvisk
