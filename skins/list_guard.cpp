#include "skins/list_guard.h"

#include "shared/system/line_append.h"
#include "skins/list_lines.h"

namespace melvisk::skins {

ListPaths listPaths(const std::string& gameFolder, const std::string& programFolder) {
  return {gameFolder + "\\Game\\ClientZips.txt", programFolder + "ClientZips.txt",
          programFolder + "ClientZips[1].txt", programFolder + "res.txt"};
}

bool gameListReadable(ListFiles& files, const std::string& gameFolder, const ListPaths& paths) {
  return !gameFolder.empty() && files.folderExists(gameFolder + "\\Game") && files.read(paths.gameList).has_value();
}

std::string listWithCarriedNames(std::string_view base, std::string_view current, std::string_view excludedA,
                                 std::string_view excludedB) {
  std::string result(base);
  for (const std::string& line : splitLines(current)) {
    if (line.empty() || findWholeLine(excludedA, line) || findWholeLine(excludedB, line)) continue;
    if (auto appended = textWithLineAppended(result, line, LinePresence::AsWholeLine)) result = *appended;
  }
  return result;
}

StartOutcome guardOnStart(ListFiles& files, const std::string& gameFolder, const ListPaths& paths) {
  if (!gameListReadable(files, gameFolder, paths)) return StartOutcome::NoGameList;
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
