// The magic-circle plug-in: ten looks of the skill casting circle.
#pragma once

#include "plugins/frame/plugin_descriptor.h"

namespace melvisk::plugins {
const PluginDescriptor& urdessaPlugin();
}
