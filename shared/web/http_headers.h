// The request-side and reply-side header logic of web access, kept apart from WinINet so it
// can be checked natively: the header text sent, the user agent, the request flags, the
// refusal of injected line breaks, and what a reply's raw header block gives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace melvisk {

inline constexpr std::string_view kDefaultUserAgent =
    "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1; 864QV; .NET CLR 2.0.50727; .NET CLR 3.0.04506.648; "
    ".NET CLR 3.5.21022)";

// WinINet's request flags by value (the Win32 layer checks them against wininet.h).
namespace request_flag {
inline constexpr uint32_t kReload = 0x80000000u;
inline constexpr uint32_t kNeedFile = 0x00000010u;
inline constexpr uint32_t kNoCookies = 0x00080000u;
inline constexpr uint32_t kNoAutoRedirect = 0x00200000u;
inline constexpr uint32_t kSecure = 0x00800000u;
inline constexpr uint32_t kIgnoreRedirectToHttps = 0x00004000u;
}  // namespace request_flag

// The text after the line's first ":", trimmed; empty when the line has none.
std::string headerValue(std::string_view line);

// Why the request must not be sent, or nothing when it may. Extra header lines are separated
// by CR LF; a lone CR or LF inside a line, an empty line among them, a line that is not
// "name: value", or a line break in the cookie text, URL or proxy would let a caller's text
// start headers (or the body) of its own.
std::optional<std::string> refusedRequestText(std::string_view url, std::string_view extraHeaders,
                                              std::string_view cookies, std::string_view proxy);

// The user agent: the value of an extra "User-Agent" line (name in any case), else the default.
std::string userAgentFor(std::string_view extraHeaders);

uint32_t requestFlagsFor(std::string_view url, bool cookiesGiven, bool noRedirect);

// The extra header lines (without trailing line breaks) followed by the default lines each
// one of them lacks: Referer, Accept, Accept-Language, Content-Type; then the Cookie line.
std::string requestHeaderText(std::string_view extraHeaders, std::string_view url, std::string_view cookies);

struct ReplyHeaders {
  int statusCode = 0;                   // from the status line; 0 when there is none
  std::optional<std::string> location;  // the last Location header's value
  std::string cookies;                  // "name=value" of each Set-Cookie, joined by "; "
};

// Headers are recognised by their name at the start of a line, in any case.
ReplyHeaders parseReplyHeaders(std::string_view rawHeaders);

// Web access follows redirects itself, one hop at a time, so that each hop is checked.
inline constexpr int kMaxRedirectHops = 10;
bool isRedirectStatus(int status);

// Where a redirect answered for `from` leads: the Location resolved against `from` (absolute,
// scheme-relative, absolute path or relative path). Nothing when it leads anywhere but http or
// https, or from https down to plain http: a plain answer could be forged on the way.
std::optional<std::string> redirectLeadsTo(std::string_view from, std::string_view location);

// The method of the next hop: 307 and 308 keep it (and its body), the others ask with GET.
int methodAfterRedirect(int status, int method);

}  // namespace melvisk
