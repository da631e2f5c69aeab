/*
 * Sends a WebRequest through WinINet and follows redirects itself, one hop at a time. webAccess
 * first checks the request with refusedRequestText, then opens a session, either direct or through
 * the given proxy. Each hop runs sendOnce, which opens a connection and request for the current
 * URL, sends it and reads the body, header block and status into a Hop. The headers are then
 * parsed and reply cookies merged into the caller's cookies. A redirect either moves the loop on
 * to the next URL or ends it with an error. Only the last hop's body, headers, status and cookies
 * reach the caller.
 */
#include <windows.h>
#include <wininet.h>

#include "shared/text/win_text.h"
#include "shared/web/cookie_merge.h"
#include "shared/web/http_headers.h"
#include "shared/web/internet_handle.h"
#include "shared/web/url_parts.h"
#include "shared/web/web_request.h"

namespace melvisk {
namespace {

// The request_flag constants must equal WinINet's own flag bits, so flags built from them can be
// passed to HttpOpenRequestW unchanged.
static_assert(request_flag::kReload == INTERNET_FLAG_RELOAD);
static_assert(request_flag::kNeedFile == INTERNET_FLAG_NEED_FILE);
static_assert(request_flag::kNoCookies == INTERNET_FLAG_NO_COOKIES);
static_assert(request_flag::kNoAutoRedirect == INTERNET_FLAG_NO_AUTO_REDIRECT);
static_assert(request_flag::kSecure == INTERNET_FLAG_SECURE);
static_assert(request_flag::kIgnoreRedirectToHttps == INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS);

// Reads until InternetReadFile fails or reports zero bytes, which marks the end of the body; a
// failure part way through keeps what was already read.
std::string readBody(HINTERNET request) {
  std::string body;
  char buffer[16384];
  DWORD read = 0;
  while (InternetReadFile(request, buffer, sizeof buffer, &read) && read > 0) body.append(buffer, read);
  return body;
}

// The whole header block: ask for its size first, so a long block is read whole instead of
// being dropped.
std::string readRawHeaders(HINTERNET request) {
  DWORD bytes = 0;
  // The first call has no buffer and only learns the size in bytes; any failure other than a short
  // buffer, or a zero size, means no headers.
  HttpQueryInfoW(request, HTTP_QUERY_RAW_HEADERS_CRLF, nullptr, &bytes, nullptr);
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0) return {};
  // One extra wide character leaves room for the terminator; the second call sets size to the
  // bytes written, so the resize trims the string to the text.
  std::wstring block(bytes / sizeof(wchar_t) + 1, L'\0');
  DWORD size = static_cast<DWORD>(block.size() * sizeof(wchar_t));
  if (!HttpQueryInfoW(request, HTTP_QUERY_RAW_HEADERS_CRLF, block.data(), &size, nullptr)) return {};
  block.resize(size / sizeof(wchar_t));
  return narrow(block);
}

// Returns 0 when WinINet has no numeric status; webAccess then falls back to the status parsed
// from the header block.
int readStatusCode(HINTERNET request) {
  DWORD code = 0;
  DWORD size = sizeof code;
  if (!HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &code, &size, nullptr))
    return 0;
  return static_cast<int>(code);
}

// One request and its reply on an open session; never follows a redirect.
struct Hop {
  std::string body;
  std::string rawHeaders;
  int statusCode = 0;
};

Hop sendOnce(HINTERNET session, const std::string& url, int method, const std::string& headerText,
             const std::string& body, bool cookiesGiven, std::string& error) {
  Hop hop;
  UniqueInternetHandle connection(InternetConnectW(session, widen(urlHost(url)).c_str(),
                                                   static_cast<INTERNET_PORT>(urlPort(url)), L"", L"",
                                                   INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) {
    error = "no connection to the host";
    return hop;
  }
  // Redirects are followed by the caller, hop by hop, so that each one is checked.
  const DWORD flags = requestFlagsFor(url, cookiesGiven, true);
  const std::wstring verb = method == 0 ? L"GET" : L"POST";
  UniqueInternetHandle request(HttpOpenRequestW(connection.get(), verb.c_str(), widen(urlPath(url)).c_str(),
                                                L"HTTP/1.1", nullptr, nullptr, flags, 0));
  if (!request) {
    error = "the request could not be opened";
    return hop;
  }
  const std::wstring headers = widen(headerText);
  // Any method but GET carries the body.
  BOOL sent =
      method == 0
          ? HttpSendRequestW(request.get(), headers.c_str(), static_cast<DWORD>(headers.size()), nullptr, 0)
          : HttpSendRequestW(request.get(), headers.c_str(), static_cast<DWORD>(headers.size()),
                             const_cast<char*>(body.data()), static_cast<DWORD>(body.size()));
  if (!sent) error = "the request could not be sent";  // a failed send reads nothing below
  // Body, headers and status are read whatever the status, so the content of an error reply still
  // reaches the caller.
  hop.body = readBody(request.get());
  hop.rawHeaders = readRawHeaders(request.get());
  hop.statusCode = readStatusCode(request.get());
  return hop;
}

}  // namespace

std::string webAccess(WebRequest& r) {
  // The error and the status are reset first, so a refused or failed call never shows the previous
  // call's values for them.
  r.error.clear();
  r.statusCode = 0;
  if (auto refused = refusedRequestText(r.url, r.extraHeaders, r.cookies.value_or(std::string()),
                                        r.proxy.value_or(std::string()))) {
    r.error = *refused;
    return {};
  }

  const std::wstring agent = widen(userAgentFor(r.extraHeaders));
  // WinINet's proxy list takes per-scheme entries; the caller's address is given as the http
  // entry.
  const std::wstring proxy = r.proxy ? widen("http=" + *r.proxy) : std::wstring();
  UniqueInternetHandle session(InternetOpenW(agent.c_str(),
                                             r.proxy ? INTERNET_OPEN_TYPE_PROXY : INTERNET_OPEN_TYPE_DIRECT,
                                             r.proxy ? proxy.c_str() : nullptr, r.proxy ? L"" : nullptr, 0));
  if (!session) {
    r.error = "the internet session could not be opened";
    return {};
  }

  std::string url = r.url;
  int method = r.method;
  Hop hop;
  ReplyHeaders parsed;
  // hops counts the redirects already followed: once it equals kMaxRedirectHops the next redirect
  // is refused, so at most that many are followed.
  for (int hops = 0;; ++hops) {
    // The Referer stays the first address's, as the caller asked; the cookies given go out with
    // what each hop's reply set.
    const std::string cookieText = r.cookies.value_or(std::string());
    const std::string headerText = requestHeaderText(r.extraHeaders, r.url, cookieText);
    hop = sendOnce(session.get(), url, method, headerText, r.bodyBytes.empty() ? r.bodyText : r.bodyBytes,
                   r.cookies.has_value(), r.error);
    parsed = parseReplyHeaders(hop.rawHeaders);
    if (hop.statusCode == 0) hop.statusCode = parsed.statusCode;
    // Merging after each hop lets the next hop's Cookie header carry cookies that a redirect reply
    // set.
    if (r.cookies) mergeCookies(*r.cookies, parsed.cookies);
    // The loop stops on noRedirect, on a status that is not a redirect, or on a redirect without a
    // usable Location; with noRedirect the Location is still reported below.
    if (r.noRedirect || !isRedirectStatus(hop.statusCode) || !parsed.location || parsed.location->empty()) break;
    // redirectLeadsTo gives the next URL from the current one and the Location, or nothing when
    // that redirect may not be followed.
    std::optional<std::string> next = redirectLeadsTo(url, *parsed.location);
    if (!next || hops >= kMaxRedirectHops) {
      // A redirect that may not be followed is no answer: nothing of it is handed on.
      r.error = next ? "too many redirects" : "a redirect that may not be followed: " + *parsed.location;
      r.rawHeaders.clear();
      r.replyCookies.clear();
      r.locationOrHeaders.clear();
      return {};
    }
    url = *next;
    // The next hop's method depends on the redirect status and the current method.
    method = methodAfterRedirect(hop.statusCode, method);
  }

  r.rawHeaders = hop.rawHeaders;
  r.statusCode = hop.statusCode;
  r.replyCookies = parsed.cookies;
  // Example: a 302 returned under noRedirect puts its Location here; a 200 without a Location puts
  // the whole header block here.
  r.locationOrHeaders = parsed.location && !parsed.location->empty() ? *parsed.location : r.rawHeaders;
  return hop.body;
}

}  // namespace melvisk
