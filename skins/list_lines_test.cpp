/*
 * Checks the CR LF line helpers: findLineContaining gives the 1-based number of the first line
 * holding a part, or 0 for none; removeLine drops one line by number; findWholeLine matches only a
 * line equal to the whole name.
 */
#include <gtest/gtest.h>

#include "skins/list_lines.h"

namespace melvisk::skins {
namespace {

TEST(FindLineContaining, CountsLinesAsTheListHasThem) {
  struct Case {
    const char* text;
    const char* part;
    bool ignoreCase;
    int line;
  };
  const Case cases[] = {
      {"", "a", true, 0},           {"", "", true, 0},
      {"a\r\nb\r\n", "b", true, 2}, {"a\r\n\r\nb", "b", true, 3},
      {"a\r\nB", "b", false, 0},    {"a\r\nB", "b", true, 2},
      {"x\r\ny", "", true, 1},      {"ab\r\ncd", "b\r\nc", true, 0},
      {"Ahri.zip\r\nNewAhri.zip", "newahri", true, 2},
      // 暗 is B0 B5: its second byte is never the start of a match.
      {"\xB0\xB5\r\n\xB5", "\xB5", true, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(findLineContaining(c.text, c.part, c.ignoreCase), c.line) << c.text;
}

TEST(RemoveLine, DropsOneLineAndJoinsTheRest) {
  struct Case {
    const char* text;
    int n;
    const char* result;
  };
  // A number outside 1 to the line count leaves the text as it is, and the result never ends with
  // CR LF.
  const Case cases[] = {
      {"a\r\nb\r\nc\r\n", 2, "a\r\nc"}, {"a\r\nb", 1, "b"},       {"a", 1, ""},
      {"a\r\nb", 0, "a\r\nb"},          {"a\r\nb", 3, "a\r\nb"},  {"", 1, ""},
      {"a\r\n\r\nb", 2, "a\r\nb"},      {"a\r\nb\r\n", 2, "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(removeLine(c.text, c.n), c.result) << c.text << " " << c.n;
}

TEST(FindWholeLine, MatchesWholeNamesOnly) {
  EXPECT_EQ(findWholeLine("NewAhri.zip\r\nahri.ZIP\r\n", "Ahri.zip"), 2);
  EXPECT_EQ(findWholeLine("NewAhri.zip", "Ahri.zip"), 0);
}

}  // namespace
}  // namespace melvisk::skins
