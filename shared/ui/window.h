// The window runtime: a Window is built from a WindowTemplate and routes every event to plain
// handlers bound by control name. One runtime window procedure serves all windows; programs
// write no WndProc of their own.
//
// Loading order: while the window and its controls are built, no handler runs. Then the
// created, position-changed and size-changed handlers run, in that order, before the window is
// first shown; a size-changed handler that forces a size decides the size the window opens at.
//
// Texts in and out are GBK. Operations may be called from any thread (they send messages to the
// window's thread, which must be pumping); handlers run on the window's thread.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shared/ui/picture.h"
#include "shared/ui/window_template.h"

namespace melvisk::ui {

class Window;

struct MouseEvent {
  int x = 0;  // in the control's (or the window's) client coordinates
  int y = 0;
  bool left = true;
};

// A handle on one control of a live window, found by name. A control that does not exist (or a
// window already destroyed) yields a handle whose operations do nothing and read empty values.
class Control {
 public:
  Control() = default;
  Control(Window* window, int index) : window_(window), index_(index) {}
  explicit operator bool() const { return hwnd() != nullptr || isTimer(); }
  HWND hwnd() const;

  std::string text() const;
  void setText(const std::string& gbk);
  bool visible() const;
  void show(bool visible = true);
  void hide() { show(false); }
  bool enabled() const;
  void enable(bool enabled = true);
  void disable() { enable(false); }
  void setRect(const Rect& rect);  // in template coordinates
  Rect rect() const;               // in the window's client coordinates

  void setProgress(int position);  // progress bars, 0..100
  int progress() const;
  void setStatusText(const std::string& gbk);  // status bars (setText does the same)
  bool checked() const;                        // check boxes, radio buttons, toggle picture buttons
  void setChecked(bool checked);
  // Labels and text fields: the text colour from now on (on the window's thread).
  void setTextColor(Color color);
  // Drop-down lists: items and selection; tab controls: the selected page.
  void setItems(const std::vector<std::string>& items);
  void addItem(const std::string& gbk);
  int selectedIndex() const;
  void select(int index);
  // Pictures, picture buttons: from a JPEG or BMP file, or from bytes in memory. False when the
  // picture cannot be decoded; the control then shows no picture.
  bool setPicture(const std::string& file);
  bool setPictureBytes(const std::string& bytes);
  void setTimerPeriod(int periodMs);  // timers: 0 stops
  int timerPeriod() const;

 private:
  bool isTimer() const;
  Window* window_ = nullptr;
  int index_ = -1;
};

// What runModal returns when the window was closed without a result (see Window::close).
constexpr int kClosedByUser = 0;

class Window {
 public:
  explicit Window(WindowTemplate layout);
  ~Window();  // destroys a window still open, without running its handlers
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // --- Handlers (bind before create; binding to an unknown control name makes create fail).
  using Handler = std::function<void()>;
  void onClick(const std::string& control, Handler handler);
  void onChange(const std::string& control, Handler handler);  // text, selection, check, page
  void onTimer(const std::string& control, Handler handler);
  void onMouseDown(const std::string& control, std::function<void(const MouseEvent&)> handler);
  void onCreated(Handler handler);
  void onPositionChanged(Handler handler);
  void onSizeChanged(Handler handler);
  void onClosing(std::function<bool()> handler);  // false vetoes the close
  void onDestroyed(Handler handler);
  void onMouseDownOnWindow(std::function<void(const MouseEvent&)> handler);
  // Keys pressed in the window or in any of its controls (before the control sees them).
  void onKeyDown(std::function<void(int virtualKey)> handler);
  void onChar(std::function<void(wchar_t character)> handler);
  // Any other message the window receives (a registered message, a tray icon's callback):
  // the handler runs and the message counts as handled.
  void onMessage(UINT message, std::function<void(WPARAM, LPARAM)> handler);

  // --- Lifetime.
  // Builds the window hidden and runs the loading handlers; false when the template is unsound,
  // a handler names an unknown control, or the window cannot be created (see lastError()).
  bool create(HWND owner = nullptr);
  void show();  // shows and activates (creates first when needed)
  // Creates, shows, disables the owner and dispatches messages until this window is destroyed;
  // then enables the owner again. Returns the result passed to close(), kClosedByUser otherwise.
  // Returns -1 when the window cannot be created. A WM_QUIT seen meanwhile ends the wait and is
  // posted again for the outer loop.
  int runModal(HWND owner = nullptr);
  // Asks the window to close: the closing handler may veto, then the window is destroyed.
  void close(int result = kClosedByUser);
  // Destroys the window at once; the closing handler does not run, the destroyed one does.
  void destroy();
  bool isOpen() const { return hwnd_ != nullptr; }
  const std::string& lastError() const { return lastError_; }

  // --- The window itself.
  HWND hwnd() const { return hwnd_; }
  Control control(const std::string& name);
  std::string caption() const;
  void setCaption(const std::string& gbk);
  void setSize(int width, int height);  // outer size
  void setPosition(int x, int y);
  Rect rect() const;                    // outer rectangle on the screen
  bool isMinimized() const;
  void minimize();
  void restore();
  bool isMaximized() const;
  void enable(bool enabled = true);
  void setVisible(bool visible);
  void setBackgroundPicture(const std::string& file);
  const WindowTemplate& layout() const { return layout_; }

  // Internals the runtime's window procedures reach (not for programs).
  struct ControlState;
  ControlState* controlState(int index);
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Called by the message loops before a message is dispatched: keys of controls reach the
  // window's key handler, and Tab moves the focus through the controls in table order.
  static bool preTranslate(const MSG& msg);

 private:
  friend class Control;
  struct Handlers;
  struct Resources;
  bool buildControls();
  bool checkBindings();
  void runLoadingHandlers();
  bool routeCommand(WPARAM wParam, LPARAM lParam);
  bool routeNotify(LPARAM lParam);
  void refreshVisibility();
  void putToggleDown(int index);
  bool moveFocus(HWND from, bool backwards);
  void paintBackground(HDC dc);
  void paintSeeThrough(const ControlState& state, const DRAWITEMSTRUCT& item);
  LRESULT colorStatic(HDC dc, HWND control);
  LRESULT colorEdit(HDC dc, HWND control);

  WindowTemplate layout_;
  HWND hwnd_ = nullptr;
  HWND owner_ = nullptr;
  bool loading_ = false;
  bool inSizeHandler_ = false;
  bool quietGeometry_ = false;
  bool shownOnce_ = false;
  bool silent_ = false;  // set while the destructor tears the window down
  int result_ = kClosedByUser;
  std::string lastError_;
  std::vector<std::unique_ptr<ControlState>> controls_;
  std::unique_ptr<Handlers> handlers_;
  std::unique_ptr<Resources> resources_;
};

// --- Message loops.
// Dispatches messages until WM_QUIT; returns its exit code.
int runMessageLoop();
// Dispatches messages until the window is destroyed (or WM_QUIT arrives, which is posted again).
void runMessageLoop(const Window& window);
// A program's one window: creates and shows it and dispatches until it is gone; a window that
// cannot be created is told in a message. Returns the program's exit code.
int runProgramWindow(Window& window);
// Dispatches what waits in this thread's queue, then returns (a WM_QUIT stays in the queue).
void pumpPendingMessages();
// Returns after ms milliseconds, dispatching this thread's messages meanwhile: a waitable
// timer and MsgWaitForMultipleObjects, so a message is handled when it arrives.
void delayWithMessages(int ms);

// --- Message dialogs.
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo, OkCancel };
enum class MessageResult { Ok, Yes, No, Cancel };
// A task-modal message dialog; the default title is "信息：". owner may be null.
MessageResult showMessage(const std::string& text, const std::string& title = "信息：",
                          MessageIcon icon = MessageIcon::None, MessageButtons buttons = MessageButtons::Ok,
                          HWND owner = nullptr);

}  // namespace melvisk::ui
