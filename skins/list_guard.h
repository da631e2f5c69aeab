// The guard of the game's archive list around a run of the skin changer. The program folder
// keeps the game's list as it was at the first run (the pristine list) and the list with the
// applied skins (the working list); the working list is put in place at start and the pristine
// one put back at close. Names other programs add to the game's list meanwhile are carried
// over both ways; only the skin changer's own skin names (its applied-skin list) come and go
// with it. Every write replaces its file atomically, so a failure leaves the old file in place.
// The saved lists and the record of applied skins belong to one game folder, named in a file
// beside them; when the skin changer starts for another game folder, they are set aside under a
// name of their folder and that folder's own ones, if any, are taken back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace melvisk::skins {

class ListFiles {
 public:
  virtual ~ListFiles() = default;
  virtual std::optional<std::string> read(const std::string& path) = 0;  // nothing: missing or unreadable
  virtual bool write(const std::string& path, std::string_view bytes) = 0;  // atomic replace
  virtual bool folderExists(const std::string& path) = 0;
  // What placing a skin needs besides: a file there (by any name the file system takes for it),
  // a move that replaces the target, a delete.
  virtual bool fileExists(const std::string& path) = 0;
  virtual bool move(const std::string& from, const std::string& to) = 0;
  virtual bool remove(const std::string& path) = 0;
};

struct ListPaths {
  std::string gameList;      // game folder + "\Game\ClientZips.txt"
  std::string pristineList;  // program folder + "ClientZips.txt"
  std::string workingList;   // program folder + "ClientZips[1].txt"
  std::string appliedSkins;  // program folder + "res.txt"
  std::string savedFor;      // program folder + "ClientZips.folder": the game folder of the three above
  std::string programFolder;
};

// Where the saved lists and record of a game folder lie while another game folder is served:
// program folder + "ClientZips-" + a key of the folder + "-" + the file's own name.
ListPaths setAsidePaths(const ListPaths& paths, const std::string& gameFolder);

// programFolder ends with its separator; the game folder does not.
ListPaths listPaths(const std::string& gameFolder, const std::string& programFolder);

// True when the game folder is usable: not empty, its "Game" folder exists and holds a
// readable archive list. Without it no list is touched.
bool gameListReadable(ListFiles& files, const std::string& gameFolder, const ListPaths& paths);

enum class StartOutcome {
  NoGameList,        // nothing touched
  FirstRun,          // both copies saved; the game's list unchanged
  BackupFailed,      // a copy could not be saved; the game's list unchanged
  WorkingInstalled,  // the working list (with carried-over names) is the game's list
  InstallFailed,     // the game's own list stayed in place
  NothingToInstall,  // no working list saved yet
};
StartOutcome guardOnStart(ListFiles& files, const std::string& gameFolder, const ListPaths& paths);

enum class CloseOutcome {
  NotGuarded,    // the start touched no list; nothing to restore
  Restored,      // the working list saved, the pristine list (with carried-over names) back
  SaveFailed,    // the game's list could not be read or saved as the working list
  RestoreFailed  // the working list is saved but the game's list could not be put back
};
CloseOutcome guardOnClose(ListFiles& files, const ListPaths& paths);

// The base list plus every line of current that is in none of the excluded texts nor in base
// (compared as whole lines, ASCII case ignored), in the order of current.
std::string listWithCarriedNames(std::string_view base, std::string_view current,
                                 std::string_view excludedA, std::string_view excludedB);

}  // namespace melvisk::skins
