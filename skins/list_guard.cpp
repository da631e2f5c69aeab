#include "skins/list_guard.h"

#include <cstdint>
#include <unordered_set>

#include "shared/system/line_append.h"
#include "shared/text/gbk_text.h"
#include "shared/text/text_lines.h"
#include "skins/list_lines.h"

namespace melvisk::skins {

ListPaths listPaths(const std::string& gameFolder, const std::string& programFolder) {
  return {gameFolder + "\\Game\\ClientZips.txt", programFolder + "ClientZips.txt",
          programFolder + "ClientZips[1].txt", programFolder + "res.txt", programFolder + "ClientZips.folder",
          programFolder};
}

namespace {

// A game folder as the file system tells folders apart: ASCII case and trailing separators aside.
std::string folderKeyText(std::string_view folder) {
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.remove_suffix(1);
  return asciiLower(folder);
}

bool sameFolder(std::string_view a, std::string_view b) { return folderKeyText(a) == folderKeyText(b); }

std::string folderKey(std::string_view folder) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char c : folderKeyText(folder)) hash = (hash ^ c) * 16777619u;
  static const char kHex[] = "0123456789abcdef";
  std::string key;
  for (int shift = 28; shift >= 0; shift -= 4) key += kHex[(hash >> shift) & 0xF];
  return key;
}

// Moves the saved lists and record between their places, missing ones skipped; false when one
// that is there could not be moved.
bool moveSet(ListFiles& files, const ListPaths& from, const ListPaths& to) {
  const std::string ListPaths::*members[] = {&ListPaths::pristineList, &ListPaths::workingList,
                                              &ListPaths::appliedSkins};
  for (auto member : members) {
    if (files.fileExists(from.*member) && !files.move(from.*member, to.*member)) return false;
  }
  return true;
}

// Makes the saved lists at the usual places those of gameFolder. False when that can't be done.
bool takeSetOf(ListFiles& files, const std::string& gameFolder, const ListPaths& paths) {
  std::optional<std::string> owner = files.read(paths.savedFor);
  bool anySaved = files.fileExists(paths.pristineList) || files.fileExists(paths.workingList) ||
                  files.fileExists(paths.appliedSkins);
  if (owner && sameFolder(*owner, gameFolder)) return true;
  // Saved lists without a folder named came from a version that did not name it: the folder
  // served then is taken to be this one.
  if (owner && anySaved && !moveSet(files, paths, setAsidePaths(paths, *owner))) return false;
  if (owner && !moveSet(files, setAsidePaths(paths, gameFolder), paths)) return false;
  return files.write(paths.savedFor, gameFolder);
}

}  // namespace

ListPaths setAsidePaths(const ListPaths& paths, const std::string& gameFolder) {
  const std::string prefix = paths.programFolder + "ClientZips-" + folderKey(gameFolder) + "-";
  ListPaths aside = paths;
  aside.pristineList = prefix + "ClientZips.txt";
  aside.workingList = prefix + "ClientZips[1].txt";
  aside.appliedSkins = prefix + "res.txt";
  return aside;
}

bool gameListReadable(ListFiles& files, const std::string& gameFolder, const ListPaths& paths) {
  return !gameFolder.empty() && files.folderExists(gameFolder + "\\Game") && files.read(paths.gameList).has_value();
}

std::string listWithCarriedNames(std::string_view base, std::string_view current, std::string_view excludedA,
                                 std::string_view excludedB) {
  // One pass over each text, names compared through a set: a list of many thousand lines takes
  // no longer than reading it.
  std::unordered_set<std::string> known;
  for (std::string_view text : {excludedA, excludedB, base}) {
    for (std::string_view line : textLines(text)) known.insert(asciiLower(line));
  }
  std::string result(base);
  for (std::string_view line : textLines(current)) {
    if (line.empty() || !known.insert(asciiLower(line)).second) continue;
    // As the archive-list append does: a last line without an end gets CR LF first.
    if (!result.empty() && result.back() != '\n') result += "\r\n";
    result.append(line);
    result += "\r\n";
  }
  return result;
}

StartOutcome guardOnStart(ListFiles& files, const std::string& gameFolder, const ListPaths& paths) {
  if (!gameListReadable(files, gameFolder, paths)) return StartOutcome::NoGameList;
  if (!takeSetOf(files, gameFolder, paths)) return StartOutcome::BackupFailed;
  std::string game = *files.read(paths.gameList);
  std::optional<std::string> pristine = files.read(paths.pristineList);
  if (!pristine) {
    // First run: both copies are the game's list, so putting the working one in place would
    // change nothing.
    if (!files.write(paths.pristineList, game) || !files.write(paths.workingList, game)) {
      return StartOutcome::BackupFailed;
    }
    return StartOutcome::FirstRun;
  }
  std::optional<std::string> working = files.read(paths.workingList);
  if (!working) return StartOutcome::NothingToInstall;
  std::string applied = files.read(paths.appliedSkins).value_or("");
  // Names that came into the game's list while the skin changer was closed stay listed.
  std::string installed = listWithCarriedNames(*working, game, *pristine, applied);
  if (installed == game) return StartOutcome::WorkingInstalled;
  return files.write(paths.gameList, installed) ? StartOutcome::WorkingInstalled : StartOutcome::InstallFailed;
}

CloseOutcome guardOnClose(ListFiles& files, const ListPaths& paths) {
  std::optional<std::string> game = files.read(paths.gameList);
  std::optional<std::string> pristine = files.read(paths.pristineList);
  if (!game || !pristine) return CloseOutcome::SaveFailed;
  if (!files.write(paths.workingList, *game)) return CloseOutcome::SaveFailed;
  std::string applied = files.read(paths.appliedSkins).value_or("");
  // Names other programs added while the skin changer ran stay in the list put back.
  std::string restored = listWithCarriedNames(*pristine, *game, applied, {});
  // A list that is already as it should be is not written: nothing to put back can't fail.
  if (restored == *game) return CloseOutcome::Restored;
  return files.write(paths.gameList, restored) ? CloseOutcome::Restored : CloseOutcome::RestoreFailed;
}

}  // namespace melvisk::skins
