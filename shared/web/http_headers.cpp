/*
 * String logic for WinINet requests and replies. refusedRequestText blocks CR, LF or NUL that
 * could start text of the caller's own. userAgentFor, requestFlagsFor and requestHeaderText build
 * what is sent, and parseReplyHeaders reads a raw reply block. redirectLeadsTo, isRedirectStatus
 * and methodAfterRedirect decide each hop, while splitLines and valueIfNamed serve both sides.
 */
#include "shared/web/http_headers.h"

#include <vector>

#include "shared/text/gbk_text.h"

namespace melvisk {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// Splits only at CR LF, so a lone CR or LF stays inside a line; the result is never empty, and
// "a\r\nb\r\n" gives "a", "b" and "".
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find(kLineBreak, start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + kLineBreak.size();
  }
}

// Removes every trailing CR LF pair, "X\r\n\r\n" becoming "X", but not a lone trailing CR or LF.
std::string_view withoutTrailingLineBreaks(std::string_view text) {
  while (text.size() >= 2 && text.substr(text.size() - 2) == kLineBreak) text.remove_suffix(2);
  return text;
}

bool holdsLineBreak(std::string_view text) {
  // The explicit length 3 keeps the NUL in the set; the literal alone would end before it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool isTokenCharacter(unsigned char c) {
  // Visible ASCII only: blanks, controls, DEL and bytes above 0x7F fail, and so do the separators
  // below, so "X A" is no name.
  if (c <= 0x20 || c >= 0x7F) return false;
  return std::string_view("()<>@,;:\\\"/[]?={}").find(static_cast<char>(c)) == std::string_view::npos;
}

// The value of a line whose header name (before the first ":") is `name`, in any case.
std::optional<std::string> valueIfNamed(std::string_view line, std::string_view name) {
  // The ":" must follow the name directly at the line start, so "Content-Location:" and "X-Note:
  // Location:" never match "Location".
  if (line.size() <= name.size() || line[name.size()] != ':') return std::nullopt;
  if (!equalsIgnoringAsciiCase(line.substr(0, name.size()), name)) return std::nullopt;
  return trimText(line.substr(name.size() + 1));
}

}  // namespace

std::string headerValue(std::string_view line) {
  size_t colon = line.find(':');
  if (colon == std::string_view::npos) return {};
  return trimText(line.substr(colon + 1));
}

std::optional<std::string> refusedRequestText(std::string_view url, std::string_view extraHeaders,
                                              std::string_view cookies, std::string_view proxy) {
  if (holdsLineBreak(url)) return "the URL holds a line break";
  if (holdsLineBreak(cookies)) return "the cookie text holds a line break";
  if (holdsLineBreak(proxy)) return "the proxy address holds a line break";
  // Trailing CR LFs are dropped first, else the empty last piece of "X-A: 1\r\nX-B: 2\r\n" would
  // be refused as an empty line.
  std::string_view extra = withoutTrailingLineBreaks(extraHeaders);
  if (extra.empty()) return std::nullopt;
  for (std::string_view line : splitLines(extra)) {
    if (line.empty()) return "an extra header line is empty";
    if (holdsLineBreak(line)) return "an extra header line holds a line break of its own";
    size_t colon = line.find(':');
    // A folded line such as " folded" has no colon and is refused here; only the name is checked
    // below, so the value may hold anything but CR, LF or NUL.
    if (colon == std::string_view::npos || colon == 0) return "an extra header line is not name: value";
    for (size_t i = 0; i < colon; ++i) {
      if (!isTokenCharacter(static_cast<unsigned char>(line[i])))
        return "an extra header line has a bad name";
    }
  }
  return std::nullopt;
}

std::string userAgentFor(std::string_view extraHeaders) {
  for (std::string_view line : splitLines(extraHeaders)) {
    if (auto value = valueIfNamed(line, "User-Agent"); value && !value->empty()) return *value;
  }
  return std::string(kDefaultUserAgent);
}

uint32_t requestFlagsFor(std::string_view url, bool cookiesGiven, bool noRedirect) {
  using namespace request_flag;
  uint32_t flags = kReload | kNeedFile;
  // The caller's own Cookie line stands alone, WinINet adding none from its store.
  if (cookiesGiven) flags |= kNoCookies;
  if (noRedirect) flags |= kNoAutoRedirect;
  flags |= asciiLower(url.substr(0, 5)) == "https" ? kSecure : kIgnoreRedirectToHttps;
  return flags;
}

std::string requestHeaderText(std::string_view extraHeaders, std::string_view url, std::string_view cookies) {
  // A trailing line break would put an empty line before the default lines and end the
  // header block there.
  std::string text(withoutTrailingLineBreaks(extraHeaders));
  // The search is case-sensitive, so a "referer:" line still gets a default Referer after it.
  if (!gbkContains(text, "Referer:")) {
    // No CR LF goes before the Referer when it is the first line; once it is appended the text is
    // never empty, so each later default starts with CR LF.
    if (!text.empty()) text += kLineBreak;
    text.append("Referer: ").append(url);
  }
  if (!gbkContains(text, "Accept:")) text.append(kLineBreak).append("Accept: */*");
  if (!gbkContains(text, "Accept-Language:")) text.append(kLineBreak).append("Accept-Language: zh-cn");
  if (!gbkContains(text, "Content-Type:")) {
    text.append(kLineBreak).append("Content-Type: application/x-www-form-urlencoded");
  }
  if (!cookies.empty()) text.append(kLineBreak).append("Cookie: ").append(cookies);
  return text;
}

ReplyHeaders parseReplyHeaders(std::string_view rawHeaders) {
  ReplyHeaders reply;
  std::vector<std::string_view> lines = splitLines(rawHeaders);
  // "HTTP/1.1 302 Found": the three digits after the first blank.
  if (!lines.empty() && lines[0].substr(0, 5) == "HTTP/") {
    size_t blank = lines[0].find(' ');
    int code = 0;
    size_t i = blank == std::string_view::npos ? lines[0].size() : blank + 1;
    // Digits end at the first non-digit; a fourth digit lifts code to 1000 or more and ends the
    // loop, so a four-digit status, or a line with no blank, gives 0.
    for (; i < lines[0].size() && lines[0][i] >= '0' && lines[0][i] <= '9' && code < 1000; ++i) {
      code = code * 10 + (lines[0][i] - '0');
    }
    reply.statusCode = code < 1000 ? code : 0;
  }
  std::vector<std::string> cookies;
  for (std::string_view line : lines) {
    if (auto location = valueIfNamed(line, "Location")) {
      reply.location = *location;
    } else if (auto setCookie = valueIfNamed(line, "Set-Cookie")) {
      // Only "name=value": the attributes after the first ";" are for the cookie store.
      size_t semicolon = setCookie->find(';');
      cookies.push_back(trimText(std::string_view(*setCookie).substr(0, semicolon)));
    }
  }
  for (size_t i = 0; i < cookies.size(); ++i) {
    if (i > 0) reply.cookies += "; ";
    reply.cookies += cookies[i];
  }
  return reply;
}

bool isRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

namespace {

bool startsWithNoCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && equalsIgnoringAsciiCase(text.substr(0, start.size()), start);
}

// "https://host:port" of an absolute http(s) URL; empty for anything else.
std::string_view originOf(std::string_view url) {
  size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return {};
  size_t pathStart = url.find_first_of("/?#", schemeEnd + 3);
  return url.substr(0, pathStart == std::string_view::npos ? url.size() : pathStart);
}

}  // namespace

std::optional<std::string> redirectLeadsTo(std::string_view from, std::string_view location) {
  const std::string where = trimText(location);
  if (where.empty() || holdsLineBreak(where)) return std::nullopt;
  const bool fromHttps = startsWithNoCase(from, "https://");
  if (!fromHttps && !startsWithNoCase(from, "http://")) return std::nullopt;
  std::string to;
  if (startsWithNoCase(where, "http://") || startsWithNoCase(where, "https://")) {
    to = where;
  } else if (where.compare(0, 2, "//") == 0) {
    to = std::string(fromHttps ? "https:" : "http:") + where;
  } else if (where.find(':') != std::string::npos &&
             where.find(':') < where.find_first_of("/?#")) {
    // A ":" before any "/", "?" or "#" marks a scheme; with none of those any ":" counts, so
    // "mailto:x" is refused too.
    return std::nullopt;  // another scheme ("file:", "ftp:")
  } else if (where[0] == '/') {
    to = std::string(originOf(from)) + where;
  } else {
    const std::string_view origin = originOf(from);
    std::string_view path = from.substr(origin.size());
    path = path.substr(0, path.find_first_of("?#"));
    const size_t lastSlash = path.rfind('/');
    to = std::string(origin) + std::string(lastSlash == std::string_view::npos ? "/" : path.substr(0, lastSlash + 1)) +
         where;
  }
  if (fromHttps && !startsWithNoCase(to, "https://")) return std::nullopt;
  if (originOf(to).size() <= std::string_view(startsWithNoCase(to, "https://") ? "https://" : "http://").size()) {
    return std::nullopt;  // no host
  }
  return to;
}

// Any other status, redirect or not, gives 0 whatever the method was.
int methodAfterRedirect(int status, int method) { return status == 307 || status == 308 ? method : 0; }

}  // namespace melvisk
