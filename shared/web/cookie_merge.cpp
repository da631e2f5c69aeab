/*
 * Merges cookie texts. Both inputs lose their blanks and are cut into ";" items. The reply's items
 * come first, and an earlier item joins only when no kept item has its name. Then "=deleted" items
 * and exact repeats are dropped and the rest are joined by "; ".
 */
#include "shared/web/cookie_merge.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "shared/text/gbk_text.h"

namespace melvisk {
namespace {

// Drops ASCII spaces and full-width spaces, stepping over double-byte characters whole.
std::string withoutBlanks(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == ' ') {
      ++i;
    } else if (isGbkLeadByte(c) && i + 1 < text.size()) {
      // Only the pair A1 A1, the full-width space, is dropped; any other pair is copied whole, so
      // its trail byte is never taken for a blank or for a lead byte.
      if (!(c == 0xA1 && static_cast<unsigned char>(text[i + 1]) == 0xA1)) out.append(text.substr(i, 2));
      i += 2;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// Items between ";"; empty items (from ";;" or a trailing ";") carry no cookie and are dropped.
std::vector<std::string> cookieItems(std::string_view text) {
  std::vector<std::string> items;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = gbkFind(text, ";", start);
    if (end == kNotFound) end = text.size();
    if (end > start) items.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

// An item without "=" is its own whole name, e.g. "flag"; names compare case-sensitively, so "A=1"
// and "a=2" both stay.
std::string cookieName(std::string_view item) { return trimText(item.substr(0, item.find('='))); }

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::string mergeCookies(std::string& cookies, std::string& replyCookies) {
  cookies = withoutBlanks(cookies);
  replyCookies = withoutBlanks(replyCookies);
  std::vector<std::string> merged = cookieItems(replyCookies);
  for (const std::string& item : cookieItems(cookies)) {
    std::string name = cookieName(item);
    // Earlier items already appended are searched too, so of two earlier items with one name only
    // the first is kept.
    bool known = std::any_of(merged.begin(), merged.end(),
                             [&](const std::string& other) { return cookieName(other) == name; });
    if (!known) merged.push_back(item);
  }
  std::vector<std::string> kept;
  for (const std::string& item : merged) {
    if (endsWith(item, "=deleted")) continue;
    if (std::find(kept.begin(), kept.end(), item) == kept.end()) kept.push_back(item);
  }
  std::string result;
  for (size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) result += "; ";
    result += kept[i];
  }
  cookies = result;
  return result;
}

}  // namespace melvisk
