// Where a package goes in each install mode of the hand-off.
#pragma once

#include <string>
#include <string_view>

#include "shared/store/download_handoff.h"

namespace melvisk::engine {

// The game's "Game" folder.
std::string gameSubfolderOf(std::string_view gameFolder);
// The file the package is downloaded to.
std::string downloadTarget(InstallMode mode, std::string_view gameFolder, std::string_view fileName);
// The archive list that the Mount mode appends to.
std::string archiveListPath(std::string_view gameFolder);
// The folder the extract modes unpack into (the game folder itself or its "Game" folder).
std::string extractDestination(InstallMode mode, std::string_view gameFolder);

}  // namespace melvisk::engine
