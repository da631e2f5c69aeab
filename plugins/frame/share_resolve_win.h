// The plug-ins' share-link resolver with its web requests and captcha prompt.
#pragma once

#include <windows.h>

#include <string>

#include "shared/web/share_link_resolver.h"

namespace melvisk::plugins {

ShareLinkResult resolveItemShareLink(const std::string& shareLink, HWND owner);

}  // namespace melvisk::plugins
