// The mouse-cursor plug-in: six cursor sets for the game.
#pragma once

#include "plugins/frame/plugin_descriptor.h"

namespace melvisk::plugins {
const PluginDescriptor& vintorelPlugin();
}
