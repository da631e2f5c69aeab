// The hub's start: what runs when the main window has been created, and the start-up worker.
#pragma once

namespace melvisk::hub {

class MainWindow;

// On the user-interface thread, from the main window's created event.
void onMainWindowCreated(MainWindow& main);

}  // namespace melvisk::hub
