// A window as data: the caption, size, frame and background of the window and a table of
// controls, each with a kind, a name, a pixel rectangle, a text (GBK) and its style. The window
// runtime (window.h) builds real windows from it; this header stays free of windows.h so the
// tables and their checks build and are tested natively.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace melvisk::ui {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct Color {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const Color& o) const { return red == o.red && green == o.green && blue == o.blue; }
  bool operator!=(const Color& o) const { return !(*this == o); }
};

// A face name (GBK, e.g. "浪漫雅圆") and a size in points. A face that is not installed falls
// back to a CJK face that is (see font_win.cpp), so Chinese text always shows.
struct FontSpec {
  std::string face;
  int pointSize = 9;
  bool bold = false;
  bool underline = false;
  // When set, the whole character cell (ascent and descent) is this many pixels high and the
  // size follows from it: text then fits a control of that height in any face.
  int cellHeight = 0;
};

enum class ControlKind {
  Label,             // static text
  TransparentLabel,  // static text drawn over the window's background
  LinkLabel,         // clickable text (underlined, hand cursor), click event
  Picture,           // shows a picture; mouse-down and click events
  PictureButton,     // a button face drawn from a picture; click event
  Button,            // push button; click event
  RadioButton,       // click and change events; a radio with startsGroup opens a new group
  CheckBox,          // click and change events
  GroupFrame,        // a titled frame; other controls may sit inside it (parent)
  DropDownList,      // change event when the selection changes
  TextField,         // single-line (or multi-line); change event on every edit
  TabControl,        // change event when the selected page changes; pages hold controls
  ProgressBar,       // position 0..100
  StatusBar,         // along the window's bottom edge; the rectangle is ignored
  Timer,             // no window: a period in ms (0: stopped); timer event
};

struct ControlDefinition {
  ControlKind kind = ControlKind::Label;
  std::string name;  // unique within the window; handlers and operations find the control by it
  Rect rect;         // from the client top-left, or from the parent control's inside (see parent)
  std::string text;  // GBK
  std::optional<FontSpec> font;
  bool visible = true;
  bool enabled = true;
  // Text fields.
  bool multiLine = false;
  bool readOnly = false;
  bool password = false;
  // Radio buttons: the first radio of a group.
  bool startsGroup = false;
  bool checked = false;
  // Labels: centred text instead of left-aligned.
  bool centred = false;
  // Pictures, picture buttons: a picture file (JPEG or BMP), relative to the current folder.
  std::string picture;
  // Picture buttons: the picture while pressed or down (otherwise the picture, shifted).
  std::string pressedPicture;
  // Picture buttons that stay down when clicked, like the page selectors of a tab row: a click
  // puts the button down and the other toggles of its group up. A group is a run of toggle
  // rows in table order; startsGroup begins a new one.
  bool toggle = false;
  // Labels and text fields: text colour; labels, text fields and pictures: background colour
  // (otherwise the window's, and for text fields the system's).
  std::optional<Color> textColor;
  std::optional<Color> backColor;
  // Drop-down lists: the items; tab controls: the page titles.
  std::vector<std::string> items;
  int selected = -1;  // drop-down lists and tab controls: the item or page selected at start
  int timerPeriodMs = 0;
  // Placement inside another control: a group frame (rect relative to its inside) or a page of
  // a tab control (rect relative to the page area; the control shows only on that page).
  std::string parent;
  int page = -1;

  // Chainable touches for template tables: textField(...).hidden().font("浪漫雅圆", 9).
  ControlDefinition& hidden() { visible = false; return *this; }
  ControlDefinition& disabled() { enabled = false; return *this; }
  ControlDefinition& withFont(std::string face, int points, bool boldFace = false) {
    font = FontSpec{std::move(face), points, boldFace, false};
    return *this;
  }
  // A font whose character cell is as high as given, for a line of text in a control that low.
  ControlDefinition& withFontOfCellHeight(std::string face, int pixels) {
    font = FontSpec{std::move(face), 9, false, false, pixels};
    return *this;
  }
  ControlDefinition& multiLineReadOnly() { multiLine = true; readOnly = true; return *this; }
  ControlDefinition& readOnlyField() { readOnly = true; return *this; }
  ControlDefinition& passwordField() { password = true; return *this; }
  ControlDefinition& groupStart() { startsGroup = true; return *this; }
  ControlDefinition& initiallyChecked() { checked = true; return *this; }
  ControlDefinition& centredText() { centred = true; return *this; }
  ControlDefinition& withPicture(std::string file) { picture = std::move(file); return *this; }
  ControlDefinition& withPressedPicture(std::string file) { pressedPicture = std::move(file); return *this; }
  ControlDefinition& asToggle() { toggle = true; return *this; }
  ControlDefinition& withTextColor(Color c) { textColor = c; return *this; }
  ControlDefinition& withBackColor(Color c) { backColor = c; return *this; }
  ControlDefinition& inside(std::string parentName, int pageIndex = -1) {
    parent = std::move(parentName);
    page = pageIndex;
    return *this;
  }
};

// Table builders, one per kind, so templates read like the tables they come from.
ControlDefinition label(std::string name, Rect rect, std::string text);
ControlDefinition transparentLabel(std::string name, Rect rect, std::string text);
ControlDefinition linkLabel(std::string name, Rect rect, std::string text);
ControlDefinition picture(std::string name, Rect rect, std::string pictureFile = {});
ControlDefinition pictureButton(std::string name, Rect rect, std::string pictureFile = {}, std::string text = {});
ControlDefinition button(std::string name, Rect rect, std::string text);
ControlDefinition radioButton(std::string name, Rect rect, std::string text);
ControlDefinition checkBox(std::string name, Rect rect, std::string text);
ControlDefinition groupFrame(std::string name, Rect rect, std::string text);
ControlDefinition dropDownList(std::string name, Rect rect, std::vector<std::string> items, int selected = -1);
ControlDefinition textField(std::string name, Rect rect, std::string text = {});
ControlDefinition tabControl(std::string name, Rect rect, std::vector<std::string> pages, int selected = 0);
ControlDefinition progressBar(std::string name, Rect rect);
ControlDefinition statusBar(std::string name, std::string text = {});
ControlDefinition timer(std::string name, int periodMs = 0);

enum class WindowFrame {
  Titled,            // caption bar with close and minimise buttons, fixed thin border
  TitledResizable,   // caption bar, sizing border, minimise and maximise buttons
  Dialog,            // caption bar with close button only, dialog border
  Borderless,        // no caption bar, no border (pictured or shaped windows)
};

struct WindowTemplate {
  std::string caption;  // GBK
  // The outer size of the window (borders and caption bar included), as the tables give it.
  int width = 400;
  int height = 300;
  // Top-left corner on the screen; nothing: centred on the screen.
  std::optional<int> x;
  std::optional<int> y;
  WindowFrame frame = WindowFrame::Titled;
  bool topMost = false;
  bool toolWindow = false;  // no taskbar button
  // A borderless window can be dragged by any point of its background.
  bool dragByBackground = false;
  Color background{240, 240, 240};
  std::string backgroundPicture;  // JPEG or BMP file drawn at (0, 0) of the client area
  std::optional<FontSpec> font;   // the default font of every control
  int iconResource = 0;           // an icon resource of the program (or plug-in library); 0: none
  // The window class; windows with a class cursor of their own (setClassCursorFromFile) or that
  // tests look up by class take their own. Empty: the runtime's shared class.
  std::string className;
  std::vector<ControlDefinition> controls;
};

// A window whose tables place controls from its own corner: no title bar, moved by its
// background, in the system's usual 9-point face; its own controls stand for the title buttons.
WindowTemplate borderlessWindow(int width, int height);

// What is wrong with a template, one line per fault (duplicate or empty names, unknown or
// misplaced parents, a page outside the parent's pages, negative sizes); empty when it is sound.
std::vector<std::string> validateTemplate(const WindowTemplate& window);

// The index of the named control, or -1.
int findControl(const WindowTemplate& window, const std::string& name);

}  // namespace melvisk::ui
