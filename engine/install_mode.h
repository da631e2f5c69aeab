// Where a package goes in each install mode of the hand-off, and which names a package may have.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/store/download_handoff.h"
#include "shared/system/system_file_names.h"

namespace melvisk::engine {

// The game's "Game" folder.
std::string gameSubfolderOf(std::string_view gameFolder);
// The file every package is downloaded to: in the hand-off folder, where a partial or refused
// download can never be taken for a game file.
std::string packagePath(std::string_view fileName);
// Where the Mount mode puts a complete package: the game's "Game" folder.
std::string mountedPackagePath(std::string_view gameFolder, std::string_view fileName);
// The archive list that the Mount mode appends to.
std::string archiveListPath(std::string_view gameFolder);
// The folder the extract modes unpack into (the game folder itself or its "Game" folder).
std::string extractDestination(InstallMode mode, std::string_view gameFolder);

// The system's own files in the folders a package passes through: the archive list, the
// hand-off store, the download library's partial files.
const SystemFileNames& engineSystemFiles();
// The folders a package's name is used in: the hand-off folder and the game's "Game" folder.
std::vector<std::string> packageFolders(std::string_view gameFolder);

// True for a name the engine may download a package as: a plain file name, not spelled as one of
// the system's own files (compared without regard to ASCII case), and short enough that each path
// it ends up in stays within the Windows path limit. What the name opens in the package's folders
// is checked apart (reachesSystemFile), as it depends on the files there.
bool isAcceptablePackageName(std::string_view fileName, std::string_view gameFolder);

}  // namespace melvisk::engine
