// The skin window and its help window: hero choice, search, the skin tiles and their
// downloads, clean-all, and the guard of the game's archive list around the run.
#pragma once

namespace melvisk::skins {

// Builds the window, runs its message loop and returns the process exit code.
int runSkinWindow();

}  // namespace melvisk::skins
