/*
 * Drives DownloadEngine through one fake that plays both the window and the outside world, so each
 * test can script the hand-off's install mode, the library's task answers and each file
 * operation's result. A test builds a FakeWorld, constructs the engine over it with a game folder,
 * presses start, queues query answers and calls pollDownload once per timer tick; each tick
 * consumes one queued answer. The fake keeps the window's last state and an ordered log of status
 * changes, timer switches, sleeps, pumps, messages and each service call with its arguments. Tests
 * then compare exact log sequences or count entries by prefix.
 */
#include "engine/download_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

namespace melvisk::engine {
namespace {

// A game folder with non-ASCII characters; the default folder list holds it and its Game
// subfolder, so the default setup passes both existence checks at the press.
const std::string kGame = "D:\\游戏\\英雄联盟";
// The three hand-off mode texts, as the first test shows them: Mount moves the package into Game
// and lists it, the second extracts into the game folder, the third extracts into its Game
// subfolder.
const std::string kMountMode = "是否到游戏目录=真";
const std::string kExtractMode = "是否到游戏目录=假";
const std::string kSubfolderMode = "是否到游戏目录=NO1";
// Task statuses as the engine's status table treats them in these tests: 0 and 2 only change the
// text, 11 starts the install, 12 offers a retry.
constexpr int32_t kConnecting = 0, kDownloading = 2, kSucceeded = 11, kFailed = 12;

// The window and the outside world in one fake: every call is logged, the window's state is kept.
class FakeWorld : public EngineView, public EngineServices {
 public:
  // Window state.
  std::string status, sizeLabel, startText = "开始下载";
  bool barVisible = false, startEnabled = true, timerRunning = false, ended = false;
  // Stays -1 until the engine sets a position, so a test can tell a bar that was never moved from
  // one at 0.
  int position = -1;
  std::vector<std::string> messages, log;

  // Outside world.
  std::deque<std::string> modeTexts;  // successive reads of the hand-off's install mode
  // Each mode read pops the queue first; once it is empty every read returns this text.
  std::string modeText = kMountMode;  // when the queue is empty
  int32_t createResult = 0;
  // Ids count up from 41 on each successful create, so a second press after a failed task gets 42.
  int32_t nextTaskId = 41;
  // Each query pops one (code, info) pair; with the queue empty the query returns an error code,
  // so an unscripted tick reads as a failed query rather than as a status.
  std::deque<std::pair<int32_t, TaskInfo>> answers;  // successive query answers
  bool appendResult = true;
  // Each extraction pops one result; with the queue empty extraction succeeds.
  std::deque<bool> extractResults;
  bool handoffIsDamaged = false;
  bool archiveOpens = true;
  bool moveResult = true;
  std::vector<std::string> folders = {kGame, kGame + "\\Game"};  // the folders that exist
  // Keyed "folder|name", mirroring realFileName's two arguments; a name with no entry opens no
  // file there.
  std::map<std::string, std::string> realNames;  // folder + "|" + another spelling -> the listed name

  // The comma operator keeps both steps in one statement: the window's state is set and the change
  // is logged.
  void setStatusText(const std::string& text) override { status = text, log.push_back("status:" + text); }
  void setSizeLabel(const std::string& text) override { sizeLabel = text; }
  void setProgressBarVisible(bool visible) override { barVisible = visible; }
  void setProgressPosition(int percent) override { position = percent; }
  void setStartButtonText(const std::string& text) override { startText = text; }
  void setStartButtonEnabled(bool enabled) override { startEnabled = enabled; }
  void showReinstallButton() override { log.push_back("reinstall shown"); }
  void setPollTimerRunning(bool running) override {
    timerRunning = running;
    log.push_back(running ? "timer on" : "timer off");
  }
  void showMessage(const std::string& text) override {
    messages.push_back(text);
    log.push_back("message:" + text);
  }
  // Sleeps and pumps are only logged, so the engine's waits cost the tests no time while their
  // order can still be checked.
  void sleepMilliseconds(int ms) override { log.push_back("sleep " + std::to_string(ms)); }
  void pumpPendingMessages() override { log.push_back("pump"); }
  void endProgram() override {
    ended = true;
    log.push_back("end");
  }

  int32_t createTask(const std::string& target, const std::string& url, const std::string& referer,
                     int32_t& taskId) override {
    log.push_back("create:" + target + "|" + url + "|" + referer);
    // The id is written only on success, like the library's out value; a failed create leaves the
    // caller's id alone.
    if (createResult == 0) taskId = nextTaskId++;
    return createResult;
  }
  int32_t queryTask(int32_t taskId, TaskInfo& info) override {
    log.push_back("query:" + std::to_string(taskId));
    if (answers.empty()) return 0x1000000B;
    auto [code, answer] = answers.front();
    answers.pop_front();
    if (code == 0) info = answer;  // a failed query leaves the out values alone
    return code;
  }
  void stopTask(int32_t taskId) override { log.push_back("stop:" + std::to_string(taskId)); }
  std::string readInstallModeText() override {
    if (modeTexts.empty()) return modeText;
    std::string text = modeTexts.front();
    modeTexts.pop_front();
    return text;
  }
  bool handoffDamaged() override { return handoffIsDamaged; }
  bool folderExists(const std::string& path) override {
    return std::find(folders.begin(), folders.end(), path) != folders.end();
  }
  bool isOpenableZip(const std::string& path) override {
    log.push_back("probe:" + path);
    return archiveOpens;
  }
  bool moveFile(const std::string& from, const std::string& to) override {
    log.push_back("move:" + from + "|" + to);
    return moveResult;
  }
  std::optional<std::string> realFileName(const std::string& folder, const std::string& name) override {
    auto found = realNames.find(folder + "|" + name);
    if (found == realNames.end()) return std::nullopt;
    return found->second;
  }
  bool appendToArchiveList(const std::string& listPath, const std::string& name) override {
    log.push_back("append:" + listPath + "|" + name);
    return appendResult;
  }
  bool extractZip(const std::string& zipPath, const std::string& destination) override {
    log.push_back("extract:" + zipPath + "|" + destination);
    bool ok = extractResults.empty() ? true : extractResults.front();
    if (!extractResults.empty()) extractResults.pop_front();
    return ok;
  }

  // Arguments run status, received, size, while TaskInfo is built as status, size, received:
  // answer(kDownloading, 524288, 1048576) means half of a 1 MiB package.
  void answer(int32_t status, int64_t received = 0, int64_t size = 0, int32_t code = 0) {
    answers.push_back({code, TaskInfo{status, size, received}});
  }
  size_t count(const std::string& prefix) const {
    // rfind with position 0 matches only at the start, so this counts entries beginning with the
    // prefix.
    return std::count_if(log.begin(), log.end(),
                         [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  }
  bool logged(const std::string& entry) const {
    return std::find(log.begin(), log.end(), entry) != log.end();
  }
};

StartRequest request(const std::string& fileName = "mod.zip") {
  return {fileName, "http://127.0.0.1:8080/files/mod.zip", "*"};
}

// The path the engine is expected to give a download of mod.zip: the hand-off folder joined with
// the requested name.
const std::string kPackage = "C:\\Program Files\\Thunder\\mod.zip";

// Each mode: the package always arrives in the hand-off folder; what the install step does with it.
TEST(DownloadEngineInstall, EachModeDownloadsAndInstallsWhereItShould) {
  const struct {
    std::string modeText;
    std::vector<std::string> installSteps;
    std::string message;
  } cases[] = {
      {kMountMode,
       {"probe:" + kPackage, "move:" + kPackage + "|" + kGame + "\\Game\\mod.zip",
        "append:" + kGame + "\\Game\\ClientZips.txt|mod.zip"},
       "安装完毕！"},
      {kExtractMode, {"extract:" + kPackage + "|" + kGame}, "安装成功！"},
      {kSubfolderMode, {"extract:" + kPackage + "|" + kGame + "\\Game"}, "安装成功！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.modeText);
    FakeWorld world;
    world.modeText = c.modeText;
    DownloadEngine engine(world, world, kGame);
    engine.startDownload(request());
    EXPECT_TRUE(world.logged("create:" + kPackage + "|http://127.0.0.1:8080/files/mod.zip|*"));
    EXPECT_EQ(world.status, "开始下载！下载完后自动安装。");
    EXPECT_TRUE(world.timerRunning);
    EXPECT_FALSE(world.startEnabled);

    // Three ticks queued at once; each pollDownload consumes exactly one of them in order.
    world.answer(kConnecting);
    world.answer(kDownloading, 524288, 1048576);
    world.answer(kSucceeded, 1048576, 1048576);
    engine.pollDownload();
    EXPECT_EQ(world.status, "已经建立连接！");
    engine.pollDownload();
    EXPECT_EQ(world.status, "开始下载！");
    // 524288 of 1048576 bytes is 50 percent.
    EXPECT_EQ(world.position, 50);
    // Cleared so the expected sequence starts with the tick that succeeds.
    world.log.clear();
    engine.pollDownload();
    // The order matters: the timer stops before the install so no further tick queries a finished
    // task, and the task is stopped before any install step.
    std::vector<std::string> expected = {
        "query:41", "status:下载成功！", "timer off", "sleep 100", "status:开始安装...", "pump", "stop:41",
    };
    expected.insert(expected.end(), c.installSteps.begin(), c.installSteps.end());
    expected.push_back("message:" + c.message);
    // Checked first so the slice below never runs past the log's end; anything after the message
    // (the end) is checked separately.
    ASSERT_GE(world.log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(world.log.begin(), world.log.begin() + expected.size()), expected);
    EXPECT_TRUE(world.ended);
    EXPECT_EQ(world.log.back(), "end");
  }
}

// A Mount package is listed only when it opens as an archive and is in the game folder; on any
// failure neither the game folder nor the list keeps a trace of it.
TEST(DownloadEngineInstall, AMountPackageIsListedOnlyWhenItOpensAndIsInPlace) {
  const std::string placed = kGame + "\\Game\\mod.zip";
  const struct {
    const char* what;
    bool opens, moves, appends;
    std::string status;
    std::vector<std::string> steps;
  } cases[] = {
      {"no archive", false, true, true, "下载的文件不是有效的安装包（zip）！安装失败请重新下载", {"probe:" + kPackage}},
      {"cannot be moved", true, false, true, "无法把安装包放入游戏目录！安装失败",
       {"probe:" + kPackage, "move:" + kPackage + "|" + placed}},
      {"list cannot be written", true, true, false, "无法写入游戏文件列表ClientZips.txt！安装失败",
       {"probe:" + kPackage, "move:" + kPackage + "|" + placed, "append:" + kGame + "\\Game\\ClientZips.txt|mod.zip",
        "move:" + placed + "|" + kPackage}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeWorld world;
    world.archiveOpens = c.opens;
    world.moveResult = c.moves;
    world.appendResult = c.appends;
    DownloadEngine engine(world, world, kGame);
    engine.startDownload(request());
    world.answer(kSucceeded, 10, 10);
    world.log.clear();
    engine.pollDownload();
    std::vector<std::string> steps;
    for (const std::string& entry : world.log) {
      // Only the file steps are kept, so each case is compared against probes, moves and appends
      // alone.
      if (entry.rfind("probe:", 0) == 0 || entry.rfind("move:", 0) == 0 || entry.rfind("append:", 0) == 0) {
        steps.push_back(entry);
      }
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(world.messages, std::vector<std::string>{"安装失败！"});
    EXPECT_EQ(world.status, c.status);
    EXPECT_FALSE(world.ended);
    EXPECT_TRUE(world.startEnabled);
  }
}

// A name that the file system takes as another spelling of one of the system's files (its short
// name) is refused at the press, whichever folder it opens the file in; and a Mount package whose
// name has come to open the archive list by the install is not moved over it.
TEST(DownloadEngineStart, ANameThatOpensASystemFileUnderAnotherSpellingIsRefused) {
  const std::string handoff = "C:\\Program Files\\Thunder\\";
  const struct {
    const char* what;
    std::string mode, folder, fileName, realName;
    bool refused;
  } cases[] = {
      {"the list's short name in the game", kMountMode, kGame + "\\Game", "CLIENT~1.TXT", "ClientZips.txt", true},
      {"the hand-off's short name", kExtractMode, handoff, "THUNDE~1.INI", "Thunder.ini", true},
      {"a partial file's short name", kExtractMode, handoff, "TA~1.ZIP", "ta.zip.4242.1.xlpart", true},
      {"the short name of a game archive", kMountMode, kGame + "\\Game", "LONGAR~1.ZIP", "LongArchive.zip", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeWorld world;
    world.modeText = c.mode;
    // Makes this spelling open the real file in that folder, the way a short name opens its
    // long-named file.
    world.realNames[c.folder + "|" + c.fileName] = c.realName;
    DownloadEngine engine(world, world, kGame);
    engine.startDownload(request(c.fileName));
    // The last case maps to an ordinary archive name, which is not one of the system's files, so
    // its download starts.
    EXPECT_EQ(world.count("create:"), c.refused ? 0u : 1u);
    if (c.refused) {
      EXPECT_EQ(world.status, "文件名不合法，未开始下载！");
    }
  }

  FakeWorld world;
  DownloadEngine engine(world, world, kGame);
  engine.startDownload(request("CLIENT~1.TXT"));
  ASSERT_EQ(world.count("create:"), 1u);
  // The short name only comes to open the archive list after the press, so the start passes and
  // the check made again before the move refuses it: no move and no append happen.
  world.realNames[kGame + "\\Game|CLIENT~1.TXT"] = "ClientZips.txt";
  world.answer(kSucceeded, 10, 10);
  engine.pollDownload();
  EXPECT_EQ(world.count("move:"), 0u);
  EXPECT_EQ(world.count("append:"), 0u);
  EXPECT_EQ(world.messages, std::vector<std::string>{"安装失败！"});
  EXPECT_EQ(world.status, "无法把安装包放入游戏目录！安装失败");
}

// The mode read at the press decides the install, even when the hand-off changes meanwhile.
TEST(DownloadEngineInstall, UsesTheModeOfTheStartPress) {
  FakeWorld world;
  // Only the press reads the mode; the later Mount texts show that nothing reads it again before
  // the install.
  world.modeTexts = {kExtractMode, kMountMode, kMountMode};
  DownloadEngine engine(world, world, kGame);
  engine.startDownload(request());
  world.answer(kSucceeded, 10, 10);
  engine.pollDownload();
  EXPECT_EQ(world.count("append:"), 0u);
  EXPECT_TRUE(world.logged("extract:C:\\Program Files\\Thunder\\mod.zip|" + kGame));
  EXPECT_EQ(world.messages, std::vector<std::string>{"安装成功！"});
}

TEST(DownloadEngineStart, RefusesWhatCannotBeInstalledSafely) {
  const std::string missingGame = "D:\\没有这个目录";
  const struct {
    const char* name;
    std::string modeText;
    std::string fileName;
    std::string gameFolder;
    std::string status;
    std::vector<std::string> messages;
    // Trailing members with defaults, so most cases leave them out and only the last few set them
    // by position.
    bool libraryStarted = true;
    bool settingsDamaged = false;
    bool handoffDamaged = false;
    bool noGameSubfolder = false;
  } cases[] = {
      {"no mode", "", "mod.zip", kGame, "安装方式无效，未开始下载！请从主程序重新选择", {}},
      {"unknown mode", "是否到游戏目录=否", "mod.zip", kGame, "安装方式无效，未开始下载！请从主程序重新选择", {}},
      {"path in name", kExtractMode, "..\\..\\Windows\\a.zip", kGame, "文件名不合法，未开始下载！", {}},
      {"device name", kMountMode, "CON.zip", kGame, "文件名不合法，未开始下载！", {}},
      {"empty name", kMountMode, "", kGame, "文件名不合法，未开始下载！", {}},
      {"the archive list's name", kMountMode, "clientzips.TXT", kGame, "文件名不合法，未开始下载！", {}},
      {"the hand-off's name", kExtractMode, "thunder.INI", kGame, "文件名不合法，未开始下载！", {}},
      {"a name too long for its paths", kMountMode, std::string(240, 'n') + ".zip", kGame,
       "文件名不合法，未开始下载！", {}},
      {"empty game folder", kMountMode, "mod.zip", "", "未设置游戏目录，未开始下载！",
       {"未设置游戏目录，请先在主程序中设置游戏目录！"}},
      {"blank game folder", kExtractMode, "mod.zip", "  ", "未设置游戏目录，未开始下载！",
       {"未设置游戏目录，请先在主程序中设置游戏目录！"}},
      {"game folder not there", kExtractMode, "mod.zip", missingGame, "游戏目录不存在，未开始下载！",
       {"设置的游戏目录不存在，请先在主程序中重新设置游戏目录！"}},
      {"no Game folder to mount into", kMountMode, "mod.zip", kGame, "游戏目录不存在，未开始下载！",
       {"设置的游戏目录不存在，请先在主程序中重新设置游戏目录！"}, true, false, false, true},
      {"library not started", kMountMode, "mod.zip", kGame,
       "迅雷引擎未能启动，无法下载！请从主程序重新下载", {}, false},
      {"settings store damaged", kMountMode, "mod.zip", "", "设置文件已损坏，未开始下载！",
       {"设置文件Tqor.ini已损坏，无法读取游戏目录！请在主程序中重新设置游戏目录后再下载。"}, true, true},
      {"hand-off damaged", "", "*", kGame, "下载信息文件已损坏，未开始下载！",
       {"下载信息文件Thunder.ini已损坏，无法读取！请关闭本窗口，回到主程序重新点击要下载的项目。"}, true, false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeWorld world;
    world.modeText = c.modeText;
    world.handoffIsDamaged = c.handoffDamaged;
    // Leaves the game folder but not its Game subfolder, which only the Mount mode needs.
    if (c.noGameSubfolder) world.folders = {kGame};
    EngineStart start(c.gameFolder);
    start.libraryStarted = c.libraryStarted;
    start.settingsDamaged = c.settingsDamaged;
    DownloadEngine engine(world, world, start);
    engine.startDownload(request(c.fileName));
    EXPECT_EQ(world.count("create:"), 0u);
    EXPECT_EQ(world.status, c.status);
    EXPECT_EQ(world.messages, c.messages);
    EXPECT_FALSE(world.timerRunning);
    EXPECT_TRUE(world.startEnabled);
    EXPECT_FALSE(world.barVisible);
    // The engine has no running task after a refusal, so the tick returns before querying.
    engine.pollDownload();  // a stray tick does nothing
    EXPECT_EQ(world.count("query:"), 0u);
  }
}

// The status text is set, then the one-second wait runs, before anything is read from the
// hand-off.
TEST(DownloadEngineStart, PressWaitsAndShowsTheBarBeforeReadingTheMode) {
  FakeWorld world;
  DownloadEngine engine(world, world, kGame);
  engine.startDownload(request());
  ASSERT_GE(world.log.size(), 2u);
  EXPECT_EQ(world.log[0], "status:正在获取...");
  EXPECT_EQ(world.log[1], "sleep 1000");
  EXPECT_TRUE(world.barVisible);
}

TEST(DownloadEngineStart, ATaskThatCannotBeCreatedShowsTheCodeAndAllowsAnotherPress) {
  FakeWorld world;
  // Any nonzero create result is shown as its text; this code gives the unsupported-protocol
  // message, and no task id is taken.
  world.createResult = 0x10000002;
  DownloadEngine engine(world, world, kGame);
  engine.startDownload(request());
  EXPECT_EQ(world.status, "不支持的协议，目前只支持HTTP和FTP！");
  EXPECT_FALSE(world.timerRunning);
  EXPECT_TRUE(world.startEnabled);
  EXPECT_FALSE(engine.taskRunning());
}

TEST(DownloadEngineRetry, FailureOffersRetryAndARetryInstalls) {
  FakeWorld world;
  world.modeText = kSubfolderMode;
  DownloadEngine engine(world, world, kGame);
  engine.startDownload(request());
  world.answer(kFailed, 0, 0);
  engine.pollDownload();
  EXPECT_EQ(world.status, "下载失败！");
  EXPECT_EQ(world.startText, "重试");
  EXPECT_TRUE(world.startEnabled);
  EXPECT_FALSE(world.timerRunning);
  EXPECT_TRUE(world.logged("stop:41"));
  // A failed tick's answer of 0 bytes of 0 gives this size label.
  EXPECT_EQ(world.sizeLabel, "已下载：0 KB/安装包大小：0M");

  // The retry is an ordinary press: the next create takes id 42.
  engine.startDownload(request());
  EXPECT_EQ(engine.taskId(), 42);
  EXPECT_FALSE(world.startEnabled);
  world.answer(kSucceeded, 2097152, 2097152);
  engine.pollDownload();
  EXPECT_TRUE(world.logged("query:42"));
  EXPECT_TRUE(world.logged("extract:C:\\Program Files\\Thunder\\mod.zip|" + kGame + "\\Game"));
  EXPECT_TRUE(world.ended);
  EXPECT_EQ(world.startText, "重试");  // the text stays for good
}

TEST(DownloadEnginePoll, QueryErrorsShowTheirTextAndTheTimerGoesOn) {
  FakeWorld world;
  DownloadEngine engine(world, world, kGame);
  engine.startDownload(request());
  world.answer(kDownloading, 1572864, 10485760);
  engine.pollDownload();
  // 1572864 of 10485760 bytes is 1.5 MiB of 10 MiB, and the bar reads 15.
  EXPECT_EQ(world.sizeLabel, "已下载：1.5 M /安装包大小：10M");
  EXPECT_EQ(world.position, 15);
  // A failed query leaves the engine's fresh TaskInfo at zero: the size label falls to 0 and, with
  // a size of 0, the bar position is left alone.
  world.answer(kDownloading, 1572864, 0, 0x1000000B);
  engine.pollDownload();
  EXPECT_EQ(world.status, "任务不存在！");
  EXPECT_TRUE(world.timerRunning);
  EXPECT_EQ(world.sizeLabel, "已下载：0 KB/安装包大小：0M");
  EXPECT_EQ(world.position, 15);  // size 0 keeps the bar
  // A status with no table entry leaves the text as it was; 100 of 1000 bytes moves the bar to 10.
  world.answer(7, 100, 1000);     // a status the engine does not know: only the progress moves
  engine.pollDownload();
  EXPECT_EQ(world.status, "任务不存在！");
  EXPECT_EQ(world.position, 10);
}

TEST(DownloadEngineInstall, AFailedArchiveListWriteIsReported) {
  FakeWorld world;
  world.appendResult = false;
  DownloadEngine engine(world, world, kGame);
  engine.startDownload(request());
  world.answer(kSucceeded, 10, 10);
  engine.pollDownload();
  EXPECT_EQ(world.messages, std::vector<std::string>{"安装失败！"});
  EXPECT_EQ(world.status, "无法写入游戏文件列表ClientZips.txt！安装失败");
  EXPECT_FALSE(world.ended);
  EXPECT_TRUE(world.startEnabled);

  world.appendResult = true;  // the list can be written again: reinstall mounts it
  engine.reinstallPackage();
  EXPECT_EQ(world.count("append:"), 2u);
  // The moves are into the game, back to the hand-off folder when listing fails, and into the game
  // again on reinstall.
  EXPECT_EQ(world.count("move:"), 3u);  // in, back out, and in again
  EXPECT_EQ(world.messages.back(), "安装完毕！");
  EXPECT_TRUE(world.ended);
}

TEST(DownloadEngineInstall, AFailedExtractionKeepsTheWindowAndReinstallRetriesIt) {
  const struct {
    std::string modeText;
    size_t reinstallShown;
  } cases[] = {{kExtractMode, 1}, {kSubfolderMode, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.modeText);
    FakeWorld world;
    world.modeText = c.modeText;
    // The first extraction fails and the reinstall's succeeds.
    world.extractResults = {false, true};
    DownloadEngine engine(world, world, kGame);
    engine.startDownload(request());
    world.answer(kSucceeded, 10, 10);
    engine.pollDownload();
    EXPECT_EQ(world.messages, std::vector<std::string>{"安装失败！"});
    EXPECT_EQ(world.status, "不幸运的事情在您身上发生了！安装失败请重新下载");
    EXPECT_EQ(world.count("reinstall shown"), c.reinstallShown);
    EXPECT_FALSE(world.ended);
    EXPECT_FALSE(world.timerRunning);
    EXPECT_TRUE(world.startEnabled);
    // The 10 bytes downloaded give this size label.
    EXPECT_EQ(world.sizeLabel, "已下载：0.01 KB/安装包大小：0M");

    engine.reinstallPackage();
    EXPECT_EQ(world.count("extract:"), 2u);
    EXPECT_EQ(world.count("create:"), 1u);  // nothing downloaded again
    EXPECT_TRUE(world.ended);
  }
}

TEST(DownloadEngineReinstall, NeedsAFinishedDownload) {
  FakeWorld world;
  DownloadEngine engine(world, world, kGame);
  // Nothing was downloaded yet, so nothing is installed.
  engine.reinstallPackage();
  EXPECT_EQ(world.status, "请先下载安装包！");
  engine.startDownload(request());
  // A task is running, so reinstall refuses before checking for a package.
  engine.reinstallPackage();
  EXPECT_EQ(world.status, "正在下载，请稍候！");
  EXPECT_EQ(world.count("append:") + world.count("extract:"), 0u);
}

}  // namespace
}  // namespace melvisk::engine
