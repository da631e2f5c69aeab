// One HTTP or HTTPS request through WinINet, run on the caller's thread.
#pragma once

#include <optional>
#include <string>

namespace melvisk {

struct WebRequest {
  std::string url;       // in: "http://" or "https://"
  int method = 0;        // in: 0 GET, anything else POST with a body
  std::string bodyText;  // in: the POST body (GBK bytes as they are)
  // in/out: when given, WinINet's own cookie handling is off for this request, a non-empty
  // text goes out as the Cookie header, and afterwards it receives the merge of itself with
  // the reply's cookies.
  std::optional<std::string> cookies;
  std::string replyCookies;          // out: "name=value" of the reply's cookies, joined by "; "
  std::string extraHeaders;          // in: extra request header lines separated by CR LF
  std::string locationOrHeaders;     // out: the Location header's value, else the raw header block
  bool noRedirect = false;           // in: do not follow a redirect
  std::string bodyBytes;             // in: sent instead of bodyText when not empty
  std::optional<std::string> proxy;  // in: proxy address, used as "http=" + address
  std::string rawHeaders;            // out: the reply's header block, lines separated by CR LF
  int statusCode = 0;                // out: the reply's HTTP status; 0 when no reply came
  std::string error;                 // out: why the request was not sent or failed; empty otherwise
};

// The reply body as received (no decoding, whatever the status); empty when no connection
// could be made or the request was refused (then `error` says why and nothing was sent).
std::string webAccess(WebRequest& request);

}  // namespace melvisk
