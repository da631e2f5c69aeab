// Line operations on texts of lines: the hidden hero list, the game's archive list. Lines end
// with CR LF or a bare LF (as the shared line reader takes them); joined lines get CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace melvisk::skins {

// The lines of a text (the shared line reader's): a line end at the very end gives no empty last
// line, an empty text gives no lines, empty lines in the middle count.
std::vector<std::string> splitLines(std::string_view text);

// The 1-based number of the first line that contains part (ASCII case ignored when asked), or
// 0. An empty part is in every line.
int findLineContaining(std::string_view text, std::string_view part, bool ignoreCase);
// The first line equal to name (ASCII case ignored), or 0.
int findWholeLine(std::string_view text, std::string_view name);

// The text without line n (1-based; no change outside the lines), joined by CR LF with none
// after the last.
std::string removeLine(std::string_view text, int n);

// The entry a search text selects in the hero list: the index of the first line holding it
// (ASCII case ignored), or -1 when the whole list does not hold it.
int searchHeroIndex(std::string_view heroList, std::string_view searchText);

}  // namespace melvisk::skins
