// Where a package goes: the three install modes of the hand-off, the download target of each,
// and the check that a file name from the hand-off names one file and nothing else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace melvisk::engine {

enum class InstallMode {
  Mount,                   // into the game's "Game" folder and onto its archive list
  ExtractToGameFolder,     // into the hand-off folder, extracted into the game folder
  ExtractToGameSubfolder,  // into the hand-off folder, extracted into the game's "Game" folder
};

// The hand-off folder, where the extract modes leave their packages.
inline constexpr std::string_view kHandoffFolder = "C:\\Program Files\\Thunder\\";

// The mode named by the whole hand-off value ("是否到游戏目录=真" / "=假" / "=NO1"); nothing otherwise.
std::optional<InstallMode> parseInstallMode(std::string_view text);

// The game's "Game" folder.
std::string gameSubfolderOf(std::string_view gameFolder);
// The file the package is downloaded to.
std::string downloadTarget(InstallMode mode, std::string_view gameFolder, std::string_view fileName);
// The archive list that the Mount mode appends to.
std::string archiveListPath(std::string_view gameFolder);
// The folder the extract modes unpack into (the game folder itself or its "Game" folder).
std::string extractDestination(InstallMode mode, std::string_view gameFolder);

}  // namespace melvisk::engine
