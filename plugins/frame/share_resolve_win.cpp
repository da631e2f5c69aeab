#include "plugins/frame/share_resolve_win.h"

namespace melvisk::plugins {

// Stand-in until the shared library's web requests and captcha window are in place: no request
// is made, so the press tells the user that no file name came back.
ShareLinkResult resolveItemShareLink(const std::string&, HWND) { return {}; }

}  // namespace melvisk::plugins
