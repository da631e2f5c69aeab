// The captcha window driven like a user would: typing into its field, pressing its close
// control, clicking its picture; and the captcha round trip of both resolvers with the real
// window, against the stand-in share service.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "shared/system/file_io.h"
#include "shared/web/captcha_window.h"
#include "shared/web/share_link_web.h"
#include "shared/web/url_parts.h"
#include "shared/web/web_request.h"
#include "tests/driver/window_driver.h"
#include "tests/web/standin_fixture.h"

namespace melvisk {
namespace {

// Shared bound in milliseconds for every wait in these tests: polling a condition, finding the
// captcha window and waiting for it to go.
constexpr int kWaitMs = 10000;

// Polls until the condition holds; false when it still does not after kWaitMs.
bool eventually(const std::function<bool()>& condition) {
  // Checks every 50 ms, so about 200 tries. The check after the loop catches a condition that
  // became true during the last sleep.
  for (int waited = 0; waited < kWaitMs; waited += 50) {
    if (condition()) return true;
    Sleep(50);
  }
  return condition();
}

// Handles of the captcha window and of the children the tests drive. A handle left null was not
// found, and each test asserts only on the one it needs.
struct CaptchaControls {
  HWND window = nullptr;
  HWND picture = nullptr;
  HWND close = nullptr;
  HWND input = nullptr;
};

// Waits for a visible window of the captcha class in this process, then sorts its children by
// class name. The picture is told from other Static children only by its 130 by 53 size. If there
// were several Edit or Button children, the last one listed would win. On a timeout all four
// handles stay null.
CaptchaControls waitForCaptchaWindow() {
  CaptchaControls c;
  c.window = driver::waitForVisibleWindow("", kCaptchaWindowClass, kWaitMs, GetCurrentProcessId());
  if (!c.window) return c;
  for (HWND child : driver::children(c.window)) {
    RECT r = driver::windowRect(child);
    std::string cls = driver::className(child);
    if (cls == "Edit") c.input = child;
    if (cls == "Button") c.close = child;
    if (cls == "Static" && r.right - r.left == 130 && r.bottom - r.top == 53) c.picture = child;
  }
  return c;
}

// Runs the user's part on a second thread while this thread runs the modal window. When the
// steps fail half-way, the window is closed afterwards so the prompt returns and the test ends.
class UserThread {
 public:
  explicit UserThread(std::function<void()> steps)
      : thread_([steps] {
          steps();
          // Runs after the steps return, including an early return from a failed ASSERT inside
          // them. Any captcha window still open gets kWaitMs to go and is then closed, so prompt()
          // on the main thread returns and the join cannot hang.
          HWND left = driver::findWindow("", kCaptchaWindowClass, GetCurrentProcessId());
          if (left && !driver::waitForWindowGone(left, kWaitMs)) driver::closeWindow(left);
        }) {}
  // Joining here is what the tests' inner braces rely on. Leaving the block waits for the user's
  // steps, so everything they wrote is ready for the checks after it.
  ~UserThread() { thread_.join(); }

 private:
  std::thread thread_;
};

// Counts image fetches for one id by searching the server log for the exact JSON fragment of a
// /genimage request. The query is percent-encoded just as window() builds the URL, so an id like
// "click+id/1" matches only in its encoded form.
int imageRequests(const std::string& vcode) {
  std::string log = melvisk::testing::shareServiceLog();
  std::string needle = "\"path\": \"/genimage\", \"query\": \"" + percentEncode(vcode) + "\"";
  int count = 0;
  for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) ++count;
  return count;
}

class CaptchaWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = melvisk::testing::standinUrl();
    if (base_.empty()) GTEST_SKIP() << "run through with-standin-server";
    melvisk::testing::useStandinDeploymentSettings();
  }
  // The window turns an id into base_ + "/genimage?" + the encoded id. Every window made here
  // shares state_, so a later prompt sees what an earlier one left.
  CaptchaWindow window() {
    return CaptchaWindow(
        state_, [this](const std::string& vcode) { return base_ + "/genimage?" + percentEncode(vcode); });
  }
  std::string base_;
  CaptchaState state_;
};

TEST_F(CaptchaWindowTest, ThreeCharactersLeaveItOpenTheFourthClosesWithExactlyThose) {
  bool stillOpenAfterThree = false;
  std::optional<std::string> answer;
  {
    UserThread user([&] {
      CaptchaControls c = waitForCaptchaWindow();
      ASSERT_TRUE(c.input);
      driver::typeText(c.input, "ab1");
      // Reading the window's state only after the field shows "ab1" keeps the still-open check
      // from racing the typing.
      ASSERT_TRUE(eventually([&] { return driver::text(c.input) == "ab1"; }));
      stillOpenAfterThree = IsWindow(c.window) && driver::isVisible(c.window);
      // The fourth character closes the window by itself, and prompt returns exactly the four
      // characters typed.
      driver::typeText(c.input, "2");
      EXPECT_TRUE(driver::waitForWindowGone(c.window, kWaitMs));
    });
    answer = window().prompt("typing-id");
  }
  EXPECT_TRUE(stillOpenAfterThree);
  EXPECT_EQ(answer, std::optional<std::string>("ab12"));
  EXPECT_EQ(state_.input, "ab12");
  EXPECT_FALSE(state_.givenUp);
}

TEST_F(CaptchaWindowTest, CloseControlGivesUpAndALaterAnsweredPromptCounts) {
  std::optional<std::string> first;
  {
    UserThread user([&] {
      CaptchaControls c = waitForCaptchaWindow();
      ASSERT_TRUE(c.close);
      // The close control lies over the picture, so a click there reaches it.
      RECT r = driver::windowRect(c.close);
      EXPECT_EQ(WindowFromPoint(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}), c.close);
      // A partial answer is typed before the close, so the test also shows that it is dropped:
      // prompt gives nullopt and sets givenUp.
      driver::typeText(c.input, "xy");
      eventually([&] { return driver::text(c.input) == "xy"; });
      driver::click(c.close);
    });
    first = window().prompt("giveup-id");
  }
  EXPECT_EQ(first, std::nullopt);
  EXPECT_TRUE(state_.givenUp);

  std::optional<std::string> second;
  {
    UserThread user([&] {
      CaptchaControls c = waitForCaptchaWindow();
      ASSERT_TRUE(c.input);
      // A new window: its field starts empty.
      EXPECT_EQ(driver::text(c.input), "");
      driver::typeText(c.input, "wxyz");
    });
    // The same state_ and id are used again. An answered prompt clears givenUp, so the earlier
    // give-up does not stick.
    second = window().prompt("giveup-id");
  }
  EXPECT_EQ(second, std::optional<std::string>("wxyz"));
  EXPECT_FALSE(state_.givenUp);
}

TEST_F(CaptchaWindowTest, ClosingTheWindowAnyOtherWayIsAGiveUpToo) {
  state_.input = "old1";  // an earlier prompt's answer must not be taken for this one
  std::optional<std::string> answer;
  {
    UserThread user([&] {
      CaptchaControls c = waitForCaptchaWindow();
      ASSERT_TRUE(c.window);
      // Closing the window itself, not through its close control, also gives nullopt. The "old1"
      // left in state_.input is not returned.
      driver::closeWindow(c.window);
    });
    answer = window().prompt("closed-id");
  }
  EXPECT_EQ(answer, std::nullopt);
  EXPECT_TRUE(state_.givenUp);
}

TEST_F(CaptchaWindowTest, ClickingThePictureFetchesAFreshImageForTheSameId) {
  // The '+' and '/' make the log match depend on both sides encoding the id the same way.
  const std::string vcode = "click+id/1";
  int afterOpen = 0;
  int afterClick = 0;
  {
    UserThread user([&] {
      CaptchaControls c = waitForCaptchaWindow();
      ASSERT_TRUE(c.picture);
      // Opening the window makes the first fetch. Waiting for it keeps afterOpen from being read
      // as zero.
      eventually([&] { return imageRequests(vcode) >= 1; });
      afterOpen = imageRequests(vcode);
      // A press and release at (20, 20) inside the picture, posted to the window's queue on the
      // prompt's thread. The same id must then be fetched exactly once more.
      PostMessageW(c.picture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
      PostMessageW(c.picture, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
      eventually([&] { return imageRequests(vcode) >= 2; });
      afterClick = imageRequests(vcode);
      driver::click(c.close);
    });
    // The answer is not checked here; the test only counts the image requests.
    window().prompt(vcode);
  }
  EXPECT_EQ(afterOpen, 1);
  EXPECT_EQ(afterClick, 2);
}

TEST_F(CaptchaWindowTest, ResolversRoundTripThroughTheRealWindow) {
  // "?" makes a missing package fail the comparison instead of matching an empty download.
  std::string package = readWholeFile(melvisk::testing::standinRoot() + "theme.rar").value_or("?");
  ShareLinkResult result;
  {
    UserThread user([&] {
      CaptchaControls c = waitForCaptchaWindow();
      ASSERT_TRUE(c.input);
      driver::typeText(c.input, "k7q2");
    });
    // The resolver opens the real window. Typing the four-character code closes it, as in the
    // first test, and the resolved link must then serve the same package.
    result = resolveShareLink(base_ + "/s/1captcha");
  }
  EXPECT_EQ(result.fileName, "界面主题.rar");
  EXPECT_EQ(result.status, "");
  WebRequest download;
  download.url = result.directLink;
  EXPECT_EQ(webAccess(download), package);

  std::string text;
  {
    UserThread user([&] {
      CaptchaControls c = waitForCaptchaWindow();
      ASSERT_TRUE(c.close);
      driver::click(c.close);
    });
    // The text form reports a give-up through the close control as kShareLinkGivenUpText.
    text = resolveShareLinkText(base_ + "/s/1captcha");
  }
  EXPECT_EQ(text, kShareLinkGivenUpText);

  ShareLinkResult givenUp;
  {
    UserThread user([&] {
      CaptchaControls c = waitForCaptchaWindow();
      ASSERT_TRUE(c.window);
      driver::closeWindow(c.window);
    });
    // Closing the window any other way gives the given-up status in the struct form, with no name
    // and no link.
    givenUp = resolveShareLink(base_ + "/s/1captcha");
  }
  EXPECT_EQ(givenUp.status, kShareLinkGivenUpStatus);
  EXPECT_EQ(givenUp.fileName, "");
  EXPECT_EQ(givenUp.directLink, "");
}

}  // namespace
}  // namespace melvisk
