/*
 * Builds the descriptor of the interface-themes plug-in and hands out one shared instance of it.
 * makeBrenlow fills in the library file name, caption and header texts, the fixed 634 by 577
 * window, and a grid of three columns and ten rows. The buttons in those columns start at x 16,
 * 224 and 424. It then lists thirty download items, each placed by column and row and given a
 * label width and a share id. brenlowPlugin keeps the result in a function-local static, so the
 * descriptor is built once, on the first call.
 */
#include "plugins/brenlow/brenlow_catalogue.h"

namespace melvisk::plugins {
namespace {

PluginDescriptor makeBrenlow() {
  PluginDescriptor p;
  p.libraryFile = "Brenlow.dll";
  p.caption = "英雄联盟美化Melvisk--极致奢华（界面修改）";
  p.templateText = "Brenlow";
  p.headerText = "游戏UI";
  p.headerRect = {0, 0, 56, 24};
  p.templateSize = {634, 577};
  p.fixedSize = {634, 577};
  p.closeButtonRect = {608, 0, 28, 24};
  p.grid.columns = 3;
  p.grid.rows = 10;
  p.grid.columnX = {16, 224, 424};
  // InstallModeWritten::None means no item of this plug-in gets an install-mode text; the
  // catalogue test checks that for every item.
  p.checkStartValue = true;
  p.installModeWritten = InstallModeWritten::None;
  p.waitPattern = {PauseKind::None, PauseKind::Sleep100};
  // Two pairs share a link: "科幻异形界面" with "科幻界面", "王者界面2" with "王者界面3".
  p.items = {
      downloadItem(0, 0, "新瑞文界面", 112, "ftve4cpk"),
      downloadItem(1, 0, "酷绿界面", 80, "96Rft0"),
      downloadItem(2, 0, "战地机甲界面", 128, "PJb6hhNN"),
      downloadItem(0, 1, "屠龙勇士界面", 112, "U6KcHAlX"),
      downloadItem(1, 1, "炫酷界面", 104, "ekglbR"),
      downloadItem(2, 1, "科幻异形界面", 128, "HZOdW8nQ"),
      downloadItem(0, 2, "透明黑框界面", 120, "mKOhuC5S"),
      downloadItem(1, 2, "圣诞节界面", 104, "NVn3l1Ps"),
      downloadItem(2, 2, "虫族界面", 128, "d6t93ynR"),
      downloadItem(0, 3, "垂石界面", 112, "SNvNllmU"),
      downloadItem(1, 3, "简约界面", 104, "SGzTWYhI"),
      downloadItem(2, 3, "_KovaUI", 128, "qVj8xwNV"),
      downloadItem(0, 4, "蓝珠界面", 112, "OdOnUSIv"),
      downloadItem(1, 4, "蓝色王者", 96, "lxPflaGu"),
      downloadItem(2, 4, "瑞文+透明", 96, "xPqLOqzo"),
      downloadItem(0, 5, "透明大图标", 120, "tVVLpYOf"),
      downloadItem(1, 5, "神族界面", 96, "w77PMqqM"),
      downloadItem(2, 5, "科幻界面", 88, "HZOdW8nQ"),
      downloadItem(0, 6, "野兽界面", 104, "1qz1U7NY"),
      downloadItem(1, 6, "露露界面", 88, "ATlEhDBp"),
      downloadItem(2, 6, "WKRD界面", 88, "cs6tVykk"),
      downloadItem(0, 7, "情人节界面", 104, "rZDzCMKM"),
      downloadItem(1, 7, "蓝色界面", 96, "rZN2t8qx"),
      downloadItem(2, 7, "皎月界面", 80, "MyB64hvw"),
      downloadItem(0, 8, "钻石界面1", 96, "qBkIkpmS"),
      downloadItem(1, 8, "钻石界面2", 96, "IbRlRUZp"),
      downloadItem(2, 8, "钻石界面3", 96, "pUJHnEo4"),
      downloadItem(0, 9, "王者界面1", 96, "mXYm7kBE"),
      downloadItem(1, 9, "王者界面2", 104, "vrII3PZG"),
      downloadItem(2, 9, "王者界面3", 96, "vrII3PZG"),
  };
  // The number after each label is that label's width. For example, "_KovaUI" at column 2, row 3
  // with width 128 is expected to get the label rect {512, 192, 128, 32}. Of the thirty ids, two
  // are six characters long, and the two shared pairs leave 28 distinct links.
  return p;
}

}  // namespace

// The language builds a function-local static once, even when first calls race, and every caller
// gets a reference to that same object.
const PluginDescriptor& brenlowPlugin() {
  static const PluginDescriptor plugin = makeBrenlow();
  return plugin;
}

}  // namespace melvisk::plugins
