// Item presses against the share stand-in (started around this test by with-standin-server with
// the share-service routes and a catalogue of every item's share): the
// hand-off the press writes, the engine start, the maps window that stays live during its
// waits, and the presses that stop with a message (a share that is gone, a captcha given up).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "plugins/frame/item_press.h"
#include "plugins/tests/plugin_cases_win.h"
#include "plugins/tests/plugin_fixture_win.h"
#include "shared/store/store_files.h"
#include "shared/system/file_io.h"
#include "shared/system/win_handle.h"
#include "shared/text/gbk_text.h"
#include "shared/text/win_text.h"
#include "tests/driver/window_driver.h"

namespace melvisk::plugins {
namespace {

constexpr DWORD kEntryReturned = 7;

using testing::gbkBytes;
using testing::PluginCase;
using testing::pluginCase;
using testing::pluginCases;

std::string standinPort() {
  return trimText(textBeforeFirst(readWholeFile(testing::testProgramFolder() + "share-standin.port").value_or(""),
                                  "\n"));
}

// The download link the service hands out for a share, from the generated catalogue.
std::string shareLink(const std::string& port, const std::string& shareId) {
  const std::string links = readWholeFile(testing::testProgramFolder() + "share\\share_links.txt").value_or("");
  const std::string start = shareId + " ";
  for (size_t at = 0; at < links.size();) {
    size_t end = links.find('\n', at);
    if (end == std::string::npos) end = links.size();
    if (links.compare(at, start.size(), start) == 0) {
      return "http://127.0.0.1:" + port + links.substr(at + start.size(), end - at - start.size());
    }
    at = end + 1;
  }
  return {};
}

// Polls until the condition holds; false after ten seconds.
template <typename Condition>
bool eventually(Condition condition) {
  for (int i = 0; i < 200; ++i) {
    if (condition()) return true;
    Sleep(50);
  }
  return condition();
}

HWND closeButton(HWND window) { return driver::findChild(window, std::string(kCloseButtonText), "Button"); }

std::string handoffValue(const std::string& section, const std::string& key) {
  return readIniEntry(downloadHandoff(), section, key);
}

class PluginPresses : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(port_.empty()) << "the share stand-in is not running";
    ASSERT_TRUE(folder_.ready()) << folder_.problem();
    ASSERT_TRUE(testing::setStartValue("2"));
    CreateDirectoryW(widen(folderOfPath(downloadHandoff().path)).c_str(), nullptr);
  }

  // Opens the plug-in in a host, presses the index-th item button and returns the window.
  HWND openAndPress(const PluginCase& c, size_t itemIndex) {
    const PluginDescriptor& plugin = c.plugin();
    run_ = testing::startHost(folder_, plugin.libraryFile, c.entry);
    if (!run_) return nullptr;
    HWND window = driver::waitForVisibleWindow(c.caption, {}, 10000, run_->processId);
    if (!window) return nullptr;
    driver::click(driver::findChild(window, plugin.items[itemIndex].buttonText, "Button",
                                    plugin.items[itemIndex].label.empty() ? 0 : itemIndex));
    return window;
  }

  std::string link(const PluginItem& item) const {
    return shareLink(port_, item.shareId);
  }

  std::string port_ = standinPort();
  testing::ProgramFolder folder_{"[Deployment]\r\nShareScheme=http://\r\nShareHost=127.0.0.1:" + port_ + "\r\n"};
  std::optional<testing::HostRun> run_;
};

// The stand-in's catalogue is generated from the catalogue sources; an item it missed could not
// be pressed in the tests or the demo.
TEST(ShareCatalogue, ServesEveryItemOfEveryPlugin) {
  for (const PluginCase& c : pluginCases()) {
    for (const PluginItem& item : c.plugin().items) {
      EXPECT_FALSE(shareLink("1", item.shareId).empty()) << c.plugin().libraryFile << " " << item.shareId;
    }
  }
}

// Every plug-in's last item: the press writes the item's link and file name, writes the mode
// the plug-in chooses or leaves the one before it, and starts the engine; "×" then ends the entry.
TEST_F(PluginPresses, EveryPluginHandsOverItsItemAndStartsTheEngine) {
  const std::string modeBefore = "mode before the press";
  for (const PluginCase& c : pluginCases()) {
    const PluginDescriptor& plugin = c.plugin();
    SCOPED_TRACE(plugin.libraryFile);
    const size_t index = plugin.items.size() - 1;
    const PluginItem& item = plugin.items[index];
    ASSERT_TRUE(writeIniEntry(downloadHandoff(), "The parent pathA", "Sub pathQ", modeBefore));
    const int startsBefore = folder_.engineStarts();
    HWND window = openAndPress(c, index);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(eventually([&] { return folder_.engineStarts() == startsBefore + 1; })) << [&] {
      const auto dialog = driver::waitForMessageDialog(100, run_->processId);
      return dialog ? "the plug-in says: " + dialog->text : std::string("no message");
    }();
    EXPECT_EQ(handoffValue("The parent path", "Sub path"), link(item));
    EXPECT_EQ(handoffValue("The parent pathA", "Sub pathS"), item.shareId + ".zip");
    EXPECT_EQ(handoffValue("The parent pathA", "Sub pathQ"), installModeTextFor(plugin, item).value_or(modeBefore));
    driver::click(closeButton(window));
    EXPECT_EQ(driver::waitForProcessEnd(run_->process.get(), 10000).value_or(999), kEntryReturned);
  }
}

// "×" pressed while a maps press waits closes the window at once; the press still writes the
// hand-off and starts the engine, and only then does the entry return.
TEST_F(PluginPresses, MapsWindowStaysLiveDuringItsWaitsAndThePressCompletes) {
  ASSERT_TRUE(writeIniEntry(downloadHandoff(), "The parent pathA", "Sub pathQ",
                            installModeText(InstallMode::Mount)));
  const PluginCase& c = pluginCase("Kastiva.dll");
  const PluginDescriptor& plugin = c.plugin();
  HWND window = openAndPress(c, 14);
  ASSERT_NE(window, nullptr);
  driver::click(closeButton(window));  // handled inside the press's first wait
  ASSERT_TRUE(driver::waitForWindowGone(window, 10000));
  EXPECT_EQ(folder_.engineStarts(), 0)
      << "the engine started before the window went: the window was not live during the press's wait";
  EXPECT_EQ(driver::waitForProcessEnd(run_->process.get(), 10000).value_or(999), kEntryReturned);
  // The engine notes its start on its own time.
  EXPECT_TRUE(eventually([&] { return folder_.engineStarts() == 1; }));
  EXPECT_EQ(handoffValue("The parent path", "Sub path"), link(plugin.items[14]));
  EXPECT_EQ(handoffValue("The parent pathA", "Sub pathQ"), installModeText(InstallMode::ExtractToGameFolder));
}

struct StoppedCase {
  const char* name;
  const char* library;
  bool captcha;  // the service asks for a code, which the user does not give
  PressOutcome outcome;
};

TEST_F(PluginPresses, ShareGoneOrCaptchaGivenUpStopsWithAMessage) {
  const StoppedCase cases[] = {
      {"share gone", "Urdessa.dll", false, PressOutcome::ShareGone},
      {"captcha given up", "Sirvade.dll", true, PressOutcome::CaptchaGivenUp},
  };
  ASSERT_TRUE(writeIniEntry(downloadHandoff(), "The parent pathA", "Sub pathS", "before.zip"));
  const auto before = readWholeFile(downloadHandoff().path);
  for (const StoppedCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND window = openAndPress(pluginCase(c.library), 0);
    ASSERT_NE(window, nullptr);
    if (c.captcha) {
      HWND captcha = driver::waitForVisibleWindow(gbkBytes({0xD1, 0xE9, 0xD6, 0xA4, 0xC2, 0xEB}), {}, 10000,
                                                  run_->processId);  // 验证码
      ASSERT_NE(captcha, nullptr);
      driver::closeWindow(captcha);
    }
    const auto dialog = driver::waitForMessageDialog(10000, run_->processId);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->text, pressMessage(c.outcome));
    driver::answerMessageDialog(*dialog);
    driver::click(closeButton(window));
    EXPECT_EQ(driver::waitForProcessEnd(run_->process.get(), 5000).value_or(999), kEntryReturned);
  }
  EXPECT_EQ(folder_.engineStarts(), 0);
  EXPECT_EQ(readWholeFile(downloadHandoff().path), before);
}

// The whole hand-over: a press in the other-mods plug-in, hosted by a program named like the
// hub, starts the built download engine, which shows the link and the file name it read.
TEST(PluginToEngine, EngineShowsTheHandedOverShare) {
  const std::string port = standinPort();
  ASSERT_FALSE(port.empty());
  testing::ProgramFolder folder("[Deployment]\r\nShareScheme=http://\r\nShareHost=127.0.0.1:" + port + "\r\n", true);
  ASSERT_TRUE(folder.ready()) << folder.problem();
  ASSERT_TRUE(testing::setStartValue("6"));
  CreateDirectoryW(widen(folderOfPath(downloadHandoff().path)).c_str(), nullptr);
  const PluginCase& c = pluginCase("Pellano.dll");
  const PluginDescriptor& plugin = c.plugin();
  auto run = testing::startHost(folder, plugin.libraryFile, c.entry, 1, "dornix.exe");
  ASSERT_TRUE(run);
  HWND window = driver::waitForVisibleWindow(c.caption, {}, 10000, run->processId);
  ASSERT_NE(window, nullptr);
  driver::click(driver::findChild(window, plugin.items[11].buttonText, "Button", 11));  // 崛起logo
  // 英雄联盟美化Melvisk下载引擎
  const std::string engineCaption = gbkBytes({0xD3, 0xA2, 0xD0, 0xDB, 0xC1, 0xAA, 0xC3, 0xCB, 0xC3, 0xC0, 0xBB, 0xAF}) +
                                    "Melvisk" + gbkBytes({0xCF, 0xC2, 0xD4, 0xD8, 0xD2, 0xFD, 0xC7, 0xE6});
  HWND engine = driver::waitForVisibleWindow(engineCaption, {}, 15000);
  ASSERT_NE(engine, nullptr);
  const std::string link = shareLink(port, plugin.items[11].shareId);
  ASSERT_FALSE(link.empty());
  EXPECT_TRUE(eventually([&] {
    return driver::text(driver::findChild(engine, link, "Edit")) == link &&
           driver::findChild(engine, plugin.items[11].shareId + ".zip", "Edit") != nullptr;
  }));
  EXPECT_EQ(readIniEntry(downloadHandoff(), "The parent pathA", "Sub pathQ"),
            installModeText(InstallMode::ExtractToGameFolder));
  // The engine was started by the plug-in; the test ends it and the host.
  DWORD engineProcessId = 0;
  GetWindowThreadProcessId(engine, &engineProcessId);
  UniqueHandle engineProcess(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, engineProcessId));
  if (engineProcess) TerminateProcess(engineProcess.get(), 0);
  driver::click(closeButton(window));
  EXPECT_EQ(driver::waitForProcessEnd(run->process.get(), 5000).value_or(999), kEntryReturned);
}

}  // namespace
}  // namespace melvisk::plugins
