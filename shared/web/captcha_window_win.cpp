#include "shared/web/captcha_window.h"

#include "shared/ui/window.h"
#include "shared/web/web_request.h"

namespace melvisk {
namespace {

// The image as the service sends it; an empty or undecodable reply leaves the picture empty,
// and a click on it tries again.
void showCaptchaImage(ui::Window& window, const std::string& url) {
  WebRequest request;
  request.url = url;
  std::string bytes = webAccess(request);
  ui::Control picture = window.control(captcha_control::kPicture);
  if (bytes.empty() || !picture.setPictureBytes(bytes)) picture.setPictureBytes({});
}

}  // namespace

CaptchaWindow::CaptchaWindow(CaptchaState& state, CaptchaImageUrl imageUrl)
    : state_(state), imageUrl_(std::move(imageUrl)) {}

std::optional<std::string> CaptchaWindow::prompt(const std::string& vcode, HWND owner) {
  beginCaptchaPrompt(state_, vcode);
  // A new window for every prompt, so its text field starts empty.
  ui::Window window(captchaWindowTemplate());
  const std::string url = imageUrl_(state_.vcode);

  auto onCaptchaWindowCreated = [&] {
    showCaptchaImage(window, url);
    SetFocus(window.control(captcha_control::kInput).hwnd());
  };
  auto onCaptchaImageClicked = [&](const ui::MouseEvent& event) {
    if (event.left) showCaptchaImage(window, url);
  };
  auto onCaptchaInputChanged = [&] {
    if (takeCaptchaInput(state_, window.control(captcha_control::kInput).text())) window.close();
  };
  auto onCaptchaGiveUp = [&] {
    state_.givenUp = true;
    window.close();
  };
  window.onCreated(onCaptchaWindowCreated);
  window.onMouseDown(captcha_control::kPicture, onCaptchaImageClicked);
  window.onChange(captcha_control::kInput, onCaptchaInputChanged);
  window.onClick(captcha_control::kClose, onCaptchaGiveUp);
  window.runModal(owner);
  return finishCaptchaPrompt(state_);
}

CaptchaState& programCaptchaState() {
  static CaptchaState state;
  return state;
}

}  // namespace melvisk
