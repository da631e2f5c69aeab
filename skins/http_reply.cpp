/*
 * Reads an HTTP reply's raw header block. A line walker splits each header line into its name and
 * trimmed value, and the field, length and cookie lookups are built on it. The URL part functions
 * pass straight to the shared URL helpers.
 */
#include "skins/http_reply.h"

#include <cctype>

#include "shared/text/gbk_text.h"
#include "shared/web/url_parts.h"
#include "skins/list_lines.h"

namespace melvisk::skins {

std::string hostOf(std::string_view url, bool keepPort) { return urlHost(url, keepPort); }
int portOf(std::string_view url) { return urlPort(url); }
std::string pathOf(std::string_view url) { return urlPath(url); }

namespace {

// Each header line's name (before its first ":") and trimmed value, in order.
template <typename Visit>
void forEachHeader(std::string_view rawHeaders, Visit visit) {
  for (const std::string& line : splitLines(rawHeaders)) {
    // Lines without a colon, such as the status line, are skipped. The name is the untrimmed text
    // before the first colon and is compared whole, so X-Content-Type never matches content-type.
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    // A visitor that returns true ends the walk.
    if (visit(std::string_view(line).substr(0, colon), trimText(std::string_view(line).substr(colon + 1)))) return;
  }
}

}  // namespace

std::optional<std::string> headerField(std::string_view rawHeaders, std::string_view name) {
  std::optional<std::string> found;
  forEachHeader(rawHeaders, [&](std::string_view headerName, std::string value) {
    if (!equalsIgnoringAsciiCase(headerName, name)) return false;
    found = std::move(value);
    return true;
  });
  return found;
}

std::optional<int64_t> contentLength(std::string_view rawHeaders) {
  std::optional<std::string> value = headerField(rawHeaders, "Content-Length");
  // Values of more than 18 digits are refused, so the sum below stays within int64: eighteen nines
  // is below 2^63.
  if (!value || value->empty() || value->size() > 18) return std::nullopt;
  int64_t length = 0;
  for (char c : *value) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    length = length * 10 + (c - '0');
  }
  return length;
}

std::string cookieOf(std::string_view rawHeaders, std::string_view name, bool valueOnly, size_t cut) {
  std::string all;
  std::optional<std::string> answer;
  forEachHeader(rawHeaders, [&](std::string_view headerName, std::string value) {
    if (!equalsIgnoringAsciiCase(headerName, "Set-Cookie")) return false;
    // Attributes after the first ';' drop out, so "A=1; Path=/" gives "A=1". A pair without '=' is
    // all name and has an empty value.
    std::string pair = value.substr(0, value.find(';'));
    size_t equals = pair.find('=');
    std::string cookieName = pair.substr(0, equals);
    // Names are compared case-sensitively. Only the first match is kept, but every pair still goes
    // into the joined text.
    if (!answer && cookieName == name) {
      answer = valueOnly ? (equals == std::string::npos ? std::string() : pair.substr(equals + 1)) : pair;
    }
    if (!all.empty()) all += "; ";
    all += pair;
    return false;
  });
  std::string result = answer ? *answer : all;
  // A cut at or above the length empties the result, so "1" with cut 9 gives "".
  result.resize(result.size() > cut ? result.size() - cut : 0);
  return result;
}

}  // namespace melvisk::skins
