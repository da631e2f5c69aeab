/*
 * The small part of HTTP/1.1 spoken over a raw socket. parseHttpUrl splits an address that
 * checkUrl accepted into scheme, host, port and a %-encoded target, and buildGetRequest turns
 * those parts into the request text. responseHeadLength finds where the head ends in the bytes
 * received so far; parseResponseHead then reads the status and the framing, type, encoding and
 * Location headers. resolveLocation makes a Location absolute against the address it answered. All
 * functions work on views and return values, with no shared state.
 */
#include "platform/xldownload/http_head.h"

#include "platform/xldownload/download_checks.h"

namespace melvisk::xl {
namespace {

// Folds only ASCII letters, so bytes beyond ASCII must match exactly; different lengths are never
// equal.
bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Only spaces and tabs are trimmed; an all-blank text gives an empty view.
std::string_view trim(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// UTF-16 to UTF-8, with every byte beyond ASCII %-encoded, as a request line wants it.
std::string encodeTarget(std::wstring_view text) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  auto put = [&](unsigned byte) {
    out += '%';
    out += hex[byte >> 4];
    out += hex[byte & 15];
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A high surrogate followed by a low one becomes one code point. An unpaired surrogate is
    // encoded as a three-byte sequence of its own value.
    uint32_t c = uint16_t(text[i]);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
      uint32_t low = uint16_t(text[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which becomes
        // four escapes.
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    // ASCII, reserved characters included, passes unescaped.
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      put(0xC0 | (c >> 6));
      put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // For example, U+76AE gives E7 9A AE: 0xE0|7, then 0x80|0x1A, then 0x80|0x2E.
      put(0xE0 | (c >> 12));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    } else {
      put(0xF0 | (c >> 18));
      put(0x80 | ((c >> 12) & 0x3F));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

// checkUrl admits only http and https, so "://" at position 5 means a five-letter scheme, https;
// position 4 means http.
std::optional<HttpUrl> parseHttpUrl(std::wstring_view url) {
  if (checkUrl(url) != kSuccess) return std::nullopt;
  HttpUrl parts;
  std::size_t colon = url.find(L"://");
  parts.https = colon == 5;
  parts.port = parts.https ? 443 : 80;
  std::wstring_view rest = url.substr(colon + 3);
  // The authority ends at the first '/', '?' or '#'; the fragment is then cut from the target.
  std::size_t cut = rest.find_first_of(L"/?#");
  std::wstring_view authority = rest.substr(0, cut);
  std::wstring_view target = cut == std::wstring_view::npos ? std::wstring_view() : rest.substr(cut);
  target = target.substr(0, target.find(L'#'));
  if (authority.find(L'@') != std::wstring_view::npos) return std::nullopt;  // no user names

  std::wstring_view host = authority;
  std::wstring_view port;
  // In a bracketed IPv6 host, anything after ']' must be ":port" or nothing. An unclosed '['
  // fails.
  if (!host.empty() && host.front() == L'[') {
    std::size_t close = host.find(L']');
    if (close == std::wstring_view::npos) return std::nullopt;
    port = host.substr(close + 1);
    host = host.substr(1, close - 1);
    if (!port.empty() && port.front() != L':') return std::nullopt;
    if (!port.empty()) port.remove_prefix(1);
  } else if (std::size_t sep = host.rfind(L':'); sep != std::wstring_view::npos) {
    port = host.substr(sep + 1);
    host = host.substr(0, sep);
  }
  if (host.empty()) return std::nullopt;
  for (wchar_t c : host) {
    if (c >= 0x80) return std::nullopt;  // international names go the long way
    parts.host += char(c);
  }
  if (!port.empty()) {
    uint32_t value = 0;
    // At most five digits keeps the value small before the range test; for example, 70000 passes
    // the digit loop and fails at 545.
    if (port.size() > 5) return std::nullopt;
    for (wchar_t c : port) {
      if (c < L'0' || c > L'9') return std::nullopt;
      value = value * 10 + uint32_t(c - L'0');
    }
    if (value == 0 || value > 65535) return std::nullopt;
    parts.port = uint16_t(value);
  }
  // An empty target becomes "/", and a query-only one such as "?x=1" becomes "/?x=1".
  parts.target = target.empty() ? "/" : encodeTarget(target);
  if (parts.target.front() == '?') parts.target.insert(0, "/");
  return parts;
}

std::string buildGetRequest(const HttpUrl& url, std::wstring_view referer,
                            std::string_view userAgent) {
  std::string host = url.host.find(':') != std::string::npos ? "[" + url.host + "]" : url.host;
  if (url.port != (url.https ? 443 : 80)) host += ":" + std::to_string(url.port);
  std::string request = "GET " + url.target + " HTTP/1.1\r\nHost: " + host + "\r\nUser-Agent: ";
  request.append(userAgent);
  request += "\r\nAccept: */*\r\n";
  // The Referer is %-encoded like the target.
  if (!referer.empty() && referer != L"*") request += "Referer: " + encodeTarget(referer) + "\r\n";
  request += "Connection: close\r\n\r\n";
  return request;
}

// The count includes the four bytes of the blank line, so a complete head is never 0 and 0 can
// mean "keep reading".
std::size_t responseHeadLength(std::string_view received) {
  std::size_t end = received.find("\r\n\r\n");
  return end == std::string_view::npos ? 0 : end + 4;
}

std::optional<ResponseHead> parseResponseHead(std::string_view head) {
  ResponseHead result;
  std::size_t lineEnd = head.find("\r\n");
  if (lineEnd == std::string_view::npos) return std::nullopt;
  std::string_view statusLine = head.substr(0, lineEnd);
  // "HTTP/1.1 200" is exactly 12 characters. Three digits must follow the first space; the reason
  // phrase is ignored.
  if (statusLine.substr(0, 5) != "HTTP/" || statusLine.size() < 12) return std::nullopt;
  std::size_t space = statusLine.find(' ');
  if (space == std::string_view::npos || space + 4 > statusLine.size()) return std::nullopt;
  for (std::size_t i = space + 1; i < space + 4; ++i) {
    if (statusLine[i] < '0' || statusLine[i] > '9') return std::nullopt;
    result.status = result.status * 10 + (statusLine[i] - '0');
  }
  bool lengthSeen = false;
  // The loop stops at the blank line, or where no further CRLF is found. A line without a colon
  // rejects the whole head, and unknown headers are skipped.
  for (std::size_t at = lineEnd + 2; at < head.size();) {
    std::size_t end = head.find("\r\n", at);
    if (end == std::string_view::npos || end == at) break;
    std::string_view line = head.substr(at, end - at);
    at = end + 2;
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view name = trim(line.substr(0, colon));
    std::string_view value = trim(line.substr(colon + 1));
    if (equalsNoCase(name, "Content-Length")) {
      // Each byte is widened so the wide parseContentLength can be reused; repeated equal lengths
      // are accepted.
      std::wstring wide(value.begin(), value.end());
      std::optional<int64_t> length = parseContentLength(wide);
      // Two different lengths mean the answer cannot be trusted.
      if (!length || (lengthSeen && result.contentLength != length)) return std::nullopt;
      result.contentLength = length;
      lengthSeen = true;
    } else if (equalsNoCase(name, "Transfer-Encoding")) {
      // Any value but "identity" counts as chunked, and the last such header decides.
      result.chunked = !equalsNoCase(value, "identity");
    } else if (equalsNoCase(name, "Content-Encoding")) {
      // Several headers make one list of the codings applied.
      if (!result.contentEncoding.empty() && !value.empty()) result.contentEncoding += ", ";
      result.contentEncoding += std::string(value);
    } else if (equalsNoCase(name, "Content-Type")) {
      // The last Content-Type and the last Location win.
      result.contentType = std::string(value);
    } else if (equalsNoCase(name, "Location")) {
      result.location = std::string(value);
    }
  }
  if (result.chunked) result.contentLength.reset();  // the chunks decide, not the length
  return result;
}

// Cases are tried in order: absolute, then a from without a scheme (target returned as is), then
// protocol-relative, then root-relative, then empty or query-only (keeping from's path), and
// finally relative to from's folder.
std::wstring resolveLocation(std::wstring_view from, std::string_view location) {
  std::wstring target(location.begin(), location.end());
  if (target.find(L"://") != std::wstring::npos) return target;
  std::size_t schemeEnd = from.find(L"://");
  if (schemeEnd == std::wstring_view::npos) return target;
  if (target.rfind(L"//", 0) == 0) return std::wstring(from.substr(0, schemeEnd + 1)) + target;
  std::size_t authorityEnd = from.find_first_of(L"/?#", schemeEnd + 3);
  std::wstring_view origin = from.substr(0, authorityEnd);
  if (!target.empty() && target.front() == L'/') return std::wstring(origin) + target;
  std::wstring_view path = authorityEnd == std::wstring_view::npos ? std::wstring_view(L"/")
                                                                   : from.substr(authorityEnd);
  path = path.substr(0, path.find_first_of(L"?#"));
  if (target.empty() || target.front() == L'?') return std::wstring(origin) + std::wstring(path) + target;
  // The last segment is replaced: from "/share/download", the relative "f.zip?x=2" gives
  // "/share/f.zip?x=2".
  std::wstring_view folder = path.substr(0, path.rfind(L'/') + 1);
  return std::wstring(origin) + std::wstring(folder) + target;
}

}  // namespace melvisk::xl
