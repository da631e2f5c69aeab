// A throwaway installation of velquin.exe for the end-to-end tests: a program folder with the
// built program and a deployment file pointing at the stand-in share service, a fake game
// folder with its archive list, the game folder in the settings store, and one running
// velquin driven through its windows.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "shared/system/win_handle.h"
#include "tests/driver/window_driver.h"

namespace melvisk::skins::testing {

inline const std::string kRoot = "C:\\velquin-e2e";
inline const std::string kProgramFolder = kRoot + "\\prog\\";
inline const std::string kGameFolder = kRoot + "\\game";
inline const std::string kGameList = kGameFolder + "\\Game\\ClientZips.txt";

std::string readText(const std::string& path);  // empty when missing
bool writeText(const std::string& path, const std::string& bytes);
// The names of the files in a folder, sorted, joined by "|".
std::string folderListing(const std::string& folder);

// Makes the folders afresh; withPictures copies img\ and imgs\ and the window pictures too.
bool prepareInstallation(const std::string& gameList, const std::string& route, bool withPictures = false);

class VelquinRun {
 public:
  VelquinRun() = default;
  ~VelquinRun();  // a program still running (a failed check) is ended
  bool start();   // starts velquin.exe and waits for its window
  bool launch();  // starts velquin.exe without waiting for anything
  void kill();    // ends the process from outside, as the task manager does
  HWND window() const { return window_; }
  DWORD processId() const { return processId_; }
  HWND control(const std::string& name) const { return driver::findNamedControl(window_, name); }
  // A label or link: the press a static control reports to its window.
  void pressLabel(const std::string& name) const;
  void pressToggle(int tile) const;
  std::optional<driver::MessageDialog> waitForMessage(int timeoutMs = 20000) const;
  // Waits for a message, presses OK and returns its text ("<no message>" when none came).
  std::string answerMessage(int timeoutMs = 20000) const;
  bool waitForEnd(int timeoutMs = 10000);

 private:
  UniqueHandle process_;
  DWORD processId_ = 0;
  HWND window_ = nullptr;
};

bool eventually(const std::function<bool()>& condition, int timeoutMs = 10000);

// True when some pixel of the window's client area as it shows on the screen has exactly that colour.
bool showsColor(HWND window, COLORREF color);

}  // namespace melvisk::skins::testing
