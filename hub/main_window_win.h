// The hub's main window: its template, tabs, tray icon and menu, the update check and the exit.
// The start-up (startup_win.cpp), the category chooser and the settings window work on it.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>

#include "hub/tab_toggles.h"
#include "hub/web_browser_host_win.h"
#include "shared/ui/tray_icon.h"
#include "shared/ui/window.h"

namespace melvisk::hub {

inline constexpr const char* kMainCaption = "英雄联盟美化Melvisk";
inline constexpr const char* kTrayTip = "英雄联盟美化Melvisk正在托盘中";
inline constexpr const char* kTrayTipRunning = "美化Melvisk托盘运行中";

class MainWindow {
 public:
  MainWindow();
  // Creates and shows the window (running the start-up), then dispatches messages until the end.
  int run();

  ui::Window& window() { return window_; }
  std::string programFolder() const { return programFolder_; }
  // The game folder the start-up found (the launcher clean-up works on it).
  void setGameFolder(const std::string& folder);
  std::string gameFolder();

  // The tray icon with a tip; callable from any thread (the tray call runs on the window's).
  void setTrayIcon(const std::string& tip);
  void showTrayBalloon(const std::string& title, const std::string& text);
  void showWindowAgain();
  // The start-up hides the window while it asks for the game folder; before the first show this
  // keeps the window from being shown at all.
  void hideForStartupSettings();

  // Starts "update.exe" (or another program of the folder) and ends the hub.
  [[noreturn]] void startAndEnd(const std::string& file);
  [[noreturn]] static void endProgram();

  // The two browser tabs. Every page a tab is sent to goes through navigateTab, which also
  // leaves the address as the text of the tab's control, where a test reads it.
  static constexpr const char* kNoticeBrowser = "noticeBrowser";
  static constexpr const char* kFeedbackBrowser = "feedbackBrowser";
  void navigateTab(const char* browserControl, const std::string& address);

 private:
  void onCreated();
  void lockMainWindowSize();
  void fitToTabPage(const char* name);
  void closeToTray();
  void restoreFromTray();
  void showTrayMenu();
  void openCategoryChooser();
  void openSettings();
  void onToggle(int index);
  void showUsageLog();
  void checkForUpdate();
  void openFeedbackPage();
  void exitHub();

  ui::Window window_;
  ui::TrayIcon tray_;
  std::mutex trayLock_;
  std::mutex firstShowLock_;
  std::mutex gameFolderLock_;
  std::string gameFolder_;
  bool firstShown_ = false;
  bool hiddenByStartup_ = false;
  TabToggles toggles_;
  WebBrowserHost noticeBrowser_;
  WebBrowserHost feedbackBrowser_;
  std::string programFolder_;
};

}  // namespace melvisk::hub
