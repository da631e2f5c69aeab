// The lines of a text list as the game and other programs write them: each ended by CR LF or by a
// bare LF, the last one also without an end. One reader for every list the system reads line by
// line (the game's archive list among them), so they all agree on what a line is.
#pragma once

#include <string_view>
#include <vector>

namespace melvisk {

// The lines without their ends. A line end at the very end gives no empty last line, an empty
// text gives no lines, empty lines in the middle count. A CR counts as part of a line end only
// right before its LF. The views point into text.
std::vector<std::string_view> textLines(std::string_view text);

}  // namespace melvisk
