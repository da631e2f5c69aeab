/*
 * Builds the Vintorel.dll cursor window's descriptor, with six download items in a two-column,
 * three-row grid, and hands out one copy built on first use.
 */
#include "plugins/vintorel/vintorel_catalogue.h"

namespace melvisk::plugins {
namespace {

PluginDescriptor makeVintorel() {
  PluginDescriptor p;
  p.libraryFile = "Vintorel.dll";
  p.caption = "英雄联盟美化Melvisk--鼠标指针修改";
  p.templateText = "Vintorel";
  p.headerText = "鼠标指针";
  p.headerRect = {0, 0, 424, 24};
  p.templateSize = {580, 182};
  p.fixedSize = {580, 182};
  p.closeButtonRect = {552, 0, 28, 24};
  // Six items fill all six cells of this 2×3 grid.
  p.grid.columns = 2;
  p.grid.rows = 3;
  p.grid.columnX = {16, 280};
  p.checkStartValue = true;
  p.installModeWritten = InstallModeWritten::Fixed;
  // Packages go to the hand-off folder and are extracted into the game's Game folder.
  p.fixedInstallMode = InstallMode::ExtractToGameSubfolder;
  p.waitPattern = {PauseKind::None, PauseKind::Sleep100};
  // "鼠标指针_默认大号" and "鼠标指针_默认中号" share one link.
  p.items = {
      downloadItem(0, 0, "鼠标指针_默认大号", 168, "C1RLzUFd"),
      downloadItem(1, 0, "鼠标指针_银色大号", 176, "xLTmsO3F"),
      downloadItem(0, 1, "鼠标指针_默认中号", 168, "C1RLzUFd"),
      downloadItem(1, 1, "鼠标指针_反色中号", 184, "yhvTOiHm"),
      downloadItem(0, 2, "鼠标指针_默认小号", 168, "TLr3lSe2"),
      downloadItem(1, 2, "鼠标指针_星际争霸大号", 208, "aslx8fYn"),
  };
  return p;
}

}  // namespace

// Built once on the first call, thread-safely; later calls return the same object.
const PluginDescriptor& vintorelPlugin() {
  static const PluginDescriptor plugin = makeVintorel();
  return plugin;
}

}  // namespace melvisk::plugins
