// The download engine's one window, EngineWindow, and its handlers.
#pragma once

namespace melvisk::engine {

// Builds the window, runs its message loop and returns the process exit code (the handlers end
// the process themselves in every ordinary case).
int runEngineWindow();

}  // namespace melvisk::engine
