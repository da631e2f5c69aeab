/*
 * On the main window's created event, the hub fetches the publisher's service information on the
 * user-interface thread and refuses to start while update.exe runs. It then sets the tray, window
 * shape and timer, and hands the text to a detached worker. The worker settles the game folder,
 * from the registry or else from the settings window, and resets the hand-off install mode to
 * Mount. It then fills the latest-version label and takes the step decidePublisherStep picks: file
 * check, stop, update question or network message. The worker holds MainWindow by reference, so
 * the main window must outlive it.
 */
#include "hub/startup_win.h"

#include <objbase.h>

#include <memory>
#include <string>
#include <thread>

#include "hub/hub_pictures.h"
#include "hub/hub_services_win.h"
#include "hub/main_window_win.h"
#include "hub/service_info.h"
#include "hub/settings_window_win.h"
#include "hub/startup_checks.h"
#include "hub/handoff_mode.h"
#include "shared/settings/deployment_settings.h"
#include "shared/store/store_files.h"
#include "shared/system/file_helpers.h"
#include "shared/system/file_io.h"
#include "shared/system/line_append.h"
#include "shared/system/process_tools.h"
#include "shared/ui/window_effects.h"

namespace melvisk::hub {
namespace {

constexpr ui::Color kMagenta{255, 0, 255};
constexpr int kDefaultTrimIntervalMs = 3000;

// An interval below 1000 ms falls back to 3000: the default 0 gives 3000, and 1500 stays 1500.
int startMemoryTrimTimer(MainWindow& main, int intervalMs = 0) {
  main.window().control("memoryTrim").setTimerPeriod(intervalMs >= 1000 ? intervalMs : kDefaultTrimIntervalMs);
  return 1;
}

void logHubStart() {
  appendLineIfAbsent("C:\\操作记录.txt", usageLogLine(currentLocalTime()));
}

// Each file name is appended directly to programFolder. The first missing file shows the message
// and calls endProgram.
bool checkInstalledFiles(MainWindow& main) {
  const std::string folder = main.programFolder();
  ui::Control label = main.window().control("fileCheckLabel");
  if (checkFiles([&](std::string_view file) { return fileExists(folder + std::string(file)); },
                 [&](const std::string& text) { label.setText(text); })) {
    return true;
  }
  ui::showMessage("检测到文件已经丢失，无法运行请重新安装");
  MainWindow::endProgram();
}

// A mandatory update disables the main window before asking. Yes runs update.exe through
// startAndEnd; a mandatory No still reaches endProgram.
void askForUpdate(MainWindow& main, bool mandatory) {
  if (mandatory) main.window().enable(false);
  const char* text = mandatory ? "检测到软件需要更新是否前去更新\r\n本次更新非常重要"
                               : "检测到软件需要更新是否前去更新\r\n本次更新您也可以无视";
  if (ui::showMessage(text, "更新提示：", ui::MessageIcon::Information, ui::MessageButtons::YesNo) ==
      ui::MessageResult::Yes) {
    main.startAndEnd("update.exe");
  }
  if (mandatory) MainWindow::endProgram();
}

void runStartupChecks(MainWindow& main, const std::string& serviceInfoText) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // the settings window may browse from here
  std::optional<std::string> registryValue = readGameClientRegistryValue();
  createFolderTree("C:\\WINDOWS");
  // A registry value overrides the stored Route on every start; without one, the stored Route is
  // left alone.
  if (auto route = routeFromRegistryValue(registryValue)) {
    writeIniEntry(settingsStore(), "The Melvisk", "Route", *route);
  }
  // An empty Route means neither the registry nor an earlier choice gave a folder. The settings
  // window then runs modally on this worker thread, and Route is read again afterwards to pick up
  // what its closing wrote.
  if (readIniEntry(settingsStore(), "The Melvisk", "Route").empty()) {
    main.hideForStartupSettings();
    runSettingsWindow(main, "很抱歉尚未自动寻找到目录，请先正确设置游戏目录");
  }
  main.setGameFolder(readIniEntry(settingsStore(), "The Melvisk", "Route"));
  // The hand-off install mode is reset to Mount on every start, whatever was chosen before.
  writeHandoffInstallMode(InstallMode::Mount);

  const ServiceInfo info = parseServiceInfo(serviceInfoText);
  ui::Control latest = main.window().control("latestVersionLabel");
  latest.setText(latestVersionLabelText(info));
  // The comparison uses the label's text, not info.latestVersion, so a missing version compares as
  // kVersionUnknown and yields Unknown.
  const VersionOrder order = compareVersions(latest.text(), main.window().control("localVersionLabel").text());
  switch (decidePublisherStep(info.status, order)) {
    case PublisherStep::GoOn:
    case PublisherStep::SameVersion:
      checkInstalledFiles(main);
      break;
    case PublisherStep::Stop:
      main.window().enable(false);
      // The balloon goes up with the message: after it the hub ends at once and takes it along.
      main.showTrayBalloon("程序检测", info.stopMessage);
      ui::showMessage(info.stopMessage, "提示：", ui::MessageIcon::Information);
      MainWindow::endProgram();
    case PublisherStep::AskOptionalUpdate:
      askForUpdate(main, false);
      break;
    case PublisherStep::AskMandatoryUpdate:
      askForUpdate(main, true);
      break;
    case PublisherStep::NetworkFailure:
      ui::showMessage("与服务器网络连接不通畅！\r\n请稍后重启软件", "错误提示：", ui::MessageIcon::Information);
      MainWindow::endProgram();
    case PublisherStep::Nothing:
      break;
  }
}

}  // namespace

void onMainWindowCreated(MainWindow& main) {
  // The fetch happens before the update.exe check and on this thread, so the window waits up to
  // kPublisherTimeoutMs.
  const std::string serviceInfo = fetchText(settings::value(settings::kServiceInfoUrl), kPublisherTimeoutMs);
  if (processExists("update.exe", false)) {
    ui::showMessage("您好，更新过程中不允许启动，请等待更新完毕！");
    MainWindow::endProgram();
  }
  main.setTrayIcon(kTrayTip);
  ui::shapeWindowFromPictureFile(main.window().hwnd(), kMainBackPicture, kMagenta);
  startMemoryTrimTimer(main);
  ui::setVisualStyle(main.window().hwnd(), 1);
  createFolderTree(std::string(kHandoffFolder));
  // serviceInfo is copied into the worker, while main is captured by reference.
  std::thread([&main, serviceInfo] { runStartupChecks(main, serviceInfo); }).detach();
  logHubStart();
}

}  // namespace melvisk::hub
