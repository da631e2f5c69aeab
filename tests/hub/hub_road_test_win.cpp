// The whole road under Wine: the real hub, its category chooser, a real plug-in, an item press
// against the share stand-in (one with the captcha), the real download engine, and the package
// in a fake game folder, once for each install mode.
#include <gtest/gtest.h>

#include <filesystem>

#include "plugins/frame/plugin_descriptor.h"
#include "plugins/ombrelt/ombrelt_catalogue.h"
#include "plugins/sirvade/sirvade_catalogue.h"
#include "plugins/vintorel/vintorel_catalogue.h"
#include "shared/web/captcha_window.h"
#include "tests/hub/hub_fixture_win.h"

namespace melvisk::hubtest {
namespace {

namespace fs = std::filesystem;
using plugins::PluginDescriptor;

// One pass of the road. plugin returns the descriptor whose items the index picks, captcha says
// whether a code is typed, mode selects the file check and message is the engine's expected dialog
// text.
struct RoadCase {
  const char* category;  // the chooser's button
  const PluginDescriptor& (*plugin)();
  int item;
  bool captcha;
  InstallMode mode;
  const char* message;
};

// Reads the package from plugins/tests/share/root two levels above the test program; a missing
// file gives "", which the assertion below rejects.
std::string servedPackage(const std::string& shareId) {
  return e2e::readFileBytes(e2e::programFolder().parent_path().parent_path() / "plugins" / "tests" / "share" /
                            "root" / (shareId + ".zip"));
}

// Each case gets a fresh game folder, hub folder and hub run, so nothing carries over between
// modes.
TEST(WholeRoad, FromTheHubToThePackageInTheGameFolder) {
  const RoadCase cases[] = {
      {"wards", plugins::ombreltPlugin, 1, false, InstallMode::Mount, "安装完毕！"},
      {"lobby", plugins::sirvadePlugin, 0, true, InstallMode::ExtractToGameFolder, "安装成功！"},
      {"cursors", plugins::vintorelPlugin, 3, false, InstallMode::ExtractToGameSubfolder, "安装成功！"},
  };
  ASSERT_FALSE(standinPort().empty());
  for (const RoadCase& c : cases) {
    const PluginDescriptor& plugin = c.plugin();
    const plugins::PluginItem& item = plugin.items[c.item];
    SCOPED_TRACE(plugin.libraryFile);
    const std::string package = servedPackage(item.shareId);
    ASSERT_FALSE(package.empty());
    // Leftover packages and partial files from an earlier case are removed before the engine runs
    // again.
    e2e::clearHandoffFolder();
    e2e::FakeGameFolder game;
    // The registry value points at the fake game's client, so the hub takes that game folder.
    setGameRegistryValue(e2e::toGbk(game.path()) + "\\TCLS\\Client.exe");
    HubFolder folder({serviceInfoUrl("status=1&version=V1.0.1.1")});
    ASSERT_TRUE(folder.ready());
    HubRun hub(folder);
    ASSERT_NE(hub.waitForMainWindow(), nullptr);
    ASSERT_TRUE(hub.waitForText("fileCheckLabel", "文件效验通过"));

    driver::click(hub.control("categoryButton"));
    HWND chooser = driver::waitForVisibleWindow(kChooserCaption, {}, kWaitMs, hub.id());
    ASSERT_NE(chooser, nullptr);
    driver::click(driver::findNamedControl(chooser, c.category));
    HWND window = driver::waitForVisibleWindow(*plugin.caption, {}, kWaitMs, hub.id());
    ASSERT_NE(window, nullptr);
    // The chooser is expected to be minimized while the plug-in's window is open.
    EXPECT_TRUE(IsIconic(chooser));
    // The button is picked by its text, with index c.item when the item has a label and index 0
    // when it does not.
    ASSERT_TRUE(driver::click(driver::findChild(window, item.buttonText, "Button", item.label.empty() ? 0 : c.item)));
    if (c.captcha) {
      HWND captcha = driver::waitForVisibleWindow("", kCaptchaWindowClass, kWaitMs, hub.id());
      ASSERT_NE(captcha, nullptr);
      // The code is typed into the first Edit child of the captcha window.
      driver::typeText(driver::findChild(captcha, "", "Edit"), "k7q2");
    }

    // The engine is started by the hub, not the test, so its window is searched without a process
    // id and its id is read from the window.
    HWND engineWindow = driver::waitForVisibleWindow(e2e::kEngineCaption, {}, e2e::kWaitMs);
    ASSERT_NE(engineWindow, nullptr);
    DWORD engineId = 0;
    GetWindowThreadProcessId(engineWindow, &engineId);
    // The handle lets the test read the engine's exit code and kill it if it hangs.
    UniqueHandle engineProcess(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION,
                                           FALSE, engineId));
    ASSERT_TRUE(eventually(
        [&] { return driver::text(driver::findNamedControl(engineWindow, "fileName")) == item.shareId + ".zip"; },
        e2e::kWaitMs));
    ASSERT_TRUE(driver::click(driver::findNamedControl(engineWindow, "start")));
    auto dialog = driver::waitForMessageDialog(e2e::kWaitMs, engineId);
    // Kills the engine before the assertion ends the case, so it does not outlive the test.
    if (!dialog) TerminateProcess(engineProcess.get(), 1);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->text, c.message);
    driver::answerMessageDialog(*dialog, IDOK);
    // value_or(999) turns a time-out into a mismatch with exit code 0.
    EXPECT_EQ(driver::waitForProcessEnd(engineProcess.get(), e2e::kWaitMs).value_or(999), 0u);

    const std::string file = "melvisk-" + item.shareId + ".txt";
    const std::string extracted = "package " + item.shareId + "\r\n";
    // Mount copies the zip into Game and appends its name and CRLF to the archive list. The
    // extract modes place the package's text file in the game folder itself or in its Game
    // subfolder.
    switch (c.mode) {
      case InstallMode::Mount:
        EXPECT_EQ(e2e::readFileBytes(game.path() / "Game" / (item.shareId + ".zip")), package);
        EXPECT_EQ(e2e::readFileBytes(game.archiveList()),
                  std::string(e2e::FakeGameFolder::kInitialList) + item.shareId + ".zip\r\n");
        break;
      case InstallMode::ExtractToGameFolder:
        EXPECT_EQ(e2e::readFileBytes(game.path() / file), extracted);
        break;
      case InstallMode::ExtractToGameSubfolder:
        EXPECT_EQ(e2e::readFileBytes(game.path() / "Game" / file), extracted);
        break;
    }
    // Closing the plug-in's window brings the chooser back; the hub still runs.
    driver::click(driver::findChild(window, std::string(plugins::kCloseButtonText), "Button"));
    EXPECT_TRUE(eventually([&] { return driver::isVisible(chooser) && !IsIconic(chooser); }));
    // 300 ms without ending counts as still running.
    EXPECT_TRUE(hub.stillRuns(300));
  }
}

}  // namespace
}  // namespace melvisk::hubtest
