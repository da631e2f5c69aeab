// The engine end to end against what a hostile share, a flaky network and a careless user bring:
// an install either completes or leaves the game folder, the archive list and the stores as they
// were.
#include <gtest/gtest.h>

#include "shared/store/store_files.h"
#include "shared/system/test_zip_writer.h"
#include "tests/driver/window_driver.h"
#include "tests/engine/engine_fixture.h"

namespace melvisk::e2e {
namespace {

namespace fs = std::filesystem;

bool waitFor(const std::function<bool()>& condition, int timeoutMs = kWaitMs) {
  ULONGLONG end = GetTickCount64() + timeoutMs;
  while (!condition()) {
    if (GetTickCount64() >= end) return false;
    Sleep(50);
  }
  return true;
}

// A download in progress never shows in the game folder, and whatever ends the engine takes its
// partial file along; one left by a killed engine goes at the next start.
TEST_F(EngineEndToEnd, APartialDownloadStaysOutOfTheGameAndGoesWithEveryEnd) {
  std::string big = testing::buildZip({{"big.bin", std::string(4 * 1048576, 'x'), false}});
  servePackage("big.zip", big);
  writeStores(toGbk(game_.path()), serverUrl() + "/slow/262144/big.zip", "big.zip", std::string(kMountMode));
  const auto before = folderSnapshot(game_.path());
  for (const char* ending : {"minimise", "close", "kill"}) {
    SCOPED_TRACE(ending);
    EngineSession engine;
    openEngine(engine, "big.zip");
    ASSERT_TRUE(engine.pressStart());
    ASSERT_TRUE(waitFor([&] { return engine.sizeLabel().find("已下载：") == 0 && engine.sizeLabel() != "已下载：0 KB/安装包大小：0M"; }))
        << engine.status();
    EXPECT_EQ(folderSnapshot(game_.path()), before) << "a partial download shows in the game folder";
    EXPECT_EQ(partialFilesIn(kThunder).size(), 1u);

    std::string ending_(ending);
    if (ending_ == "minimise") ShowWindowAsync(engine.window(), SW_MINIMIZE);
    if (ending_ == "close") driver::click(engine.closeButton());
    if (ending_ == "kill") TerminateProcess(engine.process().handle(), 1);
    ASSERT_TRUE(engine.process().waitForEnd());
    if (ending_ == "kill") {
      EXPECT_EQ(partialFilesIn(kThunder).size(), 1u) << "a killed program cannot clean up";
      EngineSession next;
      openEngine(next, "big.zip");
      driver::click(next.closeButton());
      next.process().waitForEnd();
    }
    EXPECT_TRUE(partialFilesIn(kThunder).empty());
    EXPECT_EQ(folderSnapshot(game_.path()), before);
  }
}

// What a share may serve under a package's name instead of an archive is never listed, nor an
// archive whose data was damaged on the way.
TEST_F(EngineEndToEnd, MountListsOnlyAPackageThatOpensAsAnArchive) {
  const std::string good = modPackage();
  testing::TestZipEntry damaged{"DATA/Menu/skin.txt", "menu skin"};
  damaged.wrongCrc = true;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"one byte", "P"},
      {"archive cut short", good.substr(0, good.size() - 10)},
      {"web page without the usual tags", "<head><title>Error</title></head><body>file gone</body>"},
      {"JSON error body", "{\"errno\":-9,\"request_id\":1}"},
      {"archive with a wrong CRC", testing::buildZip({damaged, {"readme.txt", "mod read me", false}})},
  };
  const auto before = folderSnapshot(game_.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearHandoffFolder();
    servePackage("bad.zip", c.bytes);
    writeStores(toGbk(game_.path()), fileUrl("bad.zip"), "bad.zip", std::string(kMountMode));
    EngineSession engine;
    openEngine(engine, "bad.zip");
    EXPECT_EQ(pressStartForMessage(engine), "安装失败！");
    EXPECT_TRUE(engine.waitForStatus("下载的文件不是有效的安装包（zip）！安装失败请重新下载")) << engine.status();
    EXPECT_EQ(folderSnapshot(game_.path()), before);
    driver::click(engine.closeButton());
    engine.process().waitForEnd();
  }
}

// The short (8.3) name the prefix gives the archive list passes any check of spellings; what it
// opens in the game is what counts: nothing is downloaded under it and the list stays the list.
TEST_F(EngineEndToEnd, TheArchiveListsShortNameIsRefused) {
  wchar_t shortPath[MAX_PATH] = {};
  ASSERT_NE(GetShortPathNameW(game_.archiveList().c_str(), shortPath, MAX_PATH), 0u);
  const std::string shortName = toGbk(fs::path(shortPath).filename());
  ASSERT_NE(shortName, "ClientZips.txt") << "the prefix gives the list no short name";
  servePackage("mod.zip", modPackage());
  writeStores(toGbk(game_.path()), fileUrl("mod.zip"), shortName, std::string(kMountMode));
  const auto before = folderSnapshot(game_.path());
  EngineSession engine;
  openEngine(engine, shortName);
  engine.pressStart();
  EXPECT_TRUE(engine.waitForStatus("文件名不合法，未开始下载！")) << shortName << ": " << engine.status();
  EXPECT_FALSE(driver::findMessageDialog(engine.process().id()));
  EXPECT_EQ(folderSnapshot(game_.path()), before);
  EXPECT_EQ(readFileBytes(game_.archiveList()), FakeGameFolder::kInitialList);
  EXPECT_TRUE(partialFilesIn(kThunder).empty());
  driver::click(engine.closeButton());
  EXPECT_EQ(engine.process().waitForEnd(), 0u);
}

// The file system ignores letter case, so the list does too; a final bare LF ends a line.
TEST_F(EngineEndToEnd, TheArchiveListIgnoresLetterCaseAndTakesAFinalLineFeed) {
  const struct {
    const char* name;
    std::string list;
    std::string listAfter;
  } cases[] = {
      {"base.ZIP", FakeGameFolder::kInitialList, FakeGameFolder::kInitialList},
      {"mod.zip", "Base.zip\r\nNewmod.zip\n", "Base.zip\r\nNewmod.zip\nmod.zip\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFileBytes(game_.archiveList(), c.list);
    servePackage("listed.zip", modPackage());  // Wine would find an older "Base.zip" for "base.ZIP"
    writeStores(toGbk(game_.path()), fileUrl("listed.zip"), c.name, std::string(kMountMode));
    EngineSession engine;
    openEngine(engine, c.name);
    EXPECT_EQ(pressStartForMessage(engine), "安装完毕！");
    EXPECT_EQ(engine.process().waitForEnd(), 0u);
    EXPECT_EQ(readFileBytes(game_.archiveList()), c.listAfter);
  }
}

// A store that cannot be deciphered is named with what to do, and the next write of the hub or a
// plug-in keeps it aside and starts afresh, so the following press works again.
TEST_F(EngineEndToEnd, ADamagedStoreIsNamedAndTheNextWriteStartsAfresh) {
  const struct {
    const char* what;
    fs::path store;
    std::string status;
    std::string message;
  } cases[] = {
      {"hand-off", kThunder / "Thunder.ini", "下载信息文件已损坏，未开始下载！",
       "下载信息文件Thunder.ini已损坏，无法读取！请关闭本窗口，回到主程序重新点击要下载的项目。"},
      {"settings", fromGbk(settingsStore().path), "设置文件已损坏，未开始下载！",
       "设置文件Tqor.ini已损坏，无法读取游戏目录！请在主程序中重新设置游戏目录后再下载。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearHandoffFolder();
    servePackage("mod.zip", modPackage());
    writeStores(toGbk(game_.path()), fileUrl("mod.zip"), "mod.zip", std::string(kSubfolderMode));
    const std::string damaged = "MVKS\x01 no longer a store";
    writeFileBytes(c.store, damaged);
    const auto before = folderSnapshot(game_.path());
    {
      EngineSession engine;
      ASSERT_TRUE(engine.openWindow());
      ASSERT_TRUE(engine.waitForStatus("初始化迅雷引擎 成功！"));
      Sleep(500);  // the start-up worker has read the hand-off
      EXPECT_EQ(pressStartForMessage(engine), c.message);
      EXPECT_TRUE(engine.waitForStatus(c.status)) << engine.status();
      EXPECT_EQ(folderSnapshot(game_.path()), before);
      driver::click(engine.closeButton());
      engine.process().waitForEnd();
    }
    writeStores(toGbk(game_.path()), fileUrl("mod.zip"), "mod.zip", std::string(kSubfolderMode));
    EXPECT_EQ(readFileBytes(c.store.wstring() + L".damaged"), damaged);
    EngineSession engine;
    openEngine(engine, "mod.zip");
    EXPECT_EQ(pressStartForMessage(engine), "安装成功！");
    EXPECT_EQ(engine.process().waitForEnd(), 0u);
    fs::remove(c.store.wstring() + L".damaged");
  }
}

// The library built to fail at its start, beside a copy of the engine: the engine says so, reads
// no hand-off, and a press says that nothing can be downloaded rather than blaming the mode.
TEST_F(EngineEndToEnd, ALibraryThatDoesNotStartIsSaidAndNoHandoffIsRead) {
  fs::path alone = fs::temp_directory_path() / ("melvisk-engine-nostart-" + std::to_string(GetCurrentProcessId()));
  fs::create_directories(alone);
  fs::copy_file(programFolder() / "Tarnel.exe", alone / "Tarnel.exe", fs::copy_options::overwrite_existing);
  fs::copy_file(programFolder() / "XLDownloadStartFails.dll", alone / "XLDownload.dll",
                fs::copy_options::overwrite_existing);
  servePackage("mod.zip", modPackage());
  writeStores(toGbk(game_.path()), fileUrl("mod.zip"), "mod.zip", std::string(kMountMode));
  const auto before = folderSnapshot(game_.path());
  {
    EngineSession engine(alone / "Tarnel.exe");
    ASSERT_TRUE(engine.openWindow());
    ASSERT_TRUE(engine.waitForStatus("初始化迅雷引擎 失败！"));
    Sleep(500);
    EXPECT_EQ(engine.fileNameField(), "*");
    engine.pressStart();
    EXPECT_TRUE(engine.waitForStatus("迅雷引擎未能启动，无法下载！请从主程序重新下载")) << engine.status();
    EXPECT_FALSE(driver::findMessageDialog(engine.process().id()));
    EXPECT_TRUE(driver::isEnabled(engine.startButton()));
    EXPECT_EQ(folderSnapshot(game_.path()), before);
    driver::click(engine.closeButton());
    EXPECT_EQ(engine.process().waitForEnd(), 0u);
  }
  std::error_code ignored;
  fs::remove_all(alone, ignored);
}

}  // namespace
}  // namespace melvisk::e2e
