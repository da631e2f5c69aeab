/*
 * Builds download items, derives each item's button and label rectangles from the plug-in's grid,
 * picks the install-mode text a press writes, and builds and checks share links. Every function
 * only reads the descriptor and item it is given.
 */
#include "plugins/frame/plugin_descriptor.h"

#include <algorithm>

#include <utility>

namespace melvisk::plugins {

PluginItem downloadItem(int column, int row, std::string label, int labelWidth, std::string shareId,
                        int labelOffsetX) {
  PluginItem item;
  item.label = std::move(label);
  item.buttonText = std::string(kDownloadButtonText);
  item.shareId = std::move(shareId);
  item.column = column;
  item.row = row;
  item.labelOffsetX = labelOffsetX;
  item.labelWidth = labelWidth;
  return item;
}

Rect buttonRect(const PluginDescriptor& plugin, const PluginItem& item) {
  const ItemGrid& grid = plugin.grid;
  // A column past columnX falls back to x 0 instead of reading out of range; y grows by rowPitch
  // per row, e.g. row 2 with the defaults is 24 + 56 * 2 = 136.
  const int x = item.column < static_cast<int>(grid.columnX.size()) ? grid.columnX[item.column] : 0;
  return {x, grid.firstRowY + grid.rowPitch * item.row, grid.buttonWidth, grid.buttonHeight};
}

std::optional<Rect> labelRect(const PluginDescriptor& plugin, const PluginItem& item) {
  if (plugin.grid.labelHeight == 0 || item.label.empty()) return std::nullopt;
  const Rect button = buttonRect(plugin, item);
  const int right = button.x + item.labelOffsetX + item.labelWidth;
  // Example with button x 24 and width 88: offset 88 and width 128 give 112 to 240; offset 40
  // gives left 112 (the button's right edge) and right 24 + 40 + 128 = 192, so width 80.
  const int left = std::max(button.x + item.labelOffsetX, button.x + button.width);
  return Rect{left, button.y, right - left, plugin.grid.labelHeight};
}

std::optional<std::string> installModeTextFor(const PluginDescriptor& plugin, const PluginItem& item) {
  switch (plugin.installModeWritten) {
    case InstallModeWritten::None:
      return std::nullopt;
    case InstallModeWritten::Fixed:
      return installModeText(plugin.fixedInstallMode);
    case InstallModeWritten::PerItem:
      // PerItem writes nothing for an item without its own mode.
      if (item.installMode) return installModeText(*item.installMode);
      return std::nullopt;
  }
  return std::nullopt;
}

std::string shareLinkFor(std::string_view scheme, std::string_view host, std::string_view shareId) {
  std::string link;
  // 3 is the length of "/s/".
  link.reserve(scheme.size() + host.size() + 3 + shareId.size());
  link.append(scheme).append(host).append("/s/").append(shareId);
  return link;
}

bool isValidShareId(std::string_view id) {
  if (id.size() != 6 && id.size() != 8) return false;
  for (char c : id) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

}  // namespace melvisk::plugins
