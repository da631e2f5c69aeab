// The real Fenwold.exe under Wine, in a throwaway program folder that holds the system's built
// programs and libraries, files of other programs, running copies of the system's programs and
// an unrelated "update.exe" elsewhere, driven through its window.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "shared/system/win_handle.h"
#include "shared/text/win_text.h"
#include "tests/driver/window_driver.h"

namespace melvisk {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWindowClass = "FenwoldUninstallWindow";
constexpr int kWaitMs = 30000;

fs::path testFolder() {
  wchar_t buffer[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  return fs::path(buffer).parent_path();
}
fs::path builtPrograms() { return testFolder() / "programs"; }
fs::path fromGbk(const std::string& gbk) { return fs::path(widen(gbk)); }
std::string toGbk(const fs::path& path) { return narrow(path.wstring()); }

void writeFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every entry under the folder, relative, "/" after a folder's name.
std::vector<std::string> listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.push_back(toGbk(fs::relative(entry.path(), folder)) + (entry.is_directory() ? "/" : ""));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A started program, ended when the test ends if it still runs.
class Process {
 public:
  // environment: the block to start the program with (empty: this process's).
  // arguments: appended to the quoted program path as they are.
  explicit Process(const fs::path& program, std::wstring environment = {}, const std::wstring& arguments = {}) {
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                       CREATE_UNICODE_ENVIRONMENT, environment.empty() ? nullptr : environment.data(),
                       program.parent_path().c_str(), &startup, &info)) {
      CloseHandle(info.hThread);
      handle_.reset(info.hProcess);
      id_ = info.dwProcessId;
    }
  }
  ~Process() {
    if (running()) {
      TerminateProcess(handle_.get(), 1);
      WaitForSingleObject(handle_.get(), 5000);
    }
  }
  bool running() const { return handle_ && WaitForSingleObject(handle_.get(), 0) == WAIT_TIMEOUT; }
  std::optional<DWORD> waitForEnd(int timeoutMs = kWaitMs) {
    return driver::waitForProcessEnd(handle_.get(), timeoutMs);
  }
  DWORD id() const { return id_; }
  DWORD exitCode() const {
    DWORD code = 0;
    if (handle_) GetExitCodeProcess(handle_.get(), &code);
    return code;
  }

 private:
  UniqueHandle handle_;
  DWORD id_ = 0;
};

// A throwaway installation: the built programs and libraries, a file of another program, a
// picture folder with pictures (one read-only, one in a sub-folder); the skin previews' folder
// is missing. Removed at the end.
class ProgramFolder {
 public:
  explicit ProgramFolder(const std::string& name) : ProgramFolder(fromGbk(name)) {}
  explicit ProgramFolder(const std::wstring& name) : ProgramFolder(newRoot(), fs::path(name)) {}
  // In a folder prepared beforehand (which may hold links): entries already there are kept.
  ProgramFolder(const fs::path& root, const fs::path& name) : root_(root), folder_(root / name) {
    fs::create_directories(folder_);
    for (const auto& entry : fs::directory_iterator(builtPrograms())) {
      const fs::path target = folder_ / entry.path().filename();
      if (!fs::exists(target)) fs::copy_file(entry.path(), target);
    }
    writeFile(folder_ / "other.dll", "a library of another program");
    writeFile(folder_ / fromGbk("说明.txt"), "notes");
    if (!fs::exists(folder_ / "img")) {
      writeFile(folder_ / "img" / "Ahri.jpg", "picture");
      writeFile(folder_ / "img" / "heroes" / "Jinx.jpg", "picture");
      SetFileAttributesW((folder_ / "img" / "Ahri.jpg").c_str(), FILE_ATTRIBUTE_READONLY);
    }
    // An unrelated updater of another program, in a folder of its own.
    fs::create_directories(tempFolder());
    fs::create_directories(root_ / "other");
    if (!fs::exists(otherUpdater())) fs::copy_file(builtPrograms() / "update.exe", otherUpdater());
  }
  ~ProgramFolder() {
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(root_, ignored);
         !ignored && it != fs::recursive_directory_iterator(); it.increment(ignored)) {
      SetFileAttributesW(it->path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    // A prepared folder (with its links) is removed by whoever prepared it.
    if (root_.filename().wstring().rfind(kOwnRootPrefix, 0) == 0) fs::remove_all(root_, ignored);
  }
  const fs::path& path() const { return folder_; }
  // A temporary folder whose path the interpreter would split without its quotes, or expand
  // without care ("%OS%" is a variable every system has).
  fs::path tempFolder() const { return root_ / (L"temp-" + folder_.filename().wstring()) / fromGbk("临时 (x86) & %OS% 文件"); }
  fs::path otherUpdater() const { return root_ / "other" / "update.exe"; }
  const fs::path& root() const { return root_; }

 private:
  static constexpr const wchar_t* kOwnRootPrefix = L"melvisk-uninstall-";
  static fs::path newRoot() {
    static int counter = 0;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    return fs::path(temp) / (kOwnRootPrefix + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter));
  }

  fs::path root_;
  fs::path folder_;
};

// This process's environment with TEMP and TMP pointing at the folder's own temporary folder.
std::wstring environmentFor(const ProgramFolder& folder) {
  std::wstring block;
  wchar_t* strings = GetEnvironmentStringsW();
  for (const wchar_t* entry = strings; *entry; entry += wcslen(entry) + 1) {
    std::wstring line(entry);
    if (_wcsnicmp(entry, L"TEMP=", 5) == 0 || _wcsnicmp(entry, L"TMP=", 4) == 0) continue;
    block += line + L'\0';
  }
  FreeEnvironmentStringsW(strings);
  for (const wchar_t* name : {L"TEMP=", L"TMP="}) block += name + folder.tempFolder().wstring() + L'\0';
  return block + L'\0';
}

// Fenwold.exe of the folder with its window open.
class Uninstaller {
 public:
  explicit Uninstaller(const ProgramFolder& folder)
      : process_(folder.path() / "Fenwold.exe", environmentFor(folder)) {
    window_ = driver::waitForVisibleWindow("", kWindowClass, kWaitMs, process_.id());
  }
  HWND window() const { return window_; }
  Process& process() { return process_; }
  void tick(const char* name) {
    HWND box = driver::findNamedControl(window_, name);
    ASSERT_TRUE(box) << name;
    driver::click(box);
  }
  void press(const char* name) {
    ASSERT_TRUE(driver::click(driver::findNamedControl(window_, name))) << name;
  }
  // Ticks the boxes, presses "立即卸载" and answers the message it shows.
  std::optional<driver::MessageDialog> uninstallWith(const std::vector<const char*>& boxes) {
    for (const char* box : boxes) tick(box);
    press("uninstall");
    return answerMessage();
  }
  std::optional<driver::MessageDialog> answerMessage() {
    std::optional<driver::MessageDialog> dialog = driver::waitForMessageDialog(kWaitMs, process_.id());
    if (dialog) driver::answerMessageDialog(*dialog, IDOK);
    return dialog;
  }

 private:
  Process process_;
  HWND window_ = nullptr;
};

bool waitUntilGone(const fs::path& path, int timeoutMs = kWaitMs) {
  ULONGLONG end = GetTickCount64() + timeoutMs;
  while (fs::exists(path)) {
    if (GetTickCount64() >= end) return false;
    Sleep(100);
  }
  return true;
}

bool noHostDrive() { return GetDriveTypeW(L"Z:\\") == DRIVE_NO_ROOT_DIR; }

class UninstallEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // Everything here deletes files: never in a prefix that reaches the host's own files.
    ASSERT_TRUE(noHostDrive()) << "the Wine prefix still has its Z: drive";
  }
};

std::string contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Removes everything of the system from the folder and checks what is left: the uninstaller and
// its script gone, the system's programs ended, files of others (also scripts of the names the
// uninstaller's own take) untouched. The skin changer closes when asked to, as a user's close
// would, and tidies up before it ends.
void removeAndCheck(const ProgramFolder& folder) {
  writeFile(folder.tempFolder() / "Speed.bat", "a batch of the user's");
  writeFile(folder.path() / "tem.vbs", "a script of the user's");
  const fs::path skinChangerClosed = folder.root() / "skin-changer-closed";
  Process hub(folder.path() / "dornix.exe");
  Process secondHub(folder.path() / "dornix.exe");
  Process updater(folder.path() / "update.exe");
  Process skinChanger(folder.path() / "velquin.exe", {}, L"close-window \"" + skinChangerClosed.wstring() + L"\"");
  Process otherUpdater(folder.otherUpdater());
  for (const Process* process : {&hub, &secondHub, &updater, &skinChanger, &otherUpdater}) {
    ASSERT_TRUE(process->running()) << "process " << process->id() << " exit code " << process->exitCode();
  }
  ASSERT_TRUE(driver::waitForVisibleWindow("sleeper", "", kWaitMs, skinChanger.id()));

  Uninstaller uninstaller(folder);
  ASSERT_TRUE(uninstaller.window());
  std::optional<driver::MessageDialog> message = uninstaller.uninstallWith({"reasonNow"});
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text, "删除完毕");
  EXPECT_EQ(message->title, "信息：");
  EXPECT_EQ(uninstaller.process().waitForEnd(), 0u);

  // The script deletes the uninstaller once it has ended, then itself; the user's "tem.vbs" stays.
  EXPECT_TRUE(waitUntilGone(folder.path() / "Fenwold.exe"));
  EXPECT_TRUE(waitUntilGone(folder.path() / "tem1.vbs"));
  EXPECT_EQ(listing(folder.path()),
            (std::vector<std::string>{"img/", "imgs/", "other.dll", "tem.vbs", "说明.txt"}));
  EXPECT_EQ(contentOf(folder.path() / "tem.vbs"), "a script of the user's");
  EXPECT_FALSE(hub.running());
  EXPECT_FALSE(secondHub.running());
  EXPECT_FALSE(updater.running());
  EXPECT_EQ(skinChanger.waitForEnd(), 0u);
  EXPECT_TRUE(fs::exists(skinChangerClosed)) << "the skin changer was ended without being asked to close";
  EXPECT_TRUE(otherUpdater.running());
  EXPECT_TRUE(fs::exists(folder.otherUpdater()));
  // The batch (where one ran) deleted itself from the temporary folder; the user's is untouched.
  EXPECT_EQ(listing(folder.tempFolder()), std::vector<std::string>{"Speed.bat"});
  EXPECT_EQ(contentOf(folder.tempFolder() / "Speed.bat"), "a batch of the user's");
}

// The last reason alone, for a folder the command interpreter reads as written and for one it
// would change ("%", "!"): the system's files go, everything else stays.
TEST_F(UninstallEndToEnd, TheLastReasonAloneRemovesExactlyTheSystemsFiles) {
  for (const char* name : {"英雄联盟美化 Melvisk", "Melvisk 100%!", "Melvisk %OS%"}) {
    SCOPED_TRACE(name);
    ProgramFolder folder(name);
    removeAndCheck(folder);
  }
}

// Folders whose names GBK lacks are worked on as the system names them; a folder whose name
// looks like theirs in GBK ("o" for "ø") is not touched.
TEST_F(UninstallEndToEnd, FolderNamesGbkCannotSayAreRemovedLikeAnyOther) {
  for (const wchar_t* name : {L"Melvisk \uD55C\uAD6D\uC5B4", L"Melvisk \u00F8"}) {
    SCOPED_TRACE(narrow(name));
    ProgramFolder folder{std::wstring(name)};
    const fs::path lookAlike = folder.root() / "Melvisk o";
    writeFile(lookAlike / "img" / "keep.jpg", "another folder's picture");
    removeAndCheck(folder);
    EXPECT_EQ(contentOf(lookAlike / "img" / "keep.jpg"), "another folder's picture");
  }
}

// Any of the first three reasons ends the uninstaller with "卸载完毕", whatever the last one says.
TEST_F(UninstallEndToEnd, TheOtherReasonsRemoveNothing) {
  const std::vector<std::vector<const char*>> ticks = {{"reasonFree"},
                                                       {"reasonPrice"},
                                                       {"reasonHard"},
                                                       {"reasonFree", "reasonNow"},
                                                       {"reasonHard", "reasonNow"}};
  for (const auto& boxes : ticks) {
    ProgramFolder folder("Melvisk");
    const std::vector<std::string> before = listing(folder.path());
    Uninstaller uninstaller(folder);
    ASSERT_TRUE(uninstaller.window());
    std::optional<driver::MessageDialog> message = uninstaller.uninstallWith(boxes);
    ASSERT_TRUE(message) << boxes.front();
    EXPECT_EQ(message->text, "卸载完毕");
    EXPECT_EQ(uninstaller.process().waitForEnd(), 0u);
    EXPECT_EQ(listing(folder.path()), before) << boxes.front();
  }
}

TEST_F(UninstallEndToEnd, NothingTickedDoesNothingTheSizeHoldsAndCancelEnds) {
  ProgramFolder folder("Melvisk");
  const std::vector<std::string> before = listing(folder.path());
  Uninstaller uninstaller(folder);
  ASSERT_TRUE(uninstaller.window());
  uninstaller.press("uninstall");
  // A sent message is answered only after the click's handler has run (or opened a dialog).
  EXPECT_EQ(driver::text(driver::findNamedControl(uninstaller.window(), "reasonNow")), "立即卸载了吧");
  EXPECT_FALSE(driver::findMessageDialog(uninstaller.process().id()));
  EXPECT_TRUE(uninstaller.process().running());
  EXPECT_EQ(listing(folder.path()), before);
  // The window keeps its size.
  SetWindowPos(uninstaller.window(), nullptr, 0, 0, 800, 500, SWP_NOMOVE | SWP_NOZORDER);
  const RECT rect = driver::windowRect(uninstaller.window());
  EXPECT_EQ(rect.right - rect.left, 500);
  EXPECT_EQ(rect.bottom - rect.top, 250);
  uninstaller.press("cancel");
  EXPECT_EQ(uninstaller.process().waitForEnd(), 0u);
  EXPECT_EQ(listing(folder.path()), before);
}

// Every file and folder that cannot be removed is named, and the uninstaller stays for another run.
TEST_F(UninstallEndToEnd, WhatCannotBeRemovedIsNamedAndTheUninstallerStays) {
  ProgramFolder folder("Melvisk");
  UniqueHandle held(CreateFileW((folder.path() / "velquin.exe").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held);
  UniqueHandle heldPicture(CreateFileW((folder.path() / "img" / "heroes" / "Jinx.jpg").c_str(), GENERIC_READ,
                                       FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(heldPicture);
  // A picture whose name GBK can't say is named as it is.
  const std::wstring korean = L"\uD55C\uAD6D.jpg";
  writeFile(folder.path() / "img" / korean, "picture");
  UniqueHandle heldKorean(CreateFileW((folder.path() / "img" / korean).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(heldKorean);
  Uninstaller uninstaller(folder);
  ASSERT_TRUE(uninstaller.window());
  for (const char* box : {"reasonNow"}) uninstaller.tick(box);
  uninstaller.press("uninstall");
  std::optional<driver::MessageDialog> message = driver::waitForMessageDialog(kWaitMs, uninstaller.process().id());
  ASSERT_TRUE(message);
  wchar_t wideText[4096] = {};
  GetDlgItemTextW(message->hwnd, 0xFFFF, wideText, 4096);  // the message box's text control
  EXPECT_NE(std::wstring(wideText).find(L"\r\nimg\\" + korean + L"\r\n"), std::wstring::npos) << message->text;
  driver::answerMessageDialog(*message, IDOK);
  EXPECT_NE(message->text, "删除完毕");
  for (const char* remaining : {"\r\nvelquin.exe", "\r\nimg\\heroes\\\r\n", "\r\nimg\\heroes\\Jinx.jpg"}) {
    EXPECT_NE(message->text.find(remaining), std::string::npos) << remaining << " in " << message->text;
  }
  // Only what remains is named.
  for (const char* gone : {"dornix.exe", "Ahri.jpg", "Brenlow.dll"}) {
    EXPECT_EQ(message->text.find(gone), std::string::npos) << gone << " in " << message->text;
  }
  EXPECT_EQ(uninstaller.process().waitForEnd(), 0u);
  EXPECT_TRUE(fs::exists(folder.path() / "Fenwold.exe"));
  EXPECT_FALSE(fs::exists(folder.path() / "tem.vbs"));
  EXPECT_FALSE(fs::exists(folder.path() / "dornix.exe"));
  EXPECT_FALSE(fs::exists(folder.path() / "img" / "Ahri.jpg"));
}

// Picture folders that are, or hold, links to folders and files elsewhere (made by
// with-link-fixture), for the interpreter's removal and the file API's: nothing outside the
// program folder is deleted. Wine can't remove a Unix link as a link, so the links stay and are
// named; the program folder's own files go.
TEST_F(UninstallEndToEnd, LinksAreNeverFollowed) {
  const char* fixture = std::getenv("MELVISK_LINK_FIXTURE");
  ASSERT_TRUE(fixture) << "run through tests/uninstall/with-link-fixture";
  const fs::path root = fromGbk(fixture);
  for (const char* name : {"Melvisk", "Melvisk 100%"}) {
    SCOPED_TRACE(name);
    const fs::path outside = root / "outside" / name;
    const std::vector<std::string> outsideBefore = listing(outside);
    ASSERT_EQ(outsideBefore.size(), 9u);
    ProgramFolder folder(root, fromGbk(name));
    Uninstaller uninstaller(folder);
    ASSERT_TRUE(uninstaller.window());
    std::optional<driver::MessageDialog> message = uninstaller.uninstallWith({"reasonNow"});
    ASSERT_TRUE(message);

    EXPECT_EQ(listing(outside), outsideBefore);
    for (const char* file : {"pictures/Ahri.jpg", "pictures/heroes/Jinx.jpg", "skins/Lux.jpg", "single.jpg"}) {
      EXPECT_EQ(contentOf(outside / file).rfind("outside ", 0), 0u) << file;
    }
    EXPECT_EQ(contentOf(outside / "library" / "Kastiva.dll"), "outside library\n");
    // The links themselves remain and are named; nothing else of the picture folders does.
    for (const char* link : {"\r\nimg（链接）", "\r\nimgs\\heroes\\skins（链接）", "\r\nimgs\\single.jpg（链接）",
                             "\r\nKastiva.dll（链接）"}) {
      EXPECT_NE(message->text.find(link), std::string::npos) << link << " in " << message->text;
    }
    EXPECT_FALSE(fs::exists(folder.path() / "imgs" / "own.jpg"));
    EXPECT_FALSE(fs::exists(folder.path() / "imgs" / "heroes" / "own.jpg"));
    EXPECT_FALSE(fs::exists(folder.path() / "Brenlow.dll"));
    EXPECT_FALSE(fs::exists(folder.path() / "dornix.exe"));
    EXPECT_EQ(uninstaller.process().waitForEnd(), 0u);
  }
}

TEST(UninstallProgramFile, VersionTextsNameTheUninstaller) {
  std::wstring program = (builtPrograms() / "Fenwold.exe").wstring();
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::string block(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, size, block.data()));
  for (const wchar_t* field :
       {L"FileDescription", L"ProductName", L"CompanyName", L"LegalCopyright", L"Comments"}) {
    std::wstring query = std::wstring(L"\\StringFileInfo\\080404b0\\") + field;
    wchar_t* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
        << narrow(field);
    EXPECT_EQ(narrow(value), "英雄联盟美化Melvisk卸载") << narrow(field);
  }
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
}

}  // namespace
}  // namespace melvisk
