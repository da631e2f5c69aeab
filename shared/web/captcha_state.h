// The state of captcha prompts and the captcha window's layout and decisions, free of Win32 so
// they are tested natively; captcha_window.h shows the window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shared/ui/window_template.h"

namespace melvisk {

// Held by each program (or plug-in library) for as long as it runs.
struct CaptchaState {
  std::string vcode;     // the captcha id of the current (or last) prompt
  std::string input;     // what was typed at the last prompt that was answered
  bool givenUp = false;  // the current prompt was left without an answer
};

inline constexpr size_t kCaptchaCodeBytes = 4;

// A prompt starts: the id is taken, and neither an old give-up nor an old answer carries over.
void beginCaptchaPrompt(CaptchaState& state, std::string_view vcode);
// The text field changed: true (and the answer kept) when it now holds exactly four bytes.
bool takeCaptchaInput(CaptchaState& state, std::string_view fieldText);
// The window closed, however that happened: without four bytes taken it was a give-up.
// Returns the answer, or nothing for a give-up.
std::optional<std::string> finishCaptchaPrompt(CaptchaState& state);

// The borderless 130 x 76 window: the picture (whose left click fetches a new image), the
// close control in its top right corner, the text field and the drawn frame.
ui::WindowTemplate captchaWindowTemplate();

namespace captcha_control {
inline constexpr const char* kPicture = "captchaPicture";
inline constexpr const char* kClose = "captchaClose";
inline constexpr const char* kInput = "captchaInput";
}  // namespace captcha_control

// The window's class, by which tests find it.
inline constexpr const char* kCaptchaWindowClass = "MelviskCaptchaWindow";

}  // namespace melvisk
