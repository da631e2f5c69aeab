#include "plugins/frame/plugin_window_template.h"

namespace melvisk::plugins {
namespace {

ui::Rect toUi(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// The face the plug-ins name for their texts; the runtime falls back to an installed CJK face.
constexpr char kFontFace[] = "浪漫雅圆";

}  // namespace

std::string itemButtonName(size_t index) { return "item" + std::to_string(index); }
std::string itemLabelName(size_t index) { return "label" + std::to_string(index); }

std::string backgroundPictureFile(const PluginDescriptor& plugin) {
  if (!plugin.layeredColourKey) return {};
  return plugin.libraryFile.substr(0, plugin.libraryFile.rfind('.')) + "_back.bmp";
}

ui::WindowTemplate pluginWindowTemplate(const PluginDescriptor& plugin) {
  ui::WindowTemplate t;
  t.caption = plugin.templateText;
  t.width = plugin.templateSize.width;
  t.height = plugin.templateSize.height;
  // The grid's coordinates are the window's own: no caption bar and no border.
  t.frame = ui::WindowFrame::Borderless;
  t.dragByBackground = true;
  t.background = {232, 240, 250};
  t.backgroundPicture = backgroundPictureFile(plugin);
  t.font = ui::FontSpec{kFontFace, 9};
  // A class of its own per plug-in, so a class cursor set by one never shows in another.
  t.className = "Melvisk" + plugin.libraryFile.substr(0, plugin.libraryFile.rfind('.'));

  ui::ControlDefinition header = plugin.headerTransparent
                               ? ui::transparentLabel(kHeaderControl, toUi(plugin.headerRect), plugin.headerText)
                               : ui::label(kHeaderControl, toUi(plugin.headerRect), plugin.headerText);
  t.controls.push_back(header.withFont(kFontFace, 10, true));
  t.controls.push_back(ui::button(kCloseControl, toUi(plugin.closeButtonRect), std::string(kCloseButtonText)));
  for (size_t i = 0; i < plugin.items.size(); ++i) {
    const PluginItem& item = plugin.items[i];
    t.controls.push_back(ui::button(itemButtonName(i), toUi(buttonRect(plugin, item)), item.buttonText));
    if (const auto label = labelRect(plugin, item)) {
      t.controls.push_back(ui::transparentLabel(itemLabelName(i), toUi(*label), item.label));
    }
  }
  return t;
}

}  // namespace melvisk::plugins
