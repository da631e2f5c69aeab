// The Window: building from the template, the loading order, the one window procedure and the
// routing of control notifications to the bound handlers.
#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

#include "shared/text/win_text.h"
#include "shared/ui/window_internal_win.h"

namespace melvisk::ui {
namespace {

// Class name used when the template gives none; each module registers it once in its own name.
constexpr wchar_t kDefaultClass[] = L"MelviskWindow";

// Returns true when the class already exists in this module or is registered now.
// ERROR_CLASS_ALREADY_EXISTS is also taken as success. Every window of the class runs
// Window::windowProc, which finds its Window through GWLP_USERDATA.
bool registerClass(const std::wstring& name) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExW(runtimeModule(), name.c_str(), &existing)) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = Window::windowProc;
  wc.hInstance = runtimeModule();
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.lpszClassName = name.c_str();
  return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The static flag means InitCommonControlsEx runs on the first create only, for all the classes
// any template may use.
void initCommonControls() {
  static bool done = false;
  if (done) return;
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_PROGRESS_CLASS |
                                            ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  done = true;
}

// Dialog frames also get WS_EX_DLGMODALFRAME in create. A value outside the enum falls through to
// plain WS_OVERLAPPED.
DWORD frameStyle(WindowFrame frame) {
  switch (frame) {
    case WindowFrame::Titled:
      return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    case WindowFrame::TitledResizable:
      return WS_OVERLAPPEDWINDOW;
    case WindowFrame::Dialog:
      return WS_POPUP | WS_CAPTION | WS_SYSMENU;
    case WindowFrame::Borderless:
      return WS_POPUP;
  }
  return WS_OVERLAPPED;
}

// Does nothing for an unbound handler, so callers never need to check before firing.
template <typename Fn, typename... Args>
void call(const Fn& fn, Args&&... args) {
  if (!fn) return;
  Fn copy = fn;  // the handler may rebind itself or close the window
  copy(std::forward<Args>(args)...);
}

}  // namespace

HINSTANCE runtimeModule() {
  // The module that holds this code: a plug-in library registers its classes in its own name.
  HMODULE module = nullptr;
  // FROM_ADDRESS looks up the module that contains this function, and UNCHANGED_REFCOUNT means no
  // FreeLibrary is owed. If the lookup fails, module stays nullptr.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&runtimeModule), &module);
  return module;
}

// fn runs directly when there is no window or the caller owns it. Otherwise SendMessageW blocks
// until the owning thread's handleMessage calls fn through the pointer in lParam, which is why the
// address of the caller's fn is still valid there.
void runOnWindowThread(HWND window, const std::function<void()>& fn) {
  if (!window || GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
    fn();
    return;
  }
  SendMessageW(window, kRunOnWindowThread, 0, reinterpret_cast<LPARAM>(&fn));
}

// One brush per colour, made on first request and owned by the map until Resources goes, so the
// handles returned from WM_CTLCOLOR replies stay valid.
HBRUSH Window::Resources::brush(COLORREF color) {
  auto it = brushes.find(color);
  if (it == brushes.end()) it = brushes.emplace(color, UniqueBrush(CreateSolidBrush(color))).first;
  return it->second.get();
}

Window::Window(WindowTemplate layout)
    : layout_(std::move(layout)), handlers_(std::make_unique<Handlers>()), resources_(std::make_unique<Resources>()) {}

// silent_ is set first so teardown from the destructor makes handleMessage quiet and skips the
// destroyed handler.
Window::~Window() {
  silent_ = true;
  if (hwnd_) DestroyWindow(hwnd_);
}

// Bindings are keyed by control name, and a second binding for the same name replaces the first.
// Names are checked against the template only in create, through checkBindings.
void Window::onClick(const std::string& c, Handler h) { handlers_->click[c] = std::move(h); }
void Window::onChange(const std::string& c, Handler h) { handlers_->change[c] = std::move(h); }
void Window::onTimer(const std::string& c, Handler h) { handlers_->timer[c] = std::move(h); }
void Window::onMouseDown(const std::string& c, std::function<void(const MouseEvent&)> h) {
  handlers_->mouseDown[c] = std::move(h);
}
void Window::onCreated(Handler h) { handlers_->created = std::move(h); }
void Window::onPositionChanged(Handler h) { handlers_->positionChanged = std::move(h); }
void Window::onSizeChanged(Handler h) { handlers_->sizeChanged = std::move(h); }
void Window::onClosing(std::function<bool()> h) { handlers_->closing = std::move(h); }
void Window::onDestroyed(Handler h) { handlers_->destroyed = std::move(h); }
void Window::onMouseDownOnWindow(std::function<void(const MouseEvent&)> h) { handlers_->windowMouseDown = std::move(h); }
void Window::onKeyDown(std::function<void(int)> h) { handlers_->keyDown = std::move(h); }
void Window::onChar(std::function<void(wchar_t)> h) { handlers_->charTyped = std::move(h); }
// A message bound here is taken over completely: handleMessage returns 0 for it, with none of the
// built-in handling and no DefWindowProcW.
void Window::onMessage(UINT message, std::function<void(WPARAM, LPARAM)> h) {
  handlers_->messages[message] = std::move(h);
}

// Adds one line to lastError_ for each name-bound handler whose control the template lacks. It
// returns true only while lastError_ is empty, so template faults collected before the call also
// make it fail.
bool Window::checkBindings() {
  auto check = [&](const auto& map, const char* event) {
    for (const auto& entry : map) {
      if (findControl(layout_, entry.first) < 0) {
        lastError_ += std::string(event) + " handler bound to unknown control '" + entry.first + "'\n";
      }
    }
  };
  check(handlers_->click, "click");
  check(handlers_->change, "change");
  check(handlers_->timer, "timer");
  check(handlers_->mouseDown, "mouse-down");
  return lastError_.empty();
}

bool Window::create(HWND owner) {
  // A second create on a live window succeeds without doing anything.
  if (hwnd_) return true;
  lastError_.clear();
  // All template faults are collected before failing, one per line.
  for (const std::string& fault : validateTemplate(layout_)) lastError_ += fault + "\n";
  if (!lastError_.empty() || !checkBindings()) return false;
  initCommonControls();
  std::wstring className = layout_.className.empty() ? kDefaultClass : widen(layout_.className);
  if (!registerClass(className)) {
    lastError_ = "cannot register the window class";
    return false;
  }
  DWORD exStyle = (layout_.topMost ? WS_EX_TOPMOST : 0) | (layout_.toolWindow ? WS_EX_TOOLWINDOW : 0) |
                  (layout_.frame == WindowFrame::Dialog ? WS_EX_DLGMODALFRAME : 0);
  int x = 0;
  int y = 0;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // An unset x or y centres the window in the work area. For example, a work area from 0 to 1920
  // and width 130 give x = (1920 - 130) / 2 = 895.
  x = layout_.x ? *layout_.x : work.left + (work.right - work.left - layout_.width) / 2;
  y = layout_.y ? *layout_.y : work.top + (work.bottom - work.top - layout_.height) / 2;

  // owner_ is set before the window exists because WM_DESTROY, which can come during creation,
  // reads it.
  owner_ = owner;
  // While loading_ is set, handleMessage is quiet, so creation messages and notifications from
  // controls being built run no handler.
  loading_ = true;
  // The brush and picture are ready before CreateWindowExW because WM_ERASEBKGND may already
  // arrive during creation.
  resources_->backgroundBrush.reset(CreateSolidBrush(toColorRef(layout_.background)));
  if (!layout_.backgroundPicture.empty()) {
    if (auto pixels = loadPictureFile(layout_.backgroundPicture)) resources_->background = makeGdiPicture(*pixels);
  }
  // this goes in as lpCreateParams. windowProc takes it at WM_NCCREATE and sets hwnd_, so hwnd_ is
  // valid before CreateWindowExW returns.
  HWND created = CreateWindowExW(exStyle, className.c_str(), widen(layout_.caption).c_str(), frameStyle(layout_.frame),
                                 x, y, layout_.width, layout_.height, owner, nullptr, runtimeModule(), this);
  if (!created) {
    loading_ = false;
    lastError_ = "CreateWindowEx failed: " + std::to_string(GetLastError());
    return false;
  }
  // The icon id is tried first in this module and then in the program's executable. The first one
  // that loads is used for both sizes; if neither has it, the class icon stays.
  if (layout_.iconResource) {
    HMODULE program = GetModuleHandleW(nullptr);
    for (HMODULE module : {runtimeModule(), program}) {
      HICON icon = LoadIconW(module, MAKEINTRESOURCEW(layout_.iconResource));
      if (!icon) continue;
      SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
      SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
      break;
    }
  }
  if (!buildControls()) {
    loading_ = false;
    // silent_ keeps the destroyed handler from running for a window that was never complete.
    // lastError_ holds whatever buildControls set.
    silent_ = true;
    DestroyWindow(hwnd_);
    silent_ = false;
    return false;
  }
  loading_ = false;
  runLoadingHandlers();
  // A loading handler may have closed the window. hwnd_ is then null and create returns false with
  // lastError_ empty, which runModal tells apart from a real failure.
  return hwnd_ != nullptr;
}

void Window::runLoadingHandlers() {
  // Moves and sizes made by the first two handlers are reported once, by the calls below.
  quietGeometry_ = true;
  // After each handler, hwnd_ is checked because that handler may have destroyed the window.
  call(handlers_->created);
  if (hwnd_) call(handlers_->positionChanged);
  quietGeometry_ = false;
  if (hwnd_) {
    // inSizeHandler_ keeps a WM_SIZE caused by this handler from calling it again.
    inSizeHandler_ = true;
    call(handlers_->sizeChanged);
    inSizeHandler_ = false;
  }
}

void Window::show() {
  // A window that was never created is created here with the owner saved earlier.
  if (!hwnd_ && !create(owner_)) return;
  // create can succeed and still leave no window when a loading handler closed it.
  if (!hwnd_) return;
  // The first show reports the size and place once more (the system's own WM_SIZE and WM_MOVE
  // for a window that was never shown); the loading handlers have already had them.
  quietGeometry_ = !shownOnce_;
  shownOnce_ = true;
  ShowWindow(hwnd_, SW_SHOW);
  quietGeometry_ = false;
  // UpdateWindow paints now instead of waiting for the queue, and SetForegroundWindow brings the
  // window to the front.
  UpdateWindow(hwnd_);
  SetForegroundWindow(hwnd_);
}

// Runs its own message loop until hwnd_ is cleared at WM_NCDESTROY. It returns result_, which
// close may have set; otherwise result_ keeps its earlier value.
int Window::runModal(HWND owner) {
  if (!hwnd_ && !create(owner)) return lastError_.empty() ? result_ : -1;  // or a loading handler closed it
  // Only an owner that was enabled is disabled, and so only that owner is enabled again
  // afterwards.
  bool disableOwner = owner_ && IsWindowEnabled(owner_);
  if (disableOwner) EnableWindow(owner_, FALSE);
  show();
  MSG msg;
  while (hwnd_) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // GetMessageW returned 0, so WM_QUIT was taken. It is posted again with the same exit code so
    // the enclosing loop also sees it, and this loop ends.
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // -1 is GetMessageW's error return; the loop ends and the window is destroyed below.
    if (got == -1) break;
    // preTranslate returns true only for a Tab that moved the focus, and that key is not passed
    // on.
    if (preTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // Reached with a live window only after a quit or a GetMessageW error.
  if (hwnd_) destroy();
  if (disableOwner && owner_ && IsWindow(owner_)) {
    EnableWindow(owner_, TRUE);
    // WM_DESTROY may have enabled the owner already; here it also gets the activation back.
    SetActiveWindow(owner_);
  }
  return result_;
}

// result_ is set before WM_CLOSE is sent, so it stands even when the closing handler refuses.
void Window::close(int result) {
  if (!hwnd_) return;
  result_ = result;
  SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void Window::destroy() {
  if (!hwnd_) return;
  HWND h = hwnd_;
  // h is captured by value because DestroyWindow must run on the thread that owns the window.
  runOnWindowThread(h, [h] { DestroyWindow(h); });
}

// An unknown name gives index -1, and controlState returns null for it.
Control Window::control(const std::string& name) { return Control(this, findControl(layout_, name)); }

Window::ControlState* Window::controlState(int index) {
  // Indexes follow the template's rows. For example, a control id of kFirstControlId + 3 maps to
  // row 3.
  if (index < 0 || static_cast<size_t>(index) >= controls_.size()) return nullptr;
  return controls_[static_cast<size_t>(index)].get();
}

std::string Window::caption() const {
  if (!hwnd_) return {};
  int length = static_cast<int>(SendMessageW(hwnd_, WM_GETTEXTLENGTH, 0, 0));
  // The extra element leaves room for the terminator. The string is then cut to the count that
  // WM_GETTEXT actually copied.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  int got = static_cast<int>(SendMessageW(hwnd_, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
  text.resize(static_cast<size_t>(got));
  return narrow(text);
}

void Window::setCaption(const std::string& gbk) {
  if (hwnd_) SetWindowTextW(hwnd_, widen(gbk).c_str());
}

void Window::setSize(int width, int height) {
  // The size is that of the outer frame, not the client area. A change sends WM_SIZE, which
  // reaches the sizeChanged handler unless handleMessage is quiet.
  if (hwnd_) SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::setPosition(int x, int y) {
  if (hwnd_) SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Rect Window::rect() const {
  RECT r{};
  if (hwnd_) GetWindowRect(hwnd_, &r);
  // The rectangle is in screen coordinates for the outer frame; it is all zeros when there is no
  // window.
  return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

bool Window::isMinimized() const { return hwnd_ && IsIconic(hwnd_); }
void Window::minimize() {
  if (hwnd_) ShowWindow(hwnd_, SW_MINIMIZE);
}
void Window::restore() {
  if (hwnd_) ShowWindow(hwnd_, SW_RESTORE);
}
bool Window::isMaximized() const { return hwnd_ && IsZoomed(hwnd_); }
void Window::enable(bool enabled) {
  if (hwnd_) EnableWindow(hwnd_, enabled);
}
void Window::setVisible(bool visible) {
  if (hwnd_) ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE);
}

void Window::setBackgroundPicture(const std::string& file) {
  // The lambda captures by reference, which holds because runOnWindowThread blocks until it
  // returns. The old picture is dropped first, so a file that fails to load leaves no picture at
  // all.
  runOnWindowThread(hwnd_, [&] {
    resources_->background.reset();
    if (auto pixels = loadPictureFile(file)) resources_->background = makeGdiPicture(*pixels);
    // RDW_ALLCHILDREN makes see-through labels repaint over the new picture as well.
    if (hwnd_) RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  });
}

void Window::paintBackground(HDC dc) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  FillRect(dc, &client, resources_->backgroundBrush.get());
  // The picture is drawn at the client origin on top of the plain fill.
  if (resources_->background) drawPicture(dc, *resources_->background, 0, 0);
}

// A see-through label paints, inside its own rectangle, what lies beneath it (the window's
// background and picture, and the pictures of earlier rows), then its text. Drawing it whole
// each time means a changed text never leaves the old one behind.
void Window::paintSeeThrough(const ControlState& state, const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT box = item.rcItem;
  POINT origin{0, 0};
  // origin becomes the label's top-left corner in the window's client coordinates.
  MapWindowPoints(state.hwnd, hwnd_, &origin, 1);
  FillRect(dc, &box, resources_->backgroundBrush.get());
  // The picture is shifted by minus the label's position so the part under the label lands in its
  // DC. For example, a label at (20, 30) draws it at (-20, -30).
  if (resources_->background) drawPicture(dc, *resources_->background, -origin.x, -origin.y);
  for (const auto& c : controls_) {
    // controls_ follows template order and only earlier rows lie beneath, so the loop stops at
    // this label's own row.
    if (c->index >= state.index) break;
    const bool drawsBeneath = c->picture || c->definition.kind == ControlKind::TabControl;
    if (!drawsBeneath || !c->hwnd || !(GetWindowLongPtrW(c->hwnd, GWL_STYLE) & WS_VISIBLE)) continue;
    RECT under{};
    GetWindowRect(c->hwnd, &under);
    // Mapping two points converts the whole RECT from screen to client coordinates.
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&under), 2);
    RECT overlap{};
    // The label's box in client coordinates, taking rcItem's right and bottom as its width and
    // height.
    RECT mine{origin.x, origin.y, origin.x + box.right, origin.y + box.bottom};
    if (!IntersectRect(&overlap, &under, &mine)) continue;
    if (c->picture) {
      drawPicture(dc, *c->picture, under.left - origin.x, under.top - origin.y);
    } else {
      // The tab control draws its page body into our DC, shifted to where it lies.
      POINT oldOrigin{};
      SetViewportOrgEx(dc, under.left - origin.x, under.top - origin.y, &oldOrigin);
      SendMessageW(c->hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
      // The old viewport origin is restored so the text below is drawn in the label's own
      // coordinates.
      SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    }
  }
  int length = GetWindowTextLengthW(state.hwnd);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(state.hwnd, text.data(), length + 1);
  const ControlDefinition& definition = state.definition;
  // A template colour wins; otherwise link labels are blue and other labels use the system text
  // colour. A disabled label is always gray.
  COLORREF color = definition.textColor ? toColorRef(*definition.textColor)
                                  : (definition.kind == ControlKind::LinkLabel ? RGB(0, 0, 255) : GetSysColor(COLOR_WINDOWTEXT));
  if (item.itemState & ODS_DISABLED) color = GetSysColor(COLOR_GRAYTEXT);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  HGDIOBJ old = SelectObject(dc, state.font);
  // DT_NOPREFIX shows an ampersand as it is typed instead of underlining the next character.
  DrawTextW(dc, text.c_str(), length, &box,
            DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | (definition.centred ? DT_CENTER : DT_LEFT));
  SelectObject(dc, old);
}

bool Window::preTranslate(const MSG& msg) {
  // Only key presses aimed at a child window get this handling. Presses aimed at the top-level
  // window reach handleMessage's WM_KEYDOWN instead.
  if (msg.message != WM_KEYDOWN || !msg.hwnd) return false;
  HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  // Comparing the root's window procedure with windowProc ensures that GWLP_USERDATA holds a
  // Window before it is read.
  if (!root || root == msg.hwnd ||
      GetWindowLongPtrW(root, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&Window::windowProc)) {
    return false;
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(root, GWLP_USERDATA));
  if (!self || self->loading_ || self->silent_) return false;
  // GetKeyState is negative while Shift is held, which reverses the direction. The keyDown handler
  // then sees keys typed in child controls too, and they still reach the control.
  if (msg.wParam == VK_TAB && self->moveFocus(msg.hwnd, GetKeyState(VK_SHIFT) < 0)) return true;
  call(self->handlers_->keyDown, static_cast<int>(msg.wParam));
  return false;
}

bool Window::moveFocus(HWND from, bool backwards) {
  int current = -1;
  for (auto& c : controls_) {
    // from can be a control's own window or a window inside it. When several match, the last one
    // wins.
    if (c->hwnd && (c->hwnd == from || IsChild(c->hwnd, from))) current = c->index;
  }
  if (current < 0) return false;
  const int count = static_cast<int>(controls_.size());
  // At most count - 1 steps are taken, so the current control is never picked again. If nothing
  // qualifies, the function returns false and the Tab goes on to the control.
  for (int step = 1; step < count; ++step) {
    // Wraps in both directions. For example, with count 8, current 0 and going backwards, step 1
    // gives ((-1 % 8) + 8) % 8 = 7.
    int i = ((current + (backwards ? -step : step)) % count + count) % count;
    HWND h = controls_[static_cast<size_t>(i)]->hwnd;
    if (!h || !(GetWindowLongPtrW(h, GWL_STYLE) & WS_TABSTOP) || !IsWindowVisible(h) || !IsWindowEnabled(h)) continue;
    SetFocus(h);
    // Tabbing into a text field selects all of its text.
    if (controls_[static_cast<size_t>(i)]->definition.kind == ControlKind::TextField) SendMessageW(h, EM_SETSEL, 0, -1);
    return true;
  }
  return false;
}

LRESULT CALLBACK Window::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* self = nullptr;
  // WM_NCCREATE is the first message that carries the create parameters. Messages before it find
  // no Window and go to DefWindowProcW.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    self = static_cast<Window*>(create->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  // WM_NCDESTROY is the last message. Clearing hwnd_ ends runModal's loop and turns later calls
  // into no-ops; the children are already gone, so their handles are cleared too.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    for (auto& c : self->controls_) c->hwnd = nullptr;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return self->handleMessage(message, wParam, lParam);
}

LRESULT Window::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Quiet means no handlers fire, though built-in handling still runs.
  const bool quiet = loading_ || silent_;
  if (!handlers_->messages.empty()) {
    auto it = handlers_->messages.find(message);
    if (it != handlers_->messages.end()) {
      if (!quiet) call(it->second, wParam, lParam);
      return 0;
    }
  }
  switch (message) {
    case kRunOnWindowThread:
      (*reinterpret_cast<const std::function<void()>*>(lParam))();
      return 0;
    case kSetVisualStyle:
      resources_->visualStyle = static_cast<int>(wParam);
      // The style number from wParam is stored and applied to each control, and then everything is
      // redrawn.
      for (auto& c : controls_) applyControlStyle(*c, resources_->visualStyle);
      RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      return 1;
    case WM_ERASEBKGND:
      paintBackground(reinterpret_cast<HDC>(wParam));
      // Returning 1 tells the system that the background is already erased.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      drawStyleFrames(dc, controls_, resources_->visualStyle);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return colorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_CTLCOLOREDIT:
      // Only text fields with colours of their own get a brush; all others get default handling.
      if (LRESULT brush = colorEdit(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam))) return brush;
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // DRAWITEMSTRUCT's CtlID gives the row the same way a command's control id does.
      ControlState* state = controlState(static_cast<int>(item->CtlID) - kFirstControlId);
      if (state && state->seeThrough) {
        paintSeeThrough(*state, *item);
        return TRUE;
      }
      if (state && drawOwnerDrawn(*state, *item, resources_->visualStyle)) return TRUE;
      break;
    }
    case WM_SETCURSOR: {
      auto* child = reinterpret_cast<HWND>(wParam);
      for (auto& c : controls_) {
        // wParam is the window under the cursor; a link label gets the hand cursor.
        if (c->hwnd == child && c->definition.kind == ControlKind::LinkLabel) {
          SetCursor(LoadCursorW(nullptr, IDC_HAND));
          return TRUE;
        }
      }
      break;
    }
    case WM_NCHITTEST:
      // Hits in the client area are reported as caption hits, so pressing the background drags the
      // window. Controls are separate windows and answer their own hit tests.
      if (layout_.dragByBackground) {
        LRESULT hit = DefWindowProcW(hwnd_, message, wParam, lParam);
        return hit == HTCLIENT ? HTCAPTION : hit;
      }
      break;
    case WM_COMMAND:
      if (!quiet && routeCommand(wParam, lParam)) return 0;
      break;
    case WM_NOTIFY:
      if (!quiet && routeNotify(lParam)) return 0;
      break;
    case WM_TIMER: {
      // A timer's id is its row's control id. Ids that are not Timer rows go to DefWindowProcW.
      ControlState* state = controlState(static_cast<int>(wParam) - kFirstControlId);
      if (state && state->definition.kind == ControlKind::Timer) {
        if (!quiet) {
          auto it = handlers_->timer.find(state->definition.name);
          if (it != handlers_->timer.end()) call(it->second);
        }
        return 0;
      }
      break;
    }
    case WM_MOVE:
      if (!quiet && !quietGeometry_) call(handlers_->positionChanged);
      return 0;
    case WM_SIZE:
      for (auto& c : controls_) {
        // Status bars are resized even while quiet, so they keep fitting the window's width.
        if (c->definition.kind == ControlKind::StatusBar && c->hwnd) SendMessageW(c->hwnd, WM_SIZE, 0, 0);
      }
      if (!quiet && !quietGeometry_ && !inSizeHandler_) {
        // A handler that sets the size again must not run itself once more from inside.
        inSizeHandler_ = true;
        call(handlers_->sizeChanged);
        inSizeHandler_ = false;
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // Coordinates are in the window's client area; the flag is true for the left button.
      if (!quiet) call(handlers_->windowMouseDown, MouseEvent{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), message == WM_LBUTTONDOWN});
      return 0;
    case WM_KEYDOWN:
      if (!quiet) call(handlers_->keyDown, static_cast<int>(wParam));
      return 0;
    case WM_CHAR:
      if (!quiet) call(handlers_->charTyped, static_cast<wchar_t>(wParam));
      return 0;
    case WM_CLOSE:
      // When the closing handler returns false, the window stays open. It is copied before the
      // call so a handler that rebinds it does not destroy the running callable. A quiet window
      // closes without asking.
      if (!quiet && handlers_->closing) {
        auto closing = handlers_->closing;
        if (!closing()) return 0;
      }
      if (hwnd_) DestroyWindow(hwnd_);
      return 0;
    case WM_DESTROY:
      for (auto& c : controls_) {
        // Each control's name property holds a global atom. It is removed and the atom deleted so
        // the atoms do not pile up.
        if (c->hwnd) GlobalDeleteAtom(static_cast<ATOM>(reinterpret_cast<UINT_PTR>(RemovePropW(c->hwnd, kControlNameProperty))));
      }
      // Give the owner back its input before another window takes the activation.
      if (owner_ && IsWindow(owner_) && !IsWindowEnabled(owner_)) EnableWindow(owner_, TRUE);
      // destroyed still fires during loading; only silent_ suppresses it.
      if (!silent_) call(handlers_->destroyed);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

// Text fields with colours of their own; 0 for the system's.
LRESULT Window::colorEdit(HDC dc, HWND child) {
  for (auto& c : controls_) {
    if (c->hwnd != child || c->definition.kind != ControlKind::TextField) continue;
    const ControlDefinition& definition = c->definition;
    // A text field with neither colour set returns 0, which leaves the system colours in place.
    if (!definition.textColor && !definition.backColor) return 0;
    COLORREF back = definition.backColor ? toColorRef(*definition.backColor) : GetSysColor(COLOR_WINDOW);
    SetTextColor(dc, definition.textColor ? toColorRef(*definition.textColor) : GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, back);
    return reinterpret_cast<LRESULT>(resources_->brush(back));
  }
  return 0;
}

LRESULT Window::colorStatic(HDC dc, HWND child) {
  ControlState* state = nullptr;
  for (auto& c : controls_) {
    if (c->hwnd == child) state = c.get();
  }
  // Unknown children and text fields get default handling; read-only edits also send
  // WM_CTLCOLORSTATIC.
  if (!state || state->definition.kind == ControlKind::TextField) {
    return DefWindowProcW(hwnd_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child));
  }
  const ControlDefinition& definition = state->definition;
  COLORREF text = definition.textColor ? toColorRef(*definition.textColor)
                                 : (definition.kind == ControlKind::LinkLabel ? RGB(0, 0, 255) : GetSysColor(COLOR_WINDOWTEXT));
  SetTextColor(dc, text);
  // Frames and check marks over a picture or a tab page let it show through their background.
  bool seeThrough = !definition.backColor && (resources_->background || state->onTabPage) &&
                    (definition.kind == ControlKind::GroupFrame || definition.kind == ControlKind::CheckBox ||
                     definition.kind == ControlKind::RadioButton);
  if (seeThrough) {
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  }
  // Other controls fill with their own colour or the window's background colour, so they blend
  // with a plain background.
  COLORREF back = definition.backColor ? toColorRef(*definition.backColor) : toColorRef(layout_.background);
  SetBkColor(dc, back);
  return reinterpret_cast<LRESULT>(resources_->brush(back));
}

// lParam is the child's handle. The function returns true for every control kind it knows, so
// handleMessage returns 0; false sends the message on to DefWindowProcW.
bool Window::routeCommand(WPARAM wParam, LPARAM lParam) {
  if (lParam == 0) return false;  // menus and accelerators
  ControlState* state = controlState(static_cast<int>(LOWORD(wParam)) - kFirstControlId);
  if (!state) return false;
  const std::string& name = state->definition.name;
  const UINT code = HIWORD(wParam);
  auto fire = [&](auto& map) {
    auto it = map.find(name);
    if (it != map.end()) call(it->second);
  };
  switch (state->definition.kind) {
    case ControlKind::Button:
      if (code == BN_CLICKED) fire(handlers_->click);
      return true;
    case ControlKind::PictureButton:
      if (code == BN_CLICKED && state->definition.toggle) {
        bool wasDown = state->down;
        putToggleDown(state->index);
        fire(handlers_->click);
        // click always fires, but change fires only when the button was up before. For example,
        // pressing a toggle that is already down fires click alone.
        if (!wasDown) fire(handlers_->change);
      } else if (code == BN_CLICKED) {
        fire(handlers_->click);
      }
      return true;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      if (code == BN_CLICKED) {
        // click fires first, then change.
        fire(handlers_->click);
        fire(handlers_->change);
      }
      return true;
    case ControlKind::TextField:
      if (code == EN_CHANGE) fire(handlers_->change);
      return true;
    case ControlKind::DropDownList:
      if (code == CBN_SELCHANGE) fire(handlers_->change);
      return true;
    case ControlKind::Label:
    case ControlKind::TransparentLabel:
    case ControlKind::LinkLabel:
    case ControlKind::Picture:
      if (code == STN_CLICKED) {
        // Statics report the press itself; where it fell comes from the cursor.
        auto it = handlers_->mouseDown.find(name);
        if (it != handlers_->mouseDown.end()) {
          POINT p{};
          GetCursorPos(&p);
          ScreenToClient(state->hwnd, &p);
          // The mouseDown handler runs before click, with the point in the control's client
          // coordinates and the left flag set.
          call(it->second, MouseEvent{p.x, p.y, true});
        }
        fire(handlers_->click);
      }
      return true;
    default:
      return false;
  }
}

bool Window::routeNotify(LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  ControlState* state = controlState(static_cast<int>(header->idFrom) - kFirstControlId);
  // Only a tab control's selection change is handled; other notifications go to DefWindowProcW.
  if (!state || state->definition.kind != ControlKind::TabControl || header->code != TCN_SELCHANGE) return false;
  // Page visibility is updated before the change handler so that the handler sees the new page
  // shown.
  refreshVisibility();
  auto it = handlers_->change.find(state->definition.name);
  if (it != handlers_->change.end()) call(it->second);
  return true;
}

}  // namespace melvisk::ui
