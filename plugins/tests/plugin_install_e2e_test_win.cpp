// From a press to an installed package: the plug-in, hosted by a program named like the hub,
// resolves the item's share on the share stand-in (started around this test by
// with-standin-server), hands over to the built download engine, and the engine, driven through
// its window, downloads the item's package and installs it into a fake game folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "plugins/frame/item_press.h"
#include "plugins/ombrelt/ombrelt_catalogue.h"
#include "plugins/sirvade/sirvade_catalogue.h"
#include "plugins/tests/plugin_cases_win.h"
#include "plugins/tests/plugin_fixture_win.h"
#include "plugins/vintorel/vintorel_catalogue.h"
#include "shared/store/store_files.h"
#include "shared/system/win_handle.h"
#include "shared/text/win_text.h"
#include "tests/driver/window_driver.h"
#include "tests/engine/engine_session.h"

namespace melvisk::plugins {
namespace {

namespace fs = std::filesystem;
using e2e::FakeGameFolder;
using e2e::readFileBytes;

constexpr DWORD kEntryReturned = 7;
constexpr int kWaitMs = 30000;

std::string standinPort() {
  const char* port = std::getenv("STANDIN_PORT");
  return port ? port : "";
}

// The package the stand-in serves for a share: a zip of "melvisk-<id>.txt".
std::string servedPackage(const std::string& shareId) {
  return readFileBytes(e2e::fromGbk(testing::testProgramFolder() + "share\\root\\" + shareId + ".zip"));
}

struct InstallCase {
  const char* name;
  const PluginDescriptor& (*plugin)();
  int item;
  InstallMode mode;
  const char* message;  // the engine's last word
};

TEST(PressToInstall, EachInstallModeChangesTheGameFolderAsItShould) {
  const InstallCase cases[] = {
      {"mount: ward skin", ombreltPlugin, 1, InstallMode::Mount, "安装完毕！"},
      {"extract into the game folder: lobby", sirvadePlugin, 1, InstallMode::ExtractToGameFolder, "安装成功！"},
      {"extract into its Game folder: mouse cursor", vintorelPlugin, 3, InstallMode::ExtractToGameSubfolder,
       "安装成功！"},
  };
  const std::string port = standinPort();
  ASSERT_FALSE(port.empty()) << "run through with-standin-server";
  ASSERT_TRUE(testing::setStartValue("2"));
  for (const InstallCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PluginDescriptor& plugin = c.plugin();
    const std::string shareId = plugin.items[c.item].shareId;
    const std::string package = servedPackage(shareId);
    ASSERT_FALSE(package.empty());
    e2e::clearHandoffFolder();
    FakeGameFolder game;
    e2e::writeStores(e2e::toGbk(game.path()), "", "", std::nullopt);
    testing::ProgramFolder folder("[Deployment]\r\nShareScheme=http://\r\nShareHost=127.0.0.1:" + port + "\r\n", true);
    ASSERT_TRUE(folder.ready()) << folder.problem();

    auto host = testing::startHost(folder, plugin.libraryFile, testing::pluginCase(plugin.libraryFile).entry, 1, "dornix.exe");
    ASSERT_TRUE(host);
    HWND window = driver::waitForVisibleWindow(*plugin.caption, {}, 10000, host->processId);
    ASSERT_NE(window, nullptr);
    const PluginItem& item = plugin.items[c.item];
    ASSERT_TRUE(driver::click(driver::findChild(window, item.buttonText, "Button", item.label.empty() ? 0 : c.item)));

    HWND engine = driver::waitForVisibleWindow(e2e::kEngineCaption, {}, kWaitMs);
    ASSERT_NE(engine, nullptr);
    DWORD engineId = 0;
    GetWindowThreadProcessId(engine, &engineId);
    UniqueHandle engineProcess(
        OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, engineId));
    ASSERT_TRUE(engineProcess);
    for (int i = 0; i < kWaitMs / 50 && driver::text(driver::findNamedControl(engine, "fileName")) != shareId + ".zip";
         ++i) {
      Sleep(50);
    }
    ASSERT_EQ(driver::text(driver::findNamedControl(engine, "fileName")), shareId + ".zip");
    ASSERT_TRUE(driver::click(driver::findNamedControl(engine, "start")));  // 开始下载
    const auto dialog = driver::waitForMessageDialog(kWaitMs, engineId);
    if (!dialog) TerminateProcess(engineProcess.get(), 1);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title, "信息：");
    EXPECT_EQ(dialog->text, c.message);
    driver::answerMessageDialog(*dialog, IDOK);
    EXPECT_EQ(driver::waitForProcessEnd(engineProcess.get(), kWaitMs).value_or(999), 0u);

    const std::string extracted = "package " + shareId + "\r\n";
    const std::string file = "melvisk-" + shareId + ".txt";
    switch (c.mode) {
      case InstallMode::Mount:
        EXPECT_EQ(readFileBytes(game.path() / "Game" / (shareId + ".zip")), package);
        EXPECT_EQ(readFileBytes(game.archiveList()),
                  std::string(FakeGameFolder::kInitialList) + shareId + ".zip\r\n");
        break;
      case InstallMode::ExtractToGameFolder:
        EXPECT_EQ(readFileBytes(game.path() / file), extracted);
        EXPECT_FALSE(fs::exists(game.path() / "Game" / file));
        EXPECT_EQ(readFileBytes(game.archiveList()), FakeGameFolder::kInitialList);
        break;
      case InstallMode::ExtractToGameSubfolder:
        EXPECT_EQ(readFileBytes(game.path() / "Game" / file), extracted);
        EXPECT_FALSE(fs::exists(game.path() / file));
        EXPECT_EQ(readFileBytes(game.archiveList()), FakeGameFolder::kInitialList);
        break;
    }
    driver::click(driver::findChild(window, std::string(kCloseButtonText), "Button"));
    EXPECT_EQ(driver::waitForProcessEnd(host->process.get(), 10000).value_or(999), kEntryReturned);
  }
}

}  // namespace
}  // namespace melvisk::plugins
