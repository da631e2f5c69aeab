// The window runtime under Wine: real windows, driven from a second thread through the test
// driver the way the end-to-end tests drive the programs.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "shared/system/file_io.h"
#include "shared/text/win_text.h"
#include "shared/ui/gdi_handle_win.h"
#include "shared/ui/window.h"
#include "shared/ui/tray_icon.h"
#include "shared/ui/window_effects.h"
#include "tests/driver/window_driver.h"

namespace melvisk::ui {
namespace {

namespace drv = melvisk::driver;

std::string testPicture(const char* name) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  folder.resize(folder.rfind(L'\\') + 1);
  return narrow(folder) + "test-pictures\\" + name;
}

// Runs the driver's part on its own thread while this thread runs the window; joined on exit.
class DriverThread {
 public:
  // The thread starts as soon as the object is built, so the driver body runs alongside whatever
  // the test thread does next, usually runModal.
  explicit DriverThread(std::function<void()> body) : thread_(std::move(body)) {}
  // Joining here keeps the test function, and every local the body captured by reference, alive
  // until the driver body has finished; a driver that never returns hangs the test.
  ~DriverThread() { thread_.join(); }

 private:
  std::thread thread_;
};

// Places the window at a fixed screen corner (30, 30) instead of centring it. The caption is what
// driver threads wait for, so each test passes a caption of its own.
WindowTemplate smallWindow(const std::string& caption) {
  WindowTemplate t;
  t.caption = caption;
  t.width = 360;
  t.height = 240;
  t.x = 30;
  t.y = 30;
  return t;
}

TEST(WindowLoading, HandlersRunInOrderBeforeShowingAndTheSizeHandlerDecidesTheSize) {
  WindowTemplate t = smallWindow("载入顺序");
  t.controls = {textField("field", {8, 8, 200, 24}, "初始"), label("label", {8, 40, 200, 20}, "标签")};
  Window window(t);
  std::vector<std::string> events;
  // Tags each event with "+shown" when the window is already visible at that moment; the expected
  // list has no tags, so all three handlers must run before the window shows.
  auto note = [&](const char* what) {
    events.push_back(std::string(what) + (IsWindowVisible(window.hwnd()) ? "+shown" : ""));
  };
  window.onChange("field", [&] { note("change"); });
  window.onCreated([&] {
    note("created");
    // The driver waits for this changed caption, so it can only find the window after the created
    // handler has run.
    window.setCaption("载入顺序：已创建");
  });
  window.onPositionChanged([&] { note("position"); });
  window.onSizeChanged([&] {
    note("size");
    // Resizing from inside the size handler: the expected list holds a single "size", so this call
    // must not re-enter the handler. The driver then measures 300 x 200 as the outer rectangle.
    window.setSize(300, 200);
  });
  RECT opened{};
  DriverThread driver([&] {
    HWND w = drv::waitForVisibleWindow("载入顺序：已创建");
    ASSERT_NE(w, nullptr);
    opened = drv::windowRect(w);
    drv::closeWindow(w);
  });
  // A close from outside, like the driver's, makes runModal return kClosedByUser.
  EXPECT_EQ(window.runModal(), kClosedByUser);
  // No change event from the field's initial text; the size handler ran once, not again for
  // its own setSize.
  EXPECT_EQ(events, (std::vector<std::string>{"created", "position", "size"}));
  EXPECT_EQ(opened.right - opened.left, 300);
  EXPECT_EQ(opened.bottom - opened.top, 200);
}

TEST(WindowLoading, TemplateFaultsAndUnknownBindingsStopCreation) {
  WindowTemplate t = smallWindow("坏模板");
  t.controls = {button("go", {0, 0, 80, 24}, "开始")};
  Window typo(t);
  // Binds a handler to a name that no control has: runModal then fails with -1 before showing
  // anything, and lastError quotes the unknown name.
  typo.onClick("og", [] {});
  EXPECT_EQ(typo.runModal(), -1);
  EXPECT_NE(typo.lastError().find("'og'"), std::string::npos);
  // A label with the button's name makes the table invalid, so create() itself refuses it.
  t.controls.push_back(label("go", {0, 30, 80, 24}, "重名"));
  Window twice(t);
  EXPECT_FALSE(twice.create());
  EXPECT_NE(twice.lastError().find("name used twice"), std::string::npos);
}

TEST(WindowControls, DriverPressesTypesAndReadsBack) {
  WindowTemplate t = smallWindow("控件测试");
  t.controls = {textField("field", {8, 8, 200, 24}),
                transparentLabel("echo", {8, 40, 300, 20}, ""),
                button("start", {8, 70, 88, 32}, "开始下载"),
                checkBox("check", {110, 70, 120, 24}, "自动安装"),
                progressBar("progress", {8, 110, 300, 10}).hidden(),
                statusBar("status", "就绪")};
  Window window(t);
  int clicks = 0;
  // Each edit of the field copies its text, with a prefix, into the label; the driver reads the
  // label back to prove change events reach the handler.
  window.onChange("field", [&] { window.control("echo").setText("输入：" + window.control("field").text()); });
  window.onClick("start", [&] {
    ++clicks;
    window.control("start").setText("重试");
    window.control("progress").show();
    window.control("progress").setProgress(40);
    window.control("status").setText("开始下载！");
  });
  window.onClick("check", [&] {
    // Closes only once the box is checked; the code passed to close(7) becomes runModal's result,
    // which the test checks.
    if (window.control("check").checked()) window.close(7);
  });
  DriverThread driver([&] {
    HWND w = drv::waitForVisibleWindow("控件测试");
    ASSERT_NE(w, nullptr);
    // The field and the progress bar are found by window class, which works because each is the
    // only control of its class here.
    HWND progress = drv::findChild(w, {}, "msctls_progress32");
    EXPECT_FALSE(drv::isVisible(progress));
    EXPECT_TRUE(drv::setText(drv::findChild(w, {}, "Edit"), "界面_冰龙"));
    EXPECT_EQ(drv::text(drv::findNamedControl(w, "echo")), "输入：界面_冰龙");
    EXPECT_EQ(drv::controlName(drv::findChild(w, {}, "Edit")), "field");
    EXPECT_EQ(drv::statusText(drv::findChild(w, {}, "msctls_statusbar32")), "就绪");
    drv::click(drv::findChild(w, "开始下载", "Button"));
    HWND retry = drv::findChild(w, "重试", "Button");
    // The click is handled on the window thread, so the renamed button may appear a little later.
    // The driver retries up to 100 times with 20 ms between tries, about two seconds; Sleep sits
    // in the increment, so it runs only after a failed try.
    for (int i = 0; i < 100 && !retry; ++i, Sleep(20)) retry = drv::findChild(w, "重试", "Button");
    EXPECT_NE(retry, nullptr);
    EXPECT_TRUE(drv::isVisible(progress));
    EXPECT_EQ(drv::progressPosition(progress), 40);
    EXPECT_EQ(drv::statusText(drv::findChild(w, {}, "msctls_statusbar32")), "开始下载！");
    // The click checks the box, the click handler sees checked() and closes with 7, and
    // waitForWindowGone confirms the window is gone.
    drv::click(drv::findChild(w, "自动安装", "Button"));
    EXPECT_TRUE(drv::waitForWindowGone(w));
  });
  EXPECT_EQ(window.runModal(), 7);
  EXPECT_EQ(clicks, 1);
}

TEST(WindowControls, AnotherThreadWritesFieldsWhileTheWindowRuns) {
  WindowTemplate t = smallWindow("线程写入");
  t.controls = {textField("name", {8, 8, 200, 24}, "*"), statusBar("status")};
  Window window(t);
  std::thread worker;
  window.onCreated([&] {
    // The worker writes to controls from a thread that does not own them. It starts once the
    // window exists and is joined only after runModal returns, while the window object is still in
    // scope.
    worker = std::thread([&] {
      window.control("name").setText("地图_冰雪.zip");
      window.control("status").setText("初始化迅雷引擎 成功！");
    });
  });
  DriverThread driver([&] {
    HWND w = drv::waitForVisibleWindow("线程写入");
    ASSERT_NE(w, nullptr);
    HWND field = drv::findChild(w, {}, "Edit");
    // Polls for about two seconds until the worker's text has reached the field.
    for (int i = 0; i < 100 && drv::text(field) != "地图_冰雪.zip"; ++i) Sleep(20);
    EXPECT_EQ(drv::text(field), "地图_冰雪.zip");
    EXPECT_EQ(drv::statusText(drv::findChild(w, {}, "msctls_statusbar32")), "初始化迅雷引擎 成功！");
    drv::closeWindow(w);
  });
  window.runModal();
  worker.join();
}

TEST(WindowControls, TabPagesShowTheirControlsOnlyOnTheirPage) {
  WindowTemplate t = smallWindow("分页");
  // "first" lives on page 0, the frame on page 1, and "second" inside that frame, so the
  // visibility of "second" depends on both the selected page and the frame.
  t.controls = {tabControl("tabs", {8, 8, 300, 150}, {"公告", "使用记录"}),
                label("first", {4, 4, 200, 20}, "第一页").inside("tabs", 0),
                groupFrame("frame", {4, 4, 250, 90}, "记录").inside("tabs", 1),
                label("second", {8, 20, 200, 20}, "第二页").inside("frame")};
  Window window(t);
  int changes = 0;
  window.onChange("tabs", [&] { ++changes; });
  window.onCreated([&] {
    EXPECT_TRUE(window.control("first").visible());
    EXPECT_FALSE(window.control("second").visible());
    // Selecting from code switches the visible page at once; the change counter checked at the end
    // stays at 0.
    window.control("tabs").select(1);
    EXPECT_FALSE(window.control("first").visible());
    EXPECT_TRUE(window.control("second").visible());
    EXPECT_EQ(window.control("tabs").selectedIndex(), 1);
    window.control("frame").hide();  // hiding the frame hides what it holds
    EXPECT_FALSE(window.control("second").visible());
    // Placed inside the frame inside the page: offsets add up.
    Rect frame = window.control("frame").rect();
    Rect second = window.control("second").rect();
    // The label's template offset {8, 20} from the frame's inside comes back unchanged as the
    // difference of the two rectangles, so the page's offset applies equally to both.
    EXPECT_EQ(second.x - frame.x, 8);
    EXPECT_EQ(second.y - frame.y, 20);
    window.close();
  });
  window.runModal();
  EXPECT_EQ(changes, 0);  // a program's own select is not a user's change
}

TEST(WindowControls, TogglePictureButtonsStayDownOnePerGroup) {
  WindowTemplate t = smallWindow("切换按钮");
  // notice, tools and log make one group of toggles; "other" starts a second group and is also
  // down from the start.
  t.controls = {pictureButton("notice", {8, 8, 80, 30}, {}, "公告").asToggle().initiallyChecked(),
                pictureButton("tools", {8, 40, 80, 30}, {}, "其他工具").asToggle(),
                pictureButton("log", {8, 72, 80, 30}, {}, "使用记录").asToggle(),
                pictureButton("other", {8, 104, 80, 30}, {}, "另一组").asToggle().groupStart().initiallyChecked(),
                button("done", {120, 8, 80, 30}, "完成")};
  Window window(t);
  std::vector<std::string> events;
  for (const char* name : {"notice", "tools", "log", "other"}) {
    window.onClick(name, [&, name] { events.push_back(std::string("click ") + name); });
    window.onChange(name, [&, name] { events.push_back(std::string("change ") + name); });
  }
  std::vector<bool> downAtEnd;
  window.onClick("done", [&] {
    for (const char* name : {"notice", "tools", "log", "other"}) downAtEnd.push_back(window.control(name).checked());
    window.close();
  });
  DriverThread driver([&] {
    HWND w = drv::waitForVisibleWindow("切换按钮");
    ASSERT_NE(w, nullptr);
    // First click: tools goes down and notice goes up, giving "click tools" and "change tools" but
    // no event for notice. Second click on the already-down tools gives only a click, and tools
    // stays down. The other group keeps "other" down: {false, true, false, true}.
    drv::click(drv::findNamedControl(w, "tools"));
    drv::click(drv::findNamedControl(w, "tools"));
    drv::click(drv::findNamedControl(w, "done"));
  });
  window.runModal();
  EXPECT_EQ(events, (std::vector<std::string>{"click tools", "change tools", "click tools"}));
  EXPECT_EQ(downAtEnd, (std::vector<bool>{false, true, false, true}));
}

TEST(WindowControls, TabMovesFocusInTableOrderAndKeysReachTheWindow) {
  WindowTemplate t = smallWindow("键盘");
  // The label sits between the two focusable controls in table order, so Tab from "first" must
  // skip it and land on the button.
  t.controls = {textField("first", {8, 8, 120, 24}), label("skipped", {8, 40, 120, 20}, "标签"),
                button("second", {8, 70, 88, 28}, "确定"), textField("third", {8, 110, 120, 24})};
  Window window(t);
  std::vector<int> keys;
  HWND focusAtEnter = nullptr;
  HWND secondButton = nullptr;
  window.onKeyDown([&](int key) {
    keys.push_back(key);
    if (key == VK_RETURN) {
      // GetFocus reports focus for the calling thread's queue, and this handler runs on the window
      // thread, so it sees the window's own focus.
      focusAtEnter = GetFocus();
      secondButton = window.control("second").hwnd();
      window.close();
    }
  });
  DriverThread driver([&] {
    HWND w = drv::waitForVisibleWindow("键盘");
    ASSERT_NE(w, nullptr);
    HWND first = drv::findNamedControl(w, "first");
    // Both keys are posted to the field: Tab only moves the focus, and the expected key list shows
    // that only Return reaches the window's key handler.
    PostMessageW(first, WM_KEYDOWN, VK_TAB, 0);
    PostMessageW(first, WM_KEYDOWN, VK_RETURN, 0);
  });
  window.runModal();
  EXPECT_EQ(keys, std::vector<int>{VK_RETURN});  // Tab moved the focus and went no further
  ASSERT_NE(secondButton, nullptr);
  EXPECT_EQ(focusAtEnter, secondButton);  // past the label, which takes no focus
}

TEST(WindowLifetime, ClosingHandlerMayVetoAndDestroyedRunsOnce) {
  Window window(smallWindow("关闭确认"));
  int asked = 0;
  int destroyed = 0;
  // The first call returns 1 > 1, false, which vetoes the close. The second returns 2 > 1, true,
  // and the window closes. Returning false therefore keeps the window open.
  window.onClosing([&] { return ++asked > 1; });
  window.onDestroyed([&] { ++destroyed; });
  DriverThread driver([&] {
    HWND w = drv::waitForVisibleWindow("关闭确认");
    ASSERT_NE(w, nullptr);
    drv::closeWindow(w);
    // A short 300 ms wait, expected to time out because the vetoed window still exists.
    EXPECT_FALSE(drv::waitForWindowGone(w, 300));
    drv::closeWindow(w);
    EXPECT_TRUE(drv::waitForWindowGone(w));
  });
  window.runModal();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(destroyed, 1);
}

TEST(WindowLifetime, ModalWindowDisablesItsOwnerUntilItCloses) {
  Window owner(smallWindow("主窗口"));
  ASSERT_TRUE(owner.create());
  owner.show();
  Window modal(smallWindow("模态窗口"));
  bool ownerDisabledInside = false;
  modal.onCreated([&] {});
  DriverThread driver([&] {
    HWND w = drv::waitForVisibleWindow("模态窗口");
    ASSERT_NE(w, nullptr);
    // Read from the driver thread while the modal loop is running. After runModal returns, the
    // owner must be enabled again and still open.
    ownerDisabledInside = !drv::isEnabled(owner.hwnd());
    drv::closeWindow(w);
  });
  modal.runModal(owner.hwnd());
  EXPECT_TRUE(ownerDisabledInside);
  EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
  EXPECT_TRUE(owner.isOpen());
}

TEST(WindowTimers, TimerFiresUntilStoppedAndDelayDispatchesMeanwhile) {
  WindowTemplate t = smallWindow("计时器");
  t.controls = {timer("tick", 20), button("poke", {8, 8, 80, 24}, "戳")};
  Window window(t);
  int ticks = 0;
  bool pokedDuringDelay = false;
  bool inDelay = false;
  window.onClick("poke", [&] { pokedDuringDelay = inDelay; });
  // Ticks 1 and 2 return at once. On tick 3 the timer is stopped with period 0, a click is posted
  // to "poke", and the handler waits 100 ms. The poke handler records inDelay as true only if
  // delayWithMessages dispatches messages during the wait. A final count of 3 shows no tick
  // arrived after the stop, not even during that delay.
  window.onTimer("tick", [&] {
    if (++ticks < 3) return;
    window.control("tick").setTimerPeriod(0);
    EXPECT_EQ(window.control("tick").timerPeriod(), 0);
    PostMessageW(window.control("poke").hwnd(), BM_CLICK, 0, 0);
    inDelay = true;
    delayWithMessages(100);
    inDelay = false;
    window.close();
  });
  window.runModal();
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(pokedDuringDelay);
}

TEST(MessageDialogs, DefaultTitleButtonsAndResults) {
  struct Case {
    MessageButtons buttons;
    int press;
    MessageResult expected;
    size_t buttonCount;
  };
  // Each case gives the buttons shown, the button id the driver presses, the result showMessage
  // must return, and how many buttons the dialog must have.
  const Case cases[] = {{MessageButtons::Ok, IDOK, MessageResult::Ok, 1},
                        {MessageButtons::YesNo, IDYES, MessageResult::Yes, 2},
                        {MessageButtons::YesNo, IDNO, MessageResult::No, 2},
                        {MessageButtons::OkCancel, IDCANCEL, MessageResult::Cancel, 2}};
  for (const Case& c : cases) {
    std::optional<drv::MessageDialog> seen;
    // A fresh driver per case; its destructor joins it at the end of each loop pass, before the
    // next dialog opens.
    DriverThread driver([&] {
      // The process id limits the search to this test's own dialogs, for at most five seconds.
      seen = drv::waitForMessageDialog(5000, GetCurrentProcessId());
      if (seen) drv::answerMessageDialog(*seen, c.press);
    });
    EXPECT_EQ(showMessage("安装完毕！", "信息：", MessageIcon::Information, c.buttons), c.expected);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->title, "信息：");
    EXPECT_EQ(seen->text, "安装完毕！");
    EXPECT_EQ(seen->buttons.size(), c.buttonCount);
  }
}

TEST(Pictures, GeneratedJpegDecodesIntoADibWithItsColours) {
  std::optional<Pixels> pixels = loadPictureFile(testPicture("quarters.jpg"));
  ASSERT_TRUE(pixels);
  std::optional<GdiPicture> picture = makeGdiPicture(*pixels);
  ASSERT_TRUE(picture);
  // Read the DIB back through GDI, as a window would draw it.
  BITMAPINFO info{};
  // A height of -64 asks for top-down rows, so row 0 is the top and bits[y * 64 + x] holds pixel
  // (x, y), as 32-bit BI_RGB values.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, -64, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<uint32_t> bits(64 * 64);
  HDC dc = GetDC(nullptr);
  // GetDIBits returns the number of scan lines copied, so 64 means the whole picture was read.
  ASSERT_EQ(GetDIBits(dc, picture->bitmap.get(), 0, 64, bits.data(), &info, DIB_RGB_COLORS), 64);
  ReleaseDC(nullptr, dc);
  struct Probe {
    int x, y;
    Color expected;
  };
  // Each probe sits at the centre of one 32 x 32 quarter of the 64 x 64 picture, away from the
  // edges where JPEG blending happens.
  const Probe probes[] = {{16, 16, {255, 0, 0}}, {48, 16, {0, 0, 255}}, {16, 48, {0, 160, 0}}, {48, 48, {40, 40, 40}}};
  for (const Probe& p : probes) {
    uint32_t v = bits[static_cast<size_t>(p.y) * 64 + p.x];
    // A 32-bit BI_RGB pixel keeps blue in the low byte, green in the next and red in bits 16 to
    // 23. The tolerance of 10 absorbs JPEG compression error.
    EXPECT_NEAR(static_cast<int>((v >> 16) & 0xFF), p.expected.red, 10) << p.x << "," << p.y;
    EXPECT_NEAR(static_cast<int>((v >> 8) & 0xFF), p.expected.green, 10) << p.x << "," << p.y;
    EXPECT_NEAR(static_cast<int>(v & 0xFF), p.expected.blue, 10) << p.x << "," << p.y;
  }
}

TEST(WindowEffects, RegionFromTransparentColour) {
  WindowTemplate t = smallWindow("形状");
  t.frame = WindowFrame::Borderless;
  t.width = 40;
  t.height = 30;
  Window window(t);
  ASSERT_TRUE(window.create());
  // Pixels of the given magenta are cut out of the window region; everything else stays clickable
  // and visible.
  ASSERT_TRUE(shapeWindowFromPictureFile(window.hwnd(), testPicture("shape.bmp"), Color{255, 0, 255}));
  // An empty region serves only as a handle for GetWindowRgn to fill; it is deleted at the end.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(window.hwnd(), region), ERROR);
  // The four probes pin the kept square's corners at (10, 5) and (29, 24) and show that the
  // columns just outside it, x 9 and x 30, were cut.
  EXPECT_TRUE(PtInRegion(region, 10, 5));    // the blue square's corner
  EXPECT_TRUE(PtInRegion(region, 29, 24));   // and its opposite corner
  EXPECT_FALSE(PtInRegion(region, 9, 5));    // magenta just beside it
  EXPECT_FALSE(PtInRegion(region, 30, 24));
  EXPECT_FALSE(PtInRegion(region, 2, 2));
  DeleteObject(region);
}

TEST(WindowEffects, VisualStyleThreeFramesFieldsInItsColour) {
  WindowTemplate t = smallWindow("样式");
  t.controls = {textField("field", {20, 20, 200, 24}, "*"), button("go", {20, 60, 88, 32}, "开始下载")};
  Window window(t);
  window.onCreated([&] { EXPECT_TRUE(setVisualStyle(window.hwnd(), 3)); });
  COLORREF frame = 0;
  LONG_PTR fieldEx = -1;
  window.onClick("go", [&] {
    HDC dc = GetDC(window.hwnd());
    // x 20 is the left edge of the field's template rectangle {20, 20, 200, 24}, and y 30 falls
    // within its 24-pixel height, so the sample lands on the frame that style 3 draws.
    frame = GetPixel(dc, 20, 30);  // the left edge of the field's template rectangle
    ReleaseDC(window.hwnd(), dc);
    fieldEx = GetWindowLongPtrW(window.control("field").hwnd(), GWL_EXSTYLE);
    window.close();
  });
  DriverThread driver([&] {
    HWND w = drv::waitForVisibleWindow("样式");
    ASSERT_NE(w, nullptr);
    // Sampling too early could read a window that has not painted yet.
    Sleep(200);  // let the first paint finish before sampling it
    drv::click(drv::findChild(w, "开始下载", "Button"));
  });
  window.runModal();
  EXPECT_EQ(frame, RGB(198, 197, 215));
  // The field's own sunken client edge must be gone so that only the style's frame shows.
  EXPECT_EQ(fieldEx & WS_EX_CLIENTEDGE, 0);
  EXPECT_FALSE(setVisualStyle(nullptr, 3));
}

TEST(WindowEffects, SeeThroughLabelShowsThePictureBeneathIt) {
  WindowTemplate t = smallWindow("透明标签");
  t.controls = {picture("photo", {10, 10, 64, 64}, testPicture("quarters.jpg")),
                transparentLabel("over", {10, 10, 64, 64}, ""), button("go", {100, 10, 88, 32}, "取样")};
  Window window(t);
  std::vector<COLORREF> seen;
  window.onClick("go", [&] {
    window.control("over").setText("字");  // a repaint of the label must keep the picture beneath
    // Forces the label's pending repaint to happen now, so the sampled pixels come after it.
    UpdateWindow(window.control("over").hwnd());
    HDC dc = GetDC(window.hwnd());
    // The points (70, 14) and (14, 70) lie 4 pixels inside the picture's top-right and bottom-left
    // quarters, which the label fully covers.
    for (POINT p : {POINT{10 + 60, 10 + 4}, POINT{10 + 4, 10 + 60}}) seen.push_back(GetPixel(dc, p.x, p.y));
    ReleaseDC(window.hwnd(), dc);
    window.close();
  });
  DriverThread driver([&] {
    HWND w = drv::waitForVisibleWindow("透明标签");
    ASSERT_NE(w, nullptr);
    Sleep(200);
    drv::click(drv::findChild(w, "取样", "Button"));
  });
  window.runModal();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(GetRValue(seen[0]), 0, 12);  // blue quarter, top right
  EXPECT_NEAR(GetBValue(seen[0]), 255, 12);
  EXPECT_NEAR(GetGValue(seen[1]), 160, 12);  // green quarter, bottom left
  EXPECT_NEAR(GetRValue(seen[1]), 0, 12);
}

// A see-through label whose rectangle starts inside a button (the other-mods window's long
// names) paints last and still leaves the button's right edge and face alone.
TEST(WindowEffects, SeeThroughLabelLeavesTheButtonItOverlaps) {
  WindowTemplate t = smallWindow("重叠标签");
  // The label starts at x 60, inside the button's span from x 10 to 97, so the two overlap over
  // the button's right part.
  t.controls = {button("pressed", {10, 10, 88, 32}, "下载_修改"),
                transparentLabel("name", {60, 10, 160, 32}, ""), button("go", {100, 100, 88, 32}, "取样")};
  Window window(t);
  COLORREF background = 0;
  std::vector<COLORREF> edge;
  window.onClick("go", [&] {
    window.control("name").setText("无框改钻石100%成功");  // the label repaints after the button
    UpdateWindow(window.control("name").hwnd());
    HDC dc = GetDC(window.hwnd());
    // (300, 200) lies in the client area past every control, so it gives the window's background
    // colour.
    background = GetPixel(dc, 300, 200);
    // x = 10 + 88 - 1 = 97 is the button's last column; y takes 14, 18, ..., 34, six samples
    // inside its height of 32.
    for (int y = 14; y < 38; y += 4) edge.push_back(GetPixel(dc, 10 + 88 - 1, y));  // the right border
    ReleaseDC(window.hwnd(), dc);
    window.close();
  });
  DriverThread driver([&] {
    HWND w = drv::waitForVisibleWindow("重叠标签");
    ASSERT_NE(w, nullptr);
    Sleep(200);
    drv::click(drv::findChild(w, "取样", "Button"));
  });
  window.runModal();
  ASSERT_FALSE(edge.empty());
  for (COLORREF pixel : edge) EXPECT_NE(pixel, background) << "the label painted the window's background there";
}

TEST(TrayIcons, RightClickOpensAPopupMenuWhoseChoiceComesBack) {
  Window window(smallWindow("托盘"));
  ASSERT_TRUE(window.create());
  window.show();
  TrayIcon tray(window);
  EXPECT_TRUE(tray.show(nullptr, "英雄联盟美化Melvisk正在托盘中"));
  EXPECT_TRUE(tray.show(nullptr, "另一个提示"));  // a second show replaces the tip
  int chosen = -2;
  int doubleClicks = 0;
  tray.onLeftDoubleClick([&] { ++doubleClicks; });
  tray.onRightClick([&] {
    // showPopupMenu blocks until a choice is made and returns that entry's position in the given
    // list; the "-" entry is a separator.
    chosen = showPopupMenu(window.hwnd(), {"设置", "运行游戏", "-", "退出"});
    window.close();
  });
  DriverThread driver([&] {
    HWND w = drv::waitForVisibleWindow("托盘");
    ASSERT_NE(w, nullptr);
    // Posting the tray callback message, with icon id 1 and the mouse message in lParam, imitates
    // the shell's notification: a double click is counted, and a right button release opens the
    // menu.
    PostMessageW(w, kTrayCallbackMessage, 1, WM_LBUTTONDBLCLK);
    PostMessageW(w, kTrayCallbackMessage, 1, WM_RBUTTONUP);
    // The driver picks by index among the selectable items only, so the separator is not counted.
    EXPECT_TRUE(drv::choosePopupMenuItem(2, 5000, GetCurrentProcessId()));
  });
  // The window was created and shown by hand, so a plain message loop runs it until the
  // right-click handler closes it.
  runMessageLoop(window);
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(chosen, 3);  // the third selectable item is "退出", fourth in the list
  tray.remove();
  EXPECT_FALSE(tray.shown());
}

TEST(TrayIcons, TextsAreCutOnCharacterBoundaries) {
  const std::string text = "ab测试";  // 2 + 4 bytes
  EXPECT_EQ(cutGbkText(text, 6), text);
  // A limit of 5 bytes keeps "ab" and the first two-byte character, 4 bytes in all, because the
  // next character would need 6. With a limit of 3, half a character would fit, so it is dropped
  // and only "ab" remains.
  EXPECT_EQ(cutGbkText(text, 5), "ab测");
  EXPECT_EQ(cutGbkText(text, 3), "ab");
  EXPECT_EQ(cutGbkText(text, 0), "");
}

// A 32 x 32 cursor file: an ICONDIR of type 2 with one 32-bit image and its AND mask.
std::string cursorFileBytes() {
  std::string b;
  // Both helpers write little-endian, low byte first, as the cursor file format requires.
  auto put16 = [&](uint16_t v) { b.push_back(static_cast<char>(v)); b.push_back(static_cast<char>(v >> 8)); };
  auto put32 = [&](uint32_t v) { put16(static_cast<uint16_t>(v)); put16(static_cast<uint16_t>(v >> 16)); };
  // 40 bytes of header plus 32 x 32 pixels at 4 bytes each plus a 1-bit mask of 32 rows of 4
  // bytes: 40 + 4096 + 128 = 4264.
  const uint32_t imageSize = 40 + 32 * 32 * 4 + 32 * 4;
  put16(0); put16(2); put16(1);                              // reserved, cursor, one image
  // Directory entry: width 32, height 32, no palette, reserved byte.
  b.push_back(32); b.push_back(32); b.push_back(0); b.push_back(0);
  put16(16); put16(16);                                      // hot spot
  // The image starts at offset 22, right after the 6-byte directory and its single 16-byte entry.
  put32(imageSize); put32(22);
  put32(40); put32(32); put32(64); put16(1); put16(32);      // BITMAPINFOHEADER, height doubled
  put32(0); put32(0); put32(0); put32(0); put32(0); put32(0);
  for (int i = 0; i < 32 * 32; ++i) put32(0xFF20A040u);
  b.append(32 * 4, '\0');                                   // AND mask: all opaque
  return b;
}

TEST(WindowEffects, ClassCursorComesFromAFile) {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string file = std::string(folder) + "melvisk_ui_test.cur";
  ASSERT_TRUE(writeFileAtomically(file, cursorFileBytes()));
  WindowTemplate t = smallWindow("光标");
  // A class of its own, so changing the class cursor does not reach windows of the runtime's
  // shared class; the last window in this test checks exactly that.
  t.className = "MelviskCursorTest";
  Window window(t);
  ASSERT_TRUE(window.create());
  auto before = GetClassLongPtrW(window.hwnd(), GCLP_HCURSOR);
  // A missing file must fail and leave the class cursor exactly as it was.
  EXPECT_FALSE(setClassCursorFromFile(window.hwnd(), std::string(folder) + "missing.ani"));
  EXPECT_EQ(GetClassLongPtrW(window.hwnd(), GCLP_HCURSOR), before);
  EXPECT_TRUE(setClassCursorFromFile(window.hwnd(), file));
  auto after = GetClassLongPtrW(window.hwnd(), GCLP_HCURSOR);
  EXPECT_NE(after, before);
  EXPECT_NE(after, 0);
  // Set again (the window opened once more): the cursor loaded before is freed, not left behind.
  EXPECT_TRUE(setClassCursorFromFile(window.hwnd(), file));
  const auto replaced = reinterpret_cast<HCURSOR>(after);
  after = GetClassLongPtrW(window.hwnd(), GCLP_HCURSOR);
  EXPECT_NE(reinterpret_cast<HCURSOR>(after), replaced);
  ICONINFO info{};
  // GetIconInfo fails on a handle that has been destroyed, so a false result shows the replaced
  // cursor was freed.
  EXPECT_FALSE(GetIconInfo(replaced, &info)) << "the replaced cursor still exists";
  // Windows of the runtime's shared class keep the arrow.
  Window other(smallWindow("光标2"));
  ASSERT_TRUE(other.create());
  EXPECT_NE(GetClassLongPtrW(other.hwnd(), GCLP_HCURSOR), after);
  deleteFileAt(file);
}

}  // namespace
}  // namespace melvisk::ui
