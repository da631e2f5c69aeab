// The repair tools with their real effects under Wine: a fake game folder on disk, the stand-in
// share service, the shell download seam recording the link, and the messages recorded.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hub/tools/repair_tools.h"
#include "hub/tools/tools_win.h"
#include "shared/settings/deployment_settings.h"
#include "shared/system/file_io.h"
#include "shared/system/module_path_win.h"
#include "shared/system/test_zip_writer.h"
#include "shared/system/win_handle.h"
#include "shared/text/gbk_text.h"
#include "shared/text/win_text.h"
#include "tests/web/standin_fixture.h"

namespace melvisk::hub {
namespace {

namespace fs = std::filesystem;

// The tools take folders as narrow strings; these convert between those strings and filesystem
// paths through widen and narrow.
fs::path fromGbk(const std::string& gbk) { return fs::path(widen(gbk)); }
std::string toGbk(const fs::path& path) { return narrow(path.wstring()); }

// The whole file is read as bytes; a file that cannot be opened yields an empty string.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Parent folders are created first; an existing file is truncated and overwritten.
void writeBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A game folder in a fresh temporary folder (TCLS\Client.exe, Game\ClientZips.txt), and a
// desktop of its own; removed at the end.
class FakeGame {
 public:
  // The static counter, together with the process id, gives each FakeGame in a run its own root.
  // The game folder has a non-ASCII name, so the tools see it through the narrow conversion.
  // TCLS\Client.exe is what makes it a game folder: WithoutAGameFolder removes it and gets
  // notAGameFolderMessage.
  FakeGame() {
    static int counter = 0;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    root_ = fs::path(temp) /
            (L"melvisk-repair-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter));
    game_ = root_ / fromGbk("英雄联盟");
    writeBytes(game_ / "TCLS" / "Client.exe", "client");
    writeBytes(game_ / "Game" / "ClientZips.txt", "Old.zip\r\nSkin.zip");
    fs::create_directories(desktop());
  }
  // The error_code form keeps remove_all from throwing in the destructor.
  ~FakeGame() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  std::string folder() const { return toGbk(game_); }
  const fs::path& path() const { return game_; }
  fs::path desktop() const { return root_ / "Desktop"; }

 private:
  fs::path root_;
  fs::path game_;
};

// The real effects with the dialogs and the shell's download dialog recorded.
struct Recorded {
  std::vector<std::string> messages;
  std::vector<std::string> downloads;
  std::vector<std::string> fontsInstalled;
  std::vector<int> restarts;
  bool answerYes = true;

  // The real Windows effects are the base. Messages, questions, the desktop folder and restarts
  // are replaced by recorders. installFont is recorded and then still calls the real installer.
  // The lambdas capture this and game by reference, so the effects must not outlive either.
  RepairEffects effects(const FakeGame& game) {
    RepairEffects fx = windowsRepairEffects();
    fx.tell = [this](const std::string& text, const std::string&, ToolIcon) { messages.push_back(text); };
    fx.ask = [this](const std::string&, const std::string&, bool) { return answerYes; };
    fx.desktopFolder = [&game] { return toGbk(game.desktop()); };
    auto install = fx.installFont;
    fx.installFont = [this, install](const std::string& font) {
      fontsInstalled.push_back(font);
      return install(font);
    };
    fx.restartSelf = [this](int seconds) {
      restarts.push_back(seconds);
      return true;
    };
    // The shell download hook is process-wide; the destructor clears it so that later tests get
    // the normal behaviour.
    setShellDownloadForTesting([this](const std::string& link) {
      downloads.push_back(link);
      return true;
    });
    return fx;
  }
  ~Recorded() { setShellDownloadForTesting({}); }
};

TEST(RepairToolsOnDisk, ListAndLanguageAreReplacedWholeOrLeftAsTheyWere) {
  FakeGame game;
  Recorded recorded;
  const RepairEffects fx = recorded.effects(game);
  const fs::path list = game.path() / "Game" / "ClientZips.txt";
  const fs::path locale = game.path() / "Game" / "DATA" / "CFG" / "Locale.CFG";

  // Removing the whole Game folder shows that the list rebuild creates the folder as well as the
  // list.
  fs::remove_all(game.path() / "Game");  // a game without its "Game" folder gets folder and list
  rebuildArchiveList(fx, game.folder());
  EXPECT_EQ(readBytes(list), builtInArchiveList());
  switchGameLanguage(fx, game.folder(), GameLanguage::English);  // creates DATA\CFG
  EXPECT_EQ(readBytes(locale), "[General]\r\nLanguageLocaleRegion=en_US");
  EXPECT_EQ(recorded.messages,
            (std::vector<std::string>{"记事本已经重新构造", languageSwitchedMessage(GameLanguage::English)}));

  // The game client holds both files open: the new content cannot take their place.
  writeBytes(list, "Old.zip");
  // Both files are opened with read and write sharing but without FILE_SHARE_DELETE, so while held
  // they can be read and written but not replaced or removed.
  UniqueHandle heldList(CreateFileW(list.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
  UniqueHandle heldLocale(CreateFileW(locale.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(heldList && heldLocale);
  recorded.messages.clear();
  rebuildArchiveList(fx, game.folder());
  switchGameLanguage(fx, game.folder(), GameLanguage::Chinese);
  // The handles are closed before reading back, so readBytes sees the files as the tools left
  // them.
  heldList.reset();
  heldLocale.reset();
  EXPECT_EQ(readBytes(list), "Old.zip");
  EXPECT_EQ(readBytes(locale), "[General]\r\nLanguageLocaleRegion=en_US");
  EXPECT_EQ(recorded.messages, (std::vector<std::string>{std::string(kArchiveListFailedMessage),
                                                         std::string(kLanguageSwitchFailedMessage)}));
  // No temporary file stays behind.
  for (const auto& entry : fs::recursive_directory_iterator(game.path())) {
    EXPECT_NE(entry.path().extension(), ".tmp") << toGbk(entry.path());
  }
}

TEST(RepairToolsOnDisk, WithoutAGameFolderNothingIsWrittenOrDeleted) {
  FakeGame game;
  Recorded recorded;
  const RepairEffects fx = recorded.effects(game);
  fs::remove(game.path() / "TCLS" / "Client.exe");
  writeBytes(game.path() / "TCLS" / "patchs" / "p.dat", "patch");
  // Three folders each get four tools, giving 12 messages. These are the empty string, the game
  // folder without Client.exe, and its Game subfolder. Index 0 is the first tool on the empty
  // folder; index 4 is the first tool on the game folder.
  for (const std::string& folder : {std::string(), game.folder(), game.folder() + "\\Game"}) {
    rebuildArchiveList(fx, folder);
    switchGameLanguage(fx, folder, GameLanguage::Chinese);
    rescueCrashedGame(fx, folder);
    cleanLauncherFolders(fx, folder);
  }
  EXPECT_EQ(readBytes(game.path() / "Game" / "ClientZips.txt"), "Old.zip\r\nSkin.zip");
  EXPECT_FALSE(fs::exists(game.path() / "Game" / "DATA"));
  EXPECT_TRUE(fs::exists(game.path() / "TCLS" / "patchs" / "p.dat"));
  // A relative "\\Game" resolves against the current drive's root; an empty folder must not make a
  // tool write there.
  EXPECT_FALSE(fs::exists("\\Game"));
  ASSERT_EQ(recorded.messages.size(), 12u);
  EXPECT_EQ(recorded.messages[0], notAGameFolderMessage(""));
  EXPECT_EQ(recorded.messages[4], notAGameFolderMessage(game.folder()));
}

TEST(RepairToolsOnDisk, CrashRescueExtractsWhatItCanAndCountsTheRest) {
  FakeGame game;
  Recorded recorded;
  const fs::path archives = game.path() / "Game";
  writeBytes(archives / "Aatrox.zip",
             testing::buildZip({{"DATA/Characters/Aatrox/Aatrox.inibin", "aatrox"}}));
  writeBytes(archives / "CharacterTextures2.zip", testing::buildZip({{"DATA/Textures/t2.dds", "t2"}}));
  // An archive that is not a valid zip counts as failed and does not stop the others.
  writeBytes(archives / "Characters.zip", "not a zip archive");
  writeBytes(archives / "DATA" / "Textures" / "t2.dds", "old texture");
  // The message carries the failures: 18 extractions minus 1 for Aatrox and 2 for
  // CharacterTextures2 gives 15. The old t2.dds is overwritten by the archive's copy.
  rescueCrashedGame(recorded.effects(game), game.folder());
  EXPECT_EQ(readBytes(archives / "DATA" / "Characters" / "Aatrox" / "Aatrox.inibin"), "aatrox");
  EXPECT_EQ(readBytes(archives / "DATA" / "Textures" / "t2.dds"), "t2");
  // 18 extractions: Aatrox once and CharacterTextures2 twice worked.
  EXPECT_EQ(recorded.messages, std::vector<std::string>{crashRescueMessage(15)});
}

TEST(RepairToolsOnDisk, LauncherCleanUpEmptiesTheTwoFoldersButKeepsTheirSubFolders) {
  FakeGame game;
  Recorded recorded;
  const fs::path tcls = game.path() / "TCLS";
  writeBytes(tcls / "patchs" / "p1.dat", "patch");
  writeBytes(tcls / "patchs" / "keep" / "p2.dat", "patch");
  writeBytes(tcls / "tlog" / "login.log", "log");
  // Files directly in patchs and tlog go; the subfolder patchs\keep with its file stays, and so
  // does Client.exe.
  cleanLauncherFolders(recorded.effects(game), game.folder());
  EXPECT_FALSE(fs::exists(tcls / "patchs" / "p1.dat"));
  EXPECT_FALSE(fs::exists(tcls / "tlog" / "login.log"));
  EXPECT_TRUE(fs::exists(tcls / "patchs" / "keep" / "p2.dat"));
  EXPECT_TRUE(fs::exists(tcls / "Client.exe"));
  EXPECT_EQ(recorded.messages, std::vector<std::string>{"清理完毕！"});
}

// Two copies of the game's downloader run (the sleeper under its name): both are ended.
TEST(RepairToolsOnDisk, TheSpeedLimitIsLiftedOnlyWhenEveryDownloaderHasEnded) {
  FakeGame game;
  Recorded recorded;
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  // The downloader copies are started from the folder of the test program itself.
  const fs::path downloader = fs::path(self).parent_path() / "TenioDL.exe";
  std::vector<UniqueHandle> copies;
  for (int i = 0; i < 2; ++i) {
    std::wstring commandLine = L"\"" + downloader.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessW(downloader.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &info));
    // The thread handle is not needed; the process handle is kept, so the test can check that each
    // copy has ended.
    CloseHandle(info.hThread);
    copies.emplace_back(info.hProcess);
  }
  const RepairEffects fx = recorded.effects(game);
  liftUpdateSpeedLimit(fx);
  // A wait of 0 means each copy must already have ended when liftUpdateSpeedLimit returns.
  for (const UniqueHandle& copy : copies) EXPECT_EQ(WaitForSingleObject(copy.get(), 0), WAIT_OBJECT_0);
  // The second call finds no downloader running, and the third is refused by the question; the
  // messages below follow these three calls in order.
  liftUpdateSpeedLimit(fx);
  recorded.answerYes = false;
  liftUpdateSpeedLimit(fx);
  EXPECT_EQ(recorded.messages, (std::vector<std::string>{"解除完毕", "似乎不需要解除吧！", "已终止"}));
}

class ToolDownloads : public ::testing::Test {
 protected:
  // An ini pointing every share, file and captcha host at the local server is written, along with
  // three tool links and a font link. Deployment settings are then redirected to it, and TearDown
  // undoes both.
  void SetUp() override {
    // standinUrl must be set, which the message says requires running through with-standin-server.
    ASSERT_FALSE(testing::standinUrl().empty()) << "run through with-standin-server";
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps parallel test processes from sharing one ini.
    ini_ = narrow(temp) + "melvisk-tools-" + std::to_string(GetCurrentProcessId()) + ".ini";
    const std::string host = testing::standinHost();
    const std::string share = "http://" + host + "/s/";
    writeFileAtomically(ini_, "[Deployment]\r\nShareScheme=http://\r\nShareHost=" + host +
                                  "\r\nShareFileHost=" + host + "\r\nCaptchaHost=" + host +
                                  "\r\nToolShareLink1=" + share + "1mvTool1\r\nToolShareLink2=" + share +
                                  "1mvTool2\r\nToolShareLink3=" + share +
                                  "1mvTool3\r\nFontShareLink=" + share + "1mvFont1\r\n");
    settings::useOverrideFileForTesting(ini_);
  }
  void TearDown() override {
    settings::useOverrideFileForTesting("");
    DeleteFileW(widen(ini_).c_str());
  }
  std::string ini_;
};

TEST_F(ToolDownloads, EachToolsLinkReachesTheDownloadDialog) {
  FakeGame game;
  Recorded recorded;
  const RepairEffects fx = recorded.effects(game);
  const std::vector<ToolDownloadEntry> tools = toolDownloads();
  ASSERT_EQ(tools.size(), 3u);
  EXPECT_EQ(tools[0].title, "游戏加速器");
  // Share links 1mvTool1 to 1mvTool3 resolve on the server to tool1.zip to tool3.zip; each
  // download adds one message before the link reaches the dialog.
  for (const ToolDownloadEntry& tool : tools) downloadTool(fx, tool.shareLink);
  const std::string files = testing::standinUrl() + "/files/";
  EXPECT_EQ(recorded.downloads,
            (std::vector<std::string>{files + "tool1.zip", files + "tool2.zip", files + "tool3.zip"}));
  EXPECT_EQ(recorded.messages, (std::vector<std::string>{"开始下载", "开始下载", "开始下载"}));
}

TEST_F(ToolDownloads, ADeadShareIsToldAndNeverHandedToTheDialog) {
  FakeGame game;
  Recorded recorded;
  // An unknown share gives the start message and then a second message, and the download hook is
  // never called.
  downloadTool(recorded.effects(game), "http://" + testing::standinHost() + "/s/1mvGone");
  EXPECT_TRUE(recorded.downloads.empty());
  EXPECT_EQ(recorded.messages, (std::vector<std::string>{"开始下载", "连接不存在"}));
}

TEST_F(ToolDownloads, TheFontIsDownloadedThenInstalledFromTheDesktopOnlyWhenItIsAFont) {
  FakeGame game;
  Recorded recorded;
  const RepairEffects fx = recorded.effects(game);
  // With no font on the desktop, the first call only downloads.
  installGameFont(fx, fontShareLink());
  EXPECT_EQ(recorded.downloads, std::vector<std::string>{testing::standinUrl() + "/files/font.ttf"});
  EXPECT_TRUE(recorded.fontsInstalled.empty());

  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  const fs::path installed = fs::path(windows) / "Fonts" / fromGbk("浪漫雅园.ttf");
  fs::remove(installed);
  const fs::path onDesktop = game.desktop() / fromGbk("浪漫雅园.ttf");
  // A desktop file whose bytes are not a font is neither installed nor followed by a restart.
  writeBytes(onDesktop, "<html>the share page, saved by mistake</html>");
  installGameFont(fx, fontShareLink());
  EXPECT_TRUE(recorded.fontsInstalled.empty());
  EXPECT_FALSE(fs::exists(installed));
  EXPECT_TRUE(recorded.restarts.empty());

  const std::string font = std::string("\x00\x01\x00\x00\x00\x04\x00\x40\x00\x02\x00\x00", 12) + "tables";
  writeBytes(onDesktop, font);
  recorded.messages.clear();
  installGameFont(fx, fontShareLink());
  EXPECT_EQ(readBytes(installed), font);
  EXPECT_EQ(recorded.messages,
            (std::vector<std::string>{"检测到文件存在桌面开始安装...", "安装成功，程序马上重启！"}));
  EXPECT_EQ(recorded.restarts, std::vector<int>{0});
  fs::remove(installed);
}

TEST(RestartSelf, WritesTheBatchBesideTheProgramAndStartsItHidden) {
  const std::string program = modulePath();
  const std::string folder = folderOfPath(program);
  std::vector<ProcessStart> starts;
  bool ended = false;
  // The real restart runs with a 3-second delay; the start is recorded, and the end callback only
  // sets a flag.
  ASSERT_TRUE(restartSelf(
      3,
      [&starts](const ProcessStart& start) {
        starts.push_back(start);
        return true;
      },
      [&ended] { ended = true; }));
  // folderOfPath keeps the trailing separator, since the batch name is joined to it directly.
  const fs::path batch = fromGbk(folder + "Restart.bat");
  EXPECT_EQ(readBytes(batch), restartBatch(program, 3));
  EXPECT_NE(readBytes(batch).find("start \"\" \"" + program + "\"\r\n"), std::string::npos);
  fs::remove(batch);
  ASSERT_EQ(starts.size(), 1u);
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  EXPECT_EQ(starts[0].application, narrow(system) + "\\cmd.exe");
  // cmd /c gets the quoted batch path wrapped in one more pair of quotes, so a folder with blanks
  // survives cmd's quote handling.
  EXPECT_EQ(starts[0].commandLine, "cmd.exe /c \"\"" + folder + "Restart.bat\"\"");
  EXPECT_EQ(starts[0].folder, folder);
  EXPECT_FALSE(starts[0].visible);
  EXPECT_TRUE(ended);

  // A batch that does not start leaves the hub running.
  ended = false;
  // When the start fails, restartSelf returns false and never calls the end callback.
  EXPECT_FALSE(restartSelf(
      0, [](const ProcessStart&) { return false; }, [&ended] { ended = true; }));
  EXPECT_FALSE(ended);
  fs::remove(batch);
}

}  // namespace
}  // namespace melvisk::hub
