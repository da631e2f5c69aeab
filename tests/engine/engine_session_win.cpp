/*
 * Test helpers for the download engine that build a throwaway game folder in the temporary
 * directory, write the INI entries the engine reads, clear leftover package files and start the
 * engine as a child process. EngineSession owns a StartedProcess. openWindow must succeed before
 * anything else, because it caches the window and start button that the other accessors and
 * pressStart use. Paths cross between wide filesystem paths and GBK byte strings through fromGbk
 * and toGbk, so every string written to or compared against the stores is GBK. The waits poll
 * every 50 ms until the text matches or a tick-count deadline passes.
 */
#include "tests/engine/engine_session.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "shared/store/store_files.h"
#include "shared/text/win_text.h"
#include "tests/driver/window_driver.h"

namespace melvisk::e2e {

namespace fs = std::filesystem;

// Folder of the running test executable, since a null module handle makes GetModuleFileNameW name
// the current process's image.
fs::path programFolder() {
  wchar_t buffer[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  return fs::path(buffer).parent_path();
}

// GBK text and wide paths are converted only through widen and narrow, so callers can pass GBK
// literals such as folder names.
fs::path fromGbk(const std::string& gbk) { return fs::path(widen(gbk)); }
std::string toGbk(const fs::path& path) { return narrow(path.wstring()); }

// Reads the whole file in binary mode. A file that cannot be opened gives an empty string, because
// streaming an unopened buffer inserts no characters; HubFolder::recorded relies on this to return
// "" for a program that never started.
std::string readFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Creates the parent folders first, so a write into a fresh tree needs no setup, and trunc
// replaces any earlier content.
void writeFileBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Lists every entry below the folder as a pair of GBK relative path and contents, with "<folder>"
// for anything that is not a regular file. It sorts the pairs so that two snapshots of the same
// tree compare equal whatever order the iterator used.
std::vector<std::pair<std::string, std::string>> folderSnapshot(const fs::path& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::string relative = toGbk(fs::relative(entry.path(), folder));
    files.emplace_back(relative, entry.is_regular_file() ? readFileBytes(entry.path()) : "<folder>");
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Each instance gets its own root from the process id and a static counter, e.g. the second folder
// in process 4120 is "melvisk-engine-4120-2", so cases do not share files. The client, base
// archive and archive list are seeded so the engine finds a game folder, and the road test expects
// the list to be kInitialList plus one appended line.
FakeGameFolder::FakeGameFolder() {
  static int counter = 0;
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  root_ = fs::path(temp) /
          (L"melvisk-engine-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter));
  game_ = root_ / fromGbk("英雄联盟");
  writeFileBytes(game_ / "TCLS" / "Client.exe", "client");
  writeFileBytes(game_ / "Game" / "Base.zip", "base archive");
  writeFileBytes(archiveList(), kInitialList);
}

// The error_code overload keeps the destructor from throwing when files are still locked or
// already gone.
FakeGameFolder::~FakeGameFolder() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

// Stores the game folder in the settings store and the URL and file name in the download handoff,
// after creating the folder under Program Files that the handoff store is expected in.
void writeStores(const std::string& gameFolder, const std::string& url, const std::string& fileName,
                 const std::optional<std::string>& mode) {
  fs::create_directories(fromGbk("C:\\Program Files\\Thunder"));
  writeIniEntry(settingsStore(), "The Melvisk", "Route", gameFolder);
  writeIniEntry(downloadHandoff(), "The parent path", "Sub path", url);
  writeIniEntry(downloadHandoff(), "The parent pathA", "Sub pathS", fileName);
  writeInstallMode(mode.value_or(""));  // an empty entry reads like a missing one
}

// Kept separate so a test can change only the install mode between runs without rewriting the URL
// and file name.
void writeInstallMode(const std::string& mode) {
  writeIniEntry(downloadHandoff(), "The parent pathA", "Sub pathQ", mode);
}

void clearHandoffFolder() {
  // Packages, partial files and damaged stores kept aside: the stores themselves are rewritten by
  // every test.
  std::error_code ignored;
  // With an error_code, a missing folder gives an empty iteration instead of an exception, and
  // only package, partial and damaged files are removed.
  for (const auto& entry : fs::directory_iterator(fromGbk("C:\\Program Files\\Thunder"), ignored)) {
    fs::path extension = entry.path().extension();
    if (extension == ".zip" || extension == ".xlpart" || extension == ".damaged") fs::remove(entry.path(), ignored);
  }
}

// Returns only GBK file names, not paths, of every .xlpart file below the folder; a missing folder
// gives an empty list.
std::vector<std::string> partialFilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
    if (entry.path().extension() == ".xlpart") names.push_back(toGbk(entry.path().filename()));
  }
  return names;
}

// Empty when STANDIN_URL is unset, which lets callers detect a run without the server.
std::string serverUrl() {
  const char* url = std::getenv("STANDIN_URL");
  return url ? url : "";
}

fs::path servedFolder() { return programFolder() / "served"; }

// Packages go into "served" beside the test program; writeFileBytes creates that folder on first
// use.
void servePackage(const std::string& name, const std::string& bytes) {
  writeFileBytes(servedFolder() / name, bytes);
}

// The quoted program path is the whole command line, so a path with blanks stays one argument, and
// CreateProcessW needs the writable buffer that data() gives. The child's working directory is the
// test program's folder. When the start fails, process_ stays empty, so started() and waitForEnd
// report that.
StartedProcess::StartedProcess(const fs::path& program) {
  std::wstring commandLine = L"\"" + program.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      programFolder().c_str(), &startup, &info)) {
    return;
  }
  // Only the process handle is needed, so the thread handle is closed at once.
  CloseHandle(info.hThread);
  process_.reset(info.hProcess);
  id_ = info.dwProcessId;
}

StartedProcess::~StartedProcess() {
  // A zero-time wait returns WAIT_TIMEOUT only while the child still runs. Such a child is killed
  // with exit code 1, and the destructor waits up to 5 s so it lets go of its files before the
  // folders are removed.
  if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.get(), 1);
    WaitForSingleObject(process_.get(), 5000);
  }
}

std::optional<DWORD> StartedProcess::waitForEnd(int timeoutMs) {
  // nullopt both for a process that never started and, through the driver, for one still running
  // at the time-out.
  if (!process_) return std::nullopt;
  return driver::waitForProcessEnd(process_.get(), timeoutMs);
}

EngineSession::EngineSession(const fs::path& program) : process_(program) {}

// Finds the engine's window by caption, limited to this process id, within kWaitMs, then caches
// the start button. It returns false when the process did not start, no window showed or the
// button is missing.
bool EngineSession::openWindow() {
  if (!process_.started()) return false;
  window_ = driver::waitForVisibleWindow(kEngineCaption, {}, kWaitMs, process_.id());
  if (!window_) return false;
  startButton_ = driver::findNamedControl(window_, "start");
  return startButton_ != nullptr;
}

HWND EngineSession::startButton() const { return startButton_; }
// These controls are looked up on every call rather than cached, so they always reflect the
// current window.
HWND EngineSession::reinstallButton() const { return driver::findNamedControl(window_, "reinstall"); }
HWND EngineSession::closeButton() const { return driver::findNamedControl(window_, "close"); }
HWND EngineSession::progressBar() const { return driver::findNamedControl(window_, "progress"); }

std::string EngineSession::status() const {
  return driver::statusText(driver::findNamedControl(window_, "status"));
}

std::string EngineSession::fileNameField() const {
  return driver::text(driver::findNamedControl(window_, "fileName"));
}

std::string EngineSession::sizeLabel() const {
  return driver::text(driver::findNamedControl(window_, "size"));
}

// Uses the button cached by openWindow, so it is null and fails before that call has succeeded.
bool EngineSession::pressStart() { return driver::click(startButton_); }

// The deadline is fixed before polling, so a 2000 ms wait checks the status about 40 times at 50
// ms apart. It returns true on the first exact match.
bool EngineSession::waitForStatus(const std::string& text, int timeoutMs) const {
  ULONGLONG end = GetTickCount64() + timeoutMs;
  while (status() != text) {
    if (GetTickCount64() >= end) return false;
    Sleep(50);
  }
  return true;
}

bool EngineSession::waitForFileName(const std::string& text, int timeoutMs) const {
  ULONGLONG end = GetTickCount64() + timeoutMs;
  while (fileNameField() != text) {
    if (GetTickCount64() >= end) return false;
    Sleep(50);
  }
  return true;
}

// Waits for a message dialog of the engine's process, presses OK and returns its title and text.
// On a time-out it presses nothing and returns nullopt.
std::optional<std::pair<std::string, std::string>> EngineSession::dismissMessage(int timeoutMs) {
  std::optional<driver::MessageDialog> dialog = driver::waitForMessageDialog(timeoutMs, process_.id());
  if (!dialog) return std::nullopt;
  driver::answerMessageDialog(*dialog, IDOK);
  return std::make_pair(dialog->title, dialog->text);
}

}  // namespace melvisk::e2e
