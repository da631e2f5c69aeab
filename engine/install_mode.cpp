/*
 * Computes where a package is downloaded, mounted or extracted in each install mode, and decides
 * which names a package may take. A name is refused when it is not plain, spells a system file, or
 * makes the hand-off path or the mounted path exceed the Windows limit.
 */
#include "engine/install_mode.h"

#include "shared/system/outside_names.h"
#include "shared/text/gbk_text.h"

namespace melvisk::engine {
namespace {

constexpr std::string_view kArchiveListName = "ClientZips.txt";
constexpr std::string_view kPartialFileSuffix = ".xlpart";  // the download library's partial files
// Characters in a path the Windows file functions take, without the terminating NUL.
constexpr size_t kMaxPathCharacters = 259;

// Characters as UTF-16 counts them: a GBK double-byte character is one.
size_t characterCount(std::string_view gbk) {
  size_t count = 0;
  for (size_t at = 0; at < gbk.size(); ++count) {
    // A lead byte with a byte after it advances two bytes but counts once; a lead byte at the very
    // end counts alone. For "游戏.zip", eight GBK bytes count as 6.
    at += (isGbkLeadByte(static_cast<unsigned char>(gbk[at])) && at + 1 < gbk.size()) ? 2 : 1;
  }
  return count;
}

}  // namespace

const SystemFileNames& engineSystemFiles() {
  // Two whole file names and one suffix, so any name ending in the partial-file suffix counts as a
  // system file.
  static const SystemFileNames names{{kArchiveListName, kHandoffFileName}, {kPartialFileSuffix}};
  return names;
}

std::vector<std::string> packageFolders(std::string_view gameFolder) {
  return {std::string(kHandoffFolder), gameSubfolderOf(gameFolder)};
}

std::string gameSubfolderOf(std::string_view gameFolder) { return std::string(gameFolder) + "\\Game"; }

std::string packagePath(std::string_view fileName) {
  // No separator is added here: kHandoffFolder itself ends in a backslash.
  return std::string(kHandoffFolder) + std::string(fileName);
}

std::string mountedPackagePath(std::string_view gameFolder, std::string_view fileName) {
  return gameSubfolderOf(gameFolder) + "\\" + std::string(fileName);
}

std::string archiveListPath(std::string_view gameFolder) {
  return gameSubfolderOf(gameFolder) + "\\" + std::string(kArchiveListName);
}

std::string extractDestination(InstallMode mode, std::string_view gameFolder) {
  if (mode == InstallMode::ExtractToGameSubfolder) return gameSubfolderOf(gameFolder);
  return std::string(gameFolder);
}

bool isAcceptablePackageName(std::string_view fileName, std::string_view gameFolder) {
  if (!isPlainFileName(fileName) || spellsSystemFileName(fileName, engineSystemFiles())) return false;
  return characterCount(packagePath(fileName)) <= kMaxPathCharacters &&
         characterCount(mountedPackagePath(gameFolder, fileName)) <= kMaxPathCharacters;
}

}  // namespace melvisk::engine
