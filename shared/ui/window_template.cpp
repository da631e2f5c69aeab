#include "shared/ui/window_template.h"

#include <set>

namespace melvisk::ui {
namespace {

ControlSpec make(ControlKind kind, std::string name, Rect rect, std::string text) {
  ControlSpec spec;
  spec.kind = kind;
  spec.name = std::move(name);
  spec.rect = rect;
  spec.text = std::move(text);
  return spec;
}

bool holdsControls(ControlKind kind) { return kind == ControlKind::GroupFrame || kind == ControlKind::TabControl; }

}  // namespace

ControlSpec label(std::string name, Rect rect, std::string text) {
  return make(ControlKind::Label, std::move(name), rect, std::move(text));
}
ControlSpec transparentLabel(std::string name, Rect rect, std::string text) {
  return make(ControlKind::TransparentLabel, std::move(name), rect, std::move(text));
}
ControlSpec linkLabel(std::string name, Rect rect, std::string text) {
  return make(ControlKind::LinkLabel, std::move(name), rect, std::move(text));
}
ControlSpec picture(std::string name, Rect rect, std::string pictureFile) {
  ControlSpec spec = make(ControlKind::Picture, std::move(name), rect, {});
  spec.picture = std::move(pictureFile);
  return spec;
}
ControlSpec pictureButton(std::string name, Rect rect, std::string pictureFile, std::string text) {
  ControlSpec spec = make(ControlKind::PictureButton, std::move(name), rect, std::move(text));
  spec.picture = std::move(pictureFile);
  return spec;
}
ControlSpec button(std::string name, Rect rect, std::string text) {
  return make(ControlKind::Button, std::move(name), rect, std::move(text));
}
ControlSpec radioButton(std::string name, Rect rect, std::string text) {
  return make(ControlKind::RadioButton, std::move(name), rect, std::move(text));
}
ControlSpec checkBox(std::string name, Rect rect, std::string text) {
  return make(ControlKind::CheckBox, std::move(name), rect, std::move(text));
}
ControlSpec groupFrame(std::string name, Rect rect, std::string text) {
  return make(ControlKind::GroupFrame, std::move(name), rect, std::move(text));
}
ControlSpec dropDownList(std::string name, Rect rect, std::vector<std::string> items, int selected) {
  ControlSpec spec = make(ControlKind::DropDownList, std::move(name), rect, {});
  spec.items = std::move(items);
  spec.selected = selected;
  return spec;
}
ControlSpec textField(std::string name, Rect rect, std::string text) {
  return make(ControlKind::TextField, std::move(name), rect, std::move(text));
}
ControlSpec tabControl(std::string name, Rect rect, std::vector<std::string> pages, int selected) {
  ControlSpec spec = make(ControlKind::TabControl, std::move(name), rect, {});
  spec.items = std::move(pages);
  spec.selected = selected;
  return spec;
}
ControlSpec progressBar(std::string name, Rect rect) {
  return make(ControlKind::ProgressBar, std::move(name), rect, {});
}
ControlSpec statusBar(std::string name, std::string text) {
  return make(ControlKind::StatusBar, std::move(name), Rect{}, std::move(text));
}
ControlSpec timer(std::string name, int periodMs) {
  ControlSpec spec = make(ControlKind::Timer, std::move(name), Rect{}, {});
  spec.timerPeriodMs = periodMs;
  return spec;
}

int findControl(const WindowTemplate& window, const std::string& name) {
  for (size_t i = 0; i < window.controls.size(); ++i) {
    if (window.controls[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> validateTemplate(const WindowTemplate& window) {
  std::vector<std::string> faults;
  if (window.width <= 0 || window.height <= 0) faults.push_back("window size must be positive");
  std::set<std::string> seen;
  for (size_t i = 0; i < window.controls.size(); ++i) {
    const ControlSpec& c = window.controls[i];
    const std::string where = "control " + std::to_string(i) + " '" + c.name + "': ";
    if (c.name.empty()) faults.push_back(where + "has no name");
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
    if (parent < 0 || static_cast<size_t>(parent) >= i) {
      faults.push_back(where + "parent '" + c.parent + "' is not an earlier control");
      continue;
    }
    const ControlSpec& p = window.controls[static_cast<size_t>(parent)];
    if (!holdsControls(p.kind)) faults.push_back(where + "parent '" + c.parent + "' cannot hold controls");
    if (p.kind == ControlKind::TabControl && (c.page < 0 || static_cast<size_t>(c.page) >= p.items.size())) {
      faults.push_back(where + "page " + std::to_string(c.page) + " is not a page of '" + c.parent + "'");
    }
    if (p.kind == ControlKind::GroupFrame && c.page >= 0) faults.push_back(where + "a group frame has no pages");
    if (c.kind == ControlKind::StatusBar || c.kind == ControlKind::Timer) {
      faults.push_back(where + "status bars and timers belong to the window itself");
    }
  }
  return faults;
}

}  // namespace melvisk::ui
