// The captcha window: a small modal window that shows the share service's captcha image and
// takes four typed characters.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "shared/web/captcha_state.h"

namespace melvisk {

// Where the image of a captcha id is fetched (the deployment settings' captcha host).
using CaptchaImageUrl = std::function<std::string(const std::string& vcode)>;

class CaptchaWindow {
 public:
  CaptchaWindow(CaptchaState& state, CaptchaImageUrl imageUrl);
  // Runs one prompt for the id: shows the window modally and waits until it closes. The
  // answer, or nothing when the user gave up (the close control, or any close without four
  // typed bytes).
  std::optional<std::string> prompt(const std::string& vcode, HWND owner = nullptr);

 private:
  CaptchaState& state_;
  CaptchaImageUrl imageUrl_;
};

// The program's own captcha state (each program and plug-in library has its own copy of this
// library, and with it its own state).
CaptchaState& programCaptchaState();

}  // namespace melvisk
