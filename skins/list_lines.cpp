/*
 * Line lookups and edits over texts split by the shared line reader. Each function first splits
 * the whole text into owned lines, and the hero search builds on the containing-line lookup.
 */
#include "skins/list_lines.h"

#include "shared/text/gbk_text.h"
#include "shared/text/text_lines.h"

namespace melvisk::skins {

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::string_view line : textLines(text)) lines.emplace_back(line);
  return lines;
}

int findLineContaining(std::string_view text, std::string_view part, bool ignoreCase) {
  auto lines = splitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    // An empty part gives 1 for any text with a line, and 0 for an empty text.
    if (part.empty() || gbkContains(lines[i], part, ignoreCase)) return static_cast<int>(i + 1);
  }
  return 0;
}

int findWholeLine(std::string_view text, std::string_view name) {
  auto lines = splitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (equalsIgnoringAsciiCase(lines[i], name)) return static_cast<int>(i + 1);
  }
  return 0;
}

std::string removeLine(std::string_view text, int n) {
  auto lines = splitLines(text);
  // The lines are rejoined even when n is out of range, so "a\nb\n" with n 5 comes back as
  // "a\r\nb".
  if (n >= 1 && n <= static_cast<int>(lines.size())) lines.erase(lines.begin() + (n - 1));
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += "\r\n";
    joined += lines[i];
  }
  return joined;
}

int searchHeroIndex(std::string_view heroList, std::string_view searchText) {
  if (!searchText.empty() && !gbkContains(heroList, searchText, true)) return -1;
  // An empty search on an empty list gives 0 − 1 = −1. An empty search on any other list gives 0.
  return findLineContaining(heroList, searchText, true) - 1;
}

}  // namespace melvisk::skins
