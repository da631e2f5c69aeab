#include "engine/download_engine.h"

#include <utility>

#include "engine/progress_text.h"
#include "engine/xl_results.h"
#include "shared/text/gbk_text.h"
#include "shared/system/outside_names.h"

namespace melvisk::engine {

DownloadEngine::DownloadEngine(EngineView& view, EngineServices& services, std::string gameFolder)
    : view_(view), services_(services), gameFolder_(std::move(gameFolder)) {}

void DownloadEngine::startDownload(const StartRequest& request) {
  // One task at a time: the button stays disabled until the task fails or its install fails.
  view_.setStartButtonEnabled(false);
  view_.setStatusText(texts::kFetching);
  view_.setProgressBarVisible(true);
  view_.sleepMilliseconds(1000);

  // The mode read now decides both the download target and, later, the install step, so a
  // package can never be installed by a mode other than the one it was downloaded for.
  std::optional<InstallMode> mode = parseInstallMode(services_.readInstallModeText());
  if (!mode) return refuseStart(texts::kUnknownModeStatus);
  if (!isPlainFileName(request.fileName)) return refuseStart(texts::kBadFileNameStatus);
  if (isBlankText(gameFolder_)) {
    // Every mode writes into the game folder; an empty one would mean the drive's root.
    refuseStart(texts::kNoGameFolderStatus);
    view_.showMessage(texts::kNoGameFolderMessage);
    return;
  }

  Package package{*mode, request.fileName, downloadTarget(*mode, gameFolder_, request.fileName)};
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

void DownloadEngine::refuseStart(const std::string& status) {
  view_.setStatusText(status);
  view_.setProgressBarVisible(false);
  view_.setStartButtonEnabled(true);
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
    if (services_.appendToArchiveList(archiveListPath(gameFolder_), package.fileName)) {
      view_.showMessage(texts::kMounted);
      return endProgram();
    }
    view_.showMessage(texts::kInstallFailed);
    view_.setStatusText(texts::kArchiveListFailedStatus);
    view_.showReinstallButton();
    view_.setStartButtonEnabled(true);
    return;
  }
  if (services_.extractZip(package.path, extractDestination(package.mode, gameFolder_))) {
    view_.showMessage(texts::kInstallSucceeded);
    view_.setStatusText(texts::kInstallSucceeded);
    return endProgram();
  }
  view_.showMessage(texts::kInstallFailed);
  view_.setStatusText(texts::kExtractFailedStatus);
  if (package.mode == InstallMode::ExtractToGameFolder) view_.showReinstallButton();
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
