#include "plugins/frame/share_resolve_win.h"

#include "shared/web/share_link_web.h"

namespace melvisk::plugins {

// The shared resolver opens its captcha window modal to the active window, which during a
// press is the plug-in window.
ShareLinkResult resolveItemShareLink(const std::string& shareLink, HWND) { return resolveShareLink(shareLink); }

}  // namespace melvisk::plugins
