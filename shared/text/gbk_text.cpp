/*
 * Byte-level helpers for GBK-encoded strings: searching, trimming, case folding and slicing. They
 * walk from the start of the text, so a trail byte is never taken as the start of a match or
 * folded as a letter. A byte from 0x81 to 0xFE with a byte after it forms one two-byte character,
 * and such a byte at the very end counts alone. Only ASCII letters are folded. Positions passed as
 * long are 1-based, and a marker or separator that is not found gives an empty string.
 */
#include "shared/text/gbk_text.h"

#include <cstring>

namespace melvisk {
namespace {

char foldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Character boundaries are read from part; gbkFind calls this only at character starts of text.
bool matchesAt(std::string_view text, size_t at, std::string_view part, bool ignoreCase) {
  if (at + part.size() > text.size()) return false;
  if (!ignoreCase) return std::memcmp(text.data() + at, part.data(), part.size()) == 0;
  // Fold ASCII letters only: a double-byte character is compared exactly, trail byte included.
  for (size_t i = 0; i < part.size();) {
    // A lead byte as part's last byte has no trail, so it is compared as a single folded byte.
    if (isGbkLeadByte(static_cast<unsigned char>(part[i])) && i + 1 < part.size()) {
      if (text[at + i] != part[i] || text[at + i + 1] != part[i + 1]) return false;
      i += 2;
    } else {
      if (foldAscii(text[at + i]) != foldAscii(part[i])) return false;
      ++i;
    }
  }
  return true;
}

// Byte length of the character that starts at `at`: 2 for a lead byte with a trail after it.
size_t characterLength(std::string_view text, size_t at) {
  return (isGbkLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size()) ? 2 : 1;
}

// Positions are 1-based: 1, 0 or a negative value mean offset 0, and 5 means offset 4.
size_t offsetFromPosition(long startPosition) {
  return startPosition <= 1 ? 0 : static_cast<size_t>(startPosition - 1);
}

bool isBlankAt(std::string_view text, size_t at, size_t* width) {
  if (text[at] == ' ') {
    *width = 1;
    return true;
  }
  if (at + 1 < text.size() && static_cast<unsigned char>(text[at]) == 0xA1 &&
      static_cast<unsigned char>(text[at + 1]) == 0xA1) {
    *width = 2;
    return true;
  }
  return false;
}

}  // namespace

bool isGbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

size_t gbkFind(std::string_view text, std::string_view part, size_t from, bool ignoreCase) {
  // An empty part matches at from itself, and from may equal the text's size.
  if (part.empty()) return from <= text.size() ? from : kNotFound;
  // Walk from the start so that character boundaries are known even when `from` is later.
  for (size_t at = 0; at < text.size(); at += characterLength(text, at)) {
    if (at >= from && matchesAt(text, at, part, ignoreCase)) return at;
  }
  return kNotFound;
}

size_t gbkFindLast(std::string_view text, std::string_view part, bool ignoreCase) {
  size_t last = kNotFound;
  for (size_t at = gbkFind(text, part, 0, ignoreCase); at != kNotFound;
       at = gbkFind(text, part, at + characterLength(text, at), ignoreCase)) {
    last = at;
  }
  return last;
}

bool gbkContains(std::string_view text, std::string_view part, bool ignoreCase) {
  return gbkFind(text, part, 0, ignoreCase) != kNotFound;
}

std::string trimText(std::string_view text) {
  size_t begin = 0;
  size_t width = 0;
  while (begin < text.size() && isBlankAt(text, begin, &width)) begin += width;
  // Trailing blanks: find the end of the last non-blank character walking forwards,
  // so that an A1 A1 pair is never split from a preceding lead byte.
  size_t end = begin;
  // end stays at the end of the last non-blank character; text that is all blanks leaves end equal
  // to begin and gives an empty string.
  for (size_t at = begin; at < text.size();) {
    if (isBlankAt(text, at, &width)) {
      at += width;
    } else {
      at += characterLength(text, at);
      end = at;
    }
  }
  return std::string(text.substr(begin, end - begin));
}

bool isBlankText(std::string_view text) { return trimText(text).empty(); }

std::string asciiUpper(std::string_view text) {
  std::string out(text);
  // Only the first byte of each character is folded; a trail byte is skipped even when its value
  // is an ASCII letter.
  for (size_t at = 0; at < out.size(); at += characterLength(out, at)) out[at] = foldAscii(out[at]);
  return out;
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (size_t at = 0; at < out.size(); at += characterLength(out, at)) {
    if (out[at] >= 'A' && out[at] <= 'Z') out[at] = static_cast<char>(out[at] - 'A' + 'a');
  }
  return out;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // Checking the sizes first lets matchesAt compare all of b against all of a.
  return a.size() == b.size() && matchesAt(a, 0, b, true);
}

bool endsWithIgnoringAsciiCase(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() && equalsIgnoringAsciiCase(text.substr(text.size() - ending.size()), ending);
}

std::string textBetween(std::string_view text, std::string_view startMarker, std::string_view endMarker,
                        long startPosition, bool ignoreCase) {
  // The end marker is looked for only after the start marker: "[" and "]" in "x[ab]c[d]" give
  // "ab"; a missing marker gives the same empty string as an empty value.
  size_t start = gbkFind(text, startMarker, offsetFromPosition(startPosition), ignoreCase);
  if (start == kNotFound) return {};
  size_t valueBegin = start + startMarker.size();
  size_t end = gbkFind(text, endMarker, valueBegin, ignoreCase);
  if (end == kNotFound) return {};
  return std::string(text.substr(valueBegin, end - valueBegin));
}

std::string textBetweenAnyCase(std::string_view text, std::string_view startMarker, std::string_view endMarker,
                               long startPosition, bool exactCase) {
  // The flag is inverted: exactCase true compares case exactly.
  return textBetween(text, startMarker, endMarker, startPosition, !exactCase);
}

std::string textBeforeFirst(std::string_view text, std::string_view separator, long startPosition,
                            bool ignoreCase) {
  size_t at = gbkFind(text, separator, offsetFromPosition(startPosition), ignoreCase);
  return at == kNotFound ? std::string() : std::string(text.substr(0, at));
}

std::string textAfterLast(std::string_view text, std::string_view separator, bool ignoreCase) {
  size_t at = gbkFindLast(text, separator, ignoreCase);
  // "a\b\c.txt" with "\" gives "c.txt"; no separator gives an empty string, not the whole text.
  return at == kNotFound ? std::string() : std::string(text.substr(at + separator.size()));
}

std::string removeFirstOccurrence(std::string_view text, std::string_view part) {
  // An empty part removes nothing and returns the text unchanged.
  size_t at = part.empty() ? kNotFound : gbkFind(text, part);
  if (at == kNotFound) return std::string(text);
  return std::string(text.substr(0, at)) + std::string(text.substr(at + part.size()));
}

std::string replaceAllOccurrences(std::string_view text, std::string_view part, std::string_view replacement) {
  if (part.empty()) return std::string(text);
  std::string out;
  size_t copied = 0;
  // The search resumes after the last replaced match, so replaced text is never searched again:
  // "aaa" with "aa" replaced by "b" gives "ba".
  for (size_t at = gbkFind(text, part); at != kNotFound; at = gbkFind(text, part, copied)) {
    out.append(text.substr(copied, at - copied)).append(replacement);
    copied = at + part.size();
  }
  return out.append(text.substr(copied));
}

std::string folderOfPath(std::string_view path) {
  size_t at = gbkFindLast(path, "\\");
  // The trailing backslash is kept: "C:\x\y.txt" gives "C:\x\", and a path without one gives an
  // empty string.
  return at == kNotFound ? std::string() : std::string(path.substr(0, at + 1));
}

}  // namespace melvisk
