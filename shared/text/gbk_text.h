// Operations on GBK (code page 936) byte strings. Positions and lengths count bytes; every
// search steps over a double-byte character as a whole, so a match never starts on its
// second byte (whose value may equal an ASCII letter, "\", "[" or "|").
#pragma once

#include <string>
#include <string_view>

namespace melvisk {

constexpr size_t kNotFound = std::string::npos;

// True when the byte starts a GBK double-byte character.
bool isGbkLeadByte(unsigned char byte);

// First match of part at or after byte offset from that starts on a character boundary.
size_t gbkFind(std::string_view text, std::string_view part, size_t from = 0, bool ignoreCase = false);
// Last such match in the whole text.
size_t gbkFindLast(std::string_view text, std::string_view part, bool ignoreCase = false);
bool gbkContains(std::string_view text, std::string_view part, bool ignoreCase = false);

// Removes ASCII spaces and the full-width space (A1 A1) at both ends; tabs stay.
std::string trimText(std::string_view text);
bool isBlankText(std::string_view text);

// Case folding of ASCII letters only; double-byte characters are left exactly as they are.
std::string asciiUpper(std::string_view text);
std::string asciiLower(std::string_view text);
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);
bool endsWithIgnoringAsciiCase(std::string_view text, std::string_view ending);

// The text between the first start marker (searched from the 1-based startPosition) and the
// next end marker after it; a missing marker gives the empty text, never the rest.
std::string textBetween(std::string_view text, std::string_view startMarker, std::string_view endMarker,
                        long startPosition = 1, bool ignoreCase = false);
// The same cut whose searches ignore ASCII case unless exactCase is asked.
std::string textBetweenAnyCase(std::string_view text, std::string_view startMarker, std::string_view endMarker,
                               long startPosition = 1, bool exactCase = false);

// Everything before the first separator found from startPosition; empty when it is missing.
std::string textBeforeFirst(std::string_view text, std::string_view separator, long startPosition = 1,
                            bool ignoreCase = false);
// Everything after the last separator; empty when it is missing.
std::string textAfterLast(std::string_view text, std::string_view separator, bool ignoreCase = false);

// The text without the first (case-sensitive) occurrence of part; unchanged when absent.
std::string removeFirstOccurrence(std::string_view text, std::string_view part);
// Every non-overlapping occurrence, scanning left to right.
std::string replaceAllOccurrences(std::string_view text, std::string_view part, std::string_view replacement);

// The path up to and including its last backslash; empty when it has none.
std::string folderOfPath(std::string_view path);

}  // namespace melvisk
