// For the tests of this folder: a text cut into its CR LF lines (the part after the last CR LF
// is the last line, empty when the text ends with one).
#pragma once

#include <string>
#include <vector>

namespace melvisk::hub {

inline std::vector<std::string> splitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace melvisk::hub
