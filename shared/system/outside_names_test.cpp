/*
 * Tests the name checks with tables of inputs and expected results, tracing each row so that a
 * failure names its input. The entry-path tables cover separators, dot parts, devices, forbidden
 * characters and split GBK characters. The plain-name tables add the 255-byte limit and
 * device-like names that differ by one letter or digit.
 */
#include "shared/system/outside_names.h"

#include <gtest/gtest.h>

#include <vector>

namespace melvisk {
namespace {

// The parts and folder flag that checkedEntryPath must return for a name it accepts.
struct AcceptedCase {
  const char* name;
  std::vector<std::string> parts;
  bool isFolder;
};

TEST(CheckedEntryPath, AcceptsNamesBelowTheTarget) {
  // Accepted edge cases: leading and inner dots, names one letter or digit away from a device, and
  // GBK characters whose second byte equals "\".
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
    // At the first refused row, ASSERT returns from the whole test, so parts is never read from an
    // empty optional.
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(path->parts, c.parts);
    EXPECT_EQ(path->isFolder, c.isFolder);
  }
}

// One row for each way a name could leave the target or fail to name a plain file.
TEST(CheckedEntryPath, RefusesNamesThatLeaveTheTargetOrNameNoFile) {
  // std::string keeps the embedded NUL in "a\0b", which a plain literal would cut off.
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
    // PrintToString escapes control and high bytes, so the trace stays readable for rows such as
    // "\x81/..".
    SCOPED_TRACE(testing::PrintToString(name));
    EXPECT_FALSE(checkedEntryPath(name).has_value());
  }
}

TEST(EntryNameAsGbk, ConvertsOnlyNamesMarkedUtf8) {
  // Bytes marked UTF-8 must come out as the GBK bytes of the literal, and an unmarked name passes
  // through unchanged.
  EXPECT_EQ(entryNameAsGbk("\xE7\x9A\xAE\xE8\x82\xA4.zip", true), "皮肤.zip");
  EXPECT_EQ(entryNameAsGbk("皮肤.zip", false), "皮肤.zip");
  // A character GBK lacks becomes "?", which no accepted name holds.
  EXPECT_FALSE(checkedEntryPath(entryNameAsGbk("\xF0\x9F\x98\x80.txt", true)).has_value());
}

// Row label, input name and the result isPlainFileName must give.
struct NameCase {
  const char* name;
  std::string fileName;
  bool plain;
};

TEST(IsPlainFileName, AcceptsOnlyANameInsideTheFolder) {
  // Near misses sit side by side ("COM0" and "COM1", "a..b" and "v1.."), so each boundary is
  // checked from both sides.
  const NameCase cases[] = {
      {"ordinary", "skin.zip", true},
      {"GBK name", "\xC6\xA4\xB7\xF4.zip", true},
      // Trail bytes equal to "\" (5C) and "|" (7C) belong to their character.
      {"trail byte backslash", "\x81\x5C.zip", true},
      {"trail byte bar",
       "a\x81\x7C"
       "b.rar",
       true},
      {"dots inside", "a.b.c", true},
      {"leading dot", ".hidden", true},
      {"empty", "", false},
      {"only dots", "..", false},
      {"only dot", ".", false},
      {"only blanks", "   ", false},
      {"dots and blanks", ". .", false},
      {"backslash", "a\\b.zip", false},
      {"slash", "a/b.zip", false},
      {"parent", "..\\x.zip", false},
      {"double dot inside", "a..b", true},
      {"version with two dots", "v1..2.zip", true},
      {"ends in two dots", "v1..", false},
      {"drive", "C:x.zip", false},
      {"stream", "a.zip:evil", false},
      {"control", "a\tb", false},
      {"newline", "a\nb", false},
      {"delete", "a\x7F", false},
      {"device", "CON", false},
      {"device lower case", "nul", false},
      {"device with extension", "aux.txt", false},
      {"device with blank", "PRN .zip", false},
      {"numbered device", "COM1", false},
      {"numbered device ext", "lpt9.zip", false},
      {"not a device", "COM0", true},
      {"not a device either", "CONSOLE.zip", true},
      {"device-like prefix", "nul1.zip", true},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isPlainFileName(c.fileName), c.plain);
  }
}

TEST(IsPlainFileName, RefusesWhatWindowsWouldNotNameAsGiven) {
  // std::string rows let the 255-byte and 256-byte names and the NUL-holding name be built.
  const struct {
    std::string name;
    bool plain;
  } cases[] = {
      {"mod.zip", true},
      {"英雄联盟界面.zip", true},
      {"\x81\x5c.zip", true},  // a GBK character whose second byte is "\"
      {"\x81\x7c.zip", true},  // second byte "|"
      {"\x81\x2f", false},     // "/" is never a second byte
      {"a..b.zip", true},      // only the whole name ".." leaves the folder
      {"COM10.zip", true},
      {"console.zip", true},
      {"LPTX.zip", true},
      {".hidden", true},
      {std::string(255, 'a'), true},
      {std::string(256, 'a'), false},
      {"", false},
      {".", false},
      {"..", false},
      {"..\\..\\Windows\\x.zip", false},
      {"../x.zip", false},
      {"Game\\x.zip", false},
      {"Game/x.zip", false},
      {"C:x.zip", false},
      {"C:\\x.zip", false},
      {"x.zip:stream", false},
      {"CON", false},
      {"con", false},
      {"CON.zip", false},
      {"nul.txt", false},
      {"NUL .zip", false},
      {"Aux", false},
      {"CONIN$", false},
      {"conout$.log", false},
      {"CONIN$X", true},
      {"PRN.tar.gz", false},
      {"COM1", false},
      {"com9.zip", false},
      {"LPT1", false},
      {"lpt3.zip", false},
      {"a\tb.zip", false},
      {"a\nb.zip", false},
      {std::string("a\0b.zip", 7), false},
      {"a*.zip", false},
      {"a?.zip", false},
      {"a|b.zip", false},
      {"a\"b.zip", false},
      {"a<b>.zip", false},
      {"mod.zip.", false},
      {"mod.zip ", false},
      {"\x81", false},       // a lead byte without its second byte
      {"a\x80.zip", false},  // not a GBK lead byte
  };
  // Streams the name itself instead of a trace, so the failing row is printed with the message.
  for (const auto& c : cases) EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name;
}

// The download library checks a caller's wide path by the same list.
TEST(IsDeviceName, WideNamesFollowTheSameList) {
  // The wide overload keeps the narrow list: the extension after the dot is ignored as it is for
  // narrow names.
  EXPECT_TRUE(isDeviceName(std::wstring_view(L"CONOUT$")));
  EXPECT_TRUE(isDeviceName(std::wstring_view(L"com3.zip")));
  // A non-ASCII character makes the name no device, even after a device prefix.
  EXPECT_FALSE(isDeviceName(std::wstring_view(L"CON\u76ae.zip")));
  EXPECT_FALSE(isDeviceName(std::wstring_view(L"COM\u00b9")));  // superscript one: no device
}

}  // namespace
}  // namespace melvisk
