// The little of HTTP/1.1 that the library speaks itself on plain http links: the request it
// sends, the response head it reads, and where a redirect leads. No Win32 here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace melvisk::xl {

struct HttpUrl {
  bool https = false;
  std::string host;      // as written (an IPv6 address without its brackets)
  uint16_t port = 80;
  std::string target;    // path and query, "/" at least; characters beyond ASCII %-encoded
};

// An absolute http:// or https:// address split up; nothing for anything else.
std::optional<HttpUrl> parseHttpUrl(std::wstring_view url);

// "GET <target> HTTP/1.1" with Host, User-Agent, Accept, the Referer (none for "" and "*") and
// Connection: close.
std::string buildGetRequest(const HttpUrl& url, std::wstring_view referer,
                            std::string_view userAgent);

struct ResponseHead {
  int status = 0;
  std::optional<int64_t> contentLength;
  bool chunked = false;
  std::string contentType;
  std::string contentEncoding;  // "" when the answer names none
  std::string location;
};

// The head up to and including its blank line; nothing when it is malformed.
std::optional<ResponseHead> parseResponseHead(std::string_view head);

// Where the end of the head is in what has arrived so far: the count of head bytes (blank line
// included), or 0 while it is incomplete.
std::size_t responseHeadLength(std::string_view received);

// The absolute address a Location value leads to from the address it was answered for.
std::wstring resolveLocation(std::wstring_view from, std::string_view location);

}  // namespace melvisk::xl
