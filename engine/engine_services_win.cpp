/*
 * Connects the download engine to Windows: WindowEngineView turns each view call into an operation
 * on a named control of the engine window, and WindowEngineServices forwards task, hand-off and
 * file requests to the download library and the shared helpers. The hand-off path is asked of the
 * callback on every use, so these services work before the start-up worker has named the file and
 * follow it once it has.
 */
#include "engine/engine_services_win.h"

#include <windows.h>

#include "engine/xl_calls_win.h"
#include "shared/settings/deployment_settings.h"
#include "shared/store/download_handoff.h"
#include "shared/store/enciphered_ini_store.h"
#include "shared/system/file_io.h"
#include "shared/system/line_append.h"
#include "shared/system/zip_extract.h"
#include "shared/system/zip_probe.h"
#include "shared/ui/window.h"

namespace melvisk::engine {

void WindowEngineView::setStatusText(const std::string& text) { window_.control("status").setText(text); }
void WindowEngineView::setSizeLabel(const std::string& text) { window_.control("size").setText(text); }
void WindowEngineView::setProgressBarVisible(bool visible) { window_.control("progress").show(visible); }
void WindowEngineView::setProgressPosition(int percent) { window_.control("progress").setProgress(percent); }
void WindowEngineView::setStartButtonText(const std::string& text) { window_.control("start").setText(text); }
void WindowEngineView::setStartButtonEnabled(bool enabled) { window_.control("start").enable(enabled); }
void WindowEngineView::showReinstallButton() { window_.control("reinstall").show(); }
void WindowEngineView::setPollTimerRunning(bool running) {
  // A period of 1000 ms polls once a second; 0 is the period the window template gives the poll
  // timer at start.
  window_.control("poll").setTimerPeriod(running ? 1000 : 0);
}
void WindowEngineView::showMessage(const std::string& text) { ui::showMessage(text); }
// The window does not respond meanwhile: the press is not meant to be repeated or undone.
void WindowEngineView::sleepMilliseconds(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }
void WindowEngineView::pumpPendingMessages() { ui::pumpPendingMessages(); }
void WindowEngineView::endProgram() { endEngineProgram(); }

void endEngineProgram() {
  // ExitProcess does not return, so the library is shut down before it.
  xlUninitDownloadEngine();
  ExitProcess(0);
}

int32_t WindowEngineServices::createTask(const std::string& target, const std::string& url,
                                         const std::string& referer, int32_t& taskId) {
  // Returns the library's result code as is; the new task's id comes back through taskId.
  return xlDownloadUrlToFile(target, url, referer, taskId);
}

int32_t WindowEngineServices::queryTask(int32_t taskId, TaskInfo& info) {
  // Fills the status, size and received fields of info in one library call and returns that call's
  // result code.
  return xlQueryTaskInfo(taskId, info.status, info.size, info.received);
}

void WindowEngineServices::stopTask(int32_t taskId) { xlStopTask(taskId); }

std::string WindowEngineServices::readInstallModeText() {
  std::string path = handoffPath_();
  if (path.empty()) return {};  // the start-up worker has not read the hand-off yet
  // Reads the mode entry of the hand-off file's file section, deciphered with the hand-off
  // password from the deployment settings.
  return readIniEntry(path, settings::value(settings::kHandoffPassword), std::string(kHandoffFileSection),
                      std::string(kHandoffModeKey));
}

bool WindowEngineServices::handoffDamaged() {
  std::string path = handoffPath_();
  // Before the path is known, the hand-off counts as undamaged.
  return !path.empty() && isStoreFileDamaged(path, settings::value(settings::kHandoffPassword));
}

bool WindowEngineServices::folderExists(const std::string& path) { return melvisk::folderExists(path); }

bool WindowEngineServices::appendToArchiveList(const std::string& listPath, const std::string& name) {
  if (appendLineIfAbsentAsWholeLine(listPath, name)) return true;
  // Not written: fine when the list already holds the name, a failure otherwise.
  std::optional<std::string> current = readWholeFile(listPath);
  // An unreadable list gives false; otherwise the name counts as present when textWithLineAppended
  // has nothing to add to the current text.
  return current && !textWithLineAppended(*current, name, LinePresence::AsWholeLine);
}

bool WindowEngineServices::extractZip(const std::string& zipPath, const std::string& destination) {
  return melvisk::extractZip(zipPath, destination);
}

bool WindowEngineServices::isOpenableZip(const std::string& path) { return isOpenableZipArchive(path); }

bool WindowEngineServices::moveFile(const std::string& from, const std::string& to) {
  return moveFileReplacing(from, to);
}

std::optional<std::string> WindowEngineServices::realFileName(const std::string& folder, const std::string& name) {
  return realFileNameIn(folder, name);
}

}  // namespace melvisk::engine
