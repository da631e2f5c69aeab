/*
 * Builds the maps plug-in's descriptor: a 716 by 305 window with fifteen download items whose
 * first two numbers span the three columns and five rows. It does not check the hub's start value,
 * and its pauses keep handling window messages.
 */
#include "plugins/kastiva/kastiva_catalogue.h"

namespace melvisk::plugins {
namespace {

PluginDescriptor makeKastiva() {
  PluginDescriptor p;
  p.libraryFile = "Kastiva.dll";
  p.caption = "英雄联盟美化Melvisk--极致奢华（地图修改）";
  p.templateText = "Kastiva";
  p.headerText = "游戏地图";
  p.headerRect = {0, 0, 72, 24};
  p.templateSize = {716, 305};
  p.fixedSize = {716, 305};
  // 688 + 28 = 716, so the close button ends at the window's right edge.
  p.closeButtonRect = {688, 0, 28, 24};
  p.grid.columns = 3;
  p.grid.rows = 5;
  p.grid.columnX = {16, 256, 496};
  // With this false, onPluginWindowCreated skips requireStartValue, so the window opens even when
  // the hub left no start value.
  p.checkStartValue = false;
  p.installModeWritten = InstallModeWritten::Fixed;
  p.fixedInstallMode = InstallMode::ExtractToGameFolder;
  p.waitPattern = {PauseKind::DelayWithMessages1000, PauseKind::DelayWithMessages1000};
  p.items = {
      downloadItem(0, 0, "悲伤峡谷", 112, "XqmDIcPM", 96),
      downloadItem(1, 0, "秋季峡谷", 128, "FQKPbAgL"),
      downloadItem(2, 0, "天体海滩-白天", 128, "WhaFJ0SY"),
      downloadItem(0, 1, "天体海滩-黑夜", 128, "e91iwO9V", 96),
      downloadItem(1, 1, "魔法峡谷", 128, "PwHw1jeL"),
      downloadItem(2, 1, "雪之峡谷", 128, "PPHYCuuQ"),
      downloadItem(0, 2, "零号峡谷", 128, "Fyd5lKBU", 96),
      downloadItem(1, 2, "星星地图", 128, "LzkXIoJg"),
      downloadItem(2, 2, "91地图", 128, "pixW0BfW"),
      downloadItem(0, 3, "必诺峡谷", 128, "tNawef2j"),
      downloadItem(1, 3, "沙漠绿洲", 128, "ei4rlqTA"),
      downloadItem(2, 3, "hello峡谷", 128, "wclQCqen"),
      downloadItem(0, 4, "荒芜之地", 128, "g59TAxPE"),
      downloadItem(1, 4, "冬季峡谷", 136, "3vEPnade"),
      downloadItem(2, 4, "默认地图", 128, "tn48K1Jx"),
  };
  return p;
}

}  // namespace

// Built once on the first call, and the reference stays valid for as long as the library is
// loaded.
const PluginDescriptor& kastivaPlugin() {
  static const PluginDescriptor plugin = makeKastiva();
  return plugin;
}

}  // namespace melvisk::plugins
