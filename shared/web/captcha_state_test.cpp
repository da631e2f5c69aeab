/*
 * Exercises the captcha prompt rules and the window's layout without any window: CaptchaState is
 * driven by the begin, take and finish calls, and the template is checked by validateTemplate and
 * by finding each control by name.
 */
#include "shared/web/captcha_state.h"

#include <gtest/gtest.h>

namespace melvisk {
namespace {

TEST(CaptchaPrompt, FourthByteTakesTheAnswerUntrimmed) {
  CaptchaState state;
  beginCaptchaPrompt(state, "id1");
  EXPECT_EQ(state.vcode, "id1");
  // Three bytes is too short, so the answer is not taken and input keeps its earlier value.
  EXPECT_FALSE(takeCaptchaInput(state, "ab1"));
  EXPECT_FALSE(takeCaptchaInput(state, "ab12x"));  // a longer text never closes the window
  // Spaces count as bytes and are not trimmed, so " b1 " is exactly four bytes and is kept.
  EXPECT_TRUE(takeCaptchaInput(state, " b1 "));
  EXPECT_EQ(finishCaptchaPrompt(state), std::optional<std::string>(" b1 "));
  EXPECT_FALSE(state.givenUp);

  beginCaptchaPrompt(state, "id2");
  // Only the byte count is checked, so four non-ASCII bytes are taken just as four ASCII ones are.
  EXPECT_TRUE(takeCaptchaInput(state, "\xD6\xD0\xCE\xC4"));  // two double-byte characters
  EXPECT_EQ(finishCaptchaPrompt(state), std::optional<std::string>("\xD6\xD0\xCE\xC4"));
}

TEST(CaptchaPrompt, AnyCloseWithoutFourBytesIsAGiveUp) {
  CaptchaState state;
  beginCaptchaPrompt(state, "id1");
  EXPECT_TRUE(takeCaptchaInput(state, "k7q2"));
  EXPECT_EQ(finishCaptchaPrompt(state), std::optional<std::string>("k7q2"));

  // The next prompt closes without typing: the last prompt's answer must not count for it.
  beginCaptchaPrompt(state, "id2");
  // beginCaptchaPrompt has already cleared the answer taken at the previous prompt.
  EXPECT_EQ(state.input, "");
  EXPECT_EQ(finishCaptchaPrompt(state), std::nullopt);
  EXPECT_TRUE(state.givenUp);
  EXPECT_EQ(state.vcode, "id2");
}

TEST(CaptchaPrompt, GiveUpCountsForItsOwnPromptOnly) {
  CaptchaState state;
  beginCaptchaPrompt(state, "id1");
  state.givenUp = true;  // the close control
  EXPECT_EQ(finishCaptchaPrompt(state), std::nullopt);
  beginCaptchaPrompt(state, "id1");
  EXPECT_FALSE(state.givenUp);
  // The returned bool is not checked; the finish below shows that the answer was taken.
  takeCaptchaInput(state, "abcd");
  EXPECT_EQ(finishCaptchaPrompt(state), std::optional<std::string>("abcd"));
}

TEST(CaptchaWindowTemplate, HasTheTableLayout) {
  ui::WindowTemplate window = captchaWindowTemplate();
  EXPECT_TRUE(ui::validateTemplate(window).empty());
  EXPECT_EQ(window.width, 130);
  EXPECT_EQ(window.height, 76);
  EXPECT_EQ(window.frame, ui::WindowFrame::Borderless);
  struct Expected {
    const char* name;
    ui::Rect rect;
  };
  // The rows are listed in a different order from the template (the close control is last there),
  // so each one is looked up by name.
  const Expected expected[] = {
      {captcha_control::kPicture, {0, 0, 130, 53}},
      {captcha_control::kClose, {114, 0, 14, 13}},
      {captcha_control::kInput, {0, 51, 130, 25}},
      {"frameTop", {0, 0, 130, 2}},
      {"frameBottom", {0, 74, 130, 2}},
      {"frameLeft", {0, 0, 2, 76}},
      {"frameRight", {128, 0, 2, 76}},
      {"frameMiddle", {0, 51, 130, 2}},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    int index = ui::findControl(window, e.name);
    ASSERT_GE(index, 0);
    const ui::Rect& r = window.controls[index].rect;
    EXPECT_EQ(r.x, e.rect.x);
    EXPECT_EQ(r.y, e.rect.y);
    EXPECT_EQ(r.width, e.rect.width);
    EXPECT_EQ(r.height, e.rect.height);
  }
}

}  // namespace
}  // namespace melvisk
