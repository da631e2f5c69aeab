// The download engine end to end: the real Tarnel.exe with the real XLDownload.dll, a stand-in
// hub process, the stores written as the hub and the plug-ins write them, packages served on
// 127.0.0.1, and the window driven the way a user would.
#include <gtest/gtest.h>

#include "shared/system/test_zip_writer.h"
#include "shared/text/win_text.h"
#include "tests/driver/window_driver.h"
#include "tests/engine/engine_fixture.h"

namespace melvisk::e2e {
namespace {

namespace fs = std::filesystem;
using melvisk::testing::buildZip;

// Each case gets its own FakeGameFolder and a cleared hand-off folder, so a package left in
// kThunder by an earlier case cannot satisfy a later case's checks. The mount mode is expected to
// leave the package only in Game and append it to ClientZips.txt. The other two modes extract it
// into the game folder or its Game subfolder, and the list stays as it was.
TEST_F(EngineEndToEnd, EachInstallModeChangesTheGameFolderAsItShould) {
  const struct {
    const char* mode;
    const char* message;
  } cases[] = {
      {kMountMode, "安装完毕！"},
      {kExtractMode, "安装成功！"},
      {kSubfolderMode, "安装成功！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    clearHandoffFolder();
    FakeGameFolder game;
    // "mod.zip" occurs inside the listed "Newmod.zip": only a whole-line comparison adds it.
    servePackage("mod.zip", modPackage());
    // The game folder goes in as GBK bytes, which is what writeStores takes; the mode string
    // becomes the optional the helper expects.
    writeStores(toGbk(game.path()), fileUrl("mod.zip"), "mod.zip", std::string(c.mode));
    EngineSession engine;
    openEngine(engine, "mod.zip");
    ASSERT_TRUE(engine.pressStart());
    auto message = engine.dismissMessage();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->first, "信息：");
    EXPECT_EQ(message->second, c.message);
    // waitForEnd returns an empty optional on time-out, and an empty optional never equals 0u. So
    // this check fails both when the engine exits with another code and when it does not end
    // within kWaitMs.
    EXPECT_EQ(engine.process().waitForEnd(), 0u);

    std::string mode = c.mode;
    if (mode == kMountMode) {
      EXPECT_EQ(readFileBytes(game.path() / "Game" / "mod.zip"), modPackage());
      // The appended line ends in CRLF like the two initial lines, so the whole expected list is
      // kInitialList followed by "mod.zip\r\n".
      EXPECT_EQ(readFileBytes(game.archiveList()), std::string(FakeGameFolder::kInitialList) + "mod.zip\r\n");
      EXPECT_FALSE(fs::exists(kThunder / "mod.zip"));
    } else {
      // Extract mode writes straight into the game folder; the subfolder mode writes under its
      // Game folder.
      fs::path target = mode == kExtractMode ? game.path() : game.path() / "Game";
      EXPECT_EQ(readFileBytes(target / "DATA" / "Menu" / "skin.txt"), "menu skin");
      EXPECT_EQ(readFileBytes(target / "readme.txt"), "mod read me");
      EXPECT_EQ(readFileBytes(kThunder / "mod.zip"), modPackage());  // the package stays
      EXPECT_EQ(readFileBytes(game.archiveList()), FakeGameFolder::kInitialList);
    }
  }
}

// "Base.zip" is already the first line of kInitialList. The byte-exact comparison of the list
// catches a second "Base.zip" line appended by the mount.
TEST_F(EngineEndToEnd, MountingAListedPackageLeavesTheListAlone) {
  servePackage("Base.zip", modPackage());
  writeStores(toGbk(game_.path()), fileUrl("Base.zip"), "Base.zip", std::string(kMountMode));
  EngineSession engine;
  openEngine(engine, "Base.zip");
  // pressStartForMessage falls back to the status text when no dialog appears, so a failed check
  // shows how far the engine got.
  EXPECT_EQ(pressStartForMessage(engine), "安装完毕！");
  EXPECT_EQ(readFileBytes(game_.archiveList()), FakeGameFolder::kInitialList);
}

TEST_F(EngineEndToEnd, AFailedDownloadOffersRetryAndTheRetryInstalls) {
  fs::remove(servedFolder() / "later.zip");  // not on the server yet: 404
  writeStores(toGbk(game_.path()), fileUrl("later.zip"), "later.zip", std::string(kSubfolderMode));
  EngineSession engine;
  openEngine(engine, "later.zip");
  ASSERT_TRUE(engine.pressStart());
  // After the failed download the start button is expected to read "重试" and stay enabled. The
  // second pressStart below is that retry, made once the package is served under the same name.
  ASSERT_TRUE(engine.waitForStatus("下载失败！"));
  EXPECT_EQ(driver::text(engine.startButton()), "重试");
  EXPECT_TRUE(driver::isEnabled(engine.startButton()));

  servePackage("later.zip", modPackage());
  ASSERT_TRUE(engine.pressStart());
  auto message = engine.dismissMessage();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->second, "安装成功！");
  EXPECT_EQ(engine.process().waitForEnd(), 0u);
  EXPECT_EQ(readFileBytes(game_.path() / "Game" / "DATA" / "Menu" / "skin.txt"), "menu skin");
}

// The snapshot covers the game folder's parent, so the equality checks show that no entry was left
// behind, not even the harmless good.txt. A refused archive must install nothing.
TEST_F(EngineEndToEnd, AnArchiveEscapingTheGameFolderIsRefused) {
  servePackage("evil.zip", buildZip({{"good.txt", "fine"}, {"../../escaped.txt", "outside"}}));
  writeStores(toGbk(game_.path()), fileUrl("evil.zip"), "evil.zip", std::string(kExtractMode));
  auto before = folderSnapshot(game_.path().parent_path());
  EngineSession engine;
  openEngine(engine, "evil.zip");
  engine.pressStart();
  auto message = engine.dismissMessage();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->second, "安装失败！");
  ASSERT_TRUE(engine.waitForStatus("不幸运的事情在您身上发生了！安装失败请重新下载"));
  EXPECT_EQ(folderSnapshot(game_.path().parent_path()), before);
  // A refused install keeps the window open with the start button enabled, whereas a successful
  // one ends the process.
  EXPECT_TRUE(driver::isVisible(engine.window()));
  EXPECT_TRUE(driver::isEnabled(engine.startButton()));

  // "重新安装" installs the downloaded package again: refused again, nothing downloaded anew.
  ASSERT_TRUE(driver::click(engine.reinstallButton()));
  message = engine.dismissMessage();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->second, "安装失败！");
  EXPECT_EQ(folderSnapshot(game_.path().parent_path()), before);

  // "×" closes the window, and with it the program.
  ASSERT_TRUE(driver::click(engine.closeButton()));
  EXPECT_EQ(engine.process().waitForEnd(), 0u);
}

// The hub started in SetUp is ended before the engine starts. The engine is then expected to show
// only its error dialog and still exit with code 0.
TEST_F(EngineEndToEnd, WithoutTheHubTheEngineRefusesToRun) {
  TerminateProcess(hub_.handle(), 1);
  hub_.waitForEnd();
  EngineSession engine;
  auto message = engine.dismissMessage();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->first, "ERROR;");
  EXPECT_EQ(message->second, "Please start from the main program\r\nerror code: X860001");
  EXPECT_EQ(engine.process().waitForEnd(), 0u);
}

// The hub is copied under a name that differs only in letter case into a folder named with this
// process's id. The absence of any message dialog after the window opens shows the engine accepted
// it. The inner scope ends the copied hub through StartedProcess's destructor before its folder is
// removed.
TEST_F(EngineEndToEnd, TheHubCountsInAnyLetterCase) {
  TerminateProcess(hub_.handle(), 1);
  hub_.waitForEnd();
  fs::path folder = fs::temp_directory_path() / ("melvisk-hub-" + std::to_string(GetCurrentProcessId()));
  fs::create_directories(folder);
  fs::copy_file(programFolder() / "dornix.exe", folder / "DORNIX.Exe", fs::copy_options::overwrite_existing);
  {
    StartedProcess hub(folder / "DORNIX.Exe");
    ASSERT_TRUE(hub.started());
    writeStores(toGbk(game_.path()), fileUrl("mod.zip"), "mod.zip", std::string(kMountMode));
    EngineSession engine;
    openEngine(engine, "mod.zip");
    EXPECT_FALSE(driver::findMessageDialog(engine.process().id()));
    driver::click(engine.closeButton());
    EXPECT_EQ(engine.process().waitForEnd(), 0u);
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

// The window must open at 50,50 with an outer size of 376 by 213, and a request for 500 by 300
// must leave that size unchanged. Then minimising and maximising each end a fresh session's
// process with code 0.
TEST_F(EngineEndToEnd, TheWindowKeepsItsSizeAndMinimisingOrMaximisingEndsIt) {
  writeStores(toGbk(game_.path()), fileUrl("mod.zip"), "mod.zip", std::string(kMountMode));
  {
    EngineSession engine;
    openEngine(engine, "mod.zip");
    RECT before = driver::windowRect(engine.window());
    EXPECT_EQ(before.right - before.left, 376);
    EXPECT_EQ(before.bottom - before.top, 213);
    EXPECT_EQ(before.left, 50);
    EXPECT_EQ(before.top, 50);
    SetWindowPos(engine.window(), nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT after = driver::windowRect(engine.window());
    EXPECT_EQ(after.right - after.left, 376);
    EXPECT_EQ(after.bottom - after.top, 213);
  }
  for (int show : {SW_MINIMIZE, SW_MAXIMIZE}) {
    SCOPED_TRACE(show);
    EngineSession engine;
    openEngine(engine, "mod.zip");
    // ShowWindowAsync posts the request and returns without waiting for the engine's window thread
    // to handle it.
    ShowWindowAsync(engine.window(), show);
    EXPECT_EQ(engine.process().waitForEnd(), 0u);
  }
}

TEST_F(EngineEndToEnd, AThrottledDownloadShowsItsProgressAndLocksTheStartButton) {
  std::string big = buildZip({{"big.bin", std::string(10485760 - 200, 'x'), false}});
  big.resize(10485760, '\0');  // exactly 10 MiB; the mount mode does not open the archive
  servePackage("big.zip", big);
  writeStores(toGbk(game_.path()), serverUrl() + "/slow/1048576/big.zip", "big.zip", std::string(kMountMode));
  EngineSession engine;
  openEngine(engine, "big.zip");
  // The progress bar stays hidden until a download starts, and the start button is locked while
  // the download runs.
  EXPECT_FALSE(driver::isVisible(engine.progressBar()));
  engine.pressStart();
  ASSERT_TRUE(engine.waitForStatus("开始下载！"));
  EXPECT_FALSE(driver::isEnabled(engine.startButton()));
  EXPECT_TRUE(driver::isVisible(engine.progressBar()));

  // The loop polls the size label every 100 ms for up to kWaitMs. The last text read is streamed
  // into the failure message, so a time-out shows what the label said.
  std::string label;
  ULONGLONG end = GetTickCount64() + kWaitMs;
  while (GetTickCount64() < end) {
    label = engine.sizeLabel();
    if (label.find(" M /安装包大小：10M") != std::string::npos) break;
    Sleep(100);
  }
  EXPECT_NE(label.find(" M /安装包大小：10M"), std::string::npos) << label;
  EXPECT_EQ(label.rfind("已下载：", 0), 0u) << label;
  // The position is read once the label shows megabytes. A value from 10 to 99 means the download
  // has made progress but is not finished.
  int position = driver::progressPosition(engine.progressBar());
  EXPECT_GE(position, 10);
  EXPECT_LT(position, 100);

  ASSERT_TRUE(driver::click(engine.closeButton()));
  EXPECT_EQ(engine.process().waitForEnd(), 0u);
}

// The hand-off says extract when start is pressed, and the mode store is rewritten to mount once
// the first progress text appears. Success, with readme.txt in the game folder and an unchanged
// list, shows that the install used the mode read at the press.
TEST_F(EngineEndToEnd, TheModeOfThePressDecidesTheInstall) {
  servePackage("switch.zip", slowModPackage());
  writeStores(toGbk(game_.path()), serverUrl() + "/slow/131072/switch.zip", "switch.zip",
              std::string(kExtractMode));
  EngineSession engine;
  openEngine(engine, "switch.zip");
  engine.pressStart();
  // The first progress text comes with the first tick after the task was created.
  ULONGLONG end = GetTickCount64() + kWaitMs;
  while (engine.sizeLabel().empty() && GetTickCount64() < end) Sleep(50);
  ASSERT_FALSE(engine.sizeLabel().empty());
  writeInstallMode(kMountMode);  // the hub rewrites the mode while the download runs
  auto message = engine.dismissMessage();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->second, "安装成功！");
  EXPECT_EQ(readFileBytes(game_.path() / "readme.txt"), "mod read me");
  EXPECT_EQ(readFileBytes(game_.archiveList()), FakeGameFolder::kInitialList);
}

// Each case writes a hand-off the engine must reject before downloading anything. After the press,
// the checks expect the status text, an enabled start button, an unchanged game folder and nothing
// in kThunder. Cases with a non-empty message must first show that message in a dialog.
TEST_F(EngineEndToEnd, WhatCannotBeInstalledSafelyIsNotDownloaded) {
  const struct {
    const char* name;
    std::string gameFolder;  // "" : the fixture's
    std::string fileName;
    std::optional<std::string> mode;
    std::string status;
    std::string message;
  } cases[] = {
      {"path in name", "", "..\\..\\evil.zip", std::string(kExtractMode), "文件名不合法，未开始下载！", ""},
      {"device name", "", "NUL.zip", std::string(kMountMode), "文件名不合法，未开始下载！", ""},
      {"no mode", "", "mod.zip", std::nullopt, "安装方式无效，未开始下载！请从主程序重新选择", ""},
      {"empty game folder", " ", "mod.zip", std::string(kMountMode), "未设置游戏目录，未开始下载！",
       "未设置游戏目录，请先在主程序中设置游戏目录！"},
      {"game folder not there", "C:\\没有的游戏目录", "mod.zip", std::string(kSubfolderMode),
       "游戏目录不存在，未开始下载！", "设置的游戏目录不存在，请先在主程序中重新设置游戏目录！"},
      // Names of the system's own files, in any letter case.
      {"archive list", "", "clientZIPS.txt", std::string(kMountMode), "文件名不合法，未开始下载！", ""},
      {"hand-off store", "", "THUNDER.ini", std::string(kExtractMode), "文件名不合法，未开始下载！", ""},
      {"name too long for its paths", "", std::string(236, 'n') + ".zip", std::string(kExtractMode),
       "文件名不合法，未开始下载！", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearHandoffFolder();
    servePackage("mod.zip", modPackage());
    // An empty gameFolder selects the fixture's folder. That is why the case for an unset game
    // folder passes a single space instead.
    std::string gameFolder = c.gameFolder.empty() ? toGbk(game_.path()) : c.gameFolder;
    writeStores(gameFolder, fileUrl("mod.zip"), c.fileName, c.mode);
    auto before = folderSnapshot(game_.path());
    EngineSession engine;
    openEngine(engine, c.fileName);
    engine.pressStart();
    if (!c.message.empty()) {
      auto message = engine.dismissMessage();
      ASSERT_TRUE(message);
      EXPECT_EQ(message->second, c.message);
    }
    EXPECT_TRUE(engine.waitForStatus(c.status));
    EXPECT_TRUE(driver::isEnabled(engine.startButton()));
    EXPECT_EQ(folderSnapshot(game_.path()), before);
    EXPECT_FALSE(fs::exists(kThunder / "mod.zip"));
    EXPECT_FALSE(fs::exists(L"C:\\Game"));
    EXPECT_FALSE(fs::exists(fromGbk("C:\\没有的游戏目录")));
    EXPECT_EQ(readFileBytes(kThunder / "Thunder.ini").substr(0, 4), "MVKS") << "the hand-off stays a store";
    EXPECT_FALSE(fs::exists(programFolder().root_path() / "Game"));
    driver::click(engine.closeButton());
    EXPECT_EQ(engine.process().waitForEnd(), 0u);
  }
}

// Tarnel.exe is copied alone, without XLDownload.dll, into a folder named with this process's id.
// Its message must name the library, and it must still exit with code 0.
TEST_F(EngineEndToEnd, AMissingDownloadLibraryIsNamed) {
  fs::path alone =
      fs::temp_directory_path() / ("melvisk-engine-alone-" + std::to_string(GetCurrentProcessId()));
  fs::create_directories(alone);
  fs::copy_file(programFolder() / "Tarnel.exe", alone / "Tarnel.exe", fs::copy_options::overwrite_existing);
  {
    EngineSession engine(alone / "Tarnel.exe");
    auto message = engine.dismissMessage();
    ASSERT_TRUE(message);
    EXPECT_NE(message->second.find("XLDownload.dll"), std::string::npos) << message->second;
    EXPECT_EQ(engine.process().waitForEnd(), 0u);
  }
  std::error_code ignored;
  fs::remove_all(alone, ignored);
}

// Not a test: holds the engine window in the middle of a throttled download until
// screenshot.sh has taken its picture (it creates "screenshot-done" in the served folder).
TEST_F(EngineEndToEnd, DISABLED_HoldTheWindowForAScreenshot) {
  // Unlike the throttled-download test, this package is plain bytes rather than a zip; the mount
  // mode copies it without opening it.
  std::string big(10485760, 'x');
  servePackage("big.zip", big);
  writeStores(toGbk(game_.path()), serverUrl() + "/slow/524288/big.zip", "big.zip", std::string(kMountMode));
  fs::remove(servedFolder() / "screenshot-done");
  EngineSession engine;
  openEngine(engine, "big.zip");
  engine.pressStart();
  ULONGLONG end = GetTickCount64() + kWaitMs;
  while (engine.sizeLabel().find(" M /") == std::string::npos && GetTickCount64() < end) Sleep(100);
  // The size label is written to "screenshot-ready", which is the signal for screenshot.sh. The
  // test then waits up to 120 seconds for "screenshot-done".
  writeFileBytes(servedFolder() / "screenshot-ready", engine.sizeLabel());
  end = GetTickCount64() + 120000;
  while (!fs::exists(servedFolder() / "screenshot-done") && GetTickCount64() < end) Sleep(100);
  fs::remove(servedFolder() / "screenshot-ready");
  driver::click(engine.closeButton());
  engine.process().waitForEnd();
}

// Reads the version resource of Tarnel.exe and queries four string fields in its 080404b0 string
// table. Each field must hold the same text as the engine's window caption.
TEST(EngineProgramFile, VersionTextsNameTheEngine) {
  std::wstring program = (programFolder() / "Tarnel.exe").wstring();
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  // VerQueryValueW returns a pointer into this block, so the block must outlive every use of value
  // in the loop.
  std::string block(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, size, block.data()));
  for (const wchar_t* field : {L"FileDescription", L"ProductName", L"CompanyName", L"InternalName"}) {
    std::wstring query = std::wstring(L"\\StringFileInfo\\080404b0\\") + field;
    wchar_t* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
        << narrow(field);
    EXPECT_EQ(narrow(value), "英雄联盟美化Melvisk下载引擎") << narrow(field);
  }
}

}  // namespace
}  // namespace melvisk::e2e
