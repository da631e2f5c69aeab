// The category chooser: loads a category's plug-in library into the hub and calls its entry.
#pragma once

#include <string>

namespace melvisk::hub {

class MainWindow;

// Shows the chooser modally; returns when it is closed.
void runCategoryWindow(MainWindow& main);

// Loads the library by its full path and calls its argument-less export by its exact name
// (GBK bytes). -1 when the library cannot be loaded or lacks the export; the library stays
// loaded after a call.
int callPluginExport(const std::string& libraryPath, const std::string& exportName);

}  // namespace melvisk::hub
