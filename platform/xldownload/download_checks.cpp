/*
 * Holds the download library's text-only checks: each function reads its arguments without side
 * effects and answers with a result code, a flag, a parsed value or nothing. checkTargetPath and
 * checkUrl vet caller input; the content-type, body-sniffing, encoding and length functions read a
 * server's answer; redirectTarget combines resolveLocation with checkUrl and an https rule. The
 * case-insensitive comparisons share startsWithNoCase.
 */
#include "platform/xldownload/download_checks.h"

#include "shared/system/outside_names.h"

#include "platform/xldownload/http_head.h"

namespace melvisk::xl {
namespace {

wchar_t lowerAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? wchar_t(c - L'A' + L'a') : c; }
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Lowers only the text's ASCII letters, so the prefix must already be lowercase ASCII; other
// bytes, such as those of the byte-order mark, must match exactly.
template <typename Char>
bool startsWithNoCase(std::basic_string_view<Char> text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (lowerAscii(text[i]) != Char(prefix[i])) return false;
  }
  return true;
}

}  // namespace

// For "C:\\games\\a.zip" this gives "C:\\games"; a bare name gives an empty view.
std::wstring_view folderOf(std::wstring_view path) {
  std::size_t cut = path.find_last_of(L"\\/");
  if (cut == std::wstring_view::npos) return {};
  return path.substr(0, cut);
}

uint32_t checkTargetPath(std::wstring_view path) {
  if (path.empty()) return kEmptyText;
  std::size_t start = path.find_last_of(L"\\/:");
  std::wstring_view name = start == std::wstring_view::npos ? path : path.substr(start + 1);
  // A colon at index 1 is a drive: "C:" yields an empty name and kPathHasNoFileName, while
  // "C:a.txt" passes on to the name checks.
  if (start != std::wstring_view::npos && path[start] == L':' && start != 1) {
    return kInvalidFileName;  // a colon anywhere but after a drive letter
  }
  if (name.empty() || name == L"." || name == L"..") return kPathHasNoFileName;
  for (wchar_t c : name) {
    if (c < 0x20 || c == L'<' || c == L'>' || c == L'"' || c == L'|' || c == L'?' || c == L'*') {
      return kInvalidFileName;
    }
  }
  if (name.back() == L'.' || name.back() == L' ') return kInvalidFileName;
  if (isDeviceName(name)) return kInvalidFileName;
  return kSuccess;
}

uint32_t checkUrl(std::wstring_view url) {
  if (url.empty()) return kEmptyText;
  std::size_t colon = url.find(L"://");
  // colon == 0 rejects "://host", which has no scheme.
  if (colon == std::wstring_view::npos || colon == 0) return kInvalidArgument;
  std::wstring_view scheme = url.substr(0, colon);
  for (wchar_t c : scheme) {
    bool letter = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
    bool other = (c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.';
    if (!letter && !other) return kInvalidArgument;
  }
  // Length and prefix together accept "HTTP" or "Https" but not "httpx".
  bool http = scheme.size() == 4 && startsWithNoCase(scheme, "http");
  bool https = scheme.size() == 5 && startsWithNoCase(scheme, "https");
  if (!http && !https) return kUnsupportedProtocol;
  std::wstring_view rest = url.substr(colon + 3);
  std::wstring_view host = rest.substr(0, rest.find_first_of(L"/?#"));
  // The host runs to the first '/', '?' or '#'; one that starts with ':' has only a port.
  if (host.empty() || host.front() == L':') return kInvalidArgument;
  for (wchar_t c : url) {
    if (c <= 0x20) return kInvalidArgument;  // spaces and control characters must be escaped
  }
  return kSuccess;
}

bool isHtmlContentType(std::wstring_view contentType) {
  std::size_t first = contentType.find_first_not_of(L" \t");
  if (first == std::wstring_view::npos) return false;
  return startsWithNoCase(contentType.substr(first), "text/html");
}

bool startsLikeHtmlPage(std::string_view body) {
  if (startsWithNoCase(body, "\xef\xbb\xbf")) body.remove_prefix(3);
  std::size_t first = body.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return false;
  body.remove_prefix(first);
  return startsWithNoCase(body, "<!doctype html") || startsWithNoCase(body, "<html");
}

bool isIdentityContentEncoding(std::wstring_view contentEncoding) {
  size_t at = 0;
  // Splits on commas and trims each item; empty items are skipped, so "" and " , " pass, while
  // "identity, gzip" fails at gzip.
  while (at <= contentEncoding.size()) {
    size_t comma = contentEncoding.find(L',', at);
    std::wstring_view coding =
        contentEncoding.substr(at, comma == std::wstring_view::npos ? std::wstring_view::npos : comma - at);
    while (!coding.empty() && (coding.front() == L' ' || coding.front() == L'\t')) coding.remove_prefix(1);
    while (!coding.empty() && (coding.back() == L' ' || coding.back() == L'\t')) coding.remove_suffix(1);
    if (!coding.empty()) {
      static constexpr std::wstring_view kIdentity = L"identity";
      if (coding.size() != kIdentity.size()) return false;
      for (size_t i = 0; i < coding.size(); ++i) {
        wchar_t c = coding[i] >= L'A' && coding[i] <= L'Z' ? wchar_t(coding[i] - L'A' + L'a') : coding[i];
        if (c != kIdentity[i]) return false;
      }
    }
    if (comma == std::wstring_view::npos) break;
    at = comma + 1;
  }
  return true;
}

std::optional<int64_t> parseContentLength(std::wstring_view text) {
  std::size_t first = text.find_first_not_of(L" \t");
  std::size_t last = text.find_last_not_of(L" \t");
  if (first == std::wstring_view::npos) return std::nullopt;
  text = text.substr(first, last - first + 1);
  // Eighteen digits reach at most 999999999999999999, below the int64_t maximum of about 9.22e18,
  // so the loop below cannot overflow.
  if (text.size() > 18) return std::nullopt;  // beyond any file and beyond int64_t
  int64_t value = 0;
  for (wchar_t c : text) {
    // Signs, inner spaces and any other characters give nothing.
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + (c - L'0');
  }
  return value;
}

std::wstring temporaryPathFor(std::wstring_view target, uint32_t processId, int32_t taskId) {
  // Target "D:\\dl\\a.zip", process 1234 and task 7 give "D:\\dl\\~xl1234-7" followed by
  // kPartialFileSuffix; a target without a folder gives a bare relative name.
  std::wstring path(folderOf(target));
  if (!path.empty()) path += L'\\';
  path += L"~xl";
  // The digits and '-' are ASCII, so widening each char keeps it unchanged.
  for (char c : std::to_string(processId) + "-" + std::to_string(taskId)) path += wchar_t(c);
  path += kPartialFileSuffix;
  return path;
}

bool isRedirectStatus(int status) {
  // 300 and 304 are not among these, so they are not followed.
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::optional<std::wstring> redirectTarget(std::wstring_view from, std::wstring_view location) {
  std::size_t first = location.find_first_not_of(L" \t");
  if (first == std::wstring_view::npos) return std::nullopt;
  std::string ascii;
  // first was found, so find_last_not_of finds a character too and the trimmed text has at least
  // one character.
  for (wchar_t c : location.substr(first, location.find_last_not_of(L" \t") - first + 1)) {
    if (c >= 0x80) return std::nullopt;  // a Location is sent %-encoded
    ascii += char(c);
  }
  std::wstring to = resolveLocation(from, ascii);
  // The resolved address must itself pass checkUrl, which limits it to http or https with a host.
  if (checkUrl(to) != kSuccess) return std::nullopt;
  bool fromHttps = startsWithNoCase(from, "https://");
  bool toHttps = startsWithNoCase(std::wstring_view(to), "https://");
  // Going from http to https is allowed; only the step down from https is refused.
  if (fromHttps && !toHttps) return std::nullopt;
  return to;
}

}  // namespace melvisk::xl
