// The hub under test: a copy of the assembled program folder in a temporary folder whose name
// holds a blank, with a deployment file pointing at the stand-ins on 127.0.0.1 and recorders in
// place of the programs the hub starts; the registry value of the game client; the running
// dornix.exe with its main window and its message dialogs.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "tests/driver/window_driver.h"
#include "tests/engine/engine_session.h"

namespace melvisk::hubtest {

inline constexpr const char* kMainCaption = "英雄联盟美化Melvisk";
inline constexpr const char* kMainClass = "MelviskHubMain";
inline constexpr const char* kChooserCaption = "英雄联盟美化Melvisk--美化";
inline constexpr const char* kSettingsCaption = "英雄联盟美化Melvisk--设置";
inline constexpr int kWaitMs = 15000;

std::string standinPort();
// The service information address on the stand-in publisher ("status=1&version=V1.0.1.1").
std::string serviceInfoUrl(const std::string& query);

struct Publisher {
  std::string serviceInfoUrl;
  std::string versionPageMode = "v1";  // the version page: "v<status>[-<stop message>]"
};

class HubFolder {
 public:
  // The program folder is <temporary folder>\<a name with a blank>\<folderName>.
  explicit HubFolder(const Publisher& publisher, const std::wstring& folderName = L"Melvisk");
  ~HubFolder();
  const std::filesystem::path& path() const { return folder_; }
  std::filesystem::path file(const char* name) const { return folder_ / name; }
  bool ready() const { return ready_; }
  // What a recorder in place of `program` noted, one command line a line ("" when not started).
  std::string recorded(const char* program) const;
  void putRecorderAs(const char* program);

 private:
  std::filesystem::path root_;
  std::filesystem::path folder_;
  bool ready_ = false;
};

// The game client's registry value; nothing deletes it.
void setGameRegistryValue(const std::optional<std::string>& value);
void clearUsageLog();

class HubRun {
 public:
  explicit HubRun(const HubFolder& folder);
  e2e::StartedProcess& process() { return process_; }
  DWORD id() const { return process_.id(); }
  // The main window once it shows (null when it does not within the time).
  HWND waitForMainWindow(int timeoutMs = kWaitMs);
  HWND mainWindow() const { return main_; }
  HWND control(const char* name) const { return driver::findNamedControl(main_, name); }
  std::string controlText(const char* name) const { return driver::text(control(name)); }
  // Polls until the control reads the text; false on time-out.
  bool waitForText(const char* name, const std::string& text, int timeoutMs = kWaitMs) const;
  std::optional<driver::MessageDialog> waitForDialog(int timeoutMs = kWaitMs);
  // True when the hub ended within the time, with exit code 0.
  bool endsWithin(int timeoutMs = kWaitMs);
  bool stillRuns(int forMs = 1500);
  void postTrayEvent(UINT mouseMessage);

 private:
  e2e::StartedProcess process_;
  HWND main_ = nullptr;
};

bool eventually(const std::function<bool()>& condition, int timeoutMs = kWaitMs);

// The balloon the system tray shows with the text, or null (Wine's tray shows balloons as
// tooltip windows, whose text WM_GETTEXT reads).
HWND shownBalloon(const std::string& text);

}  // namespace melvisk::hubtest
