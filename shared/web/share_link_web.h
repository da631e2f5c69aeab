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

}  // namespace melvisk
