// The lobby plug-in: ten looks of the game client's lobby.
#pragma once

#include "plugins/frame/plugin_descriptor.h"

namespace melvisk::plugins {
const PluginDescriptor& sirvadePlugin();
}
