/*
 * Tests the window helpers against real windows that the test process creates itself: enumeration
 * records, the visible-window lookup, message dialogs and layered styles. A dialog test blocks the
 * test thread inside MessageBoxW while a second thread from pressWhenShown finds the dialog among
 * this process's top-level windows and clicks one of its buttons. Each test joins that thread
 * before reading SeenDialog, so the presser's writes come before the checks. WindowCloser destroys
 * every created window when its test's scope ends.
 */
#include "shared/system/window_tools.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "shared/system/process_tools.h"
#include "shared/text/win_text.h"

namespace melvisk {
namespace {

// Longer than 49 characters, so the class-name cut to 49 bytes is exercised.
const wchar_t kClassName[] = L"MelviskHelperTestWindowClassWithAVeryLongNameThatGoesOnAndOn";

HWND createTestWindow(const std::wstring& title, bool visible, DWORD extendedStyle = 0) {
  // The static initializer registers the class once per process; later calls reuse the stored
  // result.
  static bool registered = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    return RegisterClassW(&windowClass) != 0;
  }();
  EXPECT_TRUE(registered);
  // A WS_POPUP window without an owner is top-level, so listTopLevelWindows reports it.
  HWND window = CreateWindowExW(extendedStyle, kClassName, title.c_str(), WS_POPUP | (visible ? WS_VISIBLE : 0),
                                100, 100, 300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  EXPECT_NE(window, nullptr);
  return window;
}

struct WindowCloser {
  HWND window;
  ~WindowCloser() { DestroyWindow(window); }
};

// What the pressing thread saw of the dialog.
struct SeenDialog {
  HWND owner = nullptr;
  std::string title;
  bool found = false;
};

// Waits (on another thread) for this process's message dialog, then presses the button.
std::thread pressWhenShown(int buttonId, SeenDialog* seen) {
  return std::thread([buttonId, seen] {
    // At most 1000 rounds with 20 ms pauses, about 20 seconds of searching.
    for (int attempt = 0; attempt < 1000 && !seen->found; ++attempt) {
      for (const WindowRecord& record : listTopLevelWindows()) {
        // "#32770" is the system dialog class that MessageBoxW uses. The process-id check skips
        // other programs' dialogs.
        if (record.processId == currentProcessId() && record.className == "#32770" && windowIsVisible(record.handle)) {
          seen->found = true;
          seen->owner = GetWindow(record.handle, GW_OWNER);
          seen->title = record.title;
          // The dialog's modal loop on the test thread handles the sent click, closes the dialog
          // and makes MessageBoxW return that button's id.
          SendMessageW(GetDlgItem(record.handle, buttonId), BM_CLICK, 0, 0);
          break;
        }
      }
      if (!seen->found) Sleep(20);
    }
  });
}

TEST(TopLevelWindows, RecordsEachWindowWithItsIdsTitleAndClass) {
  std::wstring longTitle(300, L'\x5bbd');  // 300 double-byte characters
  WindowCloser shown{createTestWindow(widen("测试窗口"), true)};
  WindowCloser hidden{createTestWindow(longTitle, false)};
  bool sawShown = false;
  bool sawHidden = false;
  for (const WindowRecord& record : listTopLevelWindows()) {
    if (record.handle == shown.window) {
      sawShown = true;
      EXPECT_EQ(record.processId, GetCurrentProcessId());
      EXPECT_EQ(record.threadId, GetCurrentThreadId());
      EXPECT_EQ(record.title, "测试窗口");
      // The class name is ASCII, so 49 characters narrow to exactly 49 bytes.
      EXPECT_EQ(record.className, narrow(kClassName).substr(0, 49));
      EXPECT_TRUE(windowIsVisible(record.handle));
    }
    if (record.handle == hidden.window) {
      sawHidden = true;
      // The 300 characters narrow to 600 bytes. The 256-character buffer keeps 255 of them, and
      // cutting to 255 bytes stops at 254 because the 128th character would end at byte 256.
      EXPECT_EQ(record.title.size(), 254u);  // 255 would split a character
      EXPECT_EQ(record.title, narrow(longTitle).substr(0, 254));
      EXPECT_FALSE(windowIsVisible(record.handle));
    }
  }
  EXPECT_TRUE(sawShown);
  EXPECT_TRUE(sawHidden);
  // This works only while the shown window is the process's one visible top-level window. After it
  // is hidden, none remains.
  EXPECT_EQ(visibleWindowOfProcess(currentProcessId()), shown.window);
  ShowWindow(shown.window, SW_HIDE);
  EXPECT_EQ(visibleWindowOfProcess(currentProcessId()), nullptr);
}

TEST(MessageDialog, ReturnsTheButtonIdMinusOne) {
  const struct {
    UINT style;
    int button;
    int expected;
  } cases[] = {
      {MB_YESNO | MB_ICONQUESTION, IDYES, 5},
      {MB_YESNO, IDNO, 6},
      {MB_OKCANCEL, IDCANCEL, 1},
      {MB_OK, IDOK, 0},
  };
  // expected is the button id minus 1. For example, IDYES is 6, so the result is 5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    SeenDialog seen;
    std::thread presser = pressWhenShown(c.button, &seen);
    // An explicit nullptr owner skips the visible-window lookup.
    int result = showOwnedMessageDialog("要继续吗？", c.style, "问题", nullptr);
    presser.join();
    EXPECT_TRUE(seen.found);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(seen.title, "问题");
  }
}

TEST(MessageDialog, BelongsToThisProgramsVisibleWindowByDefault) {
  WindowCloser main{createTestWindow(L"main", true)};
  SeenDialog seen;
  std::thread presser = pressWhenShown(IDOK, &seen);
  // With every default argument, the dialog is owned by main and carries the default title.
  EXPECT_EQ(showOwnedMessageDialog("信息"), 0);
  presser.join();
  EXPECT_EQ(seen.owner, main.window);
  EXPECT_EQ(seen.title, "友情提醒");

  // With main hidden, the lookup finds no visible window, so the dialog gets no owner.
  ShowWindow(main.window, SW_HIDE);
  SeenDialog unowned;
  presser = pressWhenShown(IDOK, &unowned);
  EXPECT_EQ(showOwnedMessageDialog("信息"), 0);
  presser.join();
  EXPECT_TRUE(unowned.found);
  EXPECT_EQ(unowned.owner, nullptr);
}

TEST(LayeredWindow, ExtendedStyleIsExactlyLayeredWithTheColourKey) {
  WindowCloser window{createTestWindow(L"layered", true, WS_EX_TOOLWINDOW | WS_EX_TOPMOST)};
  // Red is the low byte of a COLORREF, so the value 150 is RGB(150, 0, 0).
  makeWindowLayered(window.window, 150);
  // WS_EX_TOPMOST is masked out of the comparison, so only WS_EX_TOOLWINDOW has to be gone.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(window.window, GWL_EXSTYLE)) & ~WS_EX_TOPMOST,
            static_cast<DWORD>(WS_EX_LAYERED));
  COLORREF key = 0;
  BYTE alpha = 255;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(window.window, &key, &alpha, &flags));
  EXPECT_EQ(key, RGB(150, 0, 0));
  // With the key alone, makeLayered passes opacity 0, which LWA_COLORKEY ignores.
  EXPECT_EQ(alpha, 0);
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY));
}

// The general form: an opacity keeps the other extended styles when asked to.
TEST(LayeredWindow, AlphaWithoutKeyCanKeepTheOtherStyles) {
  WindowCloser window{createTestWindow(L"layered alpha", true, WS_EX_TOOLWINDOW)};
  // With replaceExStyle false, WS_EX_LAYERED is ORed into the current styles, so WS_EX_TOOLWINDOW
  // survives.
  ASSERT_TRUE(makeLayered(window.window, std::nullopt, uint8_t{200}, false));
  const auto ex = static_cast<DWORD>(GetWindowLongPtrW(window.window, GWL_EXSTYLE));
  EXPECT_TRUE(ex & WS_EX_LAYERED);
  EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(window.window, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 200);
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
}

}  // namespace
}  // namespace melvisk
