#include "tests/hub/hub_fixture_win.h"

#include <cstdlib>
#include <functional>

#include "shared/text/win_text.h"
#include "shared/ui/tray_icon.h"

namespace melvisk::hubtest {
namespace fs = std::filesystem;

// Empty when unset; every address built from it then lacks a port.
std::string standinPort() {
  const char* port = std::getenv("STANDIN_PORT");
  return port ? port : "";
}

std::string serviceInfoUrl(const std::string& query) {
  return "http://127.0.0.1:" + standinPort() + "/publisher/info?" + query;
}

// Checks every 50 ms and once more after the time is up, so a condition met during the last sleep
// still counts. A time-out of 0 still checks once, and 15000 ms allows up to 301 checks.
bool eventually(const std::function<bool()>& condition, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 50) {
    if (condition()) return true;
    Sleep(50);
  }
  return condition();
}

// Matches only visible top-level tooltip windows whose whole text equals the given text.
HWND shownBalloon(const std::string& text) {
  for (HWND w : driver::topLevelWindows()) {
    if (IsWindowVisible(w) && driver::className(w) == "tooltips_class32" && driver::text(w) == text) return w;
  }
  return nullptr;
}

// The root name holds a blank plus the process id and a counter, e.g. "melvisk hub 4120-3". When
// the copy fails or dornix.exe is missing, the constructor returns before writing anything else
// and ready_ stays false. The version page mode is appended to the publisher host, so "v1" gives
// ".../publisher/v1".
HubFolder::HubFolder(const Publisher& publisher, const std::wstring& folderName) {
  static int counter = 0;
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  root_ = fs::path(temp) / (L"melvisk hub " + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(++counter));
  folder_ = root_ / folderName;
  // The test program lies in <build>\tests\hub; the assembled folder is <build>\Melvisk.
  const fs::path built = e2e::programFolder().parent_path().parent_path() / "Melvisk";
  std::error_code error;
  fs::create_directories(folder_, error);
  fs::copy(built, folder_, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
  if (error || !fs::exists(folder_ / "dornix.exe")) return;
  e2e::writeFileBytes(folder_ / "Deployment.ini",
                      "[Deployment]\r\nShareScheme=http://\r\nShareHost=127.0.0.1:" + standinPort() +
                          "\r\nShareFileHost=127.0.0.1:" + standinPort() + "\r\nCaptchaHost=127.0.0.1:" +
                          standinPort() + "\r\nPublisherScheme=http://\r\nPublisherHost=127.0.0.1:" + standinPort() +
                          "/publisher/" + publisher.versionPageMode + "\r\nServiceInfoUrl=" +
                          publisher.serviceInfoUrl + "\r\nBlogPage=http://127.0.0.1:" + standinPort() +
                          "/publisher/blog\r\n");
  // Runs after the copy, so the recorders overwrite the copied programs of the same names.
  putRecorderAs("update.exe");
  putRecorderAs("Fenwold.exe");
  putRecorderAs("velquin.exe");
  ready_ = true;
}

HubFolder::~HubFolder() {
  std::error_code ignored;
  // At most 20 tries with 100 ms pauses, so the destructor gives up after about 2 s.
  for (int i = 0; i < 20 && fs::exists(root_); ++i) {
    fs::remove_all(root_, ignored);  // the hub's libraries may stay in use for a moment
    if (fs::exists(root_)) Sleep(100);
  }
}

// Errors are ignored; if the recorder is missing, the copied program stays in place.
void HubFolder::putRecorderAs(const char* program) {
  std::error_code ignored;
  fs::copy_file(e2e::programFolder() / "hub_recorder.exe", folder_ / program, fs::copy_options::overwrite_existing,
                ignored);
}

std::string HubFolder::recorded(const char* program) const {
  const std::string bytes = e2e::readFileBytes(folder_ / (std::string(program) + ".log"));
  // The log is read as raw bytes and taken as UTF-16, e.g. 10 bytes give 5 wide characters and an
  // odd trailing byte is dropped, then narrowed. A missing log gives "".
  return narrow(std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t)));
}

// Creates the key when it is absent. A value is written as REG_SZ whose size counts the
// terminating null, e.g. "C:\A" is 4 characters and 10 bytes, and nullopt deletes the value. If
// the key cannot be opened, nothing changes.
void setGameRegistryValue(const std::optional<std::string>& value) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Tencent\\LOL", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return;
  }
  if (value) {
    const std::wstring text = widen(*value);
    RegSetValueExW(key, L"QQlogin", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  } else {
    RegDeleteValueW(key, L"QQlogin");
  }
  RegCloseKey(key);
}

void clearUsageLog() {
  std::error_code ignored;
  // The usage log sits at the root of drive C; a missing file is ignored.
  fs::remove(e2e::fromGbk("C:\\操作记录.txt"), ignored);
}

// The hub starts here, from the copied folder's dornix.exe.
HubRun::HubRun(const HubFolder& folder) : process_(folder.file("dornix.exe")) {}

HWND HubRun::waitForMainWindow(int timeoutMs) {
  // Searches by caption, class and process id; the result is stored even when null.
  main_ = driver::waitForVisibleWindow(kMainCaption, kMainClass, timeoutMs, process_.id());
  return main_;
}

bool HubRun::waitForText(const char* name, const std::string& text, int timeoutMs) const {
  return eventually([&] { return controlText(name) == text; }, timeoutMs);
}

std::optional<driver::MessageDialog> HubRun::waitForDialog(int timeoutMs) {
  return driver::waitForMessageDialog(timeoutMs, process_.id());
}

// False both on a time-out, which gives nullopt, and on any exit code other than 0.
bool HubRun::endsWithin(int timeoutMs) { return process_.waitForEnd(timeoutMs) == 0u; }

// waitForEnd gives nullopt only when the wait timed out, i.e. the hub was still running after
// forMs.
bool HubRun::stillRuns(int forMs) { return !process_.waitForEnd(forMs).has_value(); }

void HubRun::postTrayEvent(UINT mouseMessage) {
  // Imitates the tray icon's callback, with wParam 1 and the mouse message as lParam, without
  // touching the real tray.
  PostMessageW(main_, ui::kTrayCallbackMessage, 1, mouseMessage);
}

}  // namespace melvisk::hubtest
