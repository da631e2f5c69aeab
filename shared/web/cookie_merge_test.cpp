/*
 * Table-driven checks of three things: mergeCookies' result, the same text written back into the
 * caller's cookies, and the stripped reply. A further check shows that a full-width-space pattern
 * spanning two GBK characters is kept.
 */
#include "shared/web/cookie_merge.h"

#include <gtest/gtest.h>

namespace melvisk {
namespace {

struct MergeCase {
  const char* name;
  std::string cookies;
  std::string reply;
  std::string merged;
  std::string strippedReply;
};

TEST(MergeCookies, ReplyCookiesComeFirstAndReplaceOrDeleteEarlierOnes) {
  // In the first case a=1 is added, b=1 and c=3 lose to the reply's names, and c=deleted is
  // dropped, giving "b=2; a=1"; the reply keeps its ";" but loses the blank.
  const MergeCase cases[] = {
      {"replace and delete", "a=1; b=1; c=3", "b=2; c=deleted", "b=2; a=1", "b=2;c=deleted"},
      {"nothing new", "a=1; b=2", "", "a=1; b=2", ""},
      {"only the reply", "", "x=9", "x=9", "x=9"},
      {"both empty", "", "", "", ""},
      {"names are case-sensitive", "A=1", "a=2", "a=2; A=1", "a=2"},
      {"item without a value", "flag; a=1", "a=2", "a=2; flag", "a=2"},
      {"identical items once", "a=1; a=1", "", "a=1", ""},
      {"full-width blanks removed",
       "a=1;\xA1\xA1"
       "b=2",
       "c = 3", "c=3; a=1; b=2", "c=3"},
      {"empty items dropped", ";;a=1;", "", "a=1", ""},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string cookies = c.cookies;
    std::string reply = c.reply;
    EXPECT_EQ(mergeCookies(cookies, reply), c.merged);
    EXPECT_EQ(cookies, c.merged);
    EXPECT_EQ(reply, c.strippedReply);
  }
}

TEST(MergeCookies, AFullWidthSpaceTrailByteIsNotTakenForABlank) {
  // "\xA1\xA1" inside a double-byte run: the second A1 here is a lead byte of its own pair.
  std::string cookies = "n=\xB0\xA1\xA1\xA2";
  std::string reply;
  EXPECT_EQ(mergeCookies(cookies, reply), "n=\xB0\xA1\xA1\xA2");
}

}  // namespace
}  // namespace melvisk
