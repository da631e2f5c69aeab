/*
 * Checks names from outside byte by byte as GBK. checkedEntryPath walks the name once, keeping
 * double-byte characters whole, splitting on "/" and "\", and vetting each finished part with
 * isAcceptablePart, which in turn asks isDeviceName. isPlainFileName reuses that walk and accepts
 * only a result of exactly one part that is not a folder, so both checks keep one rule set.
 */
#include "shared/system/outside_names.h"

#include <array>

#include "shared/text/gbk_text.h"
#include "shared/text/text_convert.h"

namespace melvisk {
namespace {

// A second byte runs from 0x40 to 0xFE without 0x7F, so "\" (0x5C) and "|" (0x7C) qualify, but "/"
// (0x2F) does not.
bool isGbkTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }

bool isForbiddenInName(char c) {
  unsigned char byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte == 0x7F) return true;
  switch (c) {
    case ':':  // drive letters and alternate data streams
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
      return true;
    default:
      return false;
  }
}

bool isAcceptablePart(std::string_view part) {
  if (part.empty()) return false;
  // ".", "..", and names such as "... " that Windows trims to them; no plain file ends so either.
  if (part.back() == '.' || part.back() == ' ') return false;
  return !isDeviceName(part);
}

}  // namespace

bool isDeviceName(std::string_view name) {
  // Only the text before the first dot counts, so "Nul.tar.gz" gives "Nul". With no dot, find
  // yields npos and the whole name is kept. Trailing blanks are then trimmed, so "NUL .txt" also
  // ends as "NUL".
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  std::string upper = asciiUpper(base);
  static constexpr std::array<std::string_view, 6> kPlain = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (std::string_view device : kPlain) {
    if (upper == device) return true;
  }
  // Exactly one digit from 1 to 9 is allowed: "COM10" has size 5, and "COM0" fails the digit test.
  return upper.size() == 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) &&
         upper[3] >= '1' && upper[3] <= '9';
}

bool isDeviceName(std::wstring_view name) {
  // Every device name is ASCII: a name with any other character is none of them.
  std::string ascii;
  for (wchar_t c : name) {
    if (c == 0 || c > 0x7E) return false;
    ascii.push_back(static_cast<char>(c));
  }
  return isDeviceName(ascii);
}

bool isPlainFileName(std::string_view name) {
  constexpr size_t kLongestName = 255;
  if (name.empty() || name.size() > kLongestName) return false;
  std::optional<EntryPath> path = checkedEntryPath(name);
  return path && !path->isFolder && path->parts.size() == 1;
}

std::optional<EntryPath> checkedEntryPath(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
  EntryPath path;
  std::string current;
  bool endsWithSeparator = false;
  for (size_t at = 0; at < name.size(); ++at) {
    unsigned char byte = static_cast<unsigned char>(name[at]);
    endsWithSeparator = false;
    if (isGbkLeadByte(byte)) {
      // A lead byte needs a valid trail byte right after it. A lone "\x81" at the end and "\x81/"
      // are refused, while "\x81\x5C" is kept as one character and never splits the name.
      if (at + 1 >= name.size() || !isGbkTrailByte(static_cast<unsigned char>(name[at + 1]))) return std::nullopt;
      current.append(name.substr(at, 2));
      ++at;
    } else if (byte >= 0x80) {
      return std::nullopt;  // 0x80 and 0xFF start no GBK character
    } else if (name[at] == '/' || name[at] == '\\') {
      if (!isAcceptablePart(current)) return std::nullopt;
      path.parts.push_back(std::move(current));
      current.clear();
      endsWithSeparator = true;
    } else if (isForbiddenInName(name[at])) {
      return std::nullopt;
    } else {
      current.push_back(name[at]);
    }
  }
  // After a final separator, current is empty and is not stored. parts still holds at least one
  // entry, since the name cannot start with a separator and each stored part was non-empty.
  if (endsWithSeparator) {
    path.isFolder = true;
  } else {
    if (!isAcceptablePart(current)) return std::nullopt;
    path.parts.push_back(std::move(current));
  }
  return path;
}

std::string entryNameAsGbk(std::string_view rawName, bool markedUtf8) {
  return markedUtf8 ? utf8ToGbk(rawName) : std::string(rawName);
}

}  // namespace melvisk
