// The download hand-off: what a plug-in or the hub writes for the download engine to read. Its
// folder, sections, keys and the install-mode texts are one contract between the three programs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace melvisk {

// Where the hand-off file lives; the extract modes also leave their packages here.
inline constexpr std::string_view kHandoffFolder = "C:\\Program Files\\Thunder\\";
inline constexpr std::string_view kHandoffFileName = "Thunder.ini";

inline constexpr std::string_view kHandoffLinkSection = "The parent path";
inline constexpr std::string_view kHandoffLinkKey = "Sub path";    // the direct download link
inline constexpr std::string_view kHandoffFileSection = "The parent pathA";
inline constexpr std::string_view kHandoffFileKey = "Sub pathS";   // the package's file name
inline constexpr std::string_view kHandoffModeKey = "Sub pathQ";   // the install mode's text

// How the download engine installs a package.
enum class InstallMode {
  Mount,                   // into the game's "Game" folder and onto its archive list
  ExtractToGameFolder,     // into the hand-off folder, extracted into the game folder
  ExtractToGameSubfolder,  // into the hand-off folder, extracted into the game's "Game" folder
};

// "是否到游戏目录=真" / "=假" / "=NO1".
std::string installModeText(InstallMode mode);
// The mode named by the whole text; nothing for any other text.
std::optional<InstallMode> parseInstallMode(std::string_view text);

}  // namespace melvisk
