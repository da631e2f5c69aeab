// The plug-in window as a template of the window runtime: a header label at the top left, the
// close button "×" at the top right, and per item a button with its label beside it.
#pragma once

#include <string>

#include "plugins/frame/plugin_descriptor.h"
#include "shared/ui/window_template.h"

namespace melvisk::plugins {

inline constexpr char kHeaderControl[] = "header";
inline constexpr char kCloseControl[] = "close";
std::string itemButtonName(size_t index);
std::string itemLabelName(size_t index);

// The background picture of a plug-in with a colour-keyed window, beside the library.
std::string backgroundPictureFile(const PluginDescriptor& plugin);

ui::WindowTemplate pluginWindowTemplate(const PluginDescriptor& plugin);

}  // namespace melvisk::plugins
