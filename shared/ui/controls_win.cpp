// Building the controls of a template and the operations handlers call on them.
#include <windows.h>

#include <commctrl.h>

#include "shared/text/win_text.h"
#include "shared/ui/window_internal_win.h"

namespace melvisk::ui {
namespace {

// The font used when neither the window layout nor the control gives one.
const FontSpec kDefaultFont{"宋体", 9, false, false};

// Sizes the buffer from WM_GETTEXTLENGTH plus the terminator, then trims it to the count that
// WM_GETTEXT reports as copied.
std::wstring readText(HWND hwnd) {
  int length = static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  int got = static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

// SB_GETTEXTLENGTH returns the length of part 0 in its low word; the high word carries other
// information.
std::wstring readStatusText(HWND hwnd) {
  int length = LOWORD(SendMessageW(hwnd, SB_GETTEXTLENGTHW, 0, 0));
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(hwnd, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

// The rectangles are half-open, so rectangles that only touch at an edge do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

// Picks a window class and styles from the control kind and creates the control at its placed
// position. The control id is passed as the child window's menu id, so the control's notifications
// carry that id. Timers have no window and return null.
HWND createControlWindow(HWND parent, Window::ControlState& state, HINSTANCE instance) {
  const ControlDefinition& definition = state.definition;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  DWORD exStyle = 0;
  const wchar_t* cls = L"STATIC";
  int height = state.placed.height;
  switch (definition.kind) {
    case ControlKind::Label:
    case ControlKind::TransparentLabel:
    case ControlKind::LinkLabel:
      // See-through labels are drawn by the window over what lies beneath them
      // (Window::paintSeeThrough).
      style |= state.seeThrough ? SS_OWNERDRAW | SS_NOTIFY : (definition.centred ? SS_CENTER : SS_LEFT) | SS_NOPREFIX | SS_NOTIFY;
      break;
    case ControlKind::Picture:
      style |= SS_OWNERDRAW | SS_NOTIFY;
      break;
    case ControlKind::PictureButton:
      cls = L"BUTTON";
      style |= BS_OWNERDRAW | WS_TABSTOP;
      break;
    case ControlKind::Button:
      cls = L"BUTTON";
      style |= BS_PUSHBUTTON | WS_TABSTOP;
      break;
    case ControlKind::RadioButton:
      cls = L"BUTTON";
      // WS_GROUP on a radio button starts a new group for arrow-key navigation.
      style |= BS_AUTORADIOBUTTON | WS_TABSTOP | (definition.startsGroup ? WS_GROUP : 0);
      break;
    case ControlKind::CheckBox:
      cls = L"BUTTON";
      style |= BS_AUTOCHECKBOX | WS_TABSTOP;
      break;
    case ControlKind::GroupFrame:
      cls = L"BUTTON";
      style |= BS_GROUPBOX;
      break;
    case ControlKind::DropDownList:
      cls = L"COMBOBOX";
      style |= CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
      height += 200;  // the list that drops down
      break;
    case ControlKind::TextField:
      cls = L"EDIT";
      exStyle |= WS_EX_CLIENTEDGE;
      style |= WS_TABSTOP | (definition.multiLine ? ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL : ES_AUTOHSCROLL) |
               (definition.readOnly ? ES_READONLY : 0) | (definition.password ? ES_PASSWORD : 0);
      break;
    case ControlKind::TabControl:
      cls = WC_TABCONTROLW;
      style |= WS_TABSTOP;
      break;
    case ControlKind::ProgressBar:
      cls = PROGRESS_CLASSW;
      break;
    case ControlKind::StatusBar:
      cls = STATUSCLASSNAMEW;
      style |= CCS_BOTTOM;
      break;
    case ControlKind::Timer:
      return nullptr;
  }
  // A status bar is created empty; its text is set with SB_SETTEXTW once its font is set.
  std::wstring text = definition.kind == ControlKind::StatusBar ? std::wstring() : widen(definition.text);
  return CreateWindowExW(exStyle, cls, text.c_str(), style, state.placed.x, state.placed.y, state.placed.width, height,
                         parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(state.id)), instance, nullptr);
}

// Builds a ControlState for each layout row in template order and creates its window. A holder
// must appear earlier than its children, because controls_ holds only the rows built so far when a
// child reads its holder's placement. Returns false at the first window that can't be created,
// with lastError_ set; the rows built up to then stay in controls_.
bool Window::buildControls() {
  controls_.clear();
  const FontSpec windowFont = layout_.font ? *layout_.font : kDefaultFont;
  for (size_t i = 0; i < layout_.controls.size(); ++i) {
    auto state = std::make_unique<ControlState>();
    state->definition = layout_.controls[i];
    state->index = static_cast<int>(i);
    // Ids run upward from kFirstControlId by row index, so each row gets a distinct id.
    state->id = static_cast<UINT>(kFirstControlId + static_cast<int>(i));
    state->wantVisible = state->definition.visible;
    // -1 means the row sits directly on the window.
    state->parent = state->definition.parent.empty() ? -1 : findControl(layout_, state->definition.parent);
    Rect r = state->definition.rect;
    // A child's template rectangle is relative to the inside of its holder; for a tab control that
    // is the page area below the tabs. Example: a child at (5,5) on a tab control placed at
    // (10,40) whose page area starts at (2,24) is placed at (17,69).
    if (state->parent >= 0) {
      ControlState& holder = *controls_[static_cast<size_t>(state->parent)];
      RECT inside{0, 0, holder.placed.width, holder.placed.height};
      if (holder.definition.kind == ControlKind::TabControl && holder.hwnd) {
        GetClientRect(holder.hwnd, &inside);
        TabCtrl_AdjustRect(holder.hwnd, FALSE, &inside);
      }
      r.x += holder.placed.x + inside.left;
      r.y += holder.placed.y + inside.top;
    }
    state->placed = r;
    if (state->parent >= 0) {
      const ControlState& holder = *controls_[static_cast<size_t>(state->parent)];
      // Any row nested at any depth under a tab control counts as on a tab page.
      state->onTabPage = holder.onTabPage || holder.definition.kind == ControlKind::TabControl;
    }
    const ControlKind kind = state->definition.kind;
    // A plain label on a tab page has no colour of its own to match the page: it shows the page.
    state->seeThrough = kind == ControlKind::TransparentLabel || kind == ControlKind::LinkLabel ||
                        (kind == ControlKind::Label && state->onTabPage && !state->definition.backColor);
    // The reference s stays valid after the move, because the ControlState lives on the heap
    // behind the unique_ptr.
    ControlState& s = *state;
    controls_.push_back(std::move(state));
    if (s.definition.kind == ControlKind::Timer) {
      s.timerPeriod = s.definition.timerPeriodMs;
      // A timer is a window timer on the main window keyed by the row's id; a period of 0 or less
      // leaves it stopped.
      if (s.timerPeriod > 0) SetTimer(hwnd_, s.id, static_cast<UINT>(s.timerPeriod), nullptr);
      continue;
    }
    s.hwnd = createControlWindow(hwnd_, s, runtimeModule());
    if (!s.hwnd) {
      lastError_ = "cannot create control '" + s.definition.name + "': " + std::to_string(GetLastError());
      return false;
    }
    // Test drivers find controls by their template name, also from another process.
    SetPropW(s.hwnd, kControlNameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(GlobalAddAtomW(widen(s.definition.name).c_str()))));
    FontSpec font = s.definition.font ? *s.definition.font : windowFont;
    // Link labels always draw underlined, whatever the font spec says.
    if (s.definition.kind == ControlKind::LinkLabel) font.underline = true;
    s.font = resources_->fonts.get(font);
    SendMessageW(s.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), FALSE);
    switch (s.definition.kind) {
      case ControlKind::DropDownList:
        for (const std::string& item : s.definition.items) {
          SendMessageW(s.hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(item).c_str()));
        }
        // The template's selected index is passed as it is; -1 leaves the list with no selection.
        SendMessageW(s.hwnd, CB_SETCURSEL, static_cast<WPARAM>(s.definition.selected), 0);
        break;
      case ControlKind::TabControl:
        for (size_t page = 0; page < s.definition.items.size(); ++page) {
          std::wstring title = widen(s.definition.items[page]);
          TCITEMW item{};
          item.mask = TCIF_TEXT;
          item.pszText = title.data();
          SendMessageW(s.hwnd, TCM_INSERTITEMW, page, reinterpret_cast<LPARAM>(&item));
        }
        // A tab control always starts with a page selected: page 0 when the template gives a
        // negative index.
        SendMessageW(s.hwnd, TCM_SETCURSEL, static_cast<WPARAM>(s.definition.selected < 0 ? 0 : s.definition.selected), 0);
        break;
      case ControlKind::ProgressBar:
        // The bar's range is 0..100, which matches the clamp in Control::setProgress.
        SendMessageW(s.hwnd, PBM_SETRANGE32, 0, 100);
        break;
      case ControlKind::StatusBar:
        SendMessageW(s.hwnd, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(widen(s.definition.text).c_str()));
        break;
      case ControlKind::CheckBox:
      case ControlKind::RadioButton:
        SendMessageW(s.hwnd, BM_SETCHECK, s.definition.checked ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
      case ControlKind::Picture:
      case ControlKind::PictureButton:
        if (!s.definition.picture.empty()) {
          // A picture file that fails to load leaves the control without that picture, and
          // drawOwnerDrawn then falls back to the next choice.
          if (auto pixels = loadPictureFile(s.definition.picture)) s.picture = makeGdiPicture(*pixels);
        }
        if (!s.definition.pressedPicture.empty()) {
          if (auto pixels = loadPictureFile(s.definition.pressedPicture)) s.pressedPicture = makeGdiPicture(*pixels);
        }
        // A toggle picture button starts down when the template marks it checked.
        s.down = s.definition.toggle && s.definition.checked;
        break;
      default:
        break;
    }
    if (!s.definition.enabled) EnableWindow(s.hwnd, FALSE);
    // Applies the current visual style at build time, so styled frames and owner-drawn buttons are
    // in place before the first paint.
    applyControlStyle(s, resources_->visualStyle);
  }
  // A later row lies above the earlier ones: labels over pictures, page controls over their tab
  // control, radio buttons over their group frame.
  for (auto& c : controls_) {
    // Bringing each window to the top in row order leaves the last row topmost.
    if (c->hwnd) SetWindowPos(c->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  // But a see-through label never lies over a control beside it (a long name whose label starts
  // inside its button): that control goes above it and draws itself whole.
  for (auto& c : controls_) {
    const ControlKind kind = c->definition.kind;
    const bool liesBeneath =
        kind == ControlKind::Picture || kind == ControlKind::TabControl || kind == ControlKind::GroupFrame;
    // Only controls that draw themselves are raised; pictures, tab controls and group frames stay
    // beneath labels.
    if (!c->hwnd || c->seeThrough || liesBeneath) continue;
    for (auto& label : controls_) {
      // Only see-through labels with the same holder as c are considered.
      if (!label->seeThrough || !label->hwnd || label->parent != c->parent) continue;
      if (overlaps(label->placed, c->placed)) {
        SetWindowPos(c->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        break;
      }
    }
  }
  // Visibility is applied only after every control exists, because it depends on holders and tab
  // selections.
  refreshVisibility();
  return true;
}

// Shows a control only when it and each holder up the chain want to be visible, and each tab
// control on the way has the right page selected. page moves up one level per step, so each tab
// control is compared with the page of the row directly inside it.
void Window::refreshVisibility() {
  for (auto& c : controls_) {
    if (!c->hwnd) continue;
    bool visible = c->wantVisible;
    int page = c->definition.page;
    for (int p = c->parent; visible && p >= 0;) {
      const ControlState& holder = *controls_[static_cast<size_t>(p)];
      if (!holder.wantVisible) visible = false;
      if (holder.definition.kind == ControlKind::TabControl && holder.hwnd &&
          SendMessageW(holder.hwnd, TCM_GETCURSEL, 0, 0) != page) {
        visible = false;
      }
      page = holder.definition.page;
      p = holder.parent;
    }
    bool shown = (GetWindowLongPtrW(c->hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
    // Only changes are applied, so controls whose visibility stays the same are not shown or
    // hidden again.
    if (shown == visible) continue;
    // SW_SHOWNA shows the control without activating it.
    ShowWindow(c->hwnd, visible ? SW_SHOWNA : SW_HIDE);
    if (c->styledFrame) {  // the frame lies outside the control: the window draws it
      RECT frame{c->placed.x, c->placed.y, c->placed.x + c->placed.width, c->placed.y + c->placed.height};
      InvalidateRect(hwnd_, &frame, TRUE);
    }
  }
}

// --- Control operations.

namespace {
// Null when the control is not attached to a window.
Window::ControlState* stateOf(Window* window, int index) { return window ? window->controlState(index) : nullptr; }
}  // namespace

HWND Control::hwnd() const {
  Window::ControlState* s = stateOf(window_, index_);
  return s ? s->hwnd : nullptr;
}

bool Control::isTimer() const {
  Window::ControlState* s = stateOf(window_, index_);
  // A timer row counts as a timer only while its window exists.
  return s && s->definition.kind == ControlKind::Timer && window_->hwnd();
}

std::string Control::text() const {
  Window::ControlState* s = stateOf(window_, index_);
  if (!s || !s->hwnd) return {};
  if (s->definition.kind == ControlKind::StatusBar) return narrow(readStatusText(s->hwnd));
  return narrow(readText(s->hwnd));
}

void Control::setText(const std::string& gbk) {
  Window::ControlState* s = stateOf(window_, index_);
  if (!s || !s->hwnd) return;
  if (s->definition.kind == ControlKind::StatusBar) {
    // A status bar keeps its text in part 0, not in its window text.
    setStatusText(gbk);
    return;
  }
  SetWindowTextW(s->hwnd, widen(gbk).c_str());
  // See-through labels are owner-drawn, so changing their text alone does not repaint them.
  if (s->seeThrough) InvalidateRect(s->hwnd, nullptr, FALSE);
}

void Control::setStatusText(const std::string& gbk) {
  HWND h = hwnd();
  if (h) SendMessageW(h, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(widen(gbk).c_str()));
}

bool Control::visible() const {
  Window::ControlState* s = stateOf(window_, index_);
  return s && s->hwnd && (GetWindowLongPtrW(s->hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Control::show(bool visible) {
  Window::ControlState* s = stateOf(window_, index_);
  if (!s || !s->hwnd) return;
  Window* w = window_;
  // The lambda captures locals by reference, so it has to run before runOnWindowThread returns.
  runOnWindowThread(w->hwnd(), [&] {
    s->wantVisible = visible;
    w->refreshVisibility();
  });
}

bool Control::enabled() const {
  HWND h = hwnd();
  return h && IsWindowEnabled(h);
}

void Control::enable(bool enabled) {
  HWND h = hwnd();
  if (h) EnableWindow(h, enabled);
}

// Moves by the change in template position, so a child keeps its offset inside its holder; a
// styled control stays one pixel inside placed. Example: template (10,10) to (15,10) on a plain
// holder at (100,50) moves placed from (110,60) to (115,60).
void Control::setRect(const Rect& rect) {
  Window::ControlState* s = stateOf(window_, index_);
  if (!s || !s->hwnd) return;
  Rect old = s->definition.rect;
  s->placed.x += rect.x - old.x;
  s->placed.y += rect.y - old.y;
  s->placed.width = rect.width;
  s->placed.height = rect.height;
  s->definition.rect = rect;
  int inset = s->styledFrame ? 1 : 0;
  SetWindowPos(s->hwnd, nullptr, s->placed.x + inset, s->placed.y + inset, rect.width - 2 * inset,
               rect.height - 2 * inset, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Reads back the real window rectangle in the parent's client coordinates, so for a styled control
// it is the inset rectangle, not the template one.
Rect Control::rect() const {
  HWND h = hwnd();
  if (!h) return {};
  RECT r{};
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
  return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void Control::setProgress(int position) {
  HWND h = hwnd();
  // Clamped to the 0..100 range set at creation: -5 becomes 0 and 150 becomes 100.
  if (h) SendMessageW(h, PBM_SETPOS, static_cast<WPARAM>(position < 0 ? 0 : position > 100 ? 100 : position), 0);
}

int Control::progress() const {
  HWND h = hwnd();
  return h ? static_cast<int>(SendMessageW(h, PBM_GETPOS, 0, 0)) : 0;
}

bool Control::checked() const {
  Window::ControlState* s = stateOf(window_, index_);
  if (!s || !s->hwnd) return false;
  // Picture buttons keep their toggle state in down, not in a button check state.
  if (s->definition.kind == ControlKind::PictureButton) return s->down;
  return SendMessageW(s->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Control::setTextColor(Color color) {
  Window::ControlState* s = stateOf(window_, index_);
  if (!s) return;
  // The colour is stored in the definition, where drawOwnerDrawn reads it, and the control is then
  // repainted.
  s->definition.textColor = color;
  if (s->hwnd) InvalidateRect(s->hwnd, nullptr, TRUE);
}

void Control::setChecked(bool checked) {
  Window::ControlState* s = stateOf(window_, index_);
  if (!s || !s->hwnd) return;
  if (s->definition.kind == ControlKind::PictureButton) {
    s->down = checked;
    InvalidateRect(s->hwnd, nullptr, TRUE);
    return;
  }
  SendMessageW(s->hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Puts one toggle row down and the rest of its group up. The group is found by walking back while
// the row doesn't start a group and the previous row is a toggle, then forward until a non-toggle
// or a new group start. Example: toggles at rows 3, 4 and 5, row 2 not a toggle, row 5 starting a
// group: index 4 gives the group 3..4.
void Window::putToggleDown(int index) {
  // The group: the run of toggle rows around this one, cut where a row starts a new group.
  int first = index;
  while (first > 0 && !controls_[static_cast<size_t>(first)]->definition.startsGroup &&
         controls_[static_cast<size_t>(first - 1)]->definition.toggle) {
    --first;
  }
  for (size_t i = static_cast<size_t>(first); i < controls_.size(); ++i) {
    ControlState& c = *controls_[i];
    if (!c.definition.toggle || (static_cast<int>(i) > first && c.definition.startsGroup)) break;
    bool down = static_cast<int>(i) == index;
    // Only rows whose state changes are repainted.
    if (c.down != down && c.hwnd) InvalidateRect(c.hwnd, nullptr, TRUE);
    c.down = down;
  }
}

void Control::setItems(const std::vector<std::string>& items) {
  HWND h = hwnd();
  if (!h) return;
  // CB_RESETCONTENT clears the selection along with the items.
  SendMessageW(h, CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) addItem(item);
}

void Control::addItem(const std::string& gbk) {
  HWND h = hwnd();
  if (h) SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(gbk).c_str()));
}

int Control::selectedIndex() const {
  Window::ControlState* s = stateOf(window_, index_);
  if (!s || !s->hwnd) return -1;
  // Both CB_GETCURSEL and TCM_GETCURSEL return -1 when nothing is selected.
  UINT message = s->definition.kind == ControlKind::TabControl ? TCM_GETCURSEL : CB_GETCURSEL;
  return static_cast<int>(SendMessageW(s->hwnd, message, 0, 0));
}

void Control::select(int index) {
  Window::ControlState* s = stateOf(window_, index_);
  if (!s || !s->hwnd) return;
  if (s->definition.kind == ControlKind::TabControl) {
    Window* w = window_;
    // Changing the tab page decides which page controls show, so the change and refreshVisibility
    // run together on the window thread.
    runOnWindowThread(w->hwnd(), [&] {
      SendMessageW(s->hwnd, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
      w->refreshVisibility();
    });
  } else {
    SendMessageW(s->hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

// When the file can't be loaded, the current picture is cleared through setPictureBytes, which
// resets it before it tries to decode.
bool Control::setPicture(const std::string& file) {
  if (auto pixels = loadPictureFile(file)) {
    Window::ControlState* s = stateOf(window_, index_);
    if (!s || !s->hwnd) return false;
    // The GDI picture is made on the window thread; the return value reports whether it was made.
    runOnWindowThread(window_->hwnd(), [&] { s->picture = makeGdiPicture(*pixels); });
    InvalidateRect(s->hwnd, nullptr, TRUE);
    return s->picture.has_value();
  }
  setPictureBytes({});
  return false;
}

bool Control::setPictureBytes(const std::string& bytes) {
  Window::ControlState* s = stateOf(window_, index_);
  if (!s || !s->hwnd) return false;
  // Decoding runs on the calling thread; only the GDI picture is made on the window thread.
  std::optional<Pixels> pixels = decodePicture(bytes);
  runOnWindowThread(window_->hwnd(), [&] {
    s->picture.reset();
    if (pixels) s->picture = makeGdiPicture(*pixels);
  });
  InvalidateRect(s->hwnd, nullptr, TRUE);
  return s->picture.has_value();
}

void Control::setTimerPeriod(int periodMs) {
  Window::ControlState* s = stateOf(window_, index_);
  if (!s || s->definition.kind != ControlKind::Timer || !window_->hwnd()) return;
  HWND owner = window_->hwnd();
  runOnWindowThread(owner, [&] {
    // A zero or negative period stops the timer; SetTimer with the same window and id replaces the
    // running period.
    s->timerPeriod = periodMs > 0 ? periodMs : 0;
    if (s->timerPeriod > 0) {
      SetTimer(owner, s->id, static_cast<UINT>(s->timerPeriod), nullptr);
    } else {
      KillTimer(owner, s->id);
    }
  });
}

int Control::timerPeriod() const {
  Window::ControlState* s = stateOf(window_, index_);
  // Rows that are not timers report 0.
  return s && s->definition.kind == ControlKind::Timer ? s->timerPeriod : 0;
}

}  // namespace melvisk::ui
