// The hub's windows under Wine: tray restore and close-to-tray through the tray's callback
// message, the tray menu's commands, the tab buttons and the usage log, the category chooser
// and the settings window.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <filesystem>

#include "shared/store/store_files.h"
#include "shared/system/file_io.h"
#include "shared/text/win_text.h"
#include "tests/hub/hub_fixture_win.h"

namespace melvisk::hubtest {
namespace {

namespace fs = std::filesystem;
// The text fileCheckLabel must show before ReadyHub::start reports the hub as ready; a hub that
// never reaches it fails every test at ASSERT_TRUE(ready.start()).
constexpr const char* kPassed = "文件效验通过";

// Runs inside ReadyHub's member initializer, so the registry value is written before the HubFolder
// and the hub exist. The settings test later expects gamePathField to read C:\Games\LOL, which is
// this path with TCLS\Client.exe taken off. The publisher passes through unchanged so the call can
// sit in the initializer.
Publisher withGameInRegistry(Publisher publisher) {
  setGameRegistryValue(std::string("C:\\Games\\LOL\\TCLS\\Client.exe"));
  return publisher;
}

// A hub that went through its start and waits for the user.
struct ReadyHub {
  explicit ReadyHub(Publisher publisher = {serviceInfoUrl("status=1&version=V1.0.1.1")})
      : folder(withGameInRegistry(publisher)), hub(folder) {}
  // The && short-circuits: if no main window appears, the label is never waited for.
  bool start() { return hub.waitForMainWindow() && hub.waitForText("fileCheckLabel", kPassed); }
  HubFolder folder;
  HubRun hub;
};

// Opens the tray menu and chooses its item (0 "设置" ... 5 "退出").
void chooseTrayMenuItem(HubRun& hub, int item) {
  // Releasing the right button over the tray icon opens the popup. The menu item is then chosen by
  // index within kWaitMs, among the windows of the hub's process.
  hub.postTrayEvent(WM_RBUTTONUP);
  EXPECT_TRUE(driver::choosePopupMenuItem(item, kWaitMs, hub.id()));
}

TEST(HubTray, DoubleClickRestoresAndTheCloseButtonHidesAgain) {
  ReadyHub ready;
  ASSERT_TRUE(ready.start());
  HubRun& hub = ready.hub;
  // The close button hides the window instead of ending the hub; stillRuns(300) then checks that
  // the process is still alive.
  driver::click(hub.control("closeButton"));
  ASSERT_TRUE(eventually([&] { return !driver::isVisible(hub.mainWindow()); }));
  EXPECT_TRUE(hub.stillRuns(300));

  hub.postTrayEvent(WM_LBUTTONUP);  // a single click does nothing
  // Expecting false from eventually means the window must stay hidden for the whole 500 ms.
  EXPECT_FALSE(eventually([&] { return driver::isVisible(hub.mainWindow()); }, 500));
  hub.postTrayEvent(WM_LBUTTONDBLCLK);
  ASSERT_TRUE(eventually([&] { return driver::isVisible(hub.mainWindow()); }));
  // A restore brings back the fixed 880×579 size, centred across the work area. For example, in a
  // work area 1920 wide starting at 0, left must be (1920 − 880) / 2 = 520, within 1 pixel for
  // rounding.
  RECT r = driver::windowRect(hub.mainWindow());
  EXPECT_EQ(r.right - r.left, 880);
  EXPECT_EQ(r.bottom - r.top, 579);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR(r.left, work.left + (work.right - work.left - 880) / 2, 1);
  EXPECT_FALSE(IsIconic(hub.mainWindow()));

  // After a restore, the chooser opens and closes and leaves the window visible.
  driver::click(hub.control("categoryButton"));
  // The chooser hides the main window while it is open; closing it must make the main window
  // visible again.
  HWND chooser = driver::waitForVisibleWindow(kChooserCaption, {}, kWaitMs, hub.id());
  ASSERT_NE(chooser, nullptr);
  EXPECT_FALSE(driver::isVisible(hub.mainWindow()));
  driver::click(driver::findNamedControl(chooser, "close"));
  EXPECT_TRUE(eventually([&] { return driver::isVisible(hub.mainWindow()); }));
}

TEST(HubMenu, ExitDeletesTheHandOffAndTheStartValueStore) {
  ReadyHub ready;
  ASSERT_TRUE(ready.start());
  // Both stores get an entry. Exit must then remove the start-value store as a whole file, while
  // the settings store keeps its entry.
  writeIniEntry(startValueStore(), "QOR", "res", "2");
  writeIniEntry(settingsStore(), "TGP启动", "TGP路径", "kept");
  // The hand-off must exist first, so that its absence afterwards shows that exit removed it.
  ASSERT_TRUE(fileExists(downloadHandoff().path));
  chooseTrayMenuItem(ready.hub, 5);
  EXPECT_TRUE(ready.hub.endsWithin());
  EXPECT_FALSE(fileExists(downloadHandoff().path));
  EXPECT_FALSE(fileExists(startValueStore().path));
  EXPECT_EQ(readIniEntry(settingsStore(), "TGP启动", "TGP路径"), "kept");
}

TEST(HubMenu, UninstallStartsTheUninstallerByItsQuotedPathAndEnds) {
  ReadyHub ready;
  ASSERT_TRUE(ready.start());
  chooseTrayMenuItem(ready.hub, 4);
  EXPECT_TRUE(ready.hub.endsWithin());
  // The recorder appends its command line and "\n" to its log, so the expected value is a command
  // line made of the quoted program path alone, with no arguments.
  EXPECT_TRUE(eventually([&] { return !ready.folder.recorded("Fenwold.exe").empty(); }));
  EXPECT_EQ(ready.folder.recorded("Fenwold.exe"), "\"" + e2e::toGbk(ready.folder.file("Fenwold.exe")) + "\"\n");
}

TEST(HubMenu, TheUpdateCheckFollowsTheVersionPage) {
  struct Case {
    const char* mode;
    const char* latest;   // the latest version of the service information
    const char* title;    // nullptr: no message, the hub goes on
    const char* text;
    int answer;
    bool ends;
    const char* balloon;  // the balloon shown, or nullptr for none
  };
  const char* upToDate = "您的版本为最新版，不需要更新";
  const char* network = "Communication with the server is not smooth\r\nError code: X860004";
  const char* optional = "检测到软件需要更新是否前去更新\r\n本次更新您也可以无视";
  const char* mandatory = "检测到软件需要更新是否前去更新\r\n本次更新非常重要";
  // Each row's mode is the second publisher value and sets how the version page answers. With
  // equal versions, v2 and v3 show only the up-to-date balloon, and v1 shows nothing. With a newer
  // version, v2 asks an optional question that IDNO survives, and v3 asks a mandatory one that
  // ends the hub even on IDNO. The same v0 mode with "@500" yields the network error instead of
  // its own message.
  const Case cases[] = {
      {"v3", "V1.0.1.1", nullptr, "", 0, false, upToDate},  // equal versions: the balloon only
      {"v2", "V1.0.1.1", nullptr, "", 0, false, upToDate},
      {"v1", "V1.0.1.1", nullptr, "", 0, false, nullptr},
      {"v2", "V1.0.1.2", "更新提示：", optional, IDNO, false, nullptr},
      {"v3", "V1.0.1.2", "更新提示：", mandatory, IDNO, true, nullptr},
      {"v0-%E7%BB%B4%E6%8A%A4%E4%B8%AD", "V1.0.1.1", "提示：", "维护中", IDOK, true, "维护中"},
      {"garbage", "V1.0.1.1", "ERROR:", network, IDOK, true, nullptr},
      // An error page is no answer, whatever it reads like.
      {"v0-%E7%BB%B4%E6%8A%A4%E4%B8%AD@500", "V1.0.1.1", "ERROR:", network, IDOK, true, nullptr},
  };
  // Each case starts its own hub, so nothing carries over between rows; SCOPED_TRACE tags failures
  // with mode and version.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.latest);
    ReadyHub ready({serviceInfoUrl(std::string("status=1&version=") + c.latest), c.mode});
    ASSERT_TRUE(ready.start());
    // Item 3 of the tray menu runs the update check.
    chooseTrayMenuItem(ready.hub, 3);
    if (c.title) {
      auto dialog = ready.hub.waitForDialog();
      ASSERT_TRUE(dialog);
      EXPECT_EQ(dialog->title, c.title);
      EXPECT_EQ(dialog->text, c.text);
      // The balloon is up while the message is read: the hub ends right after it.
      if (c.balloon) {
        EXPECT_TRUE(eventually([&] { return shownBalloon(c.balloon) != nullptr; }, 5000));
      }
      // The row's answer decides the outcome; for example, IDNO on the mandatory message still
      // ends the hub.
      driver::answerMessageDialog(*dialog, c.answer);
    }
    if (c.ends) {
      EXPECT_TRUE(ready.hub.endsWithin());
    } else {
      if (!c.title) {
        // When no message is expected, the test waits 1.5 s for a dialog that must not appear.
        EXPECT_FALSE(ready.hub.waitForDialog(1500));
      }
      EXPECT_TRUE(ready.hub.stillRuns(300));
      // The main window must take input again once the check is over.
      EXPECT_TRUE(driver::isEnabled(ready.hub.mainWindow()));
      if (c.balloon) {
        EXPECT_TRUE(eventually([&] { return shownBalloon(c.balloon) != nullptr; }, 5000));
      } else {
        // When no balloon is expected, the test checks that the up-to-date balloon in particular
        // is absent.
        EXPECT_EQ(shownBalloon(upToDate), nullptr);
      }
    }
    // In no case is update.exe started; the menu check only reports, even when the hub ends.
    EXPECT_EQ(ready.folder.recorded("update.exe"), "");
  }
}

// Resized from outside (as a frame drag would), each window takes its own size back.
bool keepsItsSize(HWND window, int width, int height) {
  // The window is shrunk to half its width and made 100 pixels taller without being moved. The
  // lambda then waits until it is back to its own size. For example, the main window is set to
  // 440×679 and must return to 880×579.
  SetWindowPos(window, nullptr, 0, 0, width / 2, height + 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return eventually([&] {
    RECT r = driver::windowRect(window);
    return r.right - r.left == width && r.bottom - r.top == height;
  });
}

// Each child window must be closed and the main window visible again before the next one opens,
// since each child hides the main window.
TEST(HubWindow, TheMainWindowTheChooserAndTheSettingsWindowKeepTheirSizes) {
  ReadyHub ready;
  ASSERT_TRUE(ready.start());
  HubRun& hub = ready.hub;
  EXPECT_TRUE(keepsItsSize(hub.mainWindow(), 880, 579));
  driver::click(hub.control("categoryButton"));
  HWND chooser = driver::waitForVisibleWindow(kChooserCaption, {}, kWaitMs, hub.id());
  ASSERT_NE(chooser, nullptr);
  EXPECT_TRUE(keepsItsSize(chooser, 408, 225));
  driver::click(driver::findNamedControl(chooser, "close"));
  ASSERT_TRUE(eventually([&] { return driver::isVisible(hub.mainWindow()); }));
  driver::click(hub.control("settingsButton"));
  HWND settings = driver::waitForVisibleWindow(kSettingsCaption, {}, kWaitMs, hub.id());
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(keepsItsSize(settings, 470, 367));
  driver::click(driver::findNamedControl(settings, "close"));
  ASSERT_TRUE(eventually([&] { return driver::isVisible(hub.mainWindow()); }));
}

TEST(HubWindow, EachToolDescriptionKeepsAMarginInsideItsBox) {
  ReadyHub ready;
  ASSERT_TRUE(ready.start());
  HubRun& hub = ready.hub;
  driver::click(hub.control("toolsToggle"));
  const char* descriptions[] = {"降低游戏延迟，减少掉线卡顿。", "在游戏里显示帧数和网络延迟。", "录下精彩对局，保存成视频。"};
  // Boxes are numbered 1 to 3: control names are built as toolText1, toolBox1 and so on, while
  // descriptions is indexed from 0, hence i - 1.
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const std::string n = std::to_string(i);
    ASSERT_TRUE(hub.waitForText(("toolText" + n).c_str(), descriptions[i - 1]));
    HWND box = hub.control(("toolBox" + n).c_str());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(driver::isVisible(box));
    const RECT outer = driver::windowRect(box);
    const RECT inner = driver::windowRect(hub.control(("toolText" + n).c_str()));
    // windowRect gives screen coordinates for both rectangles, so each difference is the gap
    // between text and box edge; every side needs at least 4 pixels.
    EXPECT_GE(inner.left - outer.left, 4);
    EXPECT_GE(inner.top - outer.top, 4);
    EXPECT_GE(outer.right - inner.right, 4);
    EXPECT_GE(outer.bottom - inner.bottom, 4);
  }
}

TEST(HubWindow, AClickOnAVersionLabelStartsTheUpdaterAndEnds) {
  // Each label gets its own hub, because a click ends the hub.
  for (const char* label : {"latestVersionCaption", "latestVersionLabel"}) {
    SCOPED_TRACE(label);
    ReadyHub ready;
    ASSERT_TRUE(ready.start());
    // A label takes the mouse, not a button's click message.
    HWND control = ready.hub.control(label);
    // The messages are posted rather than sent, so the test does not block on the hub's handler;
    // (4, 4) lies inside the label's client area.
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    EXPECT_TRUE(ready.hub.endsWithin());
    EXPECT_TRUE(eventually([&] { return !ready.folder.recorded("update.exe").empty(); }));
    // The updater is started with its quoted path as the whole command line.
    EXPECT_EQ(ready.folder.recorded("update.exe"), "\"" + e2e::toGbk(ready.folder.file("update.exe")) + "\"\n");
  }
}

TEST(HubWindow, TabButtonsAndTheUsageLog) {
  // Clearing the log first means it holds only this run's entries.
  clearUsageLog();
  ReadyHub ready;
  ASSERT_TRUE(ready.start());
  HubRun& hub = ready.hub;
  HWND tabs = hub.control("tabs");
  driver::click(hub.control("usageToggle"));
  // Page index 2 is the usage page.
  ASSERT_TRUE(eventually([&] { return TabCtrl_GetCurSel(tabs) == 2; }));
  const std::string log = hub.controlText("usageLog");
  EXPECT_NE(log.find("启动+1次\r\n"), std::string::npos) << log;
  // The control must match the log file on disk exactly; value_or("?") makes a missing file fail
  // the comparison instead of matching an empty control.
  EXPECT_EQ(log, readWholeFile("C:\\操作记录.txt").value_or("?"));
  // A second press lifts the button and leaves the page.
  driver::click(hub.control("usageToggle"));
  driver::click(hub.control("feedbackToggle"));
  // Page index 3 is the feedback page.
  ASSERT_TRUE(eventually([&] { return TabCtrl_GetCurSel(tabs) == 3; }));
  // The browser tabs were sent to the publisher's pages.
  EXPECT_EQ(hub.controlText("feedbackBrowser"),
            "http://127.0.0.1:" + standinPort() + "/publisher/v1/qelo/index.html");
  EXPECT_EQ(hub.controlText("noticeBrowser"), "http://127.0.0.1:" + standinPort() + "/publisher/blog");
}

TEST(HubChooser, MissingLibrariesAreToldAndTheSkinButtonStartsTheSkinChanger) {
  ReadyHub ready;
  ASSERT_TRUE(ready.start());
  HubRun& hub = ready.hub;
  // The library is removed before the chooser opens.
  fs::remove(ready.folder.file("Zaphrine.dll"));
  driver::click(hub.control("categoryButton"));
  HWND chooser = driver::waitForVisibleWindow(kChooserCaption, {}, kWaitMs, hub.id());
  ASSERT_NE(chooser, nullptr);

  writeIniEntry(startValueStore(), "QOR", "res", "");
  driver::click(driver::findNamedControl(chooser, "loading"));
  auto dialog = hub.waitForDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->text, "此功能尚未开放，敬请留意后续开放时间！");
  // The chooser must not be minimized while the message is up.
  EXPECT_FALSE(IsIconic(chooser));
  driver::answerMessageDialog(*dialog, IDOK);
  EXPECT_EQ(readIniEntry(startValueStore(), "QOR", "res"), "");

  // A library that is in use cannot be deleted, so the missing one is renamed away before its
  // first load.
  fs::rename(ready.folder.file("Brenlow.dll"), ready.folder.file("Brenlow.dll.gone"));
  driver::click(driver::findNamedControl(chooser, "themes"));
  dialog = hub.waitForDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->text, "插件加载失败，请重新安装：Brenlow.dll");
  driver::answerMessageDialog(*dialog, IDOK);
  EXPECT_EQ(readIniEntry(startValueStore(), "QOR", "res"), "2");
  EXPECT_TRUE(eventually([&] { return !IsIconic(chooser); }));

  driver::click(driver::findNamedControl(chooser, "skins"));
  // The skins button starts velquin.exe by its quoted path alone; afterwards the chooser must not
  // stay minimized.
  EXPECT_TRUE(eventually([&] { return !ready.folder.recorded("velquin.exe").empty(); }));
  EXPECT_EQ(ready.folder.recorded("velquin.exe"), "\"" + e2e::toGbk(ready.folder.file("velquin.exe")) + "\"\n");
  EXPECT_TRUE(eventually([&] { return !IsIconic(chooser); }));
}

TEST(HubSettings, OpeningStateBrowseAndClosingWrites) {
  // The stores are preset: the TGP key is set to 真 with a path, and the other three are set to 假.
  // The blank hand-off entry lets the later change of install mode be seen.
  writeIniEntry(downloadHandoff(), "The parent pathA", "Sub pathQ", "");
  writeIniEntry(settingsStore(), "TGP启动", "TGP是否选中", "真");
  writeIniEntry(settingsStore(), "TGP启动", "TGP路径", "C:\\Launchers\\tgp.exe");
  writeIniEntry(settingsStore(), "盒子启动", "盒子是否选中", "假");
  writeIniEntry(settingsStore(), "大脚启动", "大脚是否选中", "假");
  writeIniEntry(settingsStore(), "默认启动", "默认是否选中", "假");
  ReadyHub ready;
  ASSERT_TRUE(ready.start());
  HubRun& hub = ready.hub;
  driver::click(hub.control("settingsButton"));
  HWND settings = driver::waitForVisibleWindow(kSettingsCaption, {}, kWaitMs, hub.id());
  ASSERT_NE(settings, nullptr);
  auto control = [&](const char* name) { return driver::findNamedControl(settings, name); };
  // The game folder comes from the registry value written by withGameInRegistry, with
  // TCLS\Client.exe removed.
  EXPECT_EQ(driver::text(control("gamePathField")), "C:\\Games\\LOL");
  EXPECT_EQ(driver::text(control("launcherPathField")), "C:\\Launchers\\tgp.exe");
  EXPECT_EQ(SendMessageW(control("launchTgp"), BM_GETCHECK, 0, 0), BST_CHECKED);
  // The start wrote the mount mode, and the list shows it.
  EXPECT_EQ(SendMessageW(control("installMode"), CB_GETCURSEL, 0, 0), 1);

  // A cancelled browse keeps the field; OK takes the folder the dialog opened at.
  fs::create_directories(e2e::fromGbk("C:\\Games\\Other"));
  driver::setText(control("gamePathField"), "C:\\Games\\Other");
  for (int answer : {IDCANCEL, IDOK}) {
    driver::click(control("gameBrowse"));
    // The folder dialog is found by its dialog class #32770 and an empty caption, within the hub's
    // process.
    HWND browse = driver::waitForVisibleWindow("", "#32770", kWaitMs, hub.id());
    ASSERT_NE(browse, nullptr);
    driver::click(driver::findChildById(browse, answer));
    ASSERT_TRUE(driver::waitForWindowGone(browse));
    // Both answers leave the same text: cancel keeps the field, and OK takes the folder the dialog
    // opened at, which is the one already in the field.
    EXPECT_EQ(driver::text(control("gamePathField")), "C:\\Games\\Other");
  }

  // "<" twice, then ">" twice.
  const std::pair<const char*, const char*> pages[] = {
      {"pageLeft", nullptr}, {"pageLeft", "已经没啦！"}, {"pageRight", nullptr}, {"pageRight", "已经没有啦！"}};
  // The labels are static controls, so their click arrives as STN_CLICKED in WM_COMMAND, with the
  // control's id and handle, posted to the settings window.
  for (auto [label, message] : pages) {
    PostMessageW(settings, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control(label)), STN_CLICKED),
                 reinterpret_cast<LPARAM>(control(label)));
    // A message is expected only at an end of the pages. When none is expected, the test waits
    // just 800 ms and requires that no dialog appears.
    auto dialog = hub.waitForDialog(message ? kWaitMs : 800);
    if (message) {
      ASSERT_TRUE(dialog) << label;
      EXPECT_EQ(dialog->title, "提示：");
      EXPECT_EQ(dialog->text, message);
      driver::answerMessageDialog(*dialog, IDOK);
    } else {
      EXPECT_FALSE(dialog) << label;
    }
  }

  // Choosing the extract mode writes it.
  SendMessageW(control("installMode"), CB_SETCURSEL, 0, 0);
  // CB_SETCURSEL does not notify the parent, so the selection change is posted by hand; index 0 is
  // the extract mode.
  PostMessageW(settings, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control("installMode")), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(control("installMode")));
  EXPECT_TRUE(eventually([] {
    return readIniEntry(downloadHandoff(), "The parent pathA", "Sub pathQ") == "是否到游戏目录=假";
  }));

  // The box mode with a path, then the close: only its flag is set, the folder is stored.
  driver::click(control("launchBox"));
  driver::setText(control("launcherPathField"), "C:\\My Box\\box.exe");
  // Closing writes everything. The box flag becomes 真 with its new path, the TGP flag is cleared
  // but its path is kept, and the folder from the field is stored under The Melvisk/Route.
  driver::click(control("close"));
  ASSERT_TRUE(eventually([&] { return driver::isVisible(hub.mainWindow()); }));
  EXPECT_EQ(readIniEntry(settingsStore(), "The Melvisk", "Route"), "C:\\Games\\Other");
  EXPECT_EQ(readIniEntry(settingsStore(), "盒子启动", "盒子是否选中"), "真");
  EXPECT_EQ(readIniEntry(settingsStore(), "盒子启动", "盒子路径"), "C:\\My Box\\box.exe");
  EXPECT_EQ(readIniEntry(settingsStore(), "TGP启动", "TGP是否选中"), "假");
  EXPECT_EQ(readIniEntry(settingsStore(), "TGP启动", "TGP路径"), "C:\\Launchers\\tgp.exe");
  EXPECT_EQ(readIniEntry(settingsStore(), "默认启动", "默认是否选中"), "假");
}

TEST(HubMenu, RunGameStartsTheChosenLaunchersByTheirQuotedPaths) {
  ReadyHub ready;
  ASSERT_TRUE(ready.start());
  // Launchers in a folder with a blank: recorders under the program copy.
  ready.folder.putRecorderAs("box launcher.exe");
  fs::create_directories(ready.folder.file("game") / "TCLS");
  // The recorder doubles as the game client, so the default launch is recorded as well.
  fs::copy_file(e2e::programFolder() / "hub_recorder.exe", ready.folder.file("game") / "TCLS" / "Client.exe");
  const std::string box = e2e::toGbk(ready.folder.file("box launcher.exe"));
  const std::string client = e2e::toGbk(ready.folder.file("game") / "TCLS" / "Client.exe");
  writeIniEntry(settingsStore(), "盒子启动", "盒子是否选中", "真");
  writeIniEntry(settingsStore(), "盒子启动", "盒子路径", box);
  writeIniEntry(settingsStore(), "TGP启动", "TGP是否选中", "假");
  // A trailing space keeps this flag from counting as set.
  writeIniEntry(settingsStore(), "大脚启动", "大脚是否选中", "真 ");  // not exactly 真
  writeIniEntry(settingsStore(), "默认启动", "默认是否选中", "真");
  // Route points at the game folder, so the default launch starts game\TCLS\Client.exe.
  writeIniEntry(settingsStore(), "The Melvisk", "Route", e2e::toGbk(ready.folder.file("game")));
  // Item 1 of the tray menu runs the game.
  chooseTrayMenuItem(ready.hub, 1);
  EXPECT_TRUE(eventually([&] { return !ready.folder.recorded("box launcher.exe").empty(); }));
  EXPECT_EQ(ready.folder.recorded("box launcher.exe"), "\"" + box + "\"\n");
  // The recorder writes its log beside itself, as the program path plus ".log".
  EXPECT_TRUE(eventually([&] { return !e2e::readFileBytes(e2e::fromGbk(client + ".log")).empty(); }));
  // Starting the launchers does not end the hub.
  EXPECT_TRUE(ready.hub.stillRuns(300));
}

TEST(HubTools, TheButtonsReachTheRepairToolsAndTheTuneUpWindow) {
  ReadyHub ready;
  ASSERT_TRUE(ready.start());
  HubRun& hub = ready.hub;
  // The tune-up window hides the main window while it is open.
  driver::click(hub.control("tuneUpButton"));
  HWND tuneUp = driver::waitForVisibleWindow("英雄联盟美化Melvisk--系统优化（提示游戏运行速度）", {}, kWaitMs, hub.id());
  ASSERT_NE(tuneUp, nullptr);
  EXPECT_FALSE(driver::isVisible(hub.mainWindow()));
  // Closing the tune-up window must bring the main window back.
  driver::closeWindow(tuneUp);
  ASSERT_TRUE(eventually([&] { return driver::isVisible(hub.mainWindow()); }));

  // A repair tool of the settings window works on the folder in the field.
  e2e::FakeGameFolder game;
  driver::click(hub.control("settingsButton"));
  HWND settings = driver::waitForVisibleWindow(kSettingsCaption, {}, kWaitMs, hub.id());
  ASSERT_NE(settings, nullptr);
  // The repair tool uses the folder in the field, here the fake game's folder, not the stored
  // route.
  driver::setText(driver::findNamedControl(settings, "gamePathField"), e2e::toGbk(game.path()));
  driver::click(driver::findNamedControl(settings, "chineseToEnglish"));
  auto dialog = hub.waitForDialog();
  ASSERT_TRUE(dialog);
  // The tool's message must be answered before the file is checked.
  driver::answerMessageDialog(*dialog, IDOK);
  EXPECT_FALSE(e2e::readFileBytes(game.path() / "Game" / "DATA" / "CFG" / "Locale.CFG").empty());
  driver::click(driver::findNamedControl(settings, "close"));
  EXPECT_TRUE(eventually([&] { return driver::isVisible(hub.mainWindow()); }));
}

TEST(HubProgramFile, IconAndVersionTextsNameTheHub) {
  // The hub program sits two folders above the test program's folder, under Melvisk.
  const std::wstring program = (e2e::programFolder().parent_path().parent_path() / "Melvisk" / "dornix.exe").wstring();
  DWORD ignored = 0;
  // A size of 0 means the file has no version resource.
  const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  // The string serves only as a byte buffer of the size just reported.
  std::string block(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, size, block.data()));
  auto field = [&](const wchar_t* name) {
    wchar_t* value = nullptr;
    UINT length = 0;
    // Only the string table 080404b0 is queried; a failed query or a null value yields "?".
    std::wstring query = std::wstring(L"\\StringFileInfo\\080404b0\\") + name;
    return VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) && value
               ? narrow(value)
               : std::string("?");
  };
  EXPECT_EQ(field(L"ProductName"), "英雄联盟美化Melvisk");
  EXPECT_EQ(field(L"FileDescription"), "英雄联盟美化Melvisk");
  // The version the main window's hidden label holds.
  EXPECT_EQ("V" + field(L"FileVersion"), "V1.0.1.1");
  // The program is loaded as a data file, so its resources can be read without running any of its
  // code.
  HMODULE file = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(file, nullptr);
  EXPECT_NE(FindResourceW(file, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)), nullptr);  // RT_GROUP_ICON
  FreeLibrary(file);
}

}  // namespace
}  // namespace melvisk::hubtest
