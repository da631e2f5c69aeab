/*
 * Builds the lobby plug-in's descriptor: ten items filling a two-column, five-row grid, under a
 * transparent header. The hub's start value is checked, and the pauses are short sleeps.
 */
#include "plugins/sirvade/sirvade_catalogue.h"

namespace melvisk::plugins {
namespace {

PluginDescriptor makeSirvade() {
  PluginDescriptor p;
  p.libraryFile = "Sirvade.dll";
  p.caption = "英雄联盟美化Melvisk--游戏大厅修改";
  p.templateText = "Sirvade";
  p.headerText = "游戏大厅";
  p.headerRect = {0, 0, 72, 24};
  // pluginWindowTemplate then makes the header a transparent label instead of a plain one, as the
  // template test expects.
  p.headerTransparent = true;
  p.templateSize = {464, 298};
  p.fixedSize = {464, 298};
  p.closeButtonRect = {440, 0, 28, 24};
  p.grid.columns = 2;
  p.grid.rows = 5;
  p.grid.columnX = {40, 256};
  p.checkStartValue = true;
  p.installModeWritten = InstallModeWritten::Fixed;
  p.fixedInstallMode = InstallMode::ExtractToGameFolder;
  p.waitPattern = {PauseKind::Sleep100, PauseKind::Sleep100};
  // Every item here passes the same sixth argument, 72.
  p.items = {
      downloadItem(0, 0, "红色大厅", 128, "Q589ZRHD", 72),
      downloadItem(1, 0, "白金大厅", 128, "zfbCTBS7", 72),
      downloadItem(0, 1, "魄罗大厅", 128, "m9Vusfh0", 72),
      downloadItem(1, 1, "彩虹大厅", 128, "2tt8zOk4", 72),
      downloadItem(0, 2, "王者大厅", 128, "r43sFoaU", 72),
      downloadItem(1, 2, "钻石大厅", 128, "UTo9Qp2e", 72),
      downloadItem(0, 3, "灰色大厅", 128, "cQm5XFeQ", 72),
      downloadItem(1, 3, "绵羊大厅", 128, "XxV7yU0K", 72),
      downloadItem(0, 4, "黑色大厅", 128, "CjNRGxUC", 72),
      downloadItem(1, 4, "璀璨钻石", 128, "GohxsdsD", 72),
  };
  return p;
}

}  // namespace

// Built once on the first call, and the reference lives as long as the library.
const PluginDescriptor& sirvadePlugin() {
  static const PluginDescriptor plugin = makeSirvade();
  return plugin;
}

}  // namespace melvisk::plugins
