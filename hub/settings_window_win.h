// The settings window (game folder, launch modes, install mode) and the game launch.
#pragma once

#include <string>

namespace melvisk::hub {

class MainWindow;

// Shows the settings window modally on the calling thread, with a notice in its header; its
// closing stores the folder and the launch modes and shows the main window again.
void runSettingsWindow(MainWindow& main, const std::string& headerNotice);

// Starts the programs of the launch modes that are set, each followed by the tray tip.
void launchGame(MainWindow& main);

}  // namespace melvisk::hub
