// The effects of an item press in a plug-in library: the share-link resolver, the hand-off file,
// the pauses, the download engine's start and the message to the user.
#pragma once

#include <windows.h>

#include <string>

#include "plugins/frame/item_press.h"

namespace melvisk::plugins {

// The folder that holds this plug-in library (and, beside it, the hub and "Tarnel.exe"),
// ending with a backslash.
std::string libraryFolder();

// The item's share link from the deployment settings' scheme and host.
std::string itemShareLink(const PluginItem& item);

// Effects bound to the plug-in state and to the window that shows any message (may be null).
PressEffects windowsPressEffects(PluginState& state, HWND messageOwner);

// Starts "Tarnel.exe" from the folder: by its full path, no arguments, shown normally, waiting at
// most 1000 ms for it to become ready for input.
EngineStart startDownloadEngine(const std::string& folder);

}  // namespace melvisk::plugins
