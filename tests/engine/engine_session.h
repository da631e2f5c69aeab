// The pieces the end-to-end tests of the download engine share: a fake game folder, the two
// stores, packages on the stand-in server, and a running Tarnel.exe driven through its window.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shared/system/win_handle.h"

namespace melvisk::e2e {

inline constexpr const char* kEngineCaption = "英雄联盟美化Melvisk下载引擎";
inline constexpr const char* kMountMode = "是否到游戏目录=真";
inline constexpr const char* kExtractMode = "是否到游戏目录=假";
inline constexpr const char* kSubfolderMode = "是否到游戏目录=NO1";
inline constexpr int kWaitMs = 30000;

// The folder of this test program (with Tarnel.exe, XLDownload.dll and dornix.exe beside it).
std::filesystem::path programFolder();
std::filesystem::path fromGbk(const std::string& gbk);
std::string toGbk(const std::filesystem::path& path);
std::string readFileBytes(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, const std::string& bytes);
// Every file under the folder with its bytes, by relative path: a snapshot to compare.
std::vector<std::pair<std::string, std::string>> folderSnapshot(const std::filesystem::path& folder);

// A game folder in a fresh temporary folder: TCLS\Client.exe, Game\ClientZips.txt with two
// archives, Game\Base.zip. Removed again at the end.
class FakeGameFolder {
 public:
  FakeGameFolder();
  ~FakeGameFolder();
  const std::filesystem::path& path() const { return game_; }
  std::filesystem::path archiveList() const { return game_ / "Game" / "ClientZips.txt"; }
  static constexpr const char* kInitialList = "Base.zip\r\nNewmod.zip\r\n";

 private:
  std::filesystem::path root_;
  std::filesystem::path game_;
};

// The settings store's game folder and the hand-off's link, file name and mode (empty when not
// given).
void writeStores(const std::string& gameFolder, const std::string& url, const std::string& fileName,
                 const std::optional<std::string>& mode);
void writeInstallMode(const std::string& mode);
// Removes the packages, partial files and damaged stores earlier runs left in the hand-off folder.
void clearHandoffFolder();
// The names of the download library's partial files anywhere under the folder.
std::vector<std::string> partialFilesIn(const std::filesystem::path& folder);

// The stand-in server: its address and the folder it serves.
std::string serverUrl();
std::filesystem::path servedFolder();
void servePackage(const std::string& name, const std::string& bytes);

// A started program that is ended (if it still runs) when this goes away.
class StartedProcess {
 public:
  StartedProcess() = default;
  explicit StartedProcess(const std::filesystem::path& program);
  ~StartedProcess();
  StartedProcess(StartedProcess&&) = default;
  StartedProcess& operator=(StartedProcess&&) = default;
  bool started() const { return static_cast<bool>(process_); }
  DWORD id() const { return id_; }
  HANDLE handle() const { return process_.get(); }
  // The exit code once the process has ended within the time.
  std::optional<DWORD> waitForEnd(int timeoutMs = kWaitMs);

 private:
  UniqueHandle process_;
  DWORD id_ = 0;
};

// Tarnel.exe and its window.
class EngineSession {
 public:
  explicit EngineSession(const std::filesystem::path& program = programFolder() / "Tarnel.exe");
  bool openWindow();  // waits for the visible engine window
  HWND window() const { return window_; }
  StartedProcess& process() { return process_; }

  HWND startButton() const;  // "开始下载" or, after a failure, "重试"
  HWND reinstallButton() const;
  HWND closeButton() const;
  HWND progressBar() const;
  std::string status() const;
  std::string fileNameField() const;
  std::string sizeLabel() const;  // the progress text

  bool pressStart();
  // Polls until the status bar shows the text; false on time-out.
  bool waitForStatus(const std::string& text, int timeoutMs = kWaitMs) const;
  bool waitForFileName(const std::string& text, int timeoutMs = kWaitMs) const;
  // Waits for a message dialog of the engine, reads it and presses OK.
  std::optional<std::pair<std::string, std::string>> dismissMessage(int timeoutMs = kWaitMs);

 private:
  StartedProcess process_;
  HWND window_ = nullptr;
  HWND startButton_ = nullptr;
};

}  // namespace melvisk::e2e
