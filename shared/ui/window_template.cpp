/*
 * Builds control definitions and window templates from table values, and checks a finished table
 * before a window is built from it. Every builder goes through one helper that fills kind, name,
 * rectangle and text, then adds only its own extra field. validateTemplate walks the rows in order
 * and gathers every fault it finds as a message, so an empty list means the table is sound.
 * findControl is its lookup for parents.
 */
#include "shared/ui/window_template.h"

#include <set>

namespace melvisk::ui {
namespace {

ControlDefinition make(ControlKind kind, std::string name, Rect rect, std::string text) {
  ControlDefinition definition;
  definition.kind = kind;
  definition.name = std::move(name);
  definition.rect = rect;
  definition.text = std::move(text);
  return definition;
}

// Only group frames and tab controls may be named as a parent.
bool holdsControls(ControlKind kind) { return kind == ControlKind::GroupFrame || kind == ControlKind::TabControl; }

}  // namespace

ControlDefinition label(std::string name, Rect rect, std::string text) {
  return make(ControlKind::Label, std::move(name), rect, std::move(text));
}
ControlDefinition transparentLabel(std::string name, Rect rect, std::string text) {
  return make(ControlKind::TransparentLabel, std::move(name), rect, std::move(text));
}
ControlDefinition linkLabel(std::string name, Rect rect, std::string text) {
  return make(ControlKind::LinkLabel, std::move(name), rect, std::move(text));
}
// The picture file goes to its own field; a plain picture has no text.
ControlDefinition picture(std::string name, Rect rect, std::string pictureFile) {
  ControlDefinition definition = make(ControlKind::Picture, std::move(name), rect, {});
  definition.picture = std::move(pictureFile);
  return definition;
}
ControlDefinition pictureButton(std::string name, Rect rect, std::string pictureFile, std::string text) {
  ControlDefinition definition = make(ControlKind::PictureButton, std::move(name), rect, std::move(text));
  definition.picture = std::move(pictureFile);
  return definition;
}
ControlDefinition button(std::string name, Rect rect, std::string text) {
  return make(ControlKind::Button, std::move(name), rect, std::move(text));
}
ControlDefinition radioButton(std::string name, Rect rect, std::string text) {
  return make(ControlKind::RadioButton, std::move(name), rect, std::move(text));
}
ControlDefinition checkBox(std::string name, Rect rect, std::string text) {
  return make(ControlKind::CheckBox, std::move(name), rect, std::move(text));
}
ControlDefinition groupFrame(std::string name, Rect rect, std::string text) {
  return make(ControlKind::GroupFrame, std::move(name), rect, std::move(text));
}
ControlDefinition dropDownList(std::string name, Rect rect, std::vector<std::string> items, int selected) {
  ControlDefinition definition = make(ControlKind::DropDownList, std::move(name), rect, {});
  definition.items = std::move(items);
  definition.selected = selected;
  return definition;
}
ControlDefinition textField(std::string name, Rect rect, std::string text) {
  return make(ControlKind::TextField, std::move(name), rect, std::move(text));
}
// Tab pages share the items and selected fields with drop-down lists; the validator reads the page
// count from items.
ControlDefinition tabControl(std::string name, Rect rect, std::vector<std::string> pages, int selected) {
  ControlDefinition definition = make(ControlKind::TabControl, std::move(name), rect, {});
  definition.items = std::move(pages);
  definition.selected = selected;
  return definition;
}
ControlDefinition progressBar(std::string name, Rect rect) {
  return make(ControlKind::ProgressBar, std::move(name), rect, {});
}
// Status bars and timers get an empty rectangle; the validator only lets them sit at the top
// level.
ControlDefinition statusBar(std::string name, std::string text) {
  return make(ControlKind::StatusBar, std::move(name), Rect{}, std::move(text));
}
ControlDefinition timer(std::string name, int periodMs) {
  ControlDefinition definition = make(ControlKind::Timer, std::move(name), Rect{}, {});
  definition.timerPeriodMs = periodMs;
  return definition;
}

// A borderless window that is dragged by its background, with a default font of size 9.
WindowTemplate borderlessWindow(int width, int height) {
  WindowTemplate window;
  window.width = width;
  window.height = height;
  window.frame = WindowFrame::Borderless;
  window.dragByBackground = true;
  window.font = FontSpec{"宋体", 9};
  return window;
}

// Linear search: the first row with the name wins, and -1 means no row has it.
int findControl(const WindowTemplate& window, const std::string& name) {
  for (size_t i = 0; i < window.controls.size(); ++i) {
    if (window.controls[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> validateTemplate(const WindowTemplate& window) {
  std::vector<std::string> faults;
  // Faults are added, not returned, so one call reports all of them. Each control fault starts
  // with "control <index> '<name>': ".
  if (window.width <= 0 || window.height <= 0) faults.push_back("window size must be positive");
  std::set<std::string> seen;
  for (size_t i = 0; i < window.controls.size(); ++i) {
    const ControlDefinition& c = window.controls[i];
    const std::string where = "control " + std::to_string(i) + " '" + c.name + "': ";
    if (c.name.empty()) faults.push_back(where + "has no name");
    // An empty name is also recorded, so two unnamed rows give 'has no name' twice and 'name used
    // twice' once.
    if (!seen.insert(c.name).second) faults.push_back(where + "name used twice");
    if (c.rect.width < 0 || c.rect.height < 0) faults.push_back(where + "negative size");
    if (c.timerPeriodMs < 0) faults.push_back(where + "negative timer period");
    if (c.toggle && c.kind != ControlKind::PictureButton) faults.push_back(where + "only picture buttons toggle");
    if (c.parent.empty()) {
      if (c.page >= 0) faults.push_back(where + "page without a parent");
      continue;
    }
    // Parents come first in the table, so a control is always built after what holds it.
    int parent = findControl(window, c.parent);
    // The parent must be strictly earlier: a row naming itself (parent == i) fails, as do a later
    // row and an unknown name. continue skips the checks below, which need a valid parent.
    if (parent < 0 || static_cast<size_t>(parent) >= i) {
      faults.push_back(where + "parent '" + c.parent + "' is not an earlier control");
      continue;
    }
    const ControlDefinition& p = window.controls[static_cast<size_t>(parent)];
    if (!holdsControls(p.kind)) faults.push_back(where + "parent '" + c.parent + "' cannot hold controls");
    // A tab control's child needs a page from 0 to the page count minus 1: with two pages, both 2
    // and -1 fail.
    if (p.kind == ControlKind::TabControl && (c.page < 0 || static_cast<size_t>(c.page) >= p.items.size())) {
      faults.push_back(where + "page " + std::to_string(c.page) + " is not a page of '" + c.parent + "'");
    }
    if (p.kind == ControlKind::GroupFrame && c.page >= 0) faults.push_back(where + "a group frame has no pages");
    // These are reported even under a parent that can hold controls.
    if (c.kind == ControlKind::StatusBar || c.kind == ControlKind::Timer) {
      faults.push_back(where + "status bars and timers belong to the window itself");
    }
  }
  return faults;
}

}  // namespace melvisk::ui
