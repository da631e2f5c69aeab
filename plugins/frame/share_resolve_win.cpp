#include "plugins/frame/share_resolve_win.h"

#include <optional>

#include "shared/web/share_link_web.h"

namespace melvisk::plugins {
namespace {

// Stand-in for the shared captcha window until it is in place: a share that asks for a code is
// treated as given up, which the press reports to the user.
std::optional<std::string> askForCaptcha(const CaptchaDemand&, HWND) { return std::nullopt; }

}  // namespace

ShareLinkResult resolveItemShareLink(const std::string& shareLink, HWND owner) {
  const CaptchaPrompt prompt = [owner](const CaptchaDemand& demand) { return askForCaptcha(demand, owner); };
  return resolveShareLinkWith(shareLink, shareServiceHostsFromSettings(), webShareFetch(), prompt);
}

}  // namespace melvisk::plugins
