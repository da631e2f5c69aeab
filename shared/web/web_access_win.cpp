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

static_assert(request_flag::kReload == INTERNET_FLAG_RELOAD);
static_assert(request_flag::kNeedFile == INTERNET_FLAG_NEED_FILE);
static_assert(request_flag::kNoCookies == INTERNET_FLAG_NO_COOKIES);
static_assert(request_flag::kNoAutoRedirect == INTERNET_FLAG_NO_AUTO_REDIRECT);
static_assert(request_flag::kSecure == INTERNET_FLAG_SECURE);
static_assert(request_flag::kIgnoreRedirectToHttps == INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS);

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
  HttpQueryInfoW(request, HTTP_QUERY_RAW_HEADERS_CRLF, nullptr, &bytes, nullptr);
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0) return {};
  std::wstring block(bytes / sizeof(wchar_t) + 1, L'\0');
  DWORD size = static_cast<DWORD>(block.size() * sizeof(wchar_t));
  if (!HttpQueryInfoW(request, HTTP_QUERY_RAW_HEADERS_CRLF, block.data(), &size, nullptr)) return {};
  block.resize(size / sizeof(wchar_t));
  return narrow(block);
}

int readStatusCode(HINTERNET request) {
  DWORD code = 0;
  DWORD size = sizeof code;
  if (!HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &code, &size, nullptr))
    return 0;
  return static_cast<int>(code);
}

}  // namespace

std::string webAccess(WebRequest& r) {
  r.error.clear();
  r.statusCode = 0;
  const std::string cookieText = r.cookies.value_or(std::string());
  if (auto refused = refusedRequestText(r.url, r.extraHeaders, cookieText, r.proxy.value_or(std::string()))) {
    r.error = *refused;
    return {};
  }

  const std::wstring verb = r.method == 1 ? L"POST" : L"GET";
  const std::wstring agent = widen(userAgentFor(r.extraHeaders));
  const std::wstring proxy = r.proxy ? widen("http=" + *r.proxy) : std::wstring();
  UniqueInternetHandle session(InternetOpenW(agent.c_str(),
                                             r.proxy ? INTERNET_OPEN_TYPE_PROXY : INTERNET_OPEN_TYPE_DIRECT,
                                             r.proxy ? proxy.c_str() : nullptr, r.proxy ? L"" : nullptr, 0));
  if (!session) {
    r.error = "the internet session could not be opened";
    return {};
  }
  UniqueInternetHandle connection(InternetConnectW(session.get(), widen(urlHost(r.url)).c_str(),
                                                   static_cast<INTERNET_PORT>(urlPort(r.url)), L"", L"",
                                                   INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) {
    r.error = "no connection to the host";
    return {};
  }
  const DWORD flags = requestFlagsFor(r.url, r.cookies.has_value(), r.noRedirect);
  UniqueInternetHandle request(HttpOpenRequestW(connection.get(), verb.c_str(), widen(urlPath(r.url)).c_str(),
                                                L"HTTP/1.1", nullptr, nullptr, flags, 0));
  if (!request) {
    r.error = "the request could not be opened";
    return {};
  }

  const std::wstring headers = widen(requestHeaderText(r.extraHeaders, r.url, cookieText));
  // Any method but GET carries the body: the bytes when given, else the text's bytes.
  const std::string& body = r.bodyBytes.empty() ? r.bodyText : r.bodyBytes;
  BOOL sent =
      r.method == 0
          ? HttpSendRequestW(request.get(), headers.c_str(), static_cast<DWORD>(headers.size()), nullptr, 0)
          : HttpSendRequestW(request.get(), headers.c_str(), static_cast<DWORD>(headers.size()),
                             const_cast<char*>(body.data()), static_cast<DWORD>(body.size()));
  if (!sent) r.error = "the request could not be sent";  // a failed send reads nothing below

  std::string reply = readBody(request.get());
  r.rawHeaders = readRawHeaders(request.get());
  r.statusCode = readStatusCode(request.get());
  request.reset();
  connection.reset();
  session.reset();

  ReplyHeaders parsed = parseReplyHeaders(r.rawHeaders);
  if (r.statusCode == 0) r.statusCode = parsed.statusCode;
  r.replyCookies = parsed.cookies;
  if (r.cookies) mergeCookies(*r.cookies, r.replyCookies);
  r.locationOrHeaders = parsed.location && !parsed.location->empty() ? *parsed.location : r.rawHeaders;
  return reply;
}

}  // namespace melvisk
