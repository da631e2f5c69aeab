// The runtime's own state behind Window: one ControlState per template row, the bound
// handlers, and the GDI objects a window owns. Shared by the runtime's _win.cpp files only.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shared/ui/gdi_handle_win.h"
#include "shared/ui/window.h"

namespace melvisk::ui {

// Messages the runtime sends itself.
constexpr UINT kRunOnWindowThread = WM_APP + 0x3A0;  // lParam: std::function<void()>*
constexpr UINT kSetVisualStyle = WM_APP + 0x3A1;     // wParam: style number

constexpr int kFirstControlId = 1000;

// Window property of every control: a global atom holding the control's template name.
constexpr wchar_t kControlNameProperty[] = L"MelviskControlName";

struct Window::ControlState {
  ControlDefinition definition;
  int index = -1;
  UINT id = 0;
  HWND hwnd = nullptr;
  int parent = -1;             // index of the group frame or tab control that holds it
  Rect placed;                 // in the window's client coordinates
  bool wantVisible = true;     // what show()/hide() asked; the page may still hide it
  int timerPeriod = 0;         // timers only
  std::optional<GdiPicture> picture;
  std::optional<GdiPicture> pressedPicture;
  bool down = false;           // toggle picture buttons
  HFONT font = nullptr;        // owned by the window's font cache
  bool styledFrame = false;    // drawn with the visual style's frame (inset by one pixel)
  bool onTabPage = false;      // some holder of it is a tab control
  bool seeThrough = false;     // a label the window draws over what lies beneath it
};

struct Window::Handlers {
  std::map<std::string, Handler> click, change, timer;
  std::map<std::string, std::function<void(const MouseEvent&)>> mouseDown;
  Handler created, positionChanged, sizeChanged, destroyed;
  std::function<bool()> closing;
  std::function<void(const MouseEvent&)> windowMouseDown;
  std::function<void(int)> keyDown;
  std::function<void(wchar_t)> charTyped;
  std::map<UINT, std::function<void(WPARAM, LPARAM)>> messages;
};

// Fonts of one window, made once per face, size and weight.
class FontCache {
 public:
  HFONT get(const FontSpec& definition);

 private:
  std::map<std::string, UniqueFont> fonts_;
};

// The face to ask GDI for: the requested one when installed, else a CJK face that is.
std::wstring resolveFontFace(const std::string& gbkFace);

struct Window::Resources {
  FontCache fonts;
  std::optional<GdiPicture> background;
  UniqueBrush backgroundBrush;
  std::map<COLORREF, UniqueBrush> brushes;
  int visualStyle = 0;
  HBRUSH brush(COLORREF color);
};

// Runs fn on the thread that owns the window (directly when that is the calling thread).
void runOnWindowThread(HWND window, const std::function<void()>& fn);

// Window-procedure helpers of the controls (controls_win.cpp, control_paint_win.cpp).
HWND createControlWindow(HWND parent, Window::ControlState& state, HINSTANCE instance);
bool drawOwnerDrawn(const Window::ControlState& state, const DRAWITEMSTRUCT& item, int visualStyle);
void applyControlStyle(Window::ControlState& state, int visualStyle);
void drawStyleFrames(HDC dc, const std::vector<std::unique_ptr<Window::ControlState>>& controls, int visualStyle);
HINSTANCE runtimeModule();

}  // namespace melvisk::ui
