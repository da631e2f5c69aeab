// The other-mods plug-in: minion looks and effects, login-screen logos and a few single mods.
#pragma once

#include "plugins/frame/plugin_descriptor.h"

namespace melvisk::plugins {
const PluginDescriptor& pellanoPlugin();
}
