#include "shared/text/text_lines.h"

namespace melvisk {

std::vector<std::string_view> textLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // LF and CR never occur inside a GBK double-byte character, so a byte scan is safe.
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace melvisk
