// The Windows side of a plug-in library: its entry export's work, the plug-in window with its
// handlers, and the plug-in state that lives as long as the library.
#pragma once

#include "plugins/frame/plugin_descriptor.h"

namespace melvisk::plugins {

// What the entry export does: the first call runs the UI kit's start-up where the plug-in does,
// then every call shows the plug-in window modally and returns once it has been destroyed.
void runPluginEntry(const PluginDescriptor& plugin);

// Creates the window from its template and shows it modally, owned by the caller's active
// window (the hub's chooser), which stays disabled meanwhile.
void showPluginWindow(const PluginDescriptor& plugin);

}  // namespace melvisk::plugins
