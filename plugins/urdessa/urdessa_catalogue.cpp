/*
 * Builds the Urdessa.dll window's descriptor and hands out one shared copy: its caption, header,
 * sizes, ten download items in a two-column, five-row grid, and a fixed install mode of Mount.
 */
#include "plugins/urdessa/urdessa_catalogue.h"

namespace melvisk::plugins {
namespace {

PluginDescriptor makeUrdessa() {
  PluginDescriptor p;
  p.libraryFile = "Urdessa.dll";
  p.caption = "英雄联盟美化Melvisk--技能施法圈修改";
  p.templateText = "Urdessa";
  p.headerText = "技能施法圈";
  p.headerRect = {0, 0, 96, 24};
  p.templateSize = {528, 304};
  p.fixedSize = {528, 304};
  p.closeButtonRect = {504, 0, 28, 24};
  // The ten (column, row) pairs below cover each cell of this 2×5 grid once, and columnX gives the
  // two columns' left edges.
  p.grid.columns = 2;
  p.grid.rows = 5;
  p.grid.columnX = {16, 280};
  // True, so an empty start value ends the host before any window shows.
  p.checkStartValue = true;
  p.installModeWritten = InstallModeWritten::Fixed;
  p.fixedInstallMode = InstallMode::Mount;
  p.waitPattern = {PauseKind::Sleep100, PauseKind::Sleep100};
  p.items = {
      downloadItem(0, 0, "默认施法框", 168, "uxk9apw5"),
      downloadItem(1, 0, "紫色施法框", 176, "XjlA7xaP"),
      downloadItem(0, 1, "粉色施法框", 168, "qgTwjNfi"),
      downloadItem(1, 1, "七彩色施法框", 176, "LfDe1zXu"),
      downloadItem(0, 2, "金色施法框", 168, "hyKrv4Uj"),
      downloadItem(1, 2, "绿色施法框", 176, "IihpKbUV"),
      downloadItem(0, 3, "红色施法框", 168, "6JBOdUey"),
      downloadItem(1, 3, "太极施法框", 176, "tAiDKkGi"),
      downloadItem(0, 4, "蓝色施法框", 168, "FZThelA1"),
      downloadItem(1, 4, "金黄色施法框", 168, "L1GvhS7S"),
  };
  return p;
}

}  // namespace

// A function-local static is built on the first call, thread-safely, and every later call returns
// that same object.
const PluginDescriptor& urdessaPlugin() {
  static const PluginDescriptor plugin = makeUrdessa();
  return plugin;
}

}  // namespace melvisk::plugins
