/*
 * Drives each repair tool through a FakeMachine that plays the machine behind RepairEffects. Files
 * live in a map keyed by full path and running programs in a multiset, while the user's answers
 * and the resolver's text are fields set before a call. Every effect the tools cause is appended
 * to a vector, so a case can check both the end state of the files and the exact order of
 * extractions, deletions, downloads, opens and messages. The lambdas read the machine's fields
 * when they are called, so the machine must outlive the table it hands out, and each case builds a
 * fresh one.
 */
#include "hub/tools/repair_tools.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "shared/web/share_link_resolver.h"

namespace melvisk::hub {
namespace {

// The constructor puts the client at "<kGame>\TCLS\Client.exe", so this folder passes the
// game-folder check.
const std::string kGame = "D:\\英雄联盟";

// The machine as the tools see it: files with their bytes, running programs, the user's answers;
// everything the tools do is recorded.
struct FakeMachine {
  std::map<std::string, std::string> files;
  std::set<std::string> failingWrites;  // paths whose replacement fails
  // Archives listed here fail extraction even when they are present in files.
  std::set<std::string> brokenArchives;
  // A multiset, so several copies of one program can run at once.
  std::multiset<std::string> running;
  // When set, endProcesses leaves every copy running and so reports failure.
  bool stubbornProcesses = false;
  bool answerYes = true;
  // The default result is in "name|link" form with an https link, so downloads go through unless a
  // case changes it.
  std::string shareResult = "tool.zip|https://127.0.0.1/file/tool.zip";
  bool fontInstallWorks = true;

  struct Message {
    std::string text, title;
    ToolIcon icon;
  };
  std::vector<Message> messages;
  std::vector<std::string> asked;
  std::vector<std::string> extracted;
  std::vector<std::string> deletedPatterns;
  std::vector<std::string> resolved;
  std::vector<std::string> downloads;
  std::vector<std::string> opened;
  std::vector<std::string> installedFonts;
  std::vector<int> restarts;

  // Only the client exists at first; any other file a case needs is added to files.
  FakeMachine() { files[kGame + "\\TCLS\\Client.exe"] = "client"; }

  RepairEffects effects() {
    RepairEffects fx;
    fx.fileExists = [this](const std::string& path) { return files.count(path) > 0; };
    fx.readFileStart = [this](const std::string& path, size_t count) -> std::optional<std::string> {
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      // A file shorter than count yields only what it has, and an empty file yields an empty
      // string, not nothing.
      return it->second.substr(0, count);
    };
    fx.replaceFile = [this](const std::string& path, std::string_view bytes) {
      // A failing write leaves the map as it was, the same outcome as the real
      // write-beside-then-move.
      if (failingWrites.count(path)) return false;
      files[path] = std::string(bytes);
      return true;
    };
    fx.extractZip = [this](const std::string& archive, const std::string& target) {
      // The attempt is recorded before success is decided, so missing and broken archives still
      // appear in extracted.
      extracted.push_back(archive + " -> " + target);
      return files.count(archive) > 0 && !brokenArchives.count(archive);
    };
    fx.deleteFilesByPattern = [this](const std::string& folder, const std::string& pattern) {
      deletedPatterns.push_back(folder + "\\" + pattern);
    };
    fx.processExists = [this](const std::string& name) { return running.count(name) > 0; };
    fx.endProcesses = [this](const std::string& name) {
      // erase by name drops every copy at once; the result is then read back as none left running.
      if (!stubbornProcesses) running.erase(name);
      return running.count(name) == 0;
    };
    fx.tell = [this](const std::string& text, const std::string& title, ToolIcon icon) {
      messages.push_back({text, title, icon});
    };
    fx.ask = [this](const std::string& text, const std::string& title, bool) {
      // Title and text are recorded joined, and the ownedByHub flag is ignored.
      asked.push_back(title + text);
      return answerYes;
    };
    fx.resolveShareLinkText = [this](const std::string& link) {
      resolved.push_back(link);
      return shareResult;
    };
    fx.startShellDownload = [this](const std::string& link) {
      downloads.push_back(link);
      return true;
    };
    fx.shellOpen = [this](const std::string& path) {
      opened.push_back(path);
      return true;
    };
    // A fixed desktop, so the font's path is known in advance: "C:\Users\玩家\Desktop\浪漫雅园.ttf".
    fx.desktopFolder = [] { return std::string("C:\\Users\\玩家\\Desktop"); };
    fx.installFont = [this](const std::string& font) {
      installedFonts.push_back(font);
      return fontInstallWorks;
    };
    fx.restartSelf = [this](int seconds) {
      restarts.push_back(seconds);
      // A restart always succeeds here; only the seconds asked for are recorded.
      return true;
    };
    return fx;
  }
  // Empty when nothing was said, so a case can compare without first checking the count.
  std::string lastMessage() const { return messages.empty() ? "" : messages.back().text; }
};

// Every tool that writes or deletes leaves a folder without the game client untouched.
TEST(RepairTools, NothingIsTouchedOutsideAGameFolder) {
  // Three non-game folders: empty, the Game subfolder and a drive root. In the fake, none of them
  // has "TCLS\Client.exe" under it.
  for (const std::string& folder : {std::string(), std::string("D:\\英雄联盟\\Game"), std::string("C:\\")}) {
    FakeMachine machine;
    const auto before = machine.files;
    const RepairEffects fx = machine.effects();
    rescueCrashedGame(fx, folder);
    rebuildArchiveList(fx, folder);
    switchGameLanguage(fx, folder, GameLanguage::English);
    cleanLauncherFolders(fx, folder);
    EXPECT_EQ(machine.files, before) << folder;
    EXPECT_TRUE(machine.extracted.empty()) << folder;
    EXPECT_TRUE(machine.deletedPatterns.empty()) << folder;
    // Four messages, one per tool. answerYes is true, so cleanLauncherFolders gets past its
    // question and then warns like the others.
    ASSERT_EQ(machine.messages.size(), 4u) << folder;
    for (const auto& message : machine.messages) {
      EXPECT_EQ(message.text, notAGameFolderMessage(folder));
      EXPECT_EQ(message.icon, ToolIcon::Warning);
    }
  }
}

TEST(RepairTools, CrashRescueExtractsAllEighteenAndCountsFailures) {
  FakeMachine machine;
  for (const std::string& archive : crashRescueArchives())
    machine.files[kGame + "\\Game\\" + archive] = "zip";
  // Aatrox missing plus CharacterTextures2 broken gives 1 + 2 = 3 failures, because the broken one
  // is tried twice.
  machine.files.erase(kGame + "\\Game\\Aatrox.zip");
  machine.brokenArchives.insert(kGame + "\\Game\\CharacterTextures2.zip");  // listed twice
  rescueCrashedGame(machine.effects(), kGame);
  // All 18 attempts are still recorded, since a failure never stops the loop.
  ASSERT_EQ(machine.extracted.size(), 18u);
  EXPECT_EQ(machine.extracted.front(), kGame + "\\Game\\Aatrox.zip -> " + kGame + "\\Game");
  EXPECT_EQ(machine.extracted.back(), kGame + "\\Game\\CharacterTextures7.zip -> " + kGame + "\\Game");
  ASSERT_EQ(machine.messages.size(), 1u);
  EXPECT_EQ(machine.messages[0].text, crashRescueMessage(3));
  EXPECT_EQ(machine.messages[0].title, "提示：");

  FakeMachine whole;
  for (const std::string& archive : crashRescueArchives()) whole.files[kGame + "\\Game\\" + archive] = "zip";
  rescueCrashedGame(whole.effects(), kGame);
  // With every archive present and none broken, failures is 0 and the plain completion text is
  // shown.
  EXPECT_EQ(whole.lastMessage(), "崩溃自救方法1完成！");
}

TEST(RepairTools, ListAndLanguageSayDoneOnlyWhenTheNewContentIsInPlace) {
  // Both paths lie under the Game subfolder, built the way archiveListPath and localeFilePath
  // build them.
  const std::string list = kGame + "\\Game\\ClientZips.txt";
  const std::string locale = kGame + "\\Game\\DATA\\CFG\\Locale.CFG";
  {
    FakeMachine machine;
    rebuildArchiveList(machine.effects(), kGame);
    EXPECT_EQ(machine.files[list], builtInArchiveList());
    EXPECT_EQ(machine.lastMessage(), "记事本已经重新构造");
    switchGameLanguage(machine.effects(), kGame, GameLanguage::English);
    EXPECT_EQ(machine.files[locale], localeContent(GameLanguage::English));
    EXPECT_EQ(machine.lastMessage(), languageSwitchedMessage(GameLanguage::English));
    EXPECT_EQ(machine.messages.back().title, "Melvisk提示：");
    EXPECT_EQ(machine.messages.back().icon, ToolIcon::Information);
    // Switching back on the same machine shows that each replace overwrites the previous content.
    switchGameLanguage(machine.effects(), kGame, GameLanguage::Chinese);
    EXPECT_EQ(machine.files[locale], localeContent(GameLanguage::Chinese));
    EXPECT_EQ(machine.lastMessage(), "替换成功");
  }
  {
    FakeMachine machine;
    machine.files[list] = "Old.zip";
    machine.files[locale] = "old locale";
    // The old files exist and their writes fail, so their contents must stay and the failure texts
    // must appear.
    machine.failingWrites = {list, locale};
    rebuildArchiveList(machine.effects(), kGame);
    EXPECT_EQ(machine.files[list], "Old.zip");
    EXPECT_EQ(machine.lastMessage(), std::string(kArchiveListFailedMessage));
    switchGameLanguage(machine.effects(), kGame, GameLanguage::Chinese);
    EXPECT_EQ(machine.files[locale], "old locale");
    EXPECT_EQ(machine.lastMessage(), std::string(kLanguageSwitchFailedMessage));
  }
}

TEST(RepairTools, SpeedLimitIsLiftedOnlyWhenTheDownloaderIsReallyGone) {
  const struct {
    bool yes;
    int copies;
    bool stubborn;
    std::string message;
  } cases[] = {
      {false, 1, false, "已终止"},
      {true, 0, false, "似乎不需要解除吧！"},
      {true, 2, false, "解除完毕"},
      {true, 1, true, "没能结束TenioDL.exe，请试试右键以管理员运行后再点一次。"},
  };
  // A no answer stops before any lookup, and zero copies means nothing to lift. Two copies end
  // together in one call, and a stubborn copy gets the administrator hint.
  for (const auto& c : cases) {
    FakeMachine machine;
    machine.answerYes = c.yes;
    machine.stubbornProcesses = c.stubborn;
    for (int i = 0; i < c.copies; ++i) machine.running.insert("TenioDL.exe");
    liftUpdateSpeedLimit(machine.effects());
    EXPECT_EQ(machine.lastMessage(), c.message);
    EXPECT_EQ(machine.messages.back().title, "Melvisk提示：");
    // Copies remain only when the user said no while some ran, or when they refuse to end.
    EXPECT_EQ(machine.running.count("TenioDL.exe") > 0, (!c.yes && c.copies > 0) || c.stubborn) << c.message;
  }
}

TEST(RepairTools, DownloadsHandTheDialogOnlyHttpLinks) {
  const struct {
    std::string result;
    std::vector<std::string> downloads;
    std::string lastMessage;
  } cases[] = {
      {"tool.zip|https://127.0.0.1/file/tool.zip", {"https://127.0.0.1/file/tool.zip"}, "开始下载"},
      {std::string(kShareLinkGivenUpText), {}, "用户已放弃操作"},
      {std::string(kShareLinkDeadText), {}, "连接不存在"},
      {"|", {}, "无法连接分享服务，请检查网络连接后再试。"},
      {"tool.zip|", {}, "没有拿到下载地址，请稍后再试，如还不行您可以跟我们反馈。"},
  };
  for (const auto& c : cases) {
    FakeMachine machine;
    machine.shareResult = c.result;
    downloadTool(machine.effects(), "https://pan.example/s/1tool");
    EXPECT_EQ(machine.resolved, std::vector<std::string>{"https://pan.example/s/1tool"});
    EXPECT_EQ(machine.downloads, c.downloads) << c.result;
    // The start message comes first in every case; for a good link it is also the last, since
    // nothing else is said.
    EXPECT_EQ(machine.messages.front().text, "开始下载");
    EXPECT_EQ(machine.lastMessage(), c.lastMessage) << c.result;
  }
}

TEST(RepairTools, FontIsInstalledOnlyFromAFontFileThenTheHubRestarts) {
  const std::string font = "C:\\Users\\玩家\\Desktop\\浪漫雅园.ttf";
  {
    FakeMachine machine;  // not on the desktop: its download starts
    machine.shareResult = "浪漫雅园.ttf|https://127.0.0.1/file/font.ttf";
    installGameFont(machine.effects(), "https://pan.example/s/1font");
    // Only the resolved https link reaches downloads, and nothing is installed on this path.
    EXPECT_EQ(machine.downloads, std::vector<std::string>{"https://127.0.0.1/file/font.ttf"});
    EXPECT_TRUE(machine.installedFonts.empty());
  }
  {
    FakeMachine machine;
    // The header has tag 00 01 00 00 and 0x0010 = 16 tables, so it passes; "glyphs" lies past byte
    // 12 and is never read.
    machine.files[font] = std::string("\x00\x01\x00\x00\x00\x10\x01\x00", 8) + "glyphs";
    installGameFont(machine.effects(), "unused");
    EXPECT_EQ(machine.installedFonts, std::vector<std::string>{font});
    // Exactly two messages, the install start and the restart notice, and restartSelf got 0, the
    // default seconds.
    ASSERT_EQ(machine.messages.size(), 2u);
    EXPECT_EQ(machine.messages[0].text, "检测到文件存在桌面开始安装...");
    EXPECT_EQ(machine.messages[1].text, "安装成功，程序马上重启！");
    EXPECT_EQ(machine.restarts, std::vector<int>{0});
  }
  for (const std::string& bytes :
       {std::string("<html>404</html>"), std::string("PK\x03\x04zip"), std::string()}) {
    FakeMachine machine;
    machine.files[font] = bytes;
    installGameFont(machine.effects(), "unused");
    EXPECT_TRUE(machine.installedFonts.empty()) << bytes;
    EXPECT_TRUE(machine.restarts.empty()) << bytes;
    EXPECT_NE(machine.lastMessage().find("不是TrueType或OpenType字体文件"), std::string::npos);
  }
  {
    FakeMachine machine;
    // OTTO with 9 tables passes the header check, so this case reaches installFont and exercises
    // its failure path.
    machine.files[font] = std::string("OTTO\x00\x09", 6);
    machine.fontInstallWorks = false;
    installGameFont(machine.effects(), "unused");
    // A failed install never leads to a restart.
    EXPECT_TRUE(machine.restarts.empty());
    EXPECT_NE(machine.lastMessage().find("字体安装失败"), std::string::npos);
  }
}

TEST(RepairTools, LauncherCleanUpDeletesTheTwoFoldersFilesOnlyWhenAnsweredYes) {
  FakeMachine machine;
  cleanLauncherFolders(machine.effects(), kGame);
  EXPECT_EQ(machine.deletedPatterns,
            (std::vector<std::string>{kGame + "\\TCLS\\patchs\\*.*", kGame + "\\TCLS\\tlog\\*.*"}));
  EXPECT_EQ(machine.lastMessage(), "清理完毕！");
  EXPECT_EQ(machine.messages.back().title, "清理提示：");
  EXPECT_EQ(machine.messages.back().icon, ToolIcon::Information);

  FakeMachine declined;
  declined.answerYes = false;
  cleanLauncherFolders(declined.effects(), kGame);
  EXPECT_TRUE(declined.deletedPatterns.empty());
  EXPECT_EQ(declined.lastMessage(), "已取消清理！");
  // The declined path uses the warning icon and records no deletion.
  EXPECT_EQ(declined.messages.back().icon, ToolIcon::Warning);
}

TEST(RepairTools, OpenersHandTheShellTheFolderAndTheList) {
  FakeMachine machine;
  openGameFolder(machine.effects(), kGame);
  openArchiveList(machine.effects(), kGame);
  // The list path is the Game subfolder's ClientZips.txt, and neither opener checks the folder
  // first.
  EXPECT_EQ(machine.opened, (std::vector<std::string>{kGame, kGame + "\\Game\\ClientZips.txt"}));
}

}  // namespace
}  // namespace melvisk::hub
