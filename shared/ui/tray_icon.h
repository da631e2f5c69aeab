// The program's icon in the notification area: a tip text, information balloons, and the mouse
// events that programs answer (usually with a pop-up menu, showPopupMenu). The icon's messages
// come back to the window it is attached to.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <functional>
#include <string>
#include <vector>

#include "shared/ui/window.h"

namespace melvisk::ui {

// The message the tray sends the window for the icon (wParam: icon id, lParam: mouse message).
constexpr UINT kTrayCallbackMessage = WM_APP + 0x3B0;

class TrayIcon {
 public:
  // The icon's events arrive at the window (which must outlive the icon or remove it first).
  explicit TrayIcon(Window& window, UINT iconId = 1);
  ~TrayIcon();  // takes the icon out of the tray
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Puts the icon in the tray with this tip, or replaces the tip when it is there already. The
  // tip is cut to the 127 bytes the tray keeps, on a character boundary.
  bool show(HICON icon, const std::string& tip);
  void remove();
  bool shown() const { return shown_; }
  // An information balloon at the icon: title cut to 63 bytes, text to 255 bytes.
  bool showBalloon(const std::string& title, const std::string& text);

  void onLeftClick(std::function<void()> handler) { leftClick_ = std::move(handler); }
  void onLeftDoubleClick(std::function<void()> handler) { leftDoubleClick_ = std::move(handler); }
  void onRightClick(std::function<void()> handler) { rightClick_ = std::move(handler); }

 private:
  void handle(LPARAM mouseMessage);
  NOTIFYICONDATAW data() const;
  Window& window_;
  UINT id_;
  HICON icon_ = nullptr;
  std::wstring tip_;
  bool shown_ = false;
  std::function<void()> leftClick_, leftDoubleClick_, rightClick_;
};

// A pop-up menu at the mouse pointer; "-" makes a separator. Returns the index of the chosen
// item in items, or -1 when the menu was dismissed.
int showPopupMenu(HWND owner, const std::vector<std::string>& items);

// The GBK text cut to at most maxBytes bytes without splitting a double-byte character.
std::string cutGbkText(const std::string& text, size_t maxBytes);

}  // namespace melvisk::ui
