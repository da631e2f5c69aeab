/*
 * Decides whether a skin may take an archive name, then places it as one step. checkName reads the
 * game's list and the record of applied skins. placeSkin moves the partial file over the archive
 * and appends the name to both lists, undoing the earlier steps when a later one fails. All file
 * access goes through ListFiles, so the same code runs against an in-memory fake in the tests.
 */
#include "skins/skin_place.h"

#include <optional>

#include "shared/system/line_append.h"
#include "shared/text/gbk_text.h"
#include "skins/list_lines.h"

namespace melvisk::skins {
namespace {

std::string archivePath(const std::string& gameFolder, const std::string& fileName) {
  return gameFolder + "\\Game\\" + fileName;
}

}  // namespace

std::string partFileName(const std::string& fileName) { return fileName + kPartSuffix; }

bool isPartFileName(std::string_view name) {
  // A name must be longer than the suffix, so ".velquin-part" alone is not a partial file.
  return name.size() > std::string_view(kPartSuffix).size() && endsWithIgnoringAsciiCase(name, kPartSuffix);
}

bool mayTakeName(std::string_view fileName, std::string_view gameList, std::string_view appliedSkins,
                 bool fileThere) {
  // A name the record holds may always be taken again, even when its archive exists and the game
  // lists it; this lets a skin replace its own earlier archive.
  if (findWholeLine(appliedSkins, fileName) != 0) return true;
  return !fileThere && findWholeLine(gameList, fileName) == 0;
}

std::string placeFailureMessage(PlaceOutcome outcome) {
  switch (outcome) {
    case PlaceOutcome::ListUnreadable: return "无法读取游戏的ClientZips.txt或皮肤记录res.txt，皮肤没有修改。";
    case PlaceOutcome::NotOurs: return "游戏目录中已有同名的文件，它不是本软件放入的，皮肤没有修改。";
    case PlaceOutcome::MoveFailed: return "无法把皮肤放入游戏目录，皮肤没有修改。";
    case PlaceOutcome::ListFailed: return "无法写入游戏的ClientZips.txt，皮肤没有修改。";
    case PlaceOutcome::RecordFailed: return "无法写入皮肤记录res.txt，皮肤没有修改。";
    case PlaceOutcome::Placed: break;
  }
  return {};
}

PlaceOutcome checkName(ListFiles& files, const ListPaths& paths, const std::string& gameFolder,
                       const std::string& fileName) {
  std::optional<std::string> game = files.read(paths.gameList);
  std::optional<std::string> applied = files.read(paths.appliedSkins);
  // A record that is there but cannot be read must not be taken for an empty one.
  if (!game || (!applied && files.fileExists(paths.appliedSkins))) return PlaceOutcome::ListUnreadable;
  bool there = files.fileExists(archivePath(gameFolder, fileName));
  // A missing record reads as empty, which means nothing has been placed yet.
  return mayTakeName(fileName, *game, applied.value_or(""), there) ? PlaceOutcome::Placed : PlaceOutcome::NotOurs;
}

PlaceOutcome placeSkin(ListFiles& files, const ListPaths& paths, const std::string& gameFolder,
                       const std::string& fileName) {
  const std::string archive = archivePath(gameFolder, fileName);
  const std::string part = archivePath(gameFolder, partFileName(fileName));
  PlaceOutcome outcome = checkName(files, paths, gameFolder, fileName);
  if (outcome != PlaceOutcome::Placed) {
    files.remove(part);
    return outcome;
  }
  // checkName returns only an outcome, so both lists are read again here; game is also the text
  // restored if writing the record fails.
  const std::string game = files.read(paths.gameList).value_or("");
  const std::string applied = files.read(paths.appliedSkins).value_or("");
  if (!files.move(part, archive)) {
    files.remove(part);
    return PlaceOutcome::MoveFailed;
  }
  // When no text comes back, nothing is written, so placing the same name again leaves it listed
  // once.
  std::optional<std::string> listed = textWithLineAppended(game, fileName, LinePresence::AsWholeLine);
  if (listed && !files.write(paths.gameList, *listed)) {
    files.remove(archive);
    return PlaceOutcome::ListFailed;
  }
  std::optional<std::string> recorded = textWithLineAppended(applied, fileName, LinePresence::AsWholeLine);
  if (recorded && !files.write(paths.appliedSkins, *recorded)) {
    // Unrecorded, the name would count as another program's at the close and stay listed.
    if (listed) files.write(paths.gameList, game);
    files.remove(archive);
    return PlaceOutcome::RecordFailed;
  }
  return PlaceOutcome::Placed;
}

}  // namespace melvisk::skins
