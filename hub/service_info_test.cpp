/*
 * Checks the pure parsing and decision functions of the service information against tables of
 * inputs and expected results. Each table row is fed through the function under test and compared
 * field by field, with the input text streamed into the failure message so a failing row can be
 * found.
 */
#include "hub/service_info.h"

#include <gtest/gtest.h>

namespace melvisk::hub {
namespace {

// The markers are HTML-escaped circled-three pairs, matched case-insensitively, so the lowercase
// and uppercase "&lt;" rows yield the same items.
TEST(ServiceInfoText, ItemsAreCutBetweenTheirMarkersInAnyLetterCase) {
  struct Case {
    const char* text;
    const char* body;
    const char* version;
    const char* status;
    const char* stop;
  };
  // Items come from the body cut between "::::" and the next "::". The status sits between the
  // first "1#" and "#1", and the stop message between "1%" and "%1". In the double-byte row, 0xA3
  // takes the first "#" as its trail byte, which leaves only one "#" after the 7, so no status. In
  // the last row the first pair wins, giving "7".
  const Case cases[] = {
      {"x::::&lt;③&gt;V1.0.1.2&lt;③&gt;1#2#1::y", "&lt;③&gt;V1.0.1.2&lt;③&gt;1#2#1", "V1.0.1.2", "2", ""},
      {"::::&LT;③&GT;V2&LT;③&GT;1#0#1 1%请稍候%1::", "&LT;③&GT;V2&LT;③&GT;1#0#1 1%请稍候%1", "V2", "0", "请稍候"},
      // No closing "::": no body, so no item at all, not the rest of the text.
      {"::::&lt;③&gt;V1&lt;③&gt;1#1#1", "", "", "", ""},
      {"1#1#1", "", "", "", ""},
      {"", "", "", "", ""},
      // A marker whose bytes sit inside a double-byte character is no marker: 0xA3 0x23 would
      // hold "#" as its trail byte, and "1" before it stays a separate byte.
      {"::::1\xA3#7#1::", "1\xA3#7#1", "", "", ""},
      {"::::1#7#1 1#3#1::", "1#7#1 1#3#1", "", "7", ""},
  };
  for (const Case& c : cases) {
    ServiceInfo info = parseServiceInfo(c.text);
    EXPECT_EQ(info.body, c.body) << c.text;
    EXPECT_EQ(info.latestVersion, c.version) << c.text;
    EXPECT_EQ(info.status, c.status) << c.text;
    EXPECT_EQ(info.stopMessage, c.stop) << c.text;
  }
}

// With no version markers, the label falls back to the failure text kVersionUnknown.
TEST(ServiceInfoText, TheLabelReadsTheFailureTextWithoutAVersion) {
  EXPECT_EQ(latestVersionLabelText(parseServiceInfo("::::1#1#1::")), "读取信息失败");
  EXPECT_EQ(latestVersionLabelText(parseServiceInfo("::::&lt;③&gt;V3&lt;③&gt;::")), "V3");
}

// The page's status lies between "1@" and "@1" and needs no HTML around it, as the bare "1@3@1"
// row shows. An empty page gives an empty status.
TEST(VersionPageText, StatusAndStopMessageComeFromThePage) {
  VersionPage page = parseVersionPage("<p>1@0@1</p><p>1%维护中%1</p>");
  EXPECT_EQ(page.status, "0");
  EXPECT_EQ(page.stopMessage, "维护中");
  EXPECT_EQ(parseVersionPage("").status, "");
  EXPECT_EQ(parseVersionPage("1@3@1").status, "3");
}

TEST(VersionComparison, VersionsCompareByTheirNumbersAndUnknownIsNeverNewer) {
  struct Case {
    const char* latest;
    const char* local;
    VersionOrder order;
  };
  const Case cases[] = {
      {"V1.0.1.2", "V1.0.1.1", VersionOrder::Newer},
      {"V1.0.1.10", "V1.0.1.9", VersionOrder::Newer},
      {"V1.0.1.9", "V1.0.1.10", VersionOrder::Older},
      {"V1.0.1.1", "V1.0.1.1", VersionOrder::Equal},
      {"v1.0.1", "V1.0.1.0", VersionOrder::Equal},
      {"V2", "V1.9.9.9", VersionOrder::Newer},
      {"V1.0.1.0", "V1.0.1.1", VersionOrder::Older},
      {"读取信息失败", "V1.0.1.1", VersionOrder::Unknown},
      {"读取中...", "V1.0.1.1", VersionOrder::Unknown},
      {"", "V1.0.1.1", VersionOrder::Unknown},
      // Not version labels: plain byte order.
      {"V1.0.1.1 beta", "V1.0.1.1", VersionOrder::Newer},
      {"V1..2", "V1.3", VersionOrder::Older},
      {"新版", "V1.0.1.1", VersionOrder::Newer},
  };
  for (const Case& c : cases) EXPECT_EQ(compareVersions(c.latest, c.local), c.order) << c.latest << " / " << c.local;
}

TEST(PublisherDecision, EachStatusAndVersionOrderLeadsToItsStep) {
  using S = PublisherStep;
  using O = VersionOrder;
  struct Case {
    const char* status;
    O order;
    S step;
  };
  // A status is matched as a whole text. An empty status gives NetworkFailure whatever the order;
  // any other unrecognised text gives Nothing. Statuses 2 and 3 ask only when the version is
  // Newer.
  const Case cases[] = {
      {"1", O::Newer, S::GoOn},
      {"1", O::Unknown, S::GoOn},
      {"0", O::Equal, S::Stop},
      {"2", O::Newer, S::AskOptionalUpdate},
      {"2", O::Equal, S::SameVersion},
      {"2", O::Older, S::Nothing},
      {"2", O::Unknown, S::Nothing},  // no question about a version nobody could read
      {"3", O::Newer, S::AskMandatoryUpdate},
      {"3", O::Equal, S::SameVersion},
      {"3", O::Older, S::Nothing},
      {"3", O::Unknown, S::Nothing},
      {"", O::Unknown, S::NetworkFailure},
      {"", O::Equal, S::NetworkFailure},
      {"7", O::Newer, S::Nothing},
      {" 1", O::Equal, S::Nothing},  // whole texts, not trimmed
      {"01", O::Equal, S::Nothing},
      {"2 ", O::Newer, S::Nothing},
  };
  for (const Case& c : cases) EXPECT_EQ(decidePublisherStep(c.status, c.order), c.step) << '"' << c.status << '"';
}

}  // namespace
}  // namespace melvisk::hub
