#include "engine/download_engine.h"

#include <utility>

#include "engine/progress_text.h"
#include "engine/xl_results.h"
#include "shared/text/gbk_text.h"

namespace melvisk::engine {

DownloadEngine::DownloadEngine(EngineView& view, EngineServices& services, EngineStart start)
    : view_(view), services_(services), start_(std::move(start)) {}

void DownloadEngine::startDownload(const StartRequest& request) {
  // One task at a time: the button stays disabled until the task fails or its install fails.
  view_.setStartButtonEnabled(false);
  view_.setStatusText(texts::kFetching);
  view_.setProgressBarVisible(true);
  view_.sleepMilliseconds(1000);

  // The mode read now decides the install step, so a package can never be installed by a mode
  // other than the one it was downloaded for.
  std::optional<InstallMode> mode;
  if (std::optional<Refusal> refusal = checkStart(request.fileName, mode)) {
    return refuseStart(refusal->status, refusal->message);
  }

  // Every package arrives in the hand-off folder; the Mount mode moves it into the game only once
  // it is complete and opens as an archive.
  Package package{*mode, request.fileName, packagePath(request.fileName)};
  int32_t newTaskId = 0;
  int32_t result = services_.createTask(package.path, request.url, request.referer, newTaskId);
  if (result != 0) {
    view_.setStatusText(xlErrorText(result));
    view_.setStartButtonEnabled(true);
    return;
  }
  taskId_ = newTaskId;
  taskRunning_ = true;
  downloaded_ = false;
  package_ = std::move(package);
  view_.setStatusText(texts::kDownloadStarted);
  view_.setPollTimerRunning(true);
}

std::optional<DownloadEngine::Refusal> DownloadEngine::checkStart(const std::string& fileName,
                                                                  std::optional<InstallMode>& mode) {
  // Without the library nothing can be downloaded, and the hand-off was never read.
  if (!start_.libraryStarted) return Refusal{texts::kLibraryNotStartedStatus};
  if (services_.handoffDamaged()) return Refusal{texts::kHandoffDamagedStatus, texts::kHandoffDamagedMessage};
  mode = parseInstallMode(services_.readInstallModeText());
  if (!mode) return Refusal{texts::kUnknownModeStatus};
  if (!isAcceptablePackageName(fileName, gameFolder_)) return Refusal{texts::kBadFileNameStatus};
  if (start_.settingsDamaged) return Refusal{texts::kSettingsDamagedStatus, texts::kSettingsDamagedMessage};
  // Every mode writes into the game folder; an empty one would mean the drive's root.
  if (isBlankText(gameFolder_)) return Refusal{texts::kNoGameFolderStatus, texts::kNoGameFolderMessage};
  // Installing must not create a game folder that is not there (a mistyped or removed one).
  bool mount = *mode == InstallMode::Mount;
  if (!services_.folderExists(gameFolder_) || (mount && !services_.folderExists(gameSubfolderOf(gameFolder_)))) {
    return Refusal{texts::kNoGameFolderThereStatus, texts::kNoGameFolderThereMessage};
  }
  // The download goes to the hand-off folder and a Mount package on into the game: in neither may
  // the name open one of the system's files under another spelling.
  if (reachesSystemFile(fileName)) return Refusal{texts::kBadFileNameStatus};
  return std::nullopt;
}

bool DownloadEngine::reachesSystemFile(const std::string& fileName) {
  return melvisk::reachesSystemFile(
      fileName, packageFolders(gameFolder_), engineSystemFiles(),
      [this](const std::string& folder, const std::string& name) { return services_.realFileName(folder, name); });
}

void DownloadEngine::refuseStart(const std::string& status, const char* message) {
  view_.setStatusText(status);
  view_.setProgressBarVisible(false);
  view_.setStartButtonEnabled(true);
  if (message) view_.showMessage(message);
}

void DownloadEngine::pollDownload() {
  if (!taskRunning_ || ended_) return;  // a tick that was queued before the timer stopped
  TaskInfo info;
  int32_t code = services_.queryTask(taskId_, info);
  if (code != 0) {
    view_.setStatusText(xlErrorText(code));
  } else if (std::optional<TaskStatusEntry> entry = taskStatusEntry(info.status)) {
    view_.setStatusText(entry->text);
    if (entry->action == TaskAction::Install) {
      view_.setPollTimerRunning(false);
      view_.sleepMilliseconds(100);
      view_.setStatusText(texts::kInstalling);
      view_.pumpPendingMessages();
      services_.stopTask(taskId_);
      taskRunning_ = false;
      downloaded_ = true;
      installPackage();
      if (ended_) return;
    } else if (entry->action == TaskAction::Retry) {
      view_.setPollTimerRunning(false);
      services_.stopTask(taskId_);
      taskRunning_ = false;
      view_.setStartButtonText(texts::kRetry);
      view_.setStartButtonEnabled(true);
    }
  }
  view_.setSizeLabel(progressText(info.received, info.size));
  if (std::optional<int> position = progressBarPosition(info.received, info.size)) {
    view_.setProgressPosition(*position);
  }
}

void DownloadEngine::installPackage() {
  if (!package_ || !downloaded_) {
    view_.setStatusText(texts::kNothingToReinstall);
    return;
  }
  const Package& package = *package_;
  if (package.mode == InstallMode::Mount) {
    if (!services_.isOpenableZip(package.path)) return installFailed(texts::kNotAnArchiveStatus, true);
    if (!mountPackage(package)) return;
    view_.showMessage(texts::kMounted);
    return endProgram();
  }
  if (services_.extractZip(package.path, extractDestination(package.mode, gameFolder_))) {
    view_.showMessage(texts::kInstallSucceeded);
    view_.setStatusText(texts::kInstallSucceeded);
    return endProgram();
  }
  installFailed(texts::kExtractFailedStatus, package.mode == InstallMode::ExtractToGameFolder);
}

bool DownloadEngine::mountPackage(const Package& package) {
  std::string placed = mountedPackagePath(gameFolder_, package.fileName);
  // Checked again right before the move: the game's files may have changed since the start press.
  if (reachesSystemFile(package.fileName) || !services_.moveFile(package.path, placed)) {
    installFailed(texts::kPlaceFailedStatus, true);
    return false;
  }
  if (services_.appendToArchiveList(archiveListPath(gameFolder_), package.fileName)) return true;
  // Unlisted, the package must not stay in the game: back to the hand-off folder, for a reinstall.
  services_.moveFile(placed, package.path);
  installFailed(texts::kArchiveListFailedStatus, true);
  return false;
}

void DownloadEngine::installFailed(const std::string& status, bool showReinstall) {
  view_.showMessage(texts::kInstallFailed);
  view_.setStatusText(status);
  if (showReinstall) view_.showReinstallButton();
  view_.setStartButtonEnabled(true);
}

void DownloadEngine::reinstallPackage() {
  if (taskRunning_) return view_.setStatusText(texts::kStillDownloading);
  if (!package_ || !downloaded_) return view_.setStatusText(texts::kNothingToReinstall);
  view_.setStatusText(texts::kInstalling);
  view_.pumpPendingMessages();
  installPackage();
}

void DownloadEngine::endProgram() {
  ended_ = true;
  view_.endProgram();
}

}  // namespace melvisk::engine
