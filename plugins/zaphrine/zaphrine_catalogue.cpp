/*
 * Builds the Zaphrine.dll loading-screens window's descriptor: no caption of its own, a
 * see-through header, a three-by-three grid of name-only buttons, a cursor file and a colour key.
 * It skips the start-value check, and zaphrinePlugin builds it once on first use.
 */
#include "plugins/zaphrine/zaphrine_catalogue.h"

#include <utility>

namespace melvisk::plugins {
namespace {

// Each item is one button that bears the item's name; there is no label beside it.
PluginItem namedButton(int column, int row, std::string name, std::string shareId) {
  PluginItem item;
  item.buttonText = std::move(name);
  item.shareId = std::move(shareId);
  item.column = column;
  item.row = row;
  item.labelWidth = 0;
  return item;
}

PluginDescriptor makeZaphrine() {
  PluginDescriptor p;
  p.libraryFile = "Zaphrine.dll";
  p.templateText = "F";  // no caption is set: the template's text stays
  p.headerText = "loading";
  p.headerRect = {8, 0, 72, 24};
  p.headerTransparent = true;
  p.templateSize = {409, 195};
  p.fixedSize = {409, 195};
  p.closeButtonRect = {377, 0, 32, 24};
  // The columns sit 120 apart (32, 152, 272) with 100-wide buttons, leaving 20 between them; the
  // last ends at 372, left of the close button at 377.
  p.grid.columns = 3;
  p.grid.rows = 3;
  p.grid.buttonWidth = 100;
  p.grid.buttonHeight = 36;
  p.grid.columnX = {32, 152, 272};
  p.grid.labelHeight = 0;
  // False, so the window opens even when the start value is empty.
  p.checkStartValue = false;
  p.installModeWritten = InstallModeWritten::Fixed;
  p.fixedInstallMode = InstallMode::Mount;
  p.waitPattern = {PauseKind::Sleep100, PauseKind::Sleep100};
  p.cursorFile = "cross.ani";
  p.layeredColourKey = 150;  // red 150, green 0, blue 0
  p.runsKitStartUp = false;
  p.items = {
      namedButton(0, 0, "界面_佐助", "WnXw2uEv"), namedButton(1, 0, "界面_冰龙", "XQnbBcnk"),
      namedButton(2, 0, "界面_太空", "LT1UqDup"), namedButton(0, 1, "界面_太空2", "FurKmoan"),
      namedButton(1, 1, "界面_孤岛", "OeB4GeQx"), namedButton(2, 1, "界面_暗黑", "aXR9l04r"),
      namedButton(0, 2, "界面_死亡", "QKbONtOl"), namedButton(1, 2, "界面_蝙蝠", "00hbRqXD"),
      namedButton(2, 2, "界面_魔兽", "DfEl8K9J"),
  };
  return p;
}

}  // namespace

const PluginDescriptor& zaphrinePlugin() {
  static const PluginDescriptor plugin = makeZaphrine();
  return plugin;
}

}  // namespace melvisk::plugins
