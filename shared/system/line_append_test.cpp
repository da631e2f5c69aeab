/*
 * Tests line appending in two layers. textWithLineAppended is checked through a table of rows,
 * each giving the current text, the line, the presence rule and the expected result or nothing.
 * appendLineIfAbsent is then checked on real files in a temporary folder: a missing file gets
 * created, present lines are left alone, and the call fails when the folder is missing.
 */
#include "shared/system/line_append.h"

#include <gtest/gtest.h>

#include "shared/system/file_io.h"
#include "shared/system/test_support.h"

namespace melvisk {
namespace {

// One table row; `what` is passed to SCOPED_TRACE so that a failing row can be told apart.
struct AppendCase {
  const char* what;
  std::string current;
  std::string line;
  LinePresence presence;
  // nullopt means the line counts as present and nothing would be written.
  std::optional<std::string> expected;
};

TEST(TextWithLineAppended, DecidesTheNewContent) {
  // A final bare LF counts as a line end: "A.zip\n" becomes "A.zip\nB.zip\r\n" with no CR LF added
  // between. The anywhere-in-text rule compares letter case exactly, so "ahri.zip" does not hide
  // "Ahri.zip".
  const AppendCase cases[] = {
      {"empty file", "", "Ahri.zip", LinePresence::AnywhereInText, "Ahri.zip\r\n"},
      {"list ending with CR LF", "A.zip\r\n", "B.zip", LinePresence::AnywhereInText, "A.zip\r\nB.zip\r\n"},
      {"last line without CR LF", "Lux.zip\r\nYasuo.zip", "Ahri.zip", LinePresence::AnywhereInText,
       "Lux.zip\r\nYasuo.zip\r\nAhri.zip\r\n"},
      {"last line ending with LF only", "A.zip\n", "B.zip", LinePresence::AnywhereInText, "A.zip\nB.zip\r\n"},
      {"one byte", "A", "B", LinePresence::AnywhereInText, "A\r\nB\r\n"},
      {"part of a longer name", "NewAhri.zip\r\n", "Ahri.zip", LinePresence::AnywhereInText, std::nullopt},
      {"same line", "A.zip\r\nAhri.zip\r\n", "Ahri.zip", LinePresence::AnywhereInText, std::nullopt},
      {"other case", "ahri.zip\r\n", "Ahri.zip", LinePresence::AnywhereInText, "ahri.zip\r\nAhri.zip\r\n"},
      {"empty line text", "A\r\n", "", LinePresence::AnywhereInText, std::nullopt},
      // Only on character boundaries: "\xB1\xED" ends with the bytes "\xED" but holds no "\xED\xB1".
      {"second byte of a character", "\xB1\xED\xB1\r\n", "\xED\xB1", LinePresence::AnywhereInText,
       "\xB1\xED\xB1\r\n\xED\xB1\r\n"},
      {"whole line: part of a longer name", "NewAhri.zip\r\n", "Ahri.zip", LinePresence::AsWholeLine,
       "NewAhri.zip\r\nAhri.zip\r\n"},
      {"whole line: longer than a listed name", "Ahri.zip\r\n", "Ahri", LinePresence::AsWholeLine,
       "Ahri.zip\r\nAhri\r\n"},
      {"whole line: present", "A.zip\r\nAhri.zip\r\nB.zip", "Ahri.zip", LinePresence::AsWholeLine, std::nullopt},
      {"whole line: last line without CR LF", "A.zip\r\nAhri.zip", "Ahri.zip", LinePresence::AsWholeLine,
       std::nullopt},
      {"whole line: LF-only list", "A.zip\nAhri.zip\n", "Ahri.zip", LinePresence::AsWholeLine, std::nullopt},
      {"whole line: other letter case", "A.zip\r\nBase.zip\r\n", "base.ZIP", LinePresence::AsWholeLine,
       std::nullopt},
      {"whole line: final bare LF", "A.zip\r\nB.zip\n", "C.zip", LinePresence::AsWholeLine,
       "A.zip\r\nB.zip\nC.zip\r\n"},
      // A GBK character's second byte is no letter to fold: "\xB1\x61" and "\xB1\x41" differ.
      {"whole line: second byte of a character", "\xB1\x61.zip\r\n", "\xB1\x41.zip", LinePresence::AsWholeLine,
       "\xB1\x61.zip\r\n\xB1\x41.zip\r\n"},
  };
  for (const AppendCase& c : cases) {
    // Any failed expectation inside the loop also reports the name of its row.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(textWithLineAppended(c.current, c.line, c.presence), c.expected);
  }
}

TEST(AppendLineIfAbsent, CreatesAppendsAndLeavesPresentLinesAlone) {
  testing::TempFolder folder;
  std::string list = folder / "ClientZips.txt";
  EXPECT_TRUE(appendLineIfAbsent(list, "Lux.zip"));
  // A missing file is created holding just the line and CR LF.
  EXPECT_EQ(readWholeFile(list), "Lux.zip\r\n");
  // Leaves a last line without a line end, so the next append has to end it first.
  ASSERT_TRUE(writeFileAtomically(list, "Lux.zip\r\nYasuo.zip"));
  EXPECT_TRUE(appendLineIfAbsentAsWholeLine(list, "Ahri.zip"));
  EXPECT_EQ(readWholeFile(list), "Lux.zip\r\nYasuo.zip\r\nAhri.zip\r\n");
  // The anywhere-in-text rule finds "Yasuo" inside "Yasuo.zip", so nothing is written. As a whole
  // line it is absent, so it is appended once, and the second call then finds it.
  EXPECT_FALSE(appendLineIfAbsent(list, "Yasuo"));
  EXPECT_TRUE(appendLineIfAbsentAsWholeLine(list, "Yasuo"));
  EXPECT_FALSE(appendLineIfAbsentAsWholeLine(list, "Yasuo"));
  EXPECT_EQ(readWholeFile(list), "Lux.zip\r\nYasuo.zip\r\nAhri.zip\r\nYasuo\r\n");
}

TEST(AppendLineIfAbsent, FailsWhenTheFolderIsMissing) {
  testing::TempFolder folder;
  // The missing folder is not created: the temporary file cannot be opened there, so the call
  // returns false.
  EXPECT_FALSE(appendLineIfAbsent(testing::joinPath(folder / "missing", "log.txt"), "line"));
}

}  // namespace
}  // namespace melvisk
