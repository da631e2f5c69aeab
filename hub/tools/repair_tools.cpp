/*
 * Runs the repair tools and tool downloads as plain steps over a RepairEffects table, so every
 * file, process, dialog and download goes through its callbacks. The four tools that change the
 * game folder call checkGameFolder first, which warns and stops before anything is touched when
 * the client is missing. The two openers skip that check. Both share downloads go through
 * downloadShareResult: it resolves the link and maps the text with shareResultToDownload, then
 * either starts the shell download or shows the message.
 */
#include "hub/tools/repair_tools.h"

#include "hub/tools/tool_checks.h"

namespace melvisk::hub {
namespace {

constexpr const char* kMelviskTitle = "Melvisk提示：";
constexpr const char* kDefaultTitle = "信息：";
constexpr const char* kCleanTitle = "清理提示：";

// False (after telling the user) when the folder is not a game folder; nothing is touched then.
bool checkGameFolder(const RepairEffects& fx, const std::string& folder, const char* title = kMelviskTitle) {
  // Blank folders fail here too, inside isGameFolder, so a root-relative path is never acted on.
  if (isGameFolder(folder, fx.fileExists)) return true;
  // The warning names the folder, or says none is set when it is empty, and always carries the
  // warning icon whatever the title.
  fx.tell(notAGameFolderMessage(folder), title, ToolIcon::Warning);
  return false;
}

void downloadShareResult(const RepairEffects& fx, const std::string& shareLink) {
  // The raw resolver text never reaches the shell directly; only a link that shareResultToDownload
  // accepted as http(s) does.
  const ShareDownload download = shareResultToDownload(fx.resolveShareLinkText(shareLink));
  if (download.link.empty()) {
    fx.tell(download.message, kDefaultTitle, ToolIcon::None);
    return;
  }
  fx.startShellDownload(download.link);
}

}  // namespace

void rescueCrashedGame(const RepairEffects& fx, const std::string& fieldFolder) {
  if (!checkGameFolder(fx, fieldFolder)) return;
  const std::string game = gameSubfolder(fieldFolder);
  int failures = 0;
  // CharacterTextures2.zip is listed twice, so it is extracted twice and, if it fails, counts as
  // two failures. With one archive missing and that one broken, the count is 3.
  for (const std::string& archive : crashRescueArchives()) {
    // Each archive is extracted into the Game folder it lies in, e.g. "<folder>\Game\Aatrox.zip"
    // into "<folder>\Game". A failure does not stop the remaining archives.
    if (!fx.extractZip(game + "\\" + archive, game)) ++failures;
  }
  // One message after all 18 attempts, never one per archive.
  fx.tell(crashRescueMessage(failures), "提示：", ToolIcon::None);
}

void rebuildArchiveList(const RepairEffects& fx, const std::string& fieldFolder) {
  if (!checkGameFolder(fx, fieldFolder)) return;
  const bool done = fx.replaceFile(archiveListPath(fieldFolder), builtInArchiveList());
  // The text is chosen only from replaceFile's result, so the rebuilt message is never shown
  // unless the new list is in place.
  fx.tell(std::string(done ? kArchiveListRebuiltMessage : kArchiveListFailedMessage), kDefaultTitle,
          ToolIcon::None);
}

void switchGameLanguage(const RepairEffects& fx, const std::string& fieldFolder, GameLanguage language) {
  if (!checkGameFolder(fx, fieldFolder)) return;
  // Both outcomes use the same title and the information icon; only the text tells success from
  // failure.
  if (fx.replaceFile(localeFilePath(fieldFolder), localeContent(language))) {
    fx.tell(languageSwitchedMessage(language), kMelviskTitle, ToolIcon::Information);
  } else {
    fx.tell(std::string(kLanguageSwitchFailedMessage), kMelviskTitle, ToolIcon::Information);
  }
}

// Unlike the writing tools, the openers do not check the folder; the shell's default action
// decides what happens with the path.
void openGameFolder(const RepairEffects& fx, const std::string& fieldFolder) { fx.shellOpen(fieldFolder); }

void openArchiveList(const RepairEffects& fx, const std::string& fieldFolder) {
  fx.shellOpen(archiveListPath(fieldFolder));
}

void liftUpdateSpeedLimit(const RepairEffects& fx) {
  std::string message;
  // The order of checks is: a no answer, then no downloader running, then whether ending it
  // worked. Declining stops before any process lookup, and exactly one message is shown at the
  // end.
  if (!fx.ask("游戏没更新时点击无效\r\n点击是开始解除", kMelviskTitle, true)) {
    message = "已终止";
  } else if (!fx.processExists("TenioDL.exe")) {
    message = "似乎不需要解除吧！";
  } else if (fx.endProcesses("TenioDL.exe")) {
    message = "解除完毕";
  } else {
    message = "没能结束TenioDL.exe，请试试右键以管理员运行后再点一次。";
  }
  fx.tell(message, kMelviskTitle, ToolIcon::None);
}

void installGameFont(const RepairEffects& fx, const std::string& fontShareLink) {
  // The font is looked for only on the desktop under its fixed name, which is where the download
  // message asks the user to save it.
  const std::string font = fx.desktopFolder() + "\\" + std::string(kFontFileName);
  if (!fx.fileExists(font)) {
    fx.tell(
        "开始下载，请保存在桌面，下载完毕后重新点击该按钮安装或自己手动安装。\r\n安装完毕后请重启软件才能看到"
        "效果！",
        kDefaultTitle, ToolIcon::None);
    // The download path returns at once; installing needs a second click once the file is saved.
    downloadShareResult(fx, fontShareLink);
    return;
  }
  fx.tell("检测到文件存在桌面开始安装...", kDefaultTitle, ToolIcon::None);
  // Only the first kFontHeaderBytes (12) are read. An unreadable file is treated like a non-font,
  // and nothing is installed.
  const std::optional<std::string> header = fx.readFileStart(font, kFontHeaderBytes);
  if (!header || !isFontFileHeader(*header)) {
    fx.tell("桌面上的" + std::string(kFontFileName) +
                "不是TrueType或OpenType字体文件，没有安装。\r\n请重新下载后再试。",
            kDefaultTitle, ToolIcon::None);
    return;
  }
  if (!fx.installFont(font)) {
    fx.tell("字体安装失败，请试试右键以管理员运行试试，\r\n或者自己手动安装桌面上的字体。", kDefaultTitle,
            ToolIcon::None);
    return;
  }
  // The restart is under way before the user is told so; the new hub starts once the message is
  // answered and this one ends.
  if (!fx.restartSelf(0)) {
    // On a failed restart the font stays installed and the hub keeps running; the message asks the
    // user to reopen it.
    fx.tell(std::string(kRestartFailedMessage), kDefaultTitle, ToolIcon::None);
    return;
  }
  fx.tell("安装成功，程序马上重启！", kDefaultTitle, ToolIcon::None);
  // The held batch is let go only after the success message, so its pings start counting from
  // here.
  fx.letRestartGo();
}

void cleanLauncherFolders(const RepairEffects& fx, const std::string& gameFolder) {
  // The question comes before the folder check. A declined clean-up never reaches the warning, and
  // an accepted one on a wrong folder shows both.
  if (!fx.ask("清理将会执行清理--更新补丁--登陆日记--及其他无用文件！\r\n清理不影响游戏运行，点击是运行清理",
              kCleanTitle, false)) {
    fx.tell("已取消清理！", kCleanTitle, ToolIcon::Warning);
    return;
  }
  if (!checkGameFolder(fx, gameFolder, kCleanTitle)) return;
  // Both folders are emptied with "*.*", one after the other. deleteFilesByPattern reports nothing
  // back, so the done message follows whatever was removed.
  fx.deleteFilesByPattern(gameFolder + "\\TCLS\\patchs", "*.*");
  fx.deleteFilesByPattern(gameFolder + "\\TCLS\\tlog", "*.*");
  fx.tell("清理完毕！", kCleanTitle, ToolIcon::Information);
}

void downloadTool(const RepairEffects& fx, const std::string& shareLink) {
  // This message comes before the link is resolved, so it is shown first even when resolving then
  // fails.
  fx.tell("开始下载", kDefaultTitle, ToolIcon::None);
  downloadShareResult(fx, shareLink);
}

}  // namespace melvisk::hub
