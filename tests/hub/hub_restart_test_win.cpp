// The hub's restart after the font install, under Wine: the batch it writes and starts brings a
// new hub back every time, also from a folder whose path reads like the interpreter's variables.
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <filesystem>
#include <string>

#include "shared/system/win_handle.h"
#include "tests/hub/hub_fixture_win.h"

namespace melvisk::hubtest {
namespace {

namespace fs = std::filesystem;

fs::path knownFolder(int csidl) {
  wchar_t buffer[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer);
  return buffer;
}

// A TrueType header: what the font install takes as a font.
void putFontOnTheDesktop() {
  const std::string font = std::string("\x00\x01\x00\x00\x00\x04\x00\x40\x00\x02\x00\x00", 12) + "tables";
  e2e::writeFileBytes(knownFolder(CSIDL_DESKTOPDIRECTORY) / e2e::fromGbk("浪漫雅园.ttf"), font);
}

void endProcessOf(HWND window) {
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
  if (!process) return;
  TerminateProcess(process.get(), 0);
  WaitForSingleObject(process.get(), 10000);
}

// Presses "安装程序浪漫圆雅字体" in the settings window, takes the two messages and waits for the
// hub to end and a new one to show its main window. The new hub is ended again.
void installFontAndSeeTheHubComeBack(const HubFolder& folder) {
  HubRun hub(folder);
  ASSERT_NE(hub.waitForMainWindow(), nullptr);
  ASSERT_TRUE(hub.waitForText("fileCheckLabel", "文件效验通过"));
  driver::click(hub.control("settingsButton"));
  HWND settings = driver::waitForVisibleWindow(kSettingsCaption, {}, kWaitMs, hub.id());
  ASSERT_NE(settings, nullptr);
  driver::click(driver::findNamedControl(settings, "installFont"));
  auto dialog = hub.waitForDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->text, "检测到文件存在桌面开始安装...");
  driver::answerMessageDialog(*dialog, IDOK);
  ASSERT_TRUE(driver::waitForWindowGone(dialog->hwnd));
  dialog = hub.waitForDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->text, "安装成功，程序马上重启！");
  driver::answerMessageDialog(*dialog, IDOK);
  ASSERT_TRUE(hub.endsWithin());
  HWND again = driver::waitForVisibleWindow(kMainCaption, kMainClass, 25000);
  ASSERT_NE(again, nullptr) << "no hub came back";
  EXPECT_FALSE(fs::exists(folder.file("Restart.bat")));
  endProcessOf(again);
}

TEST(HubRestart, TheFontInstallBringsTheHubBackEveryTime) {
  setGameRegistryValue(std::string("C:\\Games\\LOL\\TCLS\\Client.exe"));
  putFontOnTheDesktop();
  HubFolder folder({serviceInfoUrl("status=1&version=V1.0.1.1")});
  ASSERT_TRUE(folder.ready());
  for (int round = 1; round <= 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    installFontAndSeeTheHubComeBack(folder);
    if (HasFatalFailure()) return;
  }
}

TEST(HubRestart, AFolderWhosePathReadsLikeVariablesComesBackToo) {
  setGameRegistryValue(std::string("C:\\Games\\LOL\\TCLS\\Client.exe"));
  putFontOnTheDesktop();
  HubFolder folder({serviceInfoUrl("status=1&version=V1.0.1.1")}, L"Melvisk %OS% 100%");
  ASSERT_TRUE(folder.ready());
  installFontAndSeeTheHubComeBack(folder);
}

}  // namespace
}  // namespace melvisk::hubtest
