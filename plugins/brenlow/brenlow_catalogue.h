// The interface-themes plug-in: thirty looks of the game client's interface.
#pragma once

#include "plugins/frame/plugin_descriptor.h"

namespace melvisk::plugins {
const PluginDescriptor& brenlowPlugin();
}
