#include "shared/system/line_append.h"

#include "shared/system/file_io.h"
#include "shared/text/gbk_text.h"
#include "shared/text/text_lines.h"

namespace melvisk {
namespace {

bool containsWholeLine(std::string_view text, std::string_view line) {
  for (std::string_view current : textLines(text)) {
    // The file system ignores letter case, so "base.zip" names the file "Base.zip" lists.
    if (equalsIgnoringAsciiCase(current, line)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> textWithLineAppended(std::string_view current, std::string_view line,
                                                LinePresence presence) {
  if (line.empty()) return std::nullopt;  // the empty text is in every file
  bool present = presence == LinePresence::AnywhereInText ? gbkContains(current, line)
                                                          : containsWholeLine(current, line);
  if (present) return std::nullopt;
  std::string result(current);
  // A final bare LF already ends the last line; adding CR LF after it would leave an empty line.
  if (!result.empty() && result.back() != '\n') {
    result += "\r\n";
  }
  result.append(line);
  result += "\r\n";
  return result;
}

bool appendLineIfAbsent(const std::string& path, std::string_view line, LinePresence presence) {
  std::optional<std::string> current = readWholeFile(path);
  // A file that is there but cannot be read must not be replaced by the one new line.
  if (!current && fileExists(path)) return false;
  std::optional<std::string> updated = textWithLineAppended(current.value_or(std::string()), line, presence);
  return updated && writeFileAtomically(path, *updated);
}

}  // namespace melvisk
