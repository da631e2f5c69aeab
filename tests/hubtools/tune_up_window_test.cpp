// The tune-up window under Wine through its test host: the real registry of the throwaway
// prefix, the scripts' bytes on disk and the command lines handed to a recording starter. No
// script is ever run.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hub/tools/tune_up_scripts.h"
#include "hub/tools/tune_up_window_win.h"
#include "shared/system/win_handle.h"
#include "shared/text/win_text.h"
#include "tests/driver/window_driver.h"

namespace melvisk::hub {
namespace {

namespace fs = std::filesystem;
// The longest any wait here lasts, in milliseconds: for the window, for a message dialog and for
// the host to end.
constexpr int kWaitMs = 30000;

// The folder of the running test executable, where tune_up_host.exe and the screenshot marker
// files are looked for.
fs::path testFolder() {
  wchar_t buffer[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  return fs::path(buffer).parent_path();
}

// Reads the file as raw bytes; a missing file gives an empty string, which is why starts() is
// empty when nothing was started.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Ends with a backslash so that appending "cmd.exe" gives the application path the recorder writes
// into starts.txt.
std::string systemFolder() {
  wchar_t buffer[MAX_PATH] = {};
  GetSystemDirectoryW(buffer, MAX_PATH);
  return narrow(buffer) + "\\";
}

// Reads a REG_SZ value only; a missing value, one of another type, or one longer than the
// 256-character buffer gives nullopt.
std::optional<std::string> registryText(HKEY root, const wchar_t* key, const wchar_t* name) {
  wchar_t data[256] = {};
  DWORD bytes = sizeof data;
  if (RegGetValueW(root, key, name, RRF_RT_REG_SZ, nullptr, data, &bytes) != ERROR_SUCCESS)
    return std::nullopt;
  return narrow(data);
}

// Clears the three values before a run so that each value a test finds must come from its own
// press; the results are ignored because a value that is already missing is fine here.
void clearTweaks() {
  RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"MenuShowDelay");
  RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"FontSmoothing");
  RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control", L"FastReboot");
}

// tune_up_host.exe on a fresh work folder (a path with blanks and parentheses), window open.
class TuneUpHost {
 public:
  // The process id and the shared counter keep every host's work folder apart within a run and
  // across runs; the blanks and parentheses exercise quoting. If the start fails, window_ stays
  // null and the test's ASSERT_TRUE(host.window()) stops it.
  explicit TuneUpHost(const std::wstring& options = {}) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    work_ = fs::path(temp) / (L"melvisk-tuneup (" + std::to_wstring(GetCurrentProcessId()) + L") " +
                              std::to_wstring(++counter_));
    fs::create_directories(work_);
    const fs::path host = testFolder() / "tune_up_host.exe";
    std::wstring commandLine = L"\"" + host.wstring() + L"\" \"" + work_.wstring() + L"\" " + options;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // The command line is passed as a writable buffer because CreateProcessW may change it in
    // place.
    if (CreateProcessW(host.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &info)) {
      CloseHandle(info.hThread);
      process_.reset(info.hProcess);
      id_ = info.dwProcessId;
      // Looks only at windows of this host process, so another open tune-up window cannot be
      // picked up.
      window_ = driver::waitForVisibleWindow(kTuneUpCaption, {}, kWaitMs, id_);
    }
  }
  // Ends a host that is still running and waits up to 5 s so its files are released before the
  // folder is removed; removal errors are ignored.
  ~TuneUpHost() {
    if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.get(), 1);
      WaitForSingleObject(process_.get(), 5000);
    }
    std::error_code ignored;
    fs::remove_all(work_, ignored);
  }
  HWND window() const { return window_; }
  const fs::path& work() const { return work_; }
  // GBK with a trailing backslash, the same form the host gives the folder, so it matches the
  // folder field of starts.txt.
  std::string workFolder() const { return narrow(work_.wstring()) + "\\"; }
  HANDLE process() const { return process_.get(); }

  // Presses the button and returns the message it shows (OK pressed).
  std::optional<driver::MessageDialog> press(const char* name) {
    // Gives nullopt if the button is missing, the click fails or no dialog appears in time. The
    // dialog is closed before returning, so the next press sees only its own dialog.
    HWND button = driver::findNamedControl(window_, name);
    if (!button || !driver::click(button)) return std::nullopt;
    std::optional<driver::MessageDialog> dialog = driver::waitForMessageDialog(kWaitMs, id_);
    if (dialog) {
      driver::answerMessageDialog(*dialog, IDOK);
      driver::waitForWindowGone(dialog->hwnd, kWaitMs);
    }
    return dialog;
  }
  // getline splits on LF, so the CR of each CR LF record is dropped here.
  std::vector<std::string> starts() const {
    std::vector<std::string> lines;
    std::istringstream in(readBytes(work_ / "starts.txt"));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

 private:
  static inline int counter_ = 0;
  fs::path work_;
  UniqueHandle process_;
  DWORD id_ = 0;
  HWND window_ = nullptr;
};

TEST(TuneUpWindow, RegistryTweaksWriteTheirValuesAndSaySo) {
  clearTweaks();
  TuneUpHost host;
  ASSERT_TRUE(host.window());
  const struct {
    const char* button;
    HKEY root;
    const wchar_t* key;
    const wchar_t* name;
    std::string value;
    std::string message;
  } cases[] = {
      {"menuSpeed", HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"MenuShowDelay", "100", "优化成功"},
      {"welcomeScreen", HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"FontSmoothing", "2", "优化成功"},
      {"shutDown", HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control", L"FastReboot", "1",
       "优化成功！"},
  };
  for (const auto& c : cases) {
    std::optional<driver::MessageDialog> message = host.press(c.button);
    ASSERT_TRUE(message) << c.button;
    EXPECT_EQ(message->text, c.message) << c.button;
    EXPECT_EQ(message->title, "信息：");
    EXPECT_EQ(registryText(c.root, c.key, c.name), c.value) << c.button;
  }
  // No registry tweak starts a process, so starts.txt is never written.
  EXPECT_TRUE(host.starts().empty());
}

TEST(TuneUpWindow, ScriptsAreWrittenByteForByteAndHandedToTheInterpreter) {
  TuneUpHost host;
  ASSERT_TRUE(host.window());
  const struct {
    const char* button;
    const TuneUpScript& script;
  } cases[] = {
      {"startUp", startUpItemsScript()},
      {"junk", junkCleanUpScript()},
      {"full", fullOptimisationScript()},
      {"junk", junkCleanUpScript()},  // pressed again: rewritten and started again
  };
  std::vector<std::string> expectedStarts;
  for (const auto& c : cases) {
    std::optional<driver::MessageDialog> message = host.press(c.button);
    ASSERT_TRUE(message) << c.button;
    EXPECT_EQ(message->text, "优化成功");
    // The path is built in GBK and widened back to open the file the window wrote.
    const std::string path = host.workFolder() + c.script.fileName;
    EXPECT_EQ(readBytes(fs::path(widen(path))), c.script.text) << c.button;
    // By its bare name in the folder it lies in: nothing of the folder's path reaches the
    // interpreter's command line, where "%...%" would be read as its variables.
    expectedStarts.push_back(systemFolder() + "cmd.exe|cmd.exe /c \"\"" + c.script.fileName + "\"\"|" +
                             host.workFolder() + "|visible");
  }
  // All four starts are compared in order, so the repeated junk press must append a fourth record
  // rather than be skipped.
  EXPECT_EQ(host.starts(), expectedStarts);
}

TEST(TuneUpWindow, ARefusedMachineWriteAndAFailedStartAreNamed) {
  clearTweaks();
  TuneUpHost host(L"refuse-machine fail-start");
  ASSERT_TRUE(host.window());
  // shutDown writes under the local machine key, which refuse-machine makes fail; the message must
  // mention administrator rights (管理员) and no value may appear.
  std::optional<driver::MessageDialog> message = host.press("shutDown");
  ASSERT_TRUE(message);
  EXPECT_NE(message->text.find("管理员"), std::string::npos) << message->text;
  EXPECT_FALSE(registryText(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control", L"FastReboot"));
  // With fail-start the recorder returns false, so the message names the script that could not be
  // started.
  message = host.press("junk");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text, "优化失败：没能写入或启动" + junkCleanUpScript().fileName + "。");
}

TEST(TuneUpWindow, KeepsItsSizeAndClosesWithItsButton) {
  TuneUpHost host;
  ASSERT_TRUE(host.window());
  EXPECT_EQ(driver::text(host.window()), kTuneUpCaption);
  EXPECT_EQ(driver::text(driver::findNamedControl(host.window(), "header")), "优化电脑提升游戏运行速度");
  RECT rect = driver::windowRect(host.window());
  EXPECT_EQ(rect.right - rect.left, 424);
  EXPECT_EQ(rect.bottom - rect.top, 157);
  // Asks for 700 by 400; the window must stay 424 by 157.
  SetWindowPos(host.window(), nullptr, 0, 0, 700, 400, SWP_NOMOVE | SWP_NOZORDER);
  rect = driver::windowRect(host.window());
  EXPECT_EQ(rect.right - rect.left, 424);
  EXPECT_EQ(rect.bottom - rect.top, 157);
  ASSERT_TRUE(driver::click(driver::findNamedControl(host.window(), "close")));
  // The close button must end the host with exit code 0.
  EXPECT_EQ(driver::waitForProcessEnd(host.process(), kWaitMs), 0u);
}

// Holds the window open for tests/hubtools/screenshot.sh (not run by the test suite).
TEST(TuneUpWindow, DISABLED_HoldTheWindowForAScreenshot) {
  TuneUpHost host;
  ASSERT_TRUE(host.window());
  // A handshake with the screenshot script: "ready" is written once the window is shown, and the
  // script creates "done" when it has finished.
  const fs::path ready = testFolder() / "screenshot-ready";
  const fs::path done = testFolder() / "screenshot-done";
  std::ofstream(ready) << "ready";
  // Polls every 100 ms for at most 600 rounds, so about 60 seconds.
  for (int i = 0; i < 600 && !fs::exists(done); ++i) Sleep(100);
  // Both markers are removed so the next run starts without them.
  fs::remove(ready);
  fs::remove(done);
}

}  // namespace
}  // namespace melvisk::hub
