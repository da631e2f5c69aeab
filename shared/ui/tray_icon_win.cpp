/*
 * Keeps one notification-area icon tied to a Window. The constructor routes kTrayCallbackMessage
 * from that window to handle, which calls the click handlers the program set. show, showBalloon
 * and remove send add, modify and delete requests, each built by data from the window handle and
 * icon id. GBK texts are cut to the tray's byte limits before conversion to UTF-16, and
 * showPopupMenu encodes item indexes in its command ids.
 */
#include <windows.h>

#include <shellapi.h>

#include "shared/text/gbk_text.h"
#include "shared/text/win_text.h"
#include "shared/ui/tray_icon.h"

namespace melvisk::ui {
namespace {

void copyInto(wchar_t* target, size_t capacity, const std::wstring& text) {
  lstrcpynW(target, text.c_str(), static_cast<int>(capacity));
}

}  // namespace

std::string cutGbkText(const std::string& text, size_t maxBytes) {
  size_t end = 0;
  while (end < text.size()) {
    // A lead byte in the last position has no trail byte and counts as one; for "a" followed by a
    // two-byte character and maxBytes 2, end stops at 1, so only "a" is returned.
    size_t step = isGbkLeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size() ? 2 : 1;
    if (end + step > maxBytes) break;
    end += step;
  }
  return text.substr(0, end);
}

TrayIcon::TrayIcon(Window& window, UINT iconId) : window_(window), id_(iconId) {
  window_.onMessage(kTrayCallbackMessage, [this](WPARAM, LPARAM lParam) { handle(lParam); });
}

TrayIcon::~TrayIcon() {
  remove();
  window_.onMessage(kTrayCallbackMessage, nullptr);  // no late tray message may reach a gone icon
}

NOTIFYICONDATAW TrayIcon::data() const {
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof(nid);
  nid.hWnd = window_.hwnd();
  nid.uID = id_;
  return nid;
}

bool TrayIcon::show(HICON icon, const std::string& tip) {
  if (!window_.hwnd()) return false;
  icon_ = icon ? icon : LoadIconW(nullptr, IDI_APPLICATION);
  tip_ = widen(cutGbkText(tip, 127));
  NOTIFYICONDATAW nid = data();
  nid.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
  nid.uCallbackMessage = kTrayCallbackMessage;
  nid.hIcon = icon_;
  copyInto(nid.szTip, ARRAYSIZE(nid.szTip), tip_);
  // If the icon is thought shown but the modify fails, it is added afresh.
  if (shown_ && Shell_NotifyIconW(NIM_MODIFY, &nid)) return true;
  shown_ = Shell_NotifyIconW(NIM_ADD, &nid) != 0;
  return shown_;
}

void TrayIcon::remove() {
  if (!shown_) return;
  NOTIFYICONDATAW nid = data();
  Shell_NotifyIconW(NIM_DELETE, &nid);
  shown_ = false;
}

bool TrayIcon::showBalloon(const std::string& title, const std::string& text) {
  if (!shown_) return false;
  NOTIFYICONDATAW nid = data();
  nid.uFlags = NIF_INFO;
  nid.dwInfoFlags = NIIF_INFO;
  copyInto(nid.szInfoTitle, ARRAYSIZE(nid.szInfoTitle), widen(cutGbkText(title, 63)));
  copyInto(nid.szInfo, ARRAYSIZE(nid.szInfo), widen(cutGbkText(text, 255)));
  return Shell_NotifyIconW(NIM_MODIFY, &nid) != 0;
}

void TrayIcon::handle(LPARAM mouseMessage) {
  // The handler is copied before it runs, so a handler that replaces itself through onLeftClick
  // and the like does not destroy the function being executed.
  std::function<void()> handler;
  switch (LOWORD(mouseMessage)) {
    case WM_LBUTTONUP: handler = leftClick_; break;
    case WM_LBUTTONDBLCLK: handler = leftDoubleClick_; break;
    case WM_RBUTTONUP: handler = rightClick_; break;
    default: break;
  }
  if (handler) handler();
}

int showPopupMenu(HWND owner, const std::vector<std::string>& items) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return -1;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == "-") {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      // Ids start at 1 because TrackPopupMenu returns 0 when the menu is dismissed; choosing the
      // third of {"Open", "-", "Exit"} returns 3, which becomes 2 after the subtraction.
      AppendMenuW(menu, MF_STRING, i + 1, widen(items[i]).c_str());
    }
  }
  POINT at{};
  GetCursorPos(&at);
  // The owner must be in front, or the menu does not close when the user clicks elsewhere.
  SetForegroundWindow(owner);
  int chosen = static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0,
                                               owner, nullptr));
  PostMessageW(owner, WM_NULL, 0, 0);
  DestroyMenu(menu);
  return chosen - 1;
}

}  // namespace melvisk::ui
