// The hub's start under Wine: each answer of the publisher's service information, an updater
// that runs, a file missing beside the hub, and the game folder from the registry.
#include <gtest/gtest.h>

#include <cstdlib>

#include "shared/store/store_files.h"
#include "shared/web/url_parts.h"
#include "tests/hub/hub_fixture_win.h"

namespace melvisk::hubtest {
namespace {

// The file-check label while the start-up has not finished, and once it has passed.
constexpr const char* kWaiting = "文件检测中...";
constexpr const char* kPassed = "文件效验通过";

// Whether the hub is expected to end after the dialog.
enum class Ends { No, Yes };

// One start case. infoQuery is appended to ".../publisher/info", so it starts with "?" or "/".
// answer is the button pressed, fileCheck the label expected when the hub goes on and
// updaterStarted whether update.exe's recorder must have run.
struct StartCase {
  const char* name;
  std::string infoQuery;  // the service information's parameters, or a path below /publisher/info
  const char* latestLabel;
  const char* dialogTitle;  // nullptr: no dialog
  const char* dialogText;
  int answer;
  Ends ends;
  const char* fileCheck;  // the label once the start-up is done (when the hub goes on)
  bool updaterStarted;
};

// Each case gets a new folder and hub. A dialog, when expected, is checked for title, text, the
// latest-version label and the main window's enabled state before it is answered. The hub must
// then either end with code 0 or keep running with its labels settled.
TEST(HubStart, EachServiceAnswerLeadsToItsStep) {
  // The expected texts live in std::string so the table can point at them and the check below can
  // compare by content.
  const std::string optional = "检测到软件需要更新是否前去更新\r\n本次更新您也可以无视";
  const std::string mandatory = "检测到软件需要更新是否前去更新\r\n本次更新非常重要";
  const std::string network = "与服务器网络连接不通畅！\r\n请稍后重启软件";
  // Among the cases that go on without a dialog, only status 1 and the two "equal" cases reach
  // kPassed; older, unknown-version and unknown-status answers stay at kWaiting.
  const StartCase cases[] = {
      {"go on", "?status=1&version=V1.0.1.1", "V1.0.1.1", nullptr, "", 0, Ends::No, kPassed, false},
      {"stop", "?status=0&version=V1.0.1.1&stop=%E8%AF%B7%E7%A8%8D%E5%80%99", "V1.0.1.1", "提示：", "请稍候", IDOK,
       Ends::Yes, "", false},
      {"optional, newer, no", "?status=2&version=V1.0.1.2", "V1.0.1.2", "更新提示：", optional.c_str(), IDNO, Ends::No,
       kWaiting, false},
      {"optional, newer, yes", "?status=2&version=V1.0.1.2", "V1.0.1.2", "更新提示：", optional.c_str(), IDYES,
       Ends::Yes, "", true},
      // Newer by its numbers, older as plain text ("V1.0.0" < "V1.0.1").
      {"optional, newer by its numbers", "?status=2&version=V1.0.01.2", "V1.0.01.2", "更新提示：", optional.c_str(),
       IDNO, Ends::No, kWaiting, false},
      {"optional, equal", "?status=2&version=V1.0.1.1", "V1.0.1.1", nullptr, "", 0, Ends::No, kPassed, false},
      {"optional, older", "?status=2&version=V1.0.0.9", "V1.0.0.9", nullptr, "", 0, Ends::No, kWaiting, false},
      {"optional, version unknown: no question", "?status=2", "读取信息失败", nullptr, "", 0, Ends::No, kWaiting,
       false},
      {"mandatory, newer, no", "?status=3&version=V2.0", "V2.0", "更新提示：", mandatory.c_str(), IDNO, Ends::Yes, "",
       false},
      {"mandatory, newer, yes", "?status=3&version=V2.0", "V2.0", "更新提示：", mandatory.c_str(), IDYES, Ends::Yes, "",
       true},
      {"mandatory, equal", "?status=3&version=V1.0.1.1", "V1.0.1.1", nullptr, "", 0, Ends::No, kPassed, false},
      {"no status", "?version=V1.0.1.1", "V1.0.1.1", "错误提示：", network.c_str(), IDOK, Ends::Yes, "", false},
      {"other status", "?status=7&version=V1.0.1.3", "V1.0.1.3", nullptr, "", 0, Ends::No, kWaiting, false},
      // An error page is no answer, whatever it reads like.
      {"mandatory on a 404 page", "?status=3&version=V2.0&code=404", "读取信息失败", "错误提示：", network.c_str(),
       IDOK, Ends::Yes, "", false},
      {"stop on a 500 page", "?status=0&version=V1.0.1.1&stop=x&code=500", "读取信息失败", "错误提示：",
       network.c_str(), IDOK, Ends::Yes, "", false},
      {"no markers", "/garbage", "读取信息失败", "错误提示：", network.c_str(), IDOK, Ends::Yes, "", false},
      {"stalled publisher", "/stall", "读取信息失败", "错误提示：", network.c_str(), IDOK, Ends::Yes, "", false},
  };
  // Without the port every address is malformed, so the message names the launcher to run the test
  // through.
  ASSERT_FALSE(standinPort().empty()) << "run through with-standin-server";
  // A registry value lets the hub find the game folder, so no settings window opens during the
  // cases.
  setGameRegistryValue(std::string("C:\\Games\\LOL\\TCLS\\Client.exe"));
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    HubFolder folder({"http://127.0.0.1:" + standinPort() + "/publisher/info" + c.infoQuery});
    ASSERT_TRUE(folder.ready());
    HubRun hub(folder);
    ASSERT_NE(hub.waitForMainWindow(), nullptr);
    if (c.dialogTitle) {
      auto dialog = hub.waitForDialog();
      ASSERT_TRUE(dialog);
      EXPECT_EQ(dialog->title, c.dialogTitle);
      EXPECT_EQ(dialog->text, c.dialogText);
      // The label is checked while the dialog is still open.
      EXPECT_TRUE(hub.waitForText("latestVersionLabel", c.latestLabel));
      // The start-up asks from a thread of its own, so only the stop and the mandatory update
      // take the main window's input away.
      const bool stops = std::string(c.dialogTitle) == "提示：";
      // Comparing the char pointer with the std::string compares text, so the window must be
      // disabled exactly for the stop and the mandatory update.
      EXPECT_EQ(driver::isEnabled(hub.mainWindow()), !stops && c.dialogText != mandatory);
      // The stop message's balloon is up while the message is read.
      if (stops) {
        EXPECT_TRUE(eventually([&] { return shownBalloon(c.dialogText) != nullptr; }));
      }
      driver::answerMessageDialog(*dialog, c.answer);
    }
    // Ending means exit code 0 within kWaitMs.
    if (c.ends == Ends::Yes) {
      EXPECT_TRUE(hub.endsWithin());
    } else {
      EXPECT_TRUE(hub.waitForText("latestVersionLabel", c.latestLabel));
      // On failure the actual label is printed.
      EXPECT_TRUE(hub.waitForText("fileCheckLabel", c.fileCheck)) << hub.controlText("fileCheckLabel");
      EXPECT_TRUE(hub.stillRuns());
      EXPECT_TRUE(driver::isEnabled(hub.mainWindow()));
    }
    if (c.updaterStarted) {
      // The recorder's log may appear only after the hub has started it, hence the polling. Its
      // one line is the quoted path of update.exe, which shows it ran with no arguments.
      EXPECT_TRUE(eventually([&] { return !folder.recorded("update.exe").empty(); }));
      EXPECT_EQ(folder.recorded("update.exe"), "\"" + e2e::toGbk(folder.file("update.exe")) + "\"\n");
    } else {
      // An empty log means the updater was never started.
      EXPECT_EQ(folder.recorded("update.exe"), "");
    }
  }
}

// Run with the stand-in over https and a plain one beside it: the service information's https
// address redirects to a forged plain answer, which the hub must not believe.
TEST(HubStartOverHttps, ARedirectDownToPlainHttpIsNoAnswer) {
  const char* secure = std::getenv("STANDIN_URL");
  const char* plain = std::getenv("STANDIN_PLAIN_URL");
  ASSERT_TRUE(secure && plain && std::string(secure).rfind("https://", 0) == 0)
      << "run through with-standin-server --tls 127.0.0.1 --plain-too";
  setGameRegistryValue(std::string("C:\\Games\\LOL\\TCLS\\Client.exe"));
  // The forged plain answer would ask for a mandatory update. It is percent-encoded as the target
  // of the secure address's redirect.
  const std::string forged = std::string(plain) + "/publisher/info?status=3&version=V2.0";
  HubFolder folder({std::string(secure) + "/web/redirect?to=" + percentEncode(forged)});
  ASSERT_TRUE(folder.ready());
  HubRun hub(folder);
  // No main-window wait here; the error dialog is expected directly.
  auto dialog = hub.waitForDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->title, "错误提示：");
  EXPECT_EQ(dialog->text, "与服务器网络连接不通畅！\r\n请稍后重启软件");
  driver::answerMessageDialog(*dialog, IDOK);
  EXPECT_TRUE(hub.endsWithin());
  // The forged mandatory update must not start the updater.
  EXPECT_EQ(folder.recorded("update.exe"), "");
}

TEST(HubStart, AnUnreachablePublisherEndsTheHubWithTheNetworkMessage) {
  setGameRegistryValue(std::string("C:\\Games\\LOL\\TCLS\\Client.exe"));
  // The case relies on nothing answering on port 1 of the loopback address.
  HubFolder folder({"http://127.0.0.1:1/publisher/info?status=1"});
  HubRun hub(folder);
  auto dialog = hub.waitForDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->title, "错误提示：");
  driver::answerMessageDialog(*dialog, IDOK);
  EXPECT_TRUE(hub.endsWithin());
}

TEST(HubStart, AnUpdaterThatRunsRefusesTheStart) {
  HubFolder folder({serviceInfoUrl("status=1&version=V1.0.1.1")});
  ASSERT_TRUE(folder.ready());
  // A process named update.exe, from another folder.
  HubFolder other({serviceInfoUrl("status=1")});
  const std::wstring updater = other.file("update.exe").wstring();
  // The argument "stay" is passed, and the test ends this process itself at the end, so it is
  // expected to still run while the hub starts.
  std::wstring commandLine = L"\"" + updater + L"\" stay";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessW(updater.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &info));
  // Both handles are owned, so they are closed even when an assertion leaves the test early.
  UniqueHandle updaterProcess(info.hProcess);
  UniqueHandle updaterThread(info.hThread);

  HubRun hub(folder);
  auto dialog = hub.waitForDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->title, "信息：");
  EXPECT_EQ(dialog->text, "您好，更新过程中不允许启动，请等待更新完毕！");
  driver::answerMessageDialog(*dialog, IDOK);
  EXPECT_TRUE(hub.endsWithin());
  TerminateProcess(updaterProcess.get(), 0);
  WaitForSingleObject(updaterProcess.get(), 5000);
}

TEST(HubStart, AFileMissingBesideTheHubEndsIt) {
  setGameRegistryValue(std::string("C:\\Games\\LOL\\TCLS\\Client.exe"));
  HubFolder folder({serviceInfoUrl("status=1&version=V1.0.1.1")});
  ASSERT_TRUE(folder.ready());
  // The library is removed from the copy before the hub starts.
  std::filesystem::remove(folder.file("Pellano.dll"));
  HubRun hub(folder);
  ASSERT_NE(hub.waitForMainWindow(), nullptr);
  auto dialog = hub.waitForDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->text, "检测到文件已经丢失，无法运行请重新安装");
  // The file check has reached 1% when the dialog shows.
  EXPECT_EQ(hub.controlText("fileCheckLabel"), "正在检测文件...1%");
  driver::answerMessageDialog(*dialog, IDOK);
  EXPECT_TRUE(hub.endsWithin());
}

// The three blocks run in order on shared machine state: the second block deletes the registry
// value, and the third block relies on that deletion.
TEST(HubStart, TheRegistryFolderIsStoredAndWithoutItTheChosenFolderStays) {
  const std::string info = serviceInfoUrl("status=1&version=V1.0.1.1");
  {
    setGameRegistryValue(std::string("D:\\Games\\LOL\\TCLS\\Client.exe"));
    writeIniEntry(settingsStore(), "The Melvisk", "Route", "E:\\Chosen");
    HubFolder folder({info});
    HubRun hub(folder);
    ASSERT_NE(hub.waitForMainWindow(), nullptr);
    ASSERT_TRUE(hub.waitForText("fileCheckLabel", kPassed));
    // The stored folder is the registry path without "\TCLS\Client.exe", e.g.
    // "D:\Games\LOL\TCLS\Client.exe" gives "D:\Games\LOL". The install mode is written to the
    // handoff store at the same time.
    EXPECT_EQ(readIniEntry(settingsStore(), "The Melvisk", "Route"), "D:\\Games\\LOL");
    EXPECT_EQ(readIniEntry(downloadHandoff(), "The parent pathA", "Sub pathQ"), "是否到游戏目录=真");
  }
  {
    // No registry value: the folder the user chose stays, and no message becomes a folder.
    setGameRegistryValue(std::nullopt);
    writeIniEntry(settingsStore(), "The Melvisk", "Route", "E:\\Chosen");
    HubFolder folder({info});
    HubRun hub(folder);
    ASSERT_NE(hub.waitForMainWindow(), nullptr);
    ASSERT_TRUE(hub.waitForText("fileCheckLabel", kPassed));
    EXPECT_EQ(readIniEntry(settingsStore(), "The Melvisk", "Route"), "E:\\Chosen");
    // With a folder already stored, no settings window is opened.
    EXPECT_EQ(driver::findWindow(kSettingsCaption, {}, hub.id()), nullptr);
  }
  {
    // No registry value and nothing stored: the settings window asks for the folder.
    writeIniEntry(settingsStore(), "The Melvisk", "Route", "");
    HubFolder folder({info});
    HubRun hub(folder);
    HWND settings = driver::waitForVisibleWindow(kSettingsCaption, {}, kWaitMs, hub.id());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(driver::text(driver::findNamedControl(settings, "header")),
              "很抱歉尚未自动寻找到目录，请先正确设置游戏目录");
    // The typed folder is stored once the settings window closes.
    driver::setText(driver::findNamedControl(settings, "gamePathField"), "F:\\Typed");
    driver::click(driver::findNamedControl(settings, "close"));
    ASSERT_NE(hub.waitForMainWindow(), nullptr);  // its closing shows the main window again
    ASSERT_TRUE(hub.waitForText("fileCheckLabel", kPassed));
    EXPECT_EQ(readIniEntry(settingsStore(), "The Melvisk", "Route"), "F:\\Typed");
  }
}

}  // namespace
}  // namespace melvisk::hubtest
