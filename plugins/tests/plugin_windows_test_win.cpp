// The eight plug-in windows, each opened through its entry in a host process of its own, as
// the hub would: texts, places and size, the size lock, "×", the start-value check, a press
// that cannot go on, and the loading-screens window's cursor and see-through colour.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "plugins/frame/item_press.h"
#include "plugins/tests/plugin_cases_win.h"
#include "plugins/tests/plugin_fixture_win.h"
#include "plugins/zaphrine/zaphrine_catalogue.h"
#include "shared/system/file_io.h"
#include "shared/text/gbk_text.h"
#include "shared/store/store_files.h"
#include "shared/system/win_handle.h"
#include "shared/text/win_text.h"
#include "shared/ui/picture.h"
#include "tests/driver/window_driver.h"

namespace melvisk::plugins {
namespace {

using testing::HostRun;
using testing::PluginCase;
using testing::pluginCase;
using testing::pluginCases;
using testing::ProgramFolder;

constexpr DWORD kEntryReturned = 7;

using testing::gbkBytes;

RECT childRectInWindow(HWND window, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The child control with exactly this text at exactly this place.
bool hasControl(HWND window, const std::string& text, const Rect& rect) {
  for (HWND child : driver::children(window)) {
    if (GetParent(child) != window || driver::text(child) != text) continue;
    const RECT r = childRectInWindow(window, child);
    if (r.left == rect.x && r.top == rect.y && r.right - r.left == rect.width && r.bottom - r.top == rect.height) {
      return true;
    }
  }
  return false;
}

void expectSize(HWND window, const Size& size) {
  const RECT r = driver::windowRect(window);
  EXPECT_EQ(r.right - r.left, size.width);
  EXPECT_EQ(r.bottom - r.top, size.height);
}

HWND closeButton(HWND window) { return driver::findChild(window, std::string(kCloseButtonText), "Button"); }

class PluginWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.ready()) << folder_.problem();
    ASSERT_TRUE(testing::setStartValue("2"));
  }
  void TearDown() override { testing::setStartValue("2"); }
  // Deployment settings that point the share service at a closed port on this machine.
  ProgramFolder folder_{"[Deployment]\r\nShareScheme=http://\r\nShareHost=127.0.0.1:9\r\n"};
};

TEST_F(PluginWindows, ShowTheirTextsAtTheirPlacesAndKeepTheirSize) {
  for (const PluginCase& c : pluginCases()) {
    const PluginDescriptor& plugin = c.plugin();
    SCOPED_TRACE(plugin.libraryFile);
    auto run = testing::startHost(folder_, plugin.libraryFile, c.entry);
    ASSERT_TRUE(run);
    HWND window = driver::waitForVisibleWindow(c.caption, {}, 10000, run->processId);
    ASSERT_NE(window, nullptr);
    expectSize(window, plugin.fixedSize);
    EXPECT_TRUE(hasControl(window, plugin.headerText, plugin.headerRect));
    EXPECT_TRUE(hasControl(window, std::string(kCloseButtonText), plugin.closeButtonRect));
    for (const PluginItem& item : plugin.items) {
      EXPECT_TRUE(hasControl(window, item.buttonText, buttonRect(plugin, item))) << item.buttonText;
      if (const auto label = labelRect(plugin, item)) {
        EXPECT_TRUE(hasControl(window, item.label, *label)) << item.label;
      }
    }
    // Any change of size is undone at once.
    SetWindowPos(window, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    expectSize(window, plugin.fixedSize);
    SetWindowPos(window, nullptr, 0, 0, plugin.fixedSize.width + 50, plugin.fixedSize.height,
                 SWP_NOMOVE | SWP_NOZORDER);
    expectSize(window, plugin.fixedSize);
    // "×" destroys the window and the entry returns.
    ASSERT_TRUE(driver::click(closeButton(window)));
    EXPECT_TRUE(driver::waitForWindowGone(window, 5000));
    EXPECT_EQ(driver::waitForProcessEnd(run->process.get(), 5000).value_or(999), kEntryReturned);
  }
}

TEST_F(PluginWindows, EmptyStartValueEndsTheHostExceptForMapsAndLoadingScreens) {
  ASSERT_TRUE(testing::setStartValue(""));
  for (const PluginCase& c : pluginCases()) {
    const PluginDescriptor& plugin = c.plugin();
    SCOPED_TRACE(plugin.libraryFile);
    auto run = testing::startHost(folder_, plugin.libraryFile, c.entry);
    ASSERT_TRUE(run);
    if (plugin.checkStartValue) {
      EXPECT_EQ(driver::waitForProcessEnd(run->process.get(), 10000).value_or(999), 0u);
      EXPECT_EQ(driver::findWindow(c.caption, {}, run->processId), nullptr);
    } else {
      HWND window = driver::waitForVisibleWindow(c.caption, {}, 10000, run->processId);
      ASSERT_NE(window, nullptr);
      ASSERT_TRUE(driver::click(closeButton(window)));
      EXPECT_EQ(driver::waitForProcessEnd(run->process.get(), 5000).value_or(999), kEntryReturned);
    }
  }
}

TEST_F(PluginWindows, SecondCallOpensAFreshWindow) {
  const PluginCase& c = pluginCase("Ombrelt.dll");  // ward skins
  auto run = testing::startHost(folder_, c.plugin().libraryFile, c.entry, 2);
  ASSERT_TRUE(run);
  for (int opening = 0; opening < 2; ++opening) {
    HWND window = driver::waitForVisibleWindow(c.caption, {}, 10000, run->processId);
    ASSERT_NE(window, nullptr) << opening;
    ASSERT_TRUE(driver::click(closeButton(window)));
    ASSERT_TRUE(driver::waitForWindowGone(window, 5000));
  }
  EXPECT_EQ(driver::waitForProcessEnd(run->process.get(), 5000).value_or(999), kEntryReturned);
}

// With the share service out of reach the press says so (check the network), writes
// nothing into the hand-off and starts no engine.
TEST_F(PluginWindows, PressWithoutAnAnswerTellsTheUserAndStartsNothing) {
  const StoreFile handoff = downloadHandoff();
  // The hub makes the hand-off's folder at its start.
  CreateDirectoryW(widen(folderOfPath(handoff.path)).c_str(), nullptr);
  ASSERT_TRUE(writeIniEntry(handoff, "The parent pathA", "Sub pathS", "before.zip"));
  const auto before = readWholeFile(handoff.path);
  for (const char* library : {"Brenlow.dll", "Vintorel.dll"}) {  // interface themes, mouse cursors
    const PluginCase& c = pluginCase(library);
    SCOPED_TRACE(c.plugin().libraryFile);
    auto run = testing::startHost(folder_, c.plugin().libraryFile, c.entry);
    ASSERT_TRUE(run);
    HWND window = driver::waitForVisibleWindow(c.caption, {}, 10000, run->processId);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(driver::click(driver::findChild(window, c.plugin().items[0].buttonText, "Button")));
    const auto dialog = driver::waitForMessageDialog(20000, run->processId);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->text, pressMessage(PressOutcome::ServiceUnreachable));
    EXPECT_EQ(dialog->title, gbkBytes({0xD0, 0xC5, 0xCF, 0xA2, 0xA3, 0xBA}));  // 信息：
    driver::answerMessageDialog(*dialog);
    ASSERT_TRUE(driver::click(closeButton(window)));
    EXPECT_EQ(driver::waitForProcessEnd(run->process.get(), 5000).value_or(999), kEntryReturned);
  }
  EXPECT_EQ(folder_.engineStarts(), 0);
  EXPECT_EQ(readWholeFile(handoff.path), before);
}

// Without its cursor file beside the library the loading-screens window opens all the same (the
// class keeps its arrow) and closes as ever.
TEST_F(PluginWindows, LoadingScreensWindowOpensWithoutItsCursorFile) {
  ASSERT_TRUE(deleteFileAt(folder_.path() + "cross.ani"));
  const PluginCase& c = pluginCase("Zaphrine.dll");
  auto run = testing::startHost(folder_, c.plugin().libraryFile, c.entry);
  ASSERT_TRUE(run);
  HWND window = driver::waitForVisibleWindow(c.caption, {}, 10000, run->processId);
  ASSERT_NE(window, nullptr);
  expectSize(window, c.plugin().fixedSize);
  ASSERT_TRUE(driver::click(closeButton(window)));
  EXPECT_EQ(driver::waitForProcessEnd(run->process.get(), 5000).value_or(999), kEntryReturned);
}

// The background's key colour is see-through: it may show only in the corners outside the
// rounded panel, never as a hole inside it; and no pixel is a step off the key, where it would
// show as a dark-red line.
TEST(LoadingScreensWindow, BackgroundIsKeyColouredOnlyOutsideThePanel) {
  const auto bytes = readWholeFile(testing::builtPluginFolder() + "Zaphrine_back.bmp");
  ASSERT_TRUE(bytes);
  const auto picture = ui::decodeBmp(*bytes);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width, 409);
  ASSERT_EQ(picture->height, 195);
  constexpr int kCorner = 20;  // the panel's corner radius
  int keyInCorners = 0;
  auto closeTo = [](int value, int key) { return value >= key - 1 && value <= key + 1; };
  for (int y = 0; y < picture->height; ++y) {
    for (int x = 0; x < picture->width; ++x) {
      const ui::Color c = picture->colorAt(x, y);
      if (!(c == ui::Color{150, 0, 0})) {
        ASSERT_FALSE(closeTo(c.red, 150) && closeTo(c.green, 0) && closeTo(c.blue, 0))
            << "a step off the key at " << x << "," << y << ": " << int(c.red) << "," << int(c.green) << ","
            << int(c.blue);
        continue;
      }
      const bool inCorner = (x < kCorner || x >= picture->width - kCorner) &&
                            (y < kCorner || y >= picture->height - kCorner);
      ASSERT_TRUE(inCorner) << "key colour inside the panel at " << x << "," << y;
      ++keyInCorners;
    }
  }
  EXPECT_GT(keyInCorners, 0);  // the rounded corners are cut out
}

// A share service that takes the connection and does not answer holds the press in its resolve:
// meanwhile the window's thread shows the wait cursor. The service then hangs up, and the press
// tells the user it is out of reach, with the cursor back. In this process, since another
// process's cursor cannot be read: the test thread shares the window thread's input state.
TEST(ItemPressCursor, WaitCursorShowsWhileTheLinkResolves) {
  WSADATA wsa;
  ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &wsa), 0);
  SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  int length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const std::string settings = testing::testProgramFolder() + "Deployment.ini";
  ASSERT_TRUE(writeFileAtomically(settings, "[Deployment]\r\nShareScheme=http://\r\nShareHost=127.0.0.1:" +
                                                std::to_string(ntohs(address.sin_port)) + "\r\n"));

  const PluginCase& c = pluginCase("Kastiva.dll");  // maps: no start value needed
  UniqueModule library(LoadLibraryW(widen(testing::builtPluginFolder() + c.plugin().libraryFile).c_str()));
  ASSERT_TRUE(library);
  auto entry = reinterpret_cast<void(WINAPI*)()>(reinterpret_cast<void (*)()>(GetProcAddress(library.get(), c.entry.c_str())));
  ASSERT_NE(entry, nullptr);
  std::thread windowThread(entry);
  HWND window = driver::waitForVisibleWindow(c.caption, {}, 10000, GetCurrentProcessId());
  HCURSOR during = nullptr;
  HCURSOR after = nullptr;
  std::optional<driver::MessageDialog> told;
  if (window) {
    const DWORD windowThreadId = GetWindowThreadProcessId(window, nullptr);
    AttachThreadInput(GetCurrentThreadId(), windowThreadId, TRUE);
    driver::click(driver::findChild(window, c.plugin().items[0].buttonText, "Button"));
    SOCKET held = accept(listener, nullptr, nullptr);  // the share page's request has come
    for (int i = 0; i < 100 && GetCursor() != LoadCursorW(nullptr, IDC_WAIT); ++i) Sleep(20);
    during = GetCursor();
    closesocket(held);  // no answer at all: the service is out of reach
    told = driver::waitForMessageDialog(20000, GetCurrentProcessId());
    after = GetCursor();
    if (told) driver::answerMessageDialog(*told);
    AttachThreadInput(GetCurrentThreadId(), windowThreadId, FALSE);
    driver::click(closeButton(window));
  }
  windowThread.join();
  closesocket(listener);
  WSACleanup();
  deleteFileAt(settings);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(during, LoadCursorW(nullptr, IDC_WAIT));
  ASSERT_TRUE(told);
  EXPECT_EQ(told->text, pressMessage(PressOutcome::ServiceUnreachable));
  EXPECT_NE(after, LoadCursorW(nullptr, IDC_WAIT));
}

// In this process, since a window's class cursor can only be read by the process that owns it.
TEST(LoadingScreensWindow, TakesItsCursorAndSeeThroughColour) {
  UniqueModule library(LoadLibraryW(widen(testing::builtPluginFolder() + "Zaphrine.dll").c_str()));
  ASSERT_TRUE(library);
  auto entry = reinterpret_cast<void(WINAPI*)()>(
      reinterpret_cast<void (*)()>(GetProcAddress(library.get(), "loading")));
  ASSERT_NE(entry, nullptr);
  std::thread windowThread(entry);
  HWND window = driver::waitForVisibleWindow("F", {}, 10000, GetCurrentProcessId());
  if (window) {
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)), static_cast<DWORD>(WS_EX_LAYERED));
    COLORREF key = 0;
    DWORD flags = 0;
    EXPECT_TRUE(GetLayeredWindowAttributes(window, &key, nullptr, &flags));
    EXPECT_EQ(key, RGB(150, 0, 0));
    EXPECT_TRUE(flags & LWA_COLORKEY);
    EXPECT_FALSE(flags & LWA_ALPHA);
    EXPECT_NE(GetClassLongPtrW(window, GCLP_HCURSOR), 0);
    driver::click(closeButton(window));
  }
  windowThread.join();
  ASSERT_NE(window, nullptr);
}

}  // namespace
}  // namespace melvisk::plugins
