/*
 * Builds the ward-skins plug-in's descriptor: eleven items for the twelve cells of a two-column,
 * six-row grid. The hub's start value is checked, and the pauses are short sleeps.
 */
#include "plugins/ombrelt/ombrelt_catalogue.h"

namespace melvisk::plugins {
namespace {

PluginDescriptor makeOmbrelt() {
  PluginDescriptor p;
  p.libraryFile = "Ombrelt.dll";
  p.caption = "英雄联盟美化Melvisk--眼位修改";
  p.templateText = "Ombrelt";
  p.headerText = "游戏眼位";
  p.headerRect = {0, 0, 104, 24};
  p.templateSize = {445, 355};
  // The template is 355 high, but lockPluginWindowSize brings the window to 335 whenever its size
  // changes.
  p.fixedSize = {445, 335};
  p.closeButtonRect = {417, 0, 28, 24};
  p.grid.columns = 2;
  p.grid.rows = 6;
  p.grid.columnX = {16, 232};
  p.checkStartValue = true;
  p.installModeWritten = InstallModeWritten::Fixed;
  p.fixedInstallMode = InstallMode::Mount;
  // Each pause is Sleep(100), during which the window handles no messages.
  p.waitPattern = {PauseKind::Sleep100, PauseKind::Sleep100};
  p.items = {
      downloadItem(0, 0, "守卫南瓜头", 128, "Ot1iZBDZ"),
      downloadItem(1, 0, "守卫黑寡妇", 128, "Z8UrfrDJ"),
      downloadItem(0, 1, "守卫雪人", 128, "CLixMog5"),
      downloadItem(1, 1, "守卫灯笼", 128, "vT6e66nA"),
      downloadItem(0, 2, "守卫鬼影", 128, "hn6rgrV1"),
      downloadItem(1, 2, "守卫阴灵", 128, "M5eRFVwq"),
      downloadItem(0, 3, "守卫玩具", 128, "U0xRqs2n"),
      downloadItem(1, 3, "守卫旗帜", 128, "dShWpuOw"),
      downloadItem(0, 4, "守卫古墓", 128, "7e3Ja0T0"),
      downloadItem(1, 4, "守卫题目", 128, "zOEKLYZq"),
      downloadItem(0, 5, "守卫魄罗", 128, "oPiDpxaQ"),
  };
  return p;
}

}  // namespace

// Built once on the first call, so every opening of the window reads the same descriptor.
const PluginDescriptor& ombreltPlugin() {
  static const PluginDescriptor plugin = makeOmbrelt();
  return plugin;
}

}  // namespace melvisk::plugins
