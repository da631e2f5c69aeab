/*
 * Small URL helpers over plain strings. The host and port are cut by text markers after the URL is
 * lowered and given a scheme and a trailing slash, and the path is what follows the host's first
 * "/". Percent encoding and decoding work byte by byte, with no charset conversion.
 */
#include "shared/web/url_parts.h"

#include "shared/text/gbk_text.h"

namespace melvisk {
namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string urlHost(std::string_view url, bool keepPort) {
  std::string lower = asciiLower(url);
  if (lower.empty() || lower.back() != '/') lower += '/';
  std::string_view scheme = "https://";
  if (!startsWith(lower, scheme)) {
    scheme = "http://";
    if (!gbkContains(lower, scheme)) lower.insert(0, scheme);
  }
  std::string host = textBetween(lower, scheme, "/");
  if (!keepPort) {
    size_t colon = host.find(':');
    if (colon != std::string::npos) host.resize(colon);
  }
  return host;
}

int urlPort(std::string_view url) {
  std::string host = urlHost(url, true);
  size_t colon = host.rfind(':');
  // With no colon, the port is 443 when the URL starts with https in any letter case, else 80.
  if (colon == std::string::npos) return startsWith(asciiLower(url), "https") ? 443 : 80;
  // Only the digits count; a port beyond the 16-bit range is no port at all.
  long port = 0;
  // Digits stop at the first non-digit, so a colon with no digit after it gives 0.
  for (size_t i = colon + 1; i < host.size() && host[i] >= '0' && host[i] <= '9'; ++i) {
    port = port * 10 + (host[i] - '0');
    if (port > 65535) return 0;
  }
  return static_cast<int>(port);
}

std::string urlPath(std::string_view url) {
  size_t hostAt = gbkFind(url, urlHost(url), 0, true);
  if (hostAt == kNotFound) hostAt = 0;
  size_t slash = gbkFind(url, "/", hostAt);
  // The "/" of the scheme lies before the host, so the search from the host finds the path's.
  if (slash == kNotFound) return "/";
  return std::string(url.substr(slash));
}

std::string percentEncode(std::string_view value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (unsigned char c : value) {
    // The RFC 3986 unreserved bytes pass as they are. Every other byte, each byte of a GBK
    // character included, becomes %XX with upper-case hex, so "+" gives %2B.
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string percentDecode(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    // Only a '%' followed by two hex digits is decoded; a '%' with bad digits is kept as it is,
    // and '+' stays '+' rather than becoming a space.
    if (value[i] == '%' && i + 2 < value.size() && hexDigitValue(value[i + 1]) >= 0 &&
        hexDigitValue(value[i + 2]) >= 0) {
      out += static_cast<char>(hexDigitValue(value[i + 1]) * 16 + hexDigitValue(value[i + 2]));
      i += 2;
    } else {
      out += value[i];
    }
  }
  return out;
}

}  // namespace melvisk
