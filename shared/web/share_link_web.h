// The share-link resolvers' effects in the programs: the deployment settings' hosts and
// requests through webAccess.
#pragma once

#include "shared/web/share_link_resolver.h"

namespace melvisk {

// Scheme and hosts from the deployment settings (ShareScheme, ShareHost, ShareFileHost,
// CaptchaHost).
ShareServiceHosts shareServiceHostsFromSettings();

// One webAccess call per request, with nothing but URL, method, body and the redirect choice
// given, so WinINet's cookie store carries the service's cookies from one request to the next.
ShareFetch webShareFetch();

// The resolvers as the programs use them: hosts from the settings, requests through webAccess,
// and the captcha window (modal to the active window) with the program's captcha state.
ShareLinkResult resolveShareLink(std::string_view shareLink);
std::string resolveShareLinkText(std::string_view shareLink);

}  // namespace melvisk
