/*
 * Checks jsonStringAfter over a table of answers, each run under SCOPED_TRACE so a failure names
 * its case. It also checks the replacement for characters GBK lacks, and the ok flag of
 * unescapeJsonString.
 */
#include "shared/web/json_text.h"

#include <gtest/gtest.h>

namespace melvisk {
namespace {

struct JsonCase {
  const char* name;
  std::string text;
  std::string expected;
};

TEST(JsonStringAfter, UndoesTheEscapesOfTheString) {
  const std::string marker = "dlink\":\"";
  const JsonCase cases[] = {
      {"escaped slashes", R"({"dlink":"http:\/\/d.test\/file\/x?a=1&b=2","n":1})",
       "http://d.test/file/x?a=1&b=2"},
      {"quote and backslash", R"({"dlink":"a\"b\\c"})", "a\"b\\c"},
      {"control escapes", R"({"dlink":"\t\n\r\b\f"})", "\t\n\r\b\f"},
      // \u4e2d is the character for "middle": D6 D0 in GBK.
      {"unicode escape to GBK", R"({"dlink":"x\u4e2dy"})", "x\xD6\xD0y"},
      {"lone surrogate", R"({"dlink":"a\ud83dz"})", "a?z"},
      {"missing marker", R"({"link":"x"})", ""},
      {"missing closing quote", R"({"dlink":"http:\/\/x)", ""},
      {"broken unicode escape", R"({"dlink":"\u12"})", ""},
      {"unknown escape", R"({"dlink":"\q"})", ""},
      {"empty string", R"({"dlink":""})", ""},
      {"first occurrence", R"({"dlink":"one","dlink":"two"})", "one"},
  };
  for (const JsonCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(jsonStringAfter(c.text, marker), c.expected);
  }
}

// The joined surrogate pair names a character with no GBK form. The test only demands a non-empty
// run of '?', so it holds however many replacement bytes the conversion writes.
TEST(JsonStringAfter, CharacterWithoutGbkFormBecomesTheReplacement) {
  std::string value = jsonStringAfter(R"({"dlink":"\ud83d\ude00"})", "dlink\":\"");
  EXPECT_FALSE(value.empty());
  EXPECT_EQ(value.find_first_not_of('?'), std::string::npos);
}

TEST(UnescapeJsonString, ReportsBrokenEscapes) {
  bool ok = true;
  EXPECT_EQ(unescapeJsonString("a\\/b", &ok), "a/b");
  EXPECT_TRUE(ok);
  // A backslash with nothing after it is a broken escape: the result is empty and ok is set to
  // false, even though it came in as true.
  EXPECT_EQ(unescapeJsonString("trailing\\", &ok), "");
  EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace melvisk
