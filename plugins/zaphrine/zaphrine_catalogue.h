// The loading-screens plug-in: nine themed loading screens.
#pragma once

#include "plugins/frame/plugin_descriptor.h"

namespace melvisk::plugins {
const PluginDescriptor& zaphrinePlugin();
}
