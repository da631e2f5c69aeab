// The ward-skins plug-in: eleven looks of the game's wards.
#pragma once

#include "plugins/frame/plugin_descriptor.h"

namespace melvisk::plugins {
const PluginDescriptor& ombreltPlugin();
}
