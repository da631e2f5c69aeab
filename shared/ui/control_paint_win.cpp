// What the runtime draws itself: picture controls, picture buttons, and the controls that the
// visual style switch redraws with its frame colour.
#include "shared/text/win_text.h"
#include "shared/ui/window_effects.h"
#include "shared/ui/window_internal_win.h"

namespace melvisk::ui {
namespace {

// Kinds whose styled look is a one-pixel frame that the window draws around the control, instead
// of the control's own edge.
bool framedKind(ControlKind kind) {
  return kind == ControlKind::TextField || kind == ControlKind::DropDownList || kind == ControlKind::ProgressBar;
}

// Draws the control's window text centred on one line in the control's own font; DT_NOPREFIX keeps
// "&" literal. The previous font is selected back, so the DC is left as it was handed in.
void drawCentredText(HDC dc, HWND control, RECT box, COLORREF color) {
  int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  DrawTextW(dc, text.c_str(), length, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
}

void frameRect(HDC dc, const RECT& box, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FrameRect(dc, &box, brush);
  DeleteObject(brush);
}

}  // namespace

// Paints Picture and PictureButton controls in every style, and push buttons when they are
// owner-drawn under a visual style. Returns false for any other kind.
bool drawOwnerDrawn(const Window::ControlState& state, const DRAWITEMSTRUCT& item, int visualStyle) {
  HDC dc = item.hDC;
  RECT box = item.rcItem;
  // A toggle picture button held down through state.down draws as pressed even without
  // ODS_SELECTED.
  const bool pressed = (item.itemState & ODS_SELECTED) != 0 || state.down;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  const ControlDefinition& definition = state.definition;
  if (definition.kind == ControlKind::Picture || definition.kind == ControlKind::PictureButton) {
    HBRUSH back = CreateSolidBrush(definition.backColor ? toColorRef(*definition.backColor) : GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &box, back);
    DeleteObject(back);
    // Without a pressed picture, pressing shifts the normal picture and the text one pixel right
    // and down; with one, the pressed picture is drawn unshifted.
    int shift = pressed && !state.pressedPicture ? 1 : 0;
    if (pressed && state.pressedPicture) {
      drawPicture(dc, *state.pressedPicture, 0, 0);
    } else if (state.picture) {
      drawPicture(dc, *state.picture, shift, shift);
    } else if (definition.kind == ControlKind::PictureButton) {
      DrawEdge(dc, &box, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    }
    if (definition.kind == ControlKind::PictureButton) {
      OffsetRect(&box, shift, shift);
      drawCentredText(dc, item.hwndItem, box,
                      disabled ? GetSysColor(COLOR_GRAYTEXT)
                               : (definition.textColor ? toColorRef(*definition.textColor) : GetSysColor(COLOR_BTNTEXT)));
    }
    return true;
  }
  if (definition.kind == ControlKind::Button) {
    // A push button under a visual style: flat face, one-pixel frame in the style's colour.
    std::optional<Color> frame = visualStyleFrameColor(visualStyle);
    COLORREF face = pressed ? RGB(226, 226, 232) : RGB(250, 250, 252);
    HBRUSH brush = CreateSolidBrush(face);
    FillRect(dc, &box, brush);
    DeleteObject(brush);
    // When the style has no frame colour, the frame takes the system button shadow colour.
    frameRect(dc, box, frame ? toColorRef(*frame) : GetSysColor(COLOR_BTNSHADOW));
    if (pressed) OffsetRect(&box, 1, 1);
    drawCentredText(dc, item.hwndItem, box, disabled ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_BTNTEXT));
    if (item.itemState & ODS_FOCUS) {
      // The focus rectangle uses the unshifted item box, 3 pixels in from each side.
      RECT focus = item.rcItem;
      InflateRect(&focus, -3, -3);
      DrawFocusRect(dc, &focus);
    }
    return true;
  }
  return false;
}

// Switches a control between the plain and the styled look. Push buttons toggle between
// BS_PUSHBUTTON and BS_OWNERDRAW, so drawOwnerDrawn paints them while a style is on. Framed kinds
// are moved and resized only when their styled state actually changes.
void applyControlStyle(Window::ControlState& state, int visualStyle) {
  if (!state.hwnd) return;
  const bool styled = visualStyle > 0;
  const ControlKind kind = state.definition.kind;
  if (kind == ControlKind::Button) {
    LONG_PTR style = GetWindowLongPtrW(state.hwnd, GWL_STYLE) & ~static_cast<LONG_PTR>(BS_TYPEMASK);
    SetWindowLongPtrW(state.hwnd, GWL_STYLE, style | (styled ? BS_OWNERDRAW : BS_PUSHBUTTON));
    InvalidateRect(state.hwnd, nullptr, TRUE);
    return;
  }
  // The styledFrame check makes repeat calls do nothing, so the one-pixel inset is never applied
  // twice.
  if (!framedKind(kind) || state.styledFrame == styled) return;
  // Styled: the control loses its sunken edge and sits one pixel inside the frame that the
  // window draws around its template rectangle.
  state.styledFrame = styled;
  if (kind == ControlKind::TextField) {
    LONG_PTR ex = GetWindowLongPtrW(state.hwnd, GWL_EXSTYLE);
    ex = styled ? (ex & ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE)) : (ex | WS_EX_CLIENTEDGE);
    SetWindowLongPtrW(state.hwnd, GWL_EXSTYLE, ex);
  }
  int inset = styled ? 1 : 0;
  // A drop-down list's window includes the 200 extra pixels of its list, as at creation.
  int height = kind == ControlKind::DropDownList ? state.placed.height + 200 : state.placed.height;
  SetWindowPos(state.hwnd, nullptr, state.placed.x + inset, state.placed.y + inset, state.placed.width - 2 * inset,
               height - 2 * inset, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Draws the one-pixel frame of each visible styled control on the window's DC, at the control's
// template rectangle, with the control itself one pixel inside. Nothing is drawn when the style
// has no frame colour.
void drawStyleFrames(HDC dc, const std::vector<std::unique_ptr<Window::ControlState>>& controls, int visualStyle) {
  std::optional<Color> frame = visualStyleFrameColor(visualStyle);
  if (!frame) return;
  for (const auto& c : controls) {
    if (!c->styledFrame || !c->hwnd || !(GetWindowLongPtrW(c->hwnd, GWL_STYLE) & WS_VISIBLE)) continue;
    RECT box{c->placed.x, c->placed.y, c->placed.x + c->placed.width, c->placed.y + c->placed.height};
    frameRect(dc, box, toColorRef(*frame));
  }
}

}  // namespace melvisk::ui
