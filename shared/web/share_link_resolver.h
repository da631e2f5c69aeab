// Turning a share link of the cloud-storage share service into the shared file's name and a
// direct download link. The request sequence is plain logic over two effects, a fetch (one web
// request) and a captcha prompt, so the same sequence runs against WinINet and the captcha
// window in the programs and against fakes in the tests.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace melvisk {

// The hub's text form: file name + "|" + link, or one of these three texts.
inline constexpr std::string_view kShareLinkGivenUpText = "用户已放弃操作";
inline constexpr std::string_view kShareLinkDeadText = "|连接不存在";
inline constexpr std::string_view kShareLinkUnreachableText = "|";  // no name, no link
// What every program tells the user when the share service gave no reply.
inline constexpr std::string_view kShareServiceUnreachableMessage = "无法连接分享服务，请检查网络连接后再试。";
// The record form's status after a give-up.
inline constexpr std::string_view kShareLinkGivenUpStatus = "已放弃";

struct ShareServiceHosts {
  std::string scheme = "https://";
  std::string shareHost;    // share pages' service: parameter script and download interface
  std::string fileHost;     // the download servers (the hub's final request)
  std::string captchaHost;  // captcha images
};

struct ShareRequest {
  std::string url;
  bool post = false;
  std::string body;
  bool noRedirect = false;
};

struct ShareReply {
  std::string body;        // bytes as received
  std::string rawHeaders;  // the reply's header block, lines separated by CR LF
  bool answered = true;    // false when no reply came at all (no connection, no answer)
};

using ShareFetch = std::function<ShareReply(const ShareRequest&)>;

struct CaptchaDemand {
  std::string vcode;     // the captcha id as the service means it (not URL-encoded)
  std::string imageUrl;  // where its image is fetched
};

// The typed code, or nothing when the user gave up.
using CaptchaPrompt = std::function<std::optional<std::string>(const CaptchaDemand&)>;

// Unreachable: the share page got no reply at all, so nothing about the share is known.
enum class ShareLinkOutcome { Resolved, GivenUp, DeadLink, Unreachable };

struct ShareLinkResult {
  std::string fileName;    // as the page gives it: check it (isPlainFileName) before using it as one
  std::string directLink;  // empty unless an http(s) link without control characters came back
  std::string status;      // kShareLinkGivenUpStatus after a give-up, else empty
  ShareLinkOutcome outcome = ShareLinkOutcome::Resolved;
};

// The plug-ins' form: the link is the download interface's "dlink" string.
ShareLinkResult resolveShareLinkWith(std::string_view shareLink, const ShareServiceHosts& hosts,
                                     const ShareFetch& fetch, const CaptchaPrompt& prompt);

// The hub's form: the link is where the download server redirects the file request to.
std::string resolveShareLinkTextWith(std::string_view shareLink, const ShareServiceHosts& hosts,
                                     const ShareFetch& fetch, const CaptchaPrompt& prompt);

// What a text of the hub's form stands for; a result always holds a "|" and is neither text.
ShareLinkOutcome shareLinkTextOutcome(std::string_view text);

std::string captchaImageUrl(const ShareServiceHosts& hosts, std::string_view vcode);

}  // namespace melvisk
