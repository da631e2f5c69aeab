/*
 * Builds the other-mods plug-in's descriptor: twelve items filling a two-column, six-row grid,
 * each with its own install mode. The hub's start value is checked, and the pauses are short
 * sleeps.
 */
#include "plugins/pellano/pellano_catalogue.h"

#include <utility>

namespace melvisk::plugins {
namespace {

PluginDescriptor makePellano() {
  PluginDescriptor p;
  p.libraryFile = "Pellano.dll";
  p.caption = "英雄联盟美化Melvisk--其他修改";
  p.templateText = "Pellano";
  p.headerText = "其他修改";
  p.headerRect = {0, 0, 72, 24};
  p.templateSize = {561, 353};
  p.fixedSize = {561, 353};
  p.closeButtonRect = {536, 0, 28, 24};
  p.grid.columns = 2;
  p.grid.rows = 6;
  p.grid.columnX = {16, 304};
  p.checkStartValue = true;
  // With PerItem each item carries its own installMode, so every item below sets one, and
  // fixedInstallMode is left at its default.
  p.installModeWritten = InstallModeWritten::PerItem;
  p.waitPattern = {PauseKind::Sleep100, PauseKind::Sleep100};
  // Items are gathered here so each push_back can be followed by its install mode. items.back() is
  // the item just added, so each pair of lines must stay together and in this order.
  std::vector<PluginItem> items;
  items.push_back(downloadItem(0, 0, "无框改钻石100%成功", 200, "NNlde0Ra"));
  items.back().installMode = InstallMode::Mount;
  items.push_back(downloadItem(1, 0, "大龙改猛兽", 168, "Kd7T6r3M"));
  items.back().installMode = InstallMode::Mount;
  items.push_back(downloadItem(0, 1, "小兵改圣诞兵", 168, "mbsb1msb"));
  items.back().installMode = InstallMode::Mount;
  items.push_back(downloadItem(1, 1, "全英雄技能特效", 176, "pwDGsaXV"));
  items.back().installMode = InstallMode::ExtractToGameFolder;
  items.push_back(downloadItem(0, 2, "小兵改小鸭子", 168, "hiZDwZEf"));
  items.back().installMode = InstallMode::Mount;
  items.push_back(downloadItem(1, 2, "小兵特效爆金币", 168, "heKEyjpV"));
  items.back().installMode = InstallMode::Mount;
  items.push_back(downloadItem(0, 3, "小兵特效爆糖果", 176, "mDKdyFl2"));
  items.back().installMode = InstallMode::Mount;
  items.push_back(downloadItem(1, 3, "草泥马登陆logo", 176, "mvkhFZXy"));
  items.back().installMode = InstallMode::ExtractToGameFolder;
  items.push_back(downloadItem(0, 4, "有情人登陆logo", 176, "9kCIzbxC"));
  items.back().installMode = InstallMode::ExtractToGameFolder;
  items.push_back(downloadItem(1, 4, "低调登陆logo", 168, "qZ8OEe45"));
  items.back().installMode = InstallMode::ExtractToGameFolder;
  items.push_back(downloadItem(0, 5, "幼稚登陆logo", 168, "4Ldgd2k9"));
  items.back().installMode = InstallMode::ExtractToGameFolder;
  items.push_back(downloadItem(1, 5, "崛起logo", 168, "p1HclbMB"));
  items.back().installMode = InstallMode::ExtractToGameFolder;
  // Moved rather than copied, since the local vector is not used afterwards.
  p.items = std::move(items);
  return p;
}

}  // namespace

// Built once on the first call and shared by the entry export and the tests.
const PluginDescriptor& pellanoPlugin() {
  static const PluginDescriptor plugin = makePellano();
  return plugin;
}

}  // namespace melvisk::plugins
