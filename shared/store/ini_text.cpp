#include "shared/store/ini_text.h"

#include <vector>

#include "shared/text/gbk_text.h"

namespace melvisk {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

struct Line {
  size_t begin;       // first byte of the line
  size_t contentEnd;  // where its CR LF (or bare LF) starts
  size_t end;         // first byte after its line end
};

std::vector<Line> splitLines(std::string_view text) {
  std::vector<Line> lines;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t newline = text.find('\n', begin);
    if (newline == std::string_view::npos) {
      lines.push_back({begin, text.size(), text.size()});
      break;
    }
    size_t contentEnd = (newline > begin && text[newline - 1] == '\r') ? newline - 1 : newline;
    lines.push_back({begin, contentEnd, newline + 1});
    begin = newline + 1;
  }
  return lines;
}

std::string_view contentOf(std::string_view text, const Line& line) {
  return text.substr(line.begin, line.contentEnd - line.begin);
}

// The header is matched untrimmed, so "[name]" written with blanks around it is another line.
size_t findSectionHeader(std::string_view text, const std::vector<Line>& lines, std::string_view section) {
  std::string wanted = asciiUpper("[" + std::string(section) + "]");
  for (size_t i = 0; i < lines.size(); ++i) {
    if (asciiUpper(contentOf(text, lines[i])) == wanted) return i;
  }
  return lines.size();
}

// Any header-like line ends a section, also one with blanks around it. The closing "]" must be a
// character of its own, not the second byte of a double-byte character.
bool endsSection(std::string_view content) {
  std::string trimmed = trimText(content);
  return !trimmed.empty() && trimmed.front() == '[' && gbkFindLast(trimmed, "]") == trimmed.size() - 1;
}

size_t findSectionEnd(std::string_view text, const std::vector<Line>& lines, size_t header) {
  for (size_t i = header + 1; i < lines.size(); ++i) {
    if (endsSection(contentOf(text, lines[i]))) return i;
  }
  return lines.size();
}

bool holdsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

std::string resolveStorePath(std::string_view path, std::string_view windowsFolder) {
  std::string full(path);
  if (!gbkContains(path, "\\")) full = std::string(windowsFolder) + "\\" + full;
  return replaceAllOccurrences(full, "\\\\", "\\");
}

bool isWritableIniEntry(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view value) {
  if (isBlankText(path) || isBlankText(section) || isBlankText(key)) return false;
  return !holdsLineBreak(path) && !holdsLineBreak(section) && !holdsLineBreak(key) && !holdsLineBreak(value);
}

std::string readIniText(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view defaultValue) {
  std::vector<Line> lines = splitLines(text);
  size_t header = findSectionHeader(text, lines, section);
  if (header == lines.size()) return std::string(defaultValue);
  size_t end = findSectionEnd(text, lines, header);
  for (size_t i = header + 1; i < end; ++i) {
    std::string_view content = contentOf(text, lines[i]);
    size_t equals = gbkFind(content, "=");
    if (equals == kNotFound) continue;
    std::string_view value = content.substr(equals + 1);
    if (value.empty()) continue;  // "key=" alone is no entry for a read
    if (trimText(content.substr(0, equals)) != key) continue;
    return isBlankText(value) ? std::string(defaultValue) : std::string(value);
  }
  return std::string(defaultValue);
}

std::string writeIniText(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value) {
  std::vector<Line> lines = splitLines(text);
  std::string entry = std::string(key) + "=" + std::string(value) + std::string(kLineEnd);
  std::string out(text);
  // Anything added at the very end must not run on from a last line that lacks its line end.
  auto endLastLine = [&out] {
    if (!out.empty() && out.back() != '\n') out += kLineEnd;
  };

  size_t header = findSectionHeader(text, lines, section);
  if (header == lines.size()) {
    endLastLine();
    return out.append("[").append(section).append("]").append(kLineEnd).append(entry);
  }

  size_t end = findSectionEnd(text, lines, header);
  for (size_t i = header + 1; i < end; ++i) {
    std::string_view content = contentOf(text, lines[i]);
    size_t equals = gbkFind(content, "=");
    if (equals == kNotFound || trimText(content.substr(0, equals)) != key) continue;
    // The key keeps its spelling in the file, blanks around it included.
    std::string replaced =
        std::string(content.substr(0, equals + 1)) + std::string(value) + std::string(kLineEnd);
    return out.replace(lines[i].begin, lines[i].end - lines[i].begin, replaced);
  }

  if (end < lines.size()) return out.insert(lines[end].begin, entry);
  endLastLine();
  return out.append(entry);
}

}  // namespace melvisk
