// The maps plug-in: fifteen looks of the game's map.
#pragma once

#include "plugins/frame/plugin_descriptor.h"

namespace melvisk::plugins {
const PluginDescriptor& kastivaPlugin();
}
