#include "skins/tests/velquin_session_win.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "shared/store/store_files.h"
#include "shared/system/file_io.h"
#include "shared/text/gbk_text.h"
#include "shared/text/win_text.h"

namespace melvisk::skins::testing {
namespace {

// Every std::filesystem call here goes through this, so GBK names reach the file system as wide
// text.
std::filesystem::path fsPath(const std::string& gbk) { return std::filesystem::path(widen(gbk)); }

// Returns the test program's own folder plus ..\\bin\\, where the built velquin.exe and its
// pictures are taken from; a path longer than MAX_PATH is cut short by GetModuleFileNameW, and
// length covers only what fit.
std::string builtProgramFolder() {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return folderOfPath(narrow(std::wstring(path, length))) + "..\\bin\\";
}

}  // namespace

// When readWholeFile has no value the result is empty, so a check cannot tell a missing file from
// an empty one.
std::string readText(const std::string& path) { return readWholeFile(path).value_or(""); }

bool writeText(const std::string& path, const std::string& bytes) { return writeFileAtomically(path, bytes); }

// The iterator takes an error code, so a missing folder gives an empty listing instead of
// throwing; sorting removes any dependence on enumeration order, and each name ends with "|", so
// files b and a give "a|b|".
std::string folderListing(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(fsPath(folder), error)) {
    names.push_back(narrow(entry.path().filename().wstring()));
  }
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const auto& name : names) joined += name + "|";
  return joined;
}

bool prepareInstallation(const std::string& gameList, const std::string& route, bool withPictures) {
  std::error_code error;
  // Removing the whole root first means each test starts without files an earlier run left behind.
  std::filesystem::remove_all(fsPath(kRoot), error);
  std::filesystem::create_directories(fsPath(kProgramFolder), error);
  std::filesystem::create_directories(fsPath(kGameFolder + "\\Game"), error);
  const std::string built = builtProgramFolder();
  std::filesystem::copy_file(fsPath(built + "velquin.exe"), fsPath(kProgramFolder + "velquin.exe"), error);
  // Each filesystem call resets error, so this sees only the copy of velquin.exe; a folder that
  // could not be made shows up here as a failed copy.
  if (error) return false;
  if (withPictures) {
    // The picture copies are not checked, so a missing picture does not make the preparation fail.
    for (const char* name : {"skin_back.jpg", "help_back.bmp", "help_close.jpg", "search.jpg"}) {
      std::filesystem::copy_file(fsPath(built + name), fsPath(kProgramFolder + name), error);
    }
    for (const char* folder : {"img", "imgs"}) {
      std::filesystem::copy(fsPath(built + folder), fsPath(kProgramFolder + folder),
                            std::filesystem::copy_options::recursive, error);
    }
  }
  // STANDIN_PORT picks the local port the three host entries name; when it is unset, the port in
  // the literal is used.
  const char* port = std::getenv("STANDIN_PORT");
  std::string host = std::string("127.0.0.1:") + (port ? port : "9");
  if (!writeText(kProgramFolder + "Deployment.ini", "[Deployment]\r\nShareScheme=http://\r\nShareHost=" + host +
                                                         "\r\nShareFileHost=" + host + "\r\nCaptchaHost=" + host +
                                                         "\r\n")) {
    return false;
  }
  // An empty gameList writes no list file, so after the wipe the game folder has no
  // ClientZips.txt.
  if (!gameList.empty() && !writeText(kGameList, gameList)) return false;
  return writeIniEntry(settingsStore(), "The Melvisk", "Route", route);
}

// Only a process that is still running (a zero wait reports WAIT_TIMEOUT) is ended, then given up
// to 5 s to go before the next test replaces the program.
VelquinRun::~VelquinRun() {
  if (!process_) return;
  if (WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.get(), 1);
    WaitForSingleObject(process_.get(), 5000);
  }
}

// The window is looked up by caption "velquin" and class VelquinSkinWindow in this process only,
// for up to 15 s; without it start fails, though the process stays owned by this object.
bool VelquinRun::start() {
  if (!launch()) return false;
  window_ = driver::waitForWindow("velquin", "VelquinSkinWindow", 15000, processId_);
  return window_ != nullptr;
}

// Terminates without first checking whether the process already ended and waits up to 10 s;
// process_ is kept, so waitForEnd still works afterwards.
void VelquinRun::kill() {
  if (!process_) return;
  TerminateProcess(process_.get(), 1);
  WaitForSingleObject(process_.get(), 10000);
}

bool VelquinRun::launch() {
  std::wstring program = widen(kProgramFolder + "velquin.exe");
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // Right after a run ends and its copy is replaced, Wine can refuse the new copy for a moment
  // while it lets go of the old image; a few short retries ride that out.
  bool started = false;
  // Up to 30 attempts with 100 ms between them: about 2.9 s of waiting in all.
  for (int attempt = 0; attempt < 30 && !started; ++attempt) {
    if (attempt > 0) Sleep(100);
    // CreateProcessW may write into the command-line buffer, hence commandLine.data(); the program
    // path is quoted so spaces in it cannot split it.
    started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &info) != FALSE;
  }
  if (!started) return false;
  // The thread handle is not needed, so process_ ends up holding the only handle kept.
  CloseHandle(info.hThread);
  process_.reset(info.hProcess);
  processId_ = info.dwProcessId;
  return true;
}

void VelquinRun::pressLabel(const std::string& name) const {
  HWND label = control(name);
  // Posts the STN_CLICKED notification a label would send its window, with its control id and
  // handle; posting keeps a handler that opens a modal window from blocking the test.
  PostMessageW(window_, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(label), STN_CLICKED), reinterpret_cast<LPARAM>(label));
}

// Toggles are named "toggle" plus the tile number: tile 3 is "toggle3".
void VelquinRun::pressToggle(int tile) const { driver::click(control("toggle" + std::to_string(tile))); }

std::optional<driver::MessageDialog> VelquinRun::waitForMessage(int timeoutMs) const {
  return driver::waitForMessageDialog(timeoutMs, processId_);
}

std::string VelquinRun::answerMessage(int timeoutMs) const {
  auto dialog = waitForMessage(timeoutMs);
  if (!dialog) return "<no message>";
  driver::answerMessageDialog(*dialog, IDOK);
  // Waiting until the dialog is gone keeps a following waitForMessage from finding the same dialog
  // again.
  driver::waitForWindowGone(dialog->hwnd);
  return dialog->text;
}

// False with no process, on time-out, or when the exit code cannot be read.
bool VelquinRun::waitForEnd(int timeoutMs) {
  return process_ && driver::waitForProcessEnd(process_.get(), timeoutMs).has_value();
}

bool showsColor(HWND window, COLORREF color) {
  // The client area: a frame may hold colours of its own.
  RECT r{};
  // Reads the screen rather than the window's own drawing, so anything covering the window changes
  // the result.
  if (!GetClientRect(window, &r)) return false;
  // Turns both corners of the client rectangle into screen coordinates for the copy from the
  // screen DC.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  bool found = false;
  for (int y = 0; y < height && !found; ++y) {
    // The scan stops at the first exact match; with no match a 400 by 300 client area takes 120000
    // GetPixel calls.
    for (int x = 0; x < width && !found; ++x) found = GetPixel(memory, x, y) == color;
  }
  // The old bitmap goes back into the DC before the new one is deleted, since GDI does not delete
  // an object still selected into a DC.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return found;
}

// Polls every 50 ms and checks once more after the time-out; with the default 10000 ms that is up
// to 201 calls, and the time counted leaves out the time the condition itself takes.
bool eventually(const std::function<bool()>& condition, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 50) {
    if (condition()) return true;
    Sleep(50);
  }
  return condition();
}

}  // namespace melvisk::skins::testing
