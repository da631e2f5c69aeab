/*
 * Binds the resolvers to the programs. Hosts come from the deployment settings on each call, each
 * ShareRequest becomes one WebRequest sent through webAccess, and a captcha demand opens a
 * CaptchaWindow over the active window.
 */
#include "shared/web/share_link_web.h"

#include <windows.h>

#include "shared/settings/deployment_settings.h"
#include "shared/web/captcha_window.h"
#include "shared/web/web_request.h"

namespace melvisk {

ShareServiceHosts shareServiceHostsFromSettings() {
  ShareServiceHosts hosts;
  hosts.scheme = settings::value(settings::kShareScheme);
  hosts.shareHost = settings::value(settings::kShareHost);
  hosts.fileHost = settings::value(settings::kShareFileHost);
  hosts.captchaHost = settings::value(settings::kCaptchaHost);
  return hosts;
}

ShareFetch webShareFetch() {
  return [](const ShareRequest& request) {
    WebRequest web;
    web.url = request.url;
    // A POST maps to method 1; anything else maps to 0.
    web.method = request.post ? 1 : 0;
    web.bodyText = request.body;
    web.noRedirect = request.noRedirect;
    ShareReply reply;
    reply.body = webAccess(web);
    reply.rawHeaders = web.rawHeaders;
    // A status code of 0 is taken as no reply at all; for the share page, the resolvers turn that
    // into Unreachable.
    reply.answered = web.statusCode != 0;
    return reply;
  };
}

namespace {

CaptchaPrompt windowCaptchaPrompt(const ShareServiceHosts& hosts) {
  // hosts is copied into the lambda, so the prompt does not depend on the caller's hosts object; a
  // new window is built for each demand, and it builds image URLs with the same captchaImageUrl as
  // the resolver.
  return [hosts](const CaptchaDemand& demand) {
    CaptchaWindow window(programCaptchaState(),
                         [hosts](const std::string& vcode) { return captchaImageUrl(hosts, vcode); });
    return window.prompt(demand.vcode, GetActiveWindow());
  };
}

}  // namespace

ShareLinkResult resolveShareLink(std::string_view shareLink) {
  ShareServiceHosts hosts = shareServiceHostsFromSettings();
  return resolveShareLinkWith(shareLink, hosts, webShareFetch(), windowCaptchaPrompt(hosts));
}

std::string resolveShareLinkText(std::string_view shareLink) {
  ShareServiceHosts hosts = shareServiceHostsFromSettings();
  return resolveShareLinkTextWith(shareLink, hosts, webShareFetch(), windowCaptchaPrompt(hosts));
}

}  // namespace melvisk
