#include "shared/web/captcha_state.h"

namespace melvisk {

void beginCaptchaPrompt(CaptchaState& state, std::string_view vcode) {
  state.vcode = std::string(vcode);
  state.givenUp = false;
  // An answer from an earlier prompt must not count for this one.
  state.input.clear();
}

bool takeCaptchaInput(CaptchaState& state, std::string_view fieldText) {
  // Four bytes: four ASCII characters or two double-byte ones; taken as typed, untrimmed.
  if (fieldText.size() != kCaptchaCodeBytes) return false;
  state.input = std::string(fieldText);
  return true;
}

std::optional<std::string> finishCaptchaPrompt(CaptchaState& state) {
  if (state.input.size() != kCaptchaCodeBytes) state.givenUp = true;
  if (state.givenUp) return std::nullopt;
  return state.input;
}

ui::WindowTemplate captchaWindowTemplate() {
  using namespace captcha_control;
  const ui::Color frame{64, 96, 160};
  auto strip = [&](const char* name, ui::Rect rect) {
    return ui::label(name, rect, "").withBackColor(frame);
  };
  ui::WindowTemplate window;
  window.caption = "验证码";
  window.width = 130;
  window.height = 76;
  window.frame = ui::WindowFrame::Borderless;
  window.topMost = true;
  window.toolWindow = true;
  window.background = ui::Color{255, 255, 255};
  window.className = kCaptchaWindowClass;
  // Later rows lie above earlier ones: the frame and the close control go over the picture
  // and the field they overlap.
  window.controls = {
      ui::picture(kPicture, {0, 0, 130, 53}), ui::textField(kInput, {0, 51, 130, 25}),
      strip("frameTop", {0, 0, 130, 2}),      strip("frameBottom", {0, 74, 130, 2}),
      strip("frameLeft", {0, 0, 2, 76}),      strip("frameRight", {128, 0, 2, 76}),
      strip("frameMiddle", {0, 51, 130, 2}),  ui::pictureButton(kClose, {114, 0, 14, 13}, {}, "×"),
  };
  return window;
}

}  // namespace melvisk
