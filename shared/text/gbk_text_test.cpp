/*
 * Checks the GBK-aware search, trim, case and cut helpers and both code-page conversion builds
 * against hand-built byte strings. Most cases build a double-byte character from lead byte 0x81
 * and a trail byte equal to an ASCII character the function looks for. A byte-wise search would
 * find a false match inside that character; these cases expect it to be skipped. Table-driven
 * tests stream each case's name, so a failure says which row broke.
 */
#include "shared/text/gbk_text.h"

#include <gtest/gtest.h>

#include "shared/text/text_convert.h"

namespace melvisk {
namespace {

// Double-byte characters whose second byte equals an ASCII character that searches look for.
const std::string kTrailBackslash = "\x81\x5c";  // trail byte "\"
const std::string kTrailAt = "\x81\x40";         // "@"
const std::string kTrailOpen = "\x81\x5b";       // "["
const std::string kTrailClose = "\x81\x5d";      // "]"
const std::string kTrailBar = "\x81\x7c";        // "|"
const std::string kTrailUpperA = "\x81\x41";     // "A"
const std::string kTrailLowerA = "\x81\x61";     // "a"
// A1 A1 is the full-width space that trimText and isBlankText treat as blank, along with the ASCII
// space.
const std::string kFullWidthSpace = "\xA1\xA1";

// One row of the gbkFind table; expected is a byte offset, or kNotFound when no boundary-aligned
// match exists.
struct FindCase {
  const char* name;
  std::string text;
  std::string part;
  bool ignoreCase;
  size_t expected;
};

// Example: in "name" + 81 7C + "|link" the 7C at offset 5 is a trail byte, so the first "|" found
// is the real one at offset 6.
TEST(GbkFind, NeverMatchesOnTheSecondByteOfACharacter) {
  const FindCase cases[] = {
      {"backslash trail", kTrailBackslash + "x\\y", "\\", false, 3},
      {"at trail", kTrailAt + "@", "@", false, 2},
      {"open bracket trail", kTrailOpen + "[S]", "[", false, 2},
      {"close bracket trail", kTrailClose + "]", "]", false, 2},
      {"bar trail", "name" + kTrailBar + "|link", "|", false, 6},
      {"letter trail exact", kTrailUpperA + "A", "A", false, 2},
      {"letter trail any case", kTrailLowerA + "A", "a", true, 2},
      {"only a trail byte", kTrailBar, "|", false, kNotFound},
      {"plain ascii", "abc", "c", false, 2},
      {"ignore case ascii", "ABC", "bc", true, 1},
      {"double-byte itself", "x" + kTrailBar + "y", kTrailBar, false, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gbkFind(c.text, c.part, 0, c.ignoreCase), c.expected) << c.name;
  }
}

TEST(GbkFind, StartOffsetInsideACharacterSkipsToTheNextBoundary) {
  std::string text = kTrailBar + "|";
  EXPECT_EQ(gbkFind(text, "|", 1), 2u);
  EXPECT_EQ(gbkFindLast(kTrailBackslash + "\\a\\" + kTrailBackslash, "\\"), 4u);
}

TEST(TrimText, RemovesAsciiAndFullWidthSpacesOnly) {
  EXPECT_EQ(trimText("  a b  "), "a b");
  EXPECT_EQ(trimText(kFullWidthSpace + " x" + kFullWidthSpace), "x");
  EXPECT_EQ(trimText("\tx\t"), "\tx\t");
  EXPECT_EQ(trimText("   "), "");
  // A lead byte followed by A1 A1 is a character and an ending blank, not a blank pair inside it.
  std::string charThenBlank = std::string("\xB0\xA1") + kFullWidthSpace;
  // B0 A1 A1 A1 is one character followed by a full-width space; trimming removes bytes 2-3 and
  // keeps the character whole.
  EXPECT_EQ(trimText(charThenBlank), "\xB0\xA1");
  EXPECT_TRUE(isBlankText(kFullWidthSpace + " "));
}

// The trail bytes 61 and 41 are never folded, so a double-byte character equals only itself, and
// an ending that matches only another character's trail is no match.
TEST(AsciiCase, FoldsAsciiLettersOnly) {
  EXPECT_EQ(asciiUpper("ab" + kTrailLowerA + "c"), "AB" + kTrailLowerA + "C");
  EXPECT_EQ(asciiLower("AB" + kTrailUpperA), "ab" + kTrailUpperA);
  EXPECT_TRUE(equalsIgnoringAsciiCase("[The Melvisk]", "[THE MELVISK]"));
  EXPECT_FALSE(equalsIgnoringAsciiCase(kTrailLowerA, kTrailUpperA));
  EXPECT_TRUE(endsWithIgnoringAsciiCase("Skin.Velquin-PART", ".velquin-part"));
  EXPECT_TRUE(endsWithIgnoringAsciiCase(".zip", ".ZIP"));
  EXPECT_FALSE(endsWithIgnoringAsciiCase("zip", ".zip"));
  EXPECT_FALSE(endsWithIgnoringAsciiCase("x" + kTrailLowerA, kTrailUpperA));
}

struct CutCase {
  const char* name;
  std::string text, start, end;
  long position;
  std::string expected;
};

// Positions are 1-based: 3 in "<1><2>" means byte offset 2, so the first "<" found is at offset 3
// and the cut is "2"; position 0 behaves like 1.
TEST(TextBetween, CutsBetweenMarkersOrGivesEmpty) {
  const CutCase cases[] = {
      {"both markers", "a<b>c", "<", ">", 1, "b"},
      {"empty value", "a<>c", "<", ">", 1, ""},
      {"missing end", "a<bc", "<", ">", 1, ""},
      {"missing start", "abc>", "<", ">", 1, ""},
      {"end only before start", "a>b<c", "<", ">", 1, ""},
      {"position after first start", "<1><2>", "<", ">", 3, "2"},
      {"position zero means start", "<1>", "<", ">", 0, "1"},
      {"case sensitive", "<B>x</B>", "<b>", "</b>", 1, ""},
      {"trail byte is not the marker", "v" + kTrailBar + "n|x|", "|", "|", 1, "x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(textBetween(c.text, c.start, c.end, c.position), c.expected) << c.name;
  }
  // With the default, "<b>" finds "<B>" and "</B>" finds "</b>"; asking for exact case on the next
  // line finds no start marker and gives the empty text.
  EXPECT_EQ(textBetweenAnyCase("<B>x</b>", "<b>", "</B>"), "x");
  EXPECT_EQ(textBetweenAnyCase("<B>x</b>", "<b>", "</B>", 1, true), "");
}

// In 81 7C then "|rest" the cut stops at the real bar, so the whole double-byte character is kept
// before it.
TEST(TextSeparators, BeforeFirstAndAfterLast) {
  EXPECT_EQ(textBeforeFirst("name.zip|http://x", "|"), "name.zip");
  EXPECT_EQ(textBeforeFirst("no separator", "|"), "");
  EXPECT_EQ(textBeforeFirst(kTrailBar + "|rest", "|"), kTrailBar);
  EXPECT_EQ(textAfterLast("a\\b\\c.exe", "\\"), "c.exe");
  EXPECT_EQ(textAfterLast("c.exe", "\\"), "");
  EXPECT_EQ(textAfterLast("d\\" + kTrailBackslash, "\\"), kTrailBackslash);
}

// Replacement does not rescan its own output: three backslashes become two. On the last line, the
// trail 5C next to a real backslash forms no pair.
TEST(RemoveFirstOccurrence, RemovesOnlyTheFirst) {
  EXPECT_EQ(removeFirstOccurrence("D:\\LOL\\TCLS\\Client.exe", "\\TCLS\\Client.exe"), "D:\\LOL");
  EXPECT_EQ(removeFirstOccurrence("D:\\LOL", "\\TCLS\\Client.exe"), "D:\\LOL");
  EXPECT_EQ(removeFirstOccurrence("abab", "ab"), "ab");
  EXPECT_EQ(replaceAllOccurrences("C:\\\\\\WINDOWS\\\\x", "\\\\", "\\"), "C:\\\\WINDOWS\\x");
  EXPECT_EQ(replaceAllOccurrences(kTrailBackslash + "\\", "\\\\", "\\"), kTrailBackslash + "\\");
}

// The trail 5C in "C:\" + 81 5C is not a separator, so the folder ends at the backslash at offset
// 2.
TEST(FolderOfPath, KeepsTheTrailingBackslash) {
  EXPECT_EQ(folderOfPath("C:\\Program Files\\Thunder\\Thunder.ini"), "C:\\Program Files\\Thunder\\");
  EXPECT_EQ(folderOfPath("Thunder.ini"), "");
  EXPECT_EQ(folderOfPath("C:\\" + kTrailBackslash), "C:\\");
}

// The literals in this file are compared as GBK bytes, so the source must compile into the GBK
// byte values shown here.
TEST(SourceLiterals, ChineseLiteralsAreGbkBytes) {
  EXPECT_EQ(std::string("信息："), "\xD0\xC5\xCF\xA2\xA3\xBA");
  EXPECT_EQ(std::string("是否到游戏目录=真"), "\xCA\xC7\xB7\xF1\xB5\xBD\xD3\xCE\xCF\xB7\xC4\xBF\xC2\xBC=\xD5\xE6");
}

// The 81 5C character converts to a single UTF-16 character, not to a backslash, and converts back
// to the same two bytes.
TEST(TextConvert, RoundTripsThroughUtf16AndUtf8) {
  std::string gbk = "下载引擎" + kTrailBackslash + "x";
  std::u16string wide = gbkToUtf16(gbk);
  EXPECT_EQ(wide, u"下载引擎乗x");
  EXPECT_EQ(utf16ToGbk(wide), gbk);
  EXPECT_EQ(utf8ToGbk("\xE4\xB8\x8B\xE8\xBD\xBD"), "下载");
  EXPECT_EQ(gbkToUtf8("下载"), "\xE4\xB8\x8B\xE8\xBD\xBD");
  // Malformed UTF-8 is replaced, not read past its end.
  EXPECT_EQ(utf8ToGbk(std::string("a\xE4\xB8", 3)).substr(0, 1), "a");
}

}  // namespace
}  // namespace melvisk
