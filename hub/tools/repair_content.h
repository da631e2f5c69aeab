// The fixed contents the repair tools write and the texts they decide on, free of the platform.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace melvisk::hub {

// The game client's archive list as it ships: 30 names joined by CR LF, none after the last.
const std::string& builtInArchiveList();

// The archives the crash rescue extracts into the game's "Game" folder, in order (18 entries,
// "CharacterTextures2.zip" twice).
const std::vector<std::string>& crashRescueArchives();

enum class GameLanguage { Chinese, English };
// The whole content of "Game\DATA\CFG\Locale.CFG" for the language (37 bytes).
std::string localeContent(GameLanguage language);
// What the switch says when the new content is in place.
std::string languageSwitchedMessage(GameLanguage language);
inline constexpr std::string_view kLanguageSwitchFailedMessage =
    "替换失败，通常不会失败，请试试右键以管理员运行试试，\r\n如还不行您可以跟我们反馈";

// "崩溃自救方法1完成！" when every archive was extracted; otherwise it says how many could not be.
std::string crashRescueMessage(int failures);

inline constexpr std::string_view kArchiveListRebuiltMessage = "记事本已经重新构造";
inline constexpr std::string_view kArchiveListFailedMessage =
    "记事本重新构造失败，原来的记事本没有改动。\r\n请试试右键以管理员运行试试。";

// The paths the tools work on, from the game folder.
std::string archiveListPath(std::string_view gameFolder);
std::string localeFilePath(std::string_view gameFolder);
std::string gameSubfolder(std::string_view gameFolder);
std::string gameClientPath(std::string_view gameFolder);  // "<folder>\TCLS\Client.exe"

// What the tools say when the folder is not a game folder (empty, or no "TCLS\Client.exe").
std::string notAGameFolderMessage(std::string_view folder);

// The self-restart batch: pings the local host `seconds` times (2 unless positive), starts the
// program by its full path inside quotes, then deletes itself.
std::string restartBatch(std::string_view programPath, int seconds = 0);
inline constexpr std::string_view kRestartBatchName = "Restart.bat";

}  // namespace melvisk::hub
