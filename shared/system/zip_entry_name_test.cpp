/*
 * Checks checkedEntryPath against two tables: names it must accept, each with the parts and folder
 * flag it must return, and names it must refuse. It also checks that entryNameAsGbk converts only
 * names marked UTF-8. Each table row runs in a loop under SCOPED_TRACE, so a failure message names
 * the row. The last test joins both functions by feeding a converted name back into the check.
 */
#include "shared/system/zip_entry_name.h"

#include <gtest/gtest.h>

#include <vector>

namespace melvisk {
namespace {

// One accepted name with the result expected for it; parts is compared as a whole vector, so both
// the order and the number of parts must match.
struct AcceptedCase {
  const char* name;
  std::vector<std::string> parts;
  bool isFolder;
};

TEST(CheckedEntryPath, AcceptsNamesBelowTheTarget) {
  const AcceptedCase cases[] = {
      {"a.txt", {"a.txt"}, false},
      {"Game/Data/Skin.dat", {"Game", "Data", "Skin.dat"}, false},
      {"Game\\Data\\Skin.dat", {"Game", "Data", "Skin.dat"}, false},
      {"Game/", {"Game"}, true},
      {"Game/Data/", {"Game", "Data"}, true},
      {".hidden", {".hidden"}, false},
      {"..name", {"..name"}, false},
      {"a..b/c", {"a..b", "c"}, false},
      {"CONSOLE.txt", {"CONSOLE.txt"}, false},
      {"COM10", {"COM10"}, false},
      {"LPT0.txt", {"LPT0.txt"}, false},
      {"xcon", {"xcon"}, false},
      {"皮肤/目录.zip", {"皮肤", "目录.zip"}, false},
      // A double-byte character whose second byte is "\" is one character, not a separator.
      {"\x81\x5C.txt", {"\x81\x5C.txt"}, false},
      {"a/\x81\x5C/b", {"a", "\x81\x5C", "b"}, false},
  };
  for (const AcceptedCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<EntryPath> path = checkedEntryPath(c.name);
    // ASSERT rather than EXPECT, because the lines below dereference path, which would be invalid
    // for a refused name.
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(path->parts, c.parts);
    EXPECT_EQ(path->isFolder, c.isFolder);
  }
}

TEST(CheckedEntryPath, RefusesNamesThatLeaveTheTargetOrNameNoFile) {
  // std::string rather than const char*, so the row with an embedded NUL keeps its length of 3
  // instead of ending after "a".
  const std::string refused[] = {
      "",
      "..",
      "../evil.txt",
      "..\\evil.txt",
      "a/../../evil.txt",
      "a\\..\\..\\evil.txt",
      "a/..",
      "./a.txt",
      "a/./b",
      ".../a",  // Windows trims trailing dots: "..." is ".."
      ".. /a",
      "a. /b",
      "/etc/passwd",
      "\\Windows\\win.ini",
      "//server/share/x",
      "C:evil.txt",
      "C:\\evil.txt",
      "c:/evil.txt",
      "a/b:stream",
      "CON",
      "con.txt",
      "Nul.tar.gz",
      "a/AUX",
      "prn/readme",
      "COM1",
      "lpt9.log",
      "NUL .txt",
      "CONOUT$",
      "a//b",
      "a\\/b",
      std::string("a\0b", 3),
      "a\tb",
      "a\nb",
      "a\x7F",
      "a*b",
      "a?b",
      "a|b",
      "a<b>",
      "a\"b",
      "\x81",        // a lead byte without its second byte
      "\x81/..",     // and one followed by a byte that cannot end a character
      "\x80x",
      "\xFFx",
  };
  for (const std::string& name : refused) {
    // PrintToString escapes control bytes and non-ASCII bytes, so rows such as the NUL, tab or
    // lone lead byte appear readably in a failure message.
    SCOPED_TRACE(testing::PrintToString(name));
    EXPECT_FALSE(checkedEntryPath(name).has_value());
  }
}

TEST(EntryNameAsGbk, ConvertsOnlyNamesMarkedUtf8) {
  EXPECT_EQ(entryNameAsGbk("\xE7\x9A\xAE\xE8\x82\xA4.zip", true), "皮肤.zip");
  // An unmarked name comes back byte for byte.
  EXPECT_EQ(entryNameAsGbk("皮肤.zip", false), "皮肤.zip");
  // A character GBK lacks becomes "?", which no accepted name holds.
  EXPECT_FALSE(checkedEntryPath(entryNameAsGbk("\xF0\x9F\x98\x80.txt", true)).has_value());
}

}  // namespace
}  // namespace melvisk
