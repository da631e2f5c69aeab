// Placing a downloaded skin archive in the game's Game folder: only under a name the skin
// changer may take, and only as a whole: the archive in place, its name in the game's list and in
// the record of applied skins, or, when any of it fails, none of it.
#pragma once

#include <string>
#include <string_view>

#include "skins/list_guard.h"

namespace melvisk::skins {

// The partial file a download goes to, beside the archive: its name ends with this.
inline constexpr const char* kPartSuffix = ".velquin-part";
std::string partFileName(const std::string& fileName);
// True for a name of the skin changer's own partial files (ASCII case ignored).
bool isPartFileName(std::string_view name);

// A skin may take a name only when the skin changer placed the archive of that name itself (the
// record of applied skins holds it) or nothing bears it yet: no file of that name in the Game
// folder and no line of the game's list. An archive the game or another program placed and
// listed is never replaced.
bool mayTakeName(std::string_view fileName, std::string_view gameList, std::string_view appliedSkins,
                 bool fileThere);

enum class PlaceOutcome {
  Placed,         // archive in place, listed and recorded
  ListUnreadable, // the game's list or the record could not be read
  NotOurs,        // the name belongs to an archive the skin changer did not place
  MoveFailed,     // the archive could not be put in place
  ListFailed,     // the game's list could not be written
  RecordFailed,   // the record of applied skins could not be written
};
std::string placeFailureMessage(PlaceOutcome outcome);

// Whether the name may be taken now (before downloading): the same rule as the placing.
PlaceOutcome checkName(ListFiles& files, const ListPaths& paths, const std::string& gameFolder,
                       const std::string& fileName);

// Moves the partial file over the archive, lists and records the name. On a failure the partial
// file is deleted and whatever was done is undone, so the game's list and the Game folder are
// as before (an own archive the new one replaced stays replaced).
PlaceOutcome placeSkin(ListFiles& files, const ListPaths& paths, const std::string& gameFolder,
                       const std::string& fileName);

}  // namespace melvisk::skins
