// The decisions of the download engine's window: what a start press, a timer tick and the
// install step do, against two small interfaces: the window (EngineView) and the outside
// world (EngineServices: the download library, the hand-off's install mode, the game files).
// The program fills them with the window runtime and the real library; tests fill them with fakes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/install_mode.h"

namespace melvisk::engine {

// The status bar texts the engine shows besides the library's own.
namespace texts {
inline constexpr const char* kFetching = "正在获取...";
inline constexpr const char* kDownloadStarted = "开始下载！下载完后自动安装。";
inline constexpr const char* kInstalling = "开始安装...";
inline constexpr const char* kRetry = "重试";
inline constexpr const char* kMounted = "安装完毕！";
inline constexpr const char* kInstallSucceeded = "安装成功！";
inline constexpr const char* kInstallFailed = "安装失败！";
inline constexpr const char* kExtractFailedStatus = "不幸运的事情在您身上发生了！安装失败请重新下载";
inline constexpr const char* kArchiveListFailedStatus = "无法写入游戏文件列表ClientZips.txt！安装失败";
inline constexpr const char* kUnknownModeStatus = "安装方式无效，未开始下载！请从主程序重新选择";
inline constexpr const char* kBadFileNameStatus = "文件名不合法，未开始下载！";
inline constexpr const char* kNoGameFolderMessage = "未设置游戏目录，请先在主程序中设置游戏目录！";
inline constexpr const char* kNoGameFolderStatus = "未设置游戏目录，未开始下载！";
inline constexpr const char* kNothingToReinstall = "请先下载安装包！";
inline constexpr const char* kStillDownloading = "正在下载，请稍候！";
inline constexpr const char* kLibraryNotStartedStatus = "迅雷引擎未能启动，无法下载！请从主程序重新下载";
inline constexpr const char* kHandoffDamagedStatus = "下载信息文件已损坏，未开始下载！";
inline constexpr const char* kHandoffDamagedMessage =
    "下载信息文件Thunder.ini已损坏，无法读取！请关闭本窗口，回到主程序重新点击要下载的项目。";
inline constexpr const char* kSettingsDamagedStatus = "设置文件已损坏，未开始下载！";
inline constexpr const char* kSettingsDamagedMessage =
    "设置文件Tqor.ini已损坏，无法读取游戏目录！请在主程序中重新设置游戏目录后再下载。";
inline constexpr const char* kNoGameFolderThereStatus = "游戏目录不存在，未开始下载！";
inline constexpr const char* kNoGameFolderThereMessage = "设置的游戏目录不存在，请先在主程序中重新设置游戏目录！";
inline constexpr const char* kNotAnArchiveStatus = "下载的文件不是有效的安装包（zip）！安装失败请重新下载";
inline constexpr const char* kPlaceFailedStatus = "无法把安装包放入游戏目录！安装失败";
}  // namespace texts

class EngineView {
 public:
  virtual ~EngineView() = default;
  virtual void setStatusText(const std::string& text) = 0;
  virtual void setSizeLabel(const std::string& text) = 0;
  virtual void setProgressBarVisible(bool visible) = 0;
  virtual void setProgressPosition(int percent) = 0;
  virtual void setStartButtonText(const std::string& text) = 0;
  virtual void setStartButtonEnabled(bool enabled) = 0;
  virtual void showReinstallButton() = 0;
  virtual void setPollTimerRunning(bool running) = 0;
  // A message dialog with the default title and no icon; returns when the user dismisses it.
  virtual void showMessage(const std::string& text) = 0;
  virtual void sleepMilliseconds(int milliseconds) = 0;
  virtual void pumpPendingMessages() = 0;
  // Ends the process; a fake records it and returns.
  virtual void endProgram() = 0;
};

struct TaskInfo {
  int32_t status = 0;
  int64_t size = 0;
  int64_t received = 0;
};

class EngineServices {
 public:
  virtual ~EngineServices() = default;
  // The library's task creation: 0 and the task id, or a result code.
  virtual int32_t createTask(const std::string& target, const std::string& url, const std::string& referer,
                             int32_t& taskId) = 0;
  virtual int32_t queryTask(int32_t taskId, TaskInfo& info) = 0;
  virtual void stopTask(int32_t taskId) = 0;
  // The hand-off's "Sub pathQ" as it reads now.
  virtual std::string readInstallModeText() = 0;
  // The hand-off file is there but cannot be deciphered.
  virtual bool handoffDamaged() = 0;
  virtual bool folderExists(const std::string& path) = 0;
  // Appends the name as a line of the archive list unless a whole line already equals it.
  virtual bool appendToArchiveList(const std::string& listPath, const std::string& name) = 0;
  virtual bool extractZip(const std::string& zipPath, const std::string& destination) = 0;
  // The package opens as a zip archive with sound entry names.
  virtual bool isOpenableZip(const std::string& path) = 0;
  // Moves a file, replacing one at the target.
  virtual bool moveFile(const std::string& from, const std::string& to) = 0;
  // The name the folder really lists for the file that `name` opens there (its long name, when
  // `name` is another spelling of it); nothing when there is no such file.
  virtual std::optional<std::string> realFileName(const std::string& folder, const std::string& name) = 0;
};

// What the start press reads from the window's fields.
struct StartRequest {
  std::string fileName;  // the file-name field
  std::string url;       // the URL field
  std::string referer;   // the referer field
};

// The package of the last download that was started: what the install step works on.
struct Package {
  InstallMode mode;
  std::string fileName;
  std::string path;  // where it was downloaded
};

// What the window found at its start.
struct EngineStart {
  EngineStart(std::string folder) : gameFolder(std::move(folder)) {}  // NOLINT: a game folder is a start
  std::string gameFolder;       // the settings store's game folder
  bool libraryStarted = true;   // the download library's start succeeded
  bool settingsDamaged = false; // the settings store is there but cannot be deciphered
};

class DownloadEngine {
 public:
  DownloadEngine(EngineView& view, EngineServices& services, EngineStart start);

  // The start button (also when it reads "重试").
  void startDownload(const StartRequest& request);
  // One timer tick.
  void pollDownload();
  // Installs the downloaded package by the mode chosen at its start press.
  void installPackage();
  // The "重新安装" button: installs the package of the last successful download again.
  void reinstallPackage();

  int32_t taskId() const { return taskId_; }
  bool taskRunning() const { return taskRunning_; }
  const std::optional<Package>& package() const { return package_; }

 private:
  struct Refusal {
    const char* status;
    const char* message = nullptr;  // shown as a message dialog too
  };
  // Why a press may not download (nothing when it may); sets the mode read from the hand-off.
  std::optional<Refusal> checkStart(const std::string& fileName, std::optional<InstallMode>& mode);
  void refuseStart(const std::string& status, const char* message = nullptr);
  void installFailed(const std::string& status, bool showReinstall);
  bool mountPackage(const Package& package);
  // True when the name opens one of the system's own files in a folder the package goes to.
  bool reachesSystemFile(const std::string& fileName);
  void endProgram();

  EngineView& view_;
  EngineServices& services_;
  EngineStart start_;
  const std::string& gameFolder_ = start_.gameFolder;
  int32_t taskId_ = 0;
  bool taskRunning_ = false;
  bool downloaded_ = false;
  bool ended_ = false;
  std::optional<Package> package_;
};

}  // namespace melvisk::engine
