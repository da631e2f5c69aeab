/*
 * Builds the hub's fixed-size borderless main window from a control template and wires its
 * buttons, toggles, tray icon and timer. It also carries out the tray menu, the update check and
 * the exit. run creates the window, shows it unless the start-up has already asked for it hidden,
 * and then runs the message loop. onCreated fills the tool panels, fits and points the two browser
 * tabs, and then hands the window to the start-up. The game folder, the first-show flags and the
 * tray icon each have their own mutex.
 */
#include "hub/main_window_win.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "hub/category_window_win.h"
#include "hub/hub_pictures.h"
#include "hub/hub_services_win.h"
#include "hub/service_info.h"
#include "hub/settings_window_win.h"
#include "hub/startup_win.h"
#include "hub/tools/repair_tools.h"
#include "hub/tools/tools_win.h"
#include "hub/tools/tune_up_window_win.h"
#include "shared/settings/deployment_settings.h"
#include "shared/settings/program_folder.h"
#include "shared/store/store_files.h"
#include "shared/system/file_io.h"
#include "shared/system/process_tools.h"

namespace melvisk::hub {
namespace {

// The window is held at this size: lockMainWindowSize snaps any resize back to it, and
// restoreFromTray centres it using these numbers.
constexpr int kWidth = 880;
constexpr int kHeight = 579;
// One resource serves as both the window's icon and the tray icon.
constexpr int kIconResource = 1;
// Index i here is entry i of toggles_.down; index 2 is the usage-log toggle, wired separately in
// the constructor.
const char* const kToggleNames[] = {"noticeToggle", "toolsToggle", "usageToggle", "feedbackToggle"};
// Read afresh on each showUsageLog; a file that cannot be read shows an empty log.
constexpr const char* kUsageLogPath = "C:\\操作记录.txt";

ui::WindowTemplate mainWindowTemplate() {
  using namespace melvisk::ui;
  WindowTemplate layout = borderlessWindow(kWidth, kHeight);
  layout.caption = kMainCaption;
  layout.backgroundPicture = kMainBackPicture;
  layout.background = Color{24, 38, 72};
  layout.iconResource = kIconResource;
  layout.className = "MelviskHubMain";
  const Color light{236, 242, 255};
  // The group number is read from the settings once, when the template is built.
  const std::string chatGroup = "会员大群：" + settings::value(settings::kChatGroupNumber);
  // localVersionLabel sits at a negative x, outside the client area; checkForUpdate compares its
  // text with latestVersionLabel's.
  layout.controls = {
      pictureButton("cleanButton", {91, 28, 77, 86}, kCleanPicture),
      pictureButton("categoryButton", {168, 29, 77, 86}, kCategoryPicture),
      pictureButton("tuneUpButton", {248, 25, 77, 93}, kTuneUpPicture),
      pictureButton("settingsButton", {328, 26, 77, 93}, kSettingsPicture),
      pictureButton("banner", {488, 24, 384, 96}, kBannerPicture),
      pictureButton("minimizeButton", {793, 1, 28, 19}, kMinimizePicture),
      pictureButton("closeButton", {821, 1, 48, 19}, kClosePicture),
      pictureButton(kToggleNames[0], {8, 126, 120, 48}, kTogglePictures[0]).withPressedPicture(kToggleDownPictures[0]),
      pictureButton(kToggleNames[1], {7, 176, 121, 51}, kTogglePictures[1]).withPressedPicture(kToggleDownPictures[1]),
      pictureButton(kToggleNames[2], {7, 228, 121, 51}, kTogglePictures[2]).withPressedPicture(kToggleDownPictures[2]),
      pictureButton(kToggleNames[3], {7, 280, 121, 50}, kTogglePictures[3]).withPressedPicture(kToggleDownPictures[3]),
      tabControl("tabs", {128, 124, 745, 422}, {"公告", "其他工具", "使用记录", "反馈"}, 0),
      // The two browser tabs: the address each was sent to, shown where no page can render.
      label(MainWindow::kNoticeBrowser, {0, -4, 781, 426}, "").inside("tabs", 0).withTextColor({90, 90, 110}),
      groupFrame("toolPanel1", {8, 8, 232, 380}, "").inside("tabs", 1),
      groupFrame("toolPanel2", {248, 8, 232, 380}, "").inside("tabs", 1),
      groupFrame("toolPanel3", {488, 8, 232, 380}, "").inside("tabs", 1),
      // Each description lies inside a box of its own with a margin, so that a text whose first
      // glyph is drawn to its cell's edge ("录") does not touch the box's edge.
      label("toolBox1", {16, 32, 200, 280}, "").inside("toolPanel1"),
      label("toolBox2", {16, 32, 200, 280}, "").inside("toolPanel2"),
      label("toolBox3", {16, 32, 200, 280}, "").inside("toolPanel3"),
      label("toolText1", {22, 36, 188, 272}, "").inside("toolPanel1"),
      label("toolText2", {22, 36, 188, 272}, "").inside("toolPanel2"),
      label("toolText3", {22, 36, 188, 272}, "").inside("toolPanel3"),
      button("toolDownload1", {56, 320, 120, 32}, "下载>>>").inside("toolPanel1"),
      button("toolDownload2", {56, 320, 120, 32}, "下载>>>").inside("toolPanel2"),
      button("toolDownload3", {56, 320, 120, 32}, "下载>>>").inside("toolPanel3"),
      groupFrame("usageFrame", {8, 4, 728, 408}, "").inside("tabs", 2),
      label("usageLog", {-2, 0, 730, 410}, "").inside("usageFrame"),
      label(MainWindow::kFeedbackBrowser, {0, 0, 749, 424}, "").inside("tabs", 3).withTextColor({90, 90, 110}),
      transparentLabel("homeLink", {8, 552, 312, 24}, chatGroup).withTextColor(light),
      transparentLabel("chatGroupLink", {328, 552, 112, 24}, "自制作皮肤群").withTextColor(light),
      transparentLabel("fileCheckLabel", {448, 552, 192, 24}, "文件检测中...").withTextColor(light),
      transparentLabel("latestVersionCaption", {648, 552, 116, 24}, "当前最新版本号:").withTextColor(light),
      transparentLabel("latestVersionLabel", {776, 552, 100, 24}, std::string(kVersionReading)).withTextColor(light),
      label("localVersionLabel", {-240, 360, 80, 24}, "V1.0.1.1"),
      timer("memoryTrim", 0),
  };
  return layout;
}

}  // namespace

// window_ is declared before tray_, so the window object exists when the tray icon is bound to it.
MainWindow::MainWindow() : window_(mainWindowTemplate()), tray_(window_), programFolder_(settings::programFolder()) {
  window_.onCreated([this] { onCreated(); });
  window_.onSizeChanged([this] { lockMainWindowSize(); });
  // The folder is read at click time, so the folder the start-up sets later is the one cleaned.
  window_.onClick("cleanButton", [this] { cleanLauncherFolders(windowsRepairEffects(), gameFolder()); });
  window_.onClick("categoryButton", [this] { openCategoryChooser(); });
  window_.onClick("tuneUpButton", [this] { openTuneUpWindow(window_.hwnd()); });
  // i is captured by value. The tool list is read on each click, and a button past the end of the
  // list does nothing.
  for (int i = 0; i < 3; ++i) {
    window_.onClick("toolDownload" + std::to_string(i + 1), [i] {
      const std::vector<ToolDownloadEntry> tools = toolDownloads();
      if (i < static_cast<int>(tools.size())) downloadTool(windowsRepairEffects(), tools[i].shareLink);
    });
  }
  window_.onClick("settingsButton", [this] { openSettings(); });
  window_.onClick("minimizeButton", [this] { window_.minimize(); });
  window_.onClick("closeButton", [this] { closeToTray(); });
  for (int i = 0; i < 4; ++i) {
    if (i == 2) {
      window_.onClick(kToggleNames[i], [this] { showUsageLog(); });
    } else {
      window_.onClick(kToggleNames[i], [this, i] { onToggle(i); });
    }
  }
  window_.onClick("homeLink", [] { openInBrowser(settings::value(settings::kHomePage)); });
  window_.onClick("chatGroupLink", [] { openInBrowser(settings::value(settings::kChatGroupPage)); });
  window_.onClick("latestVersionCaption", [this] { startAndEnd("update.exe"); });
  window_.onClick("latestVersionLabel", [this] { startAndEnd("update.exe"); });
  window_.onTimer("memoryTrim", [] { trimWorkingSet(); });
  // The close of the system menu (Alt+F4) goes to the tray as the title-bar button does.
  window_.onClosing([this] {
    closeToTray();
    return false;
  });
  tray_.onLeftDoubleClick([this] { restoreFromTray(); });
  tray_.onRightClick([this] { showTrayMenu(); });
}

int MainWindow::run() {
  // If create fails, the error is shown and run returns 0 without entering a message loop.
  if (!window_.create()) {
    ui::showMessage(window_.lastError(), "信息：", ui::MessageIcon::Error);
    return 0;
  }
  bool hidden = false;
  {
    // Setting firstShown_ and reading hiddenByStartup_ under one lock pairs with
    // hideForStartupSettings. A hide that comes before this point keeps the window from ever
    // showing; one that comes after it hides the window once shown.
    std::lock_guard<std::mutex> lock(firstShowLock_);
    firstShown_ = true;
    hidden = hiddenByStartup_;
  }
  if (!hidden) window_.show();
  return ui::runMessageLoop();
}

void MainWindow::onCreated() {
  window_.setCaption(kMainCaption);
  // Toggle 0 starts checked, matching the tab control's initial page 0.
  window_.control(kToggleNames[0]).setChecked(true);
  const std::vector<ToolDownloadEntry> tools = toolDownloads();
  // At most three panels exist; with fewer tools the remaining panels keep their empty text.
  for (size_t i = 0; i < tools.size() && i < 3; ++i) {
    window_.control("toolPanel" + std::to_string(i + 1)).setText(tools[i].title);
    window_.control("toolText" + std::to_string(i + 1)).setText(tools[i].description);
  }
  // Where the control cannot be created the tabs stay empty and the hub goes on.
  fitToTabPage(kNoticeBrowser);
  fitToTabPage(kFeedbackBrowser);
  // Both controls are fitted to the page before the browsers are created inside them.
  noticeBrowser_.create(window_.control(kNoticeBrowser).hwnd());
  feedbackBrowser_.create(window_.control(kFeedbackBrowser).hwnd());
  navigateTab(kNoticeBrowser, settings::value(settings::kBlogPage));
  navigateTab(kFeedbackBrowser, publisherPage("/qelo/index.html"));
  onMainWindowCreated(*this);
}

void MainWindow::fitToTabPage(const char* name) {
  // The browsers' places reach past the page the tab control shows; the part outside it would
  // cover the window's frame and its bottom row.
  HWND tabs = window_.control("tabs").hwnd();
  RECT page{};
  // The page is the tab control's client area minus its tab strip, as TabCtrl_AdjustRect with
  // FALSE returns it; only its width and height are used.
  GetClientRect(tabs, &page);
  TabCtrl_AdjustRect(tabs, FALSE, &page);
  // The rectangle comes from the template, not the control's current place, so repeated calls give
  // the same result; the name must be in the template.
  const ui::Rect r = window_.layout().controls[static_cast<size_t>(ui::findControl(window_.layout(), name))].rect;
  // Example: noticeBrowser's {0,-4,781,426} on a page of, say, 737 by 390 gives left 0, top 0,
  // right min(781,737)=737 and bottom min(422,390)=390, so {0,0,737,390}. A rectangle wholly
  // outside the page gets zero width or height.
  const int left = std::max(r.x, 0);
  const int top = std::max(r.y, 0);
  const int right = std::min(r.x + r.width, static_cast<int>(page.right - page.left));
  const int bottom = std::min(r.y + r.height, static_cast<int>(page.bottom - page.top));
  window_.control(name).setRect({left, top, std::max(right - left, 0), std::max(bottom - top, 0)});
}

void MainWindow::navigateTab(const char* browserControl, const std::string& address) {
  // The address is set as the control's text before navigating. Any name other than kNoticeBrowser
  // goes to the feedback browser.
  window_.control(browserControl).setText(address);
  (std::string(browserControl) == kNoticeBrowser ? noticeBrowser_ : feedbackBrowser_).navigate(address);
}

void MainWindow::lockMainWindowSize() {
  if (window_.isMinimized()) return;  // the minimised window keeps its size for the restore
  window_.setSize(kWidth, kHeight);
}

void MainWindow::setTrayIcon(const std::string& tip) {
  // The lock serialises tray calls made from different threads.
  std::lock_guard<std::mutex> lock(trayLock_);
  tray_.show(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconResource)), tip);
}

void MainWindow::showTrayBalloon(const std::string& title, const std::string& text) {
  std::lock_guard<std::mutex> lock(trayLock_);
  tray_.showBalloon(title, text);  // cut on character boundaries; nothing without an icon
}

void MainWindow::setGameFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(gameFolderLock_);
  gameFolder_ = folder;
}

std::string MainWindow::gameFolder() {
  std::lock_guard<std::mutex> lock(gameFolderLock_);
  // A copy is returned under the lock, so a caller never reads gameFolder_ while it is being set.
  return gameFolder_;
}

void MainWindow::showWindowAgain() { window_.setVisible(true); }

void MainWindow::hideForStartupSettings() {
  bool shown = false;
  {
    std::lock_guard<std::mutex> lock(firstShowLock_);
    hiddenByStartup_ = true;
    shown = firstShown_;
  }
  // Outside the lock: the hide is sent to the window's thread, which may be waiting for it.
  if (shown) window_.setVisible(false);
}

void MainWindow::closeToTray() {
  // The icon goes up before the window is hidden, so the hub is never both hidden and absent from
  // the tray.
  window_.minimize();
  setTrayIcon(kTrayTip);
  window_.setVisible(false);
}

void MainWindow::restoreFromTray() {
  window_.setVisible(true);
  window_.restore();
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Centred in the work area. For a 1920 by 1040 area at the origin, the window goes to x
  // (1920-880)/2 = 520 and y (1040-579)/2 = 230, using integer division.
  window_.setPosition(work.left + (work.right - work.left - kWidth) / 2,
                      work.top + (work.bottom - work.top - kHeight) / 2);
  std::lock_guard<std::mutex> lock(trayLock_);
  tray_.remove();
}

void MainWindow::showTrayMenu() {
  // Menu items map by position to the cases, and any other answer does nothing. Cases 4 and 5 need
  // no break because startAndEnd and exitHub do not return.
  switch (ui::showPopupMenu(window_.hwnd(), {"设置", "运行游戏", "反馈", "检查更新", "卸载", "退出"})) {
    case 0: openSettings(); break;
    case 1: launchGame(*this); break;
    case 2: openFeedbackPage(); break;
    case 3: checkForUpdate(); break;
    case 4: startAndEnd("Fenwold.exe");
    case 5: exitHub();
    default: break;
  }
}

void MainWindow::openCategoryChooser() {
  // The main window stays hidden while runCategoryWindow runs and is shown again when it returns.
  window_.setVisible(false);
  runCategoryWindow(*this);
  window_.setVisible(true);
}

void MainWindow::openSettings() {
  window_.setVisible(false);
  runSettingsWindow(*this, {});  // its closing shows this window again
}

void MainWindow::onToggle(int index) {
  // selectTab gives the new toggle state; every button's pressed look and the tab page are then
  // set from it.
  toggles_ = selectTab(toggles_, index);
  for (int i = 0; i < 4; ++i) window_.control(kToggleNames[i]).setChecked(toggles_.down[i]);
  window_.control("tabs").select(toggles_.page);
}

void MainWindow::showUsageLog() {
  window_.control("usageLog").setText(readWholeFile(kUsageLogPath).value_or(std::string()));
  onToggle(2);
}

void MainWindow::checkForUpdate() {
  // The page is fetched with kPublisherTimeoutMs; an empty status becomes NetworkFailure in
  // decidePublisherStep.
  VersionPage page = parseVersionPage(fetchText(publisherPage("/qelo/qorxy.html"), kPublisherTimeoutMs));
  const VersionOrder order = compareVersions(window_.control("latestVersionLabel").text(),
                                             window_.control("localVersionLabel").text());
  switch (decidePublisherStep(page.status, order)) {
    case PublisherStep::Stop:
      // The window is disabled while the message is up. endProgram does not return, so this case
      // needs no break.
      window_.enable(false);
      // The balloon goes up with the message: after it the hub ends at once and takes it along.
      showTrayBalloon("程序检测", page.stopMessage);
      ui::showMessage(page.stopMessage, "提示：", ui::MessageIcon::Information);
      endProgram();
    case PublisherStep::AskOptionalUpdate:
      if (ui::showMessage("检测到软件需要更新是否前去更新\r\n本次更新您也可以无视", "更新提示：",
                          ui::MessageIcon::Information, ui::MessageButtons::YesNo) == ui::MessageResult::Yes) {
        // Yes starts the updater and ends the hub; No leaves the hub running.
        startAndEnd("update.exe");
      }
      break;
    case PublisherStep::AskMandatoryUpdate:
      window_.enable(false);
      if (ui::showMessage("检测到软件需要更新是否前去更新\r\n本次更新非常重要", "更新提示：",
                          ui::MessageIcon::Information, ui::MessageButtons::YesNo) == ui::MessageResult::Yes) {
        startAndEnd("update.exe");
      }
      // The mandatory case ends the hub whether or not the user agreed.
      endProgram();
    case PublisherStep::SameVersion:
      showTrayBalloon("更新提示：", "您的版本为最新版，不需要更新");
      break;
    case PublisherStep::NetworkFailure:
      ui::showMessage("Communication with the server is not smooth\r\nError code: X860004", "ERROR:",
                      ui::MessageIcon::Information);
      endProgram();
    case PublisherStep::GoOn:
    case PublisherStep::Nothing:
      break;
  }
}

void MainWindow::openFeedbackPage() {
  openInBrowser(publisherPage("/qelo/index.html"));
  // The tray icon is shown with the running tip; the window itself is left as it is.
  setTrayIcon(kTrayTipRunning);
}

void MainWindow::exitHub() {
  // The handoff and start-value files are deleted, so neither is left once the hub has ended.
  deleteFileAt(downloadHandoff().path);
  deleteFileAt(startValueStore().path);
  endProgram();
}

void MainWindow::startAndEnd(const std::string& file) {
  startProgram(programFolder_ + file);  // a failed start is not told: the hub ends all the same
  endProgram();
}

// ExitProcess ends every thread with code 0 at once; neither the message loop nor any destructor
// is returned to.
void MainWindow::endProgram() { ExitProcess(0); }

}  // namespace melvisk::hub
