/*
 * Two tables fix which names isPlainFileName accepts and which it refuses. Accepted are names of
 * whole GBK characters, including trail bytes equal to "\" or "|", and names with leading or inner
 * single dots. Refused are empty and dot-only names, separators, "..", drives, streams, control
 * bytes, device names, wildcards and quotes, a trailing dot or blank, broken pairs, and names past
 * 255 bytes.
 */
#include "shared/web/file_name_check.h"

#include <gtest/gtest.h>

namespace melvisk {
namespace {

struct NameCase {
  const char* name;
  std::string fileName;
  bool plain;
};

TEST(IsPlainFileName, AcceptsOnlyANameInsideTheFolder) {
  // Device names are matched on the whole part before the extension: "COM0", "CONSOLE.zip" and
  // "nul1.zip" pass, while "PRN .zip" is refused despite the blank before its dot.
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
      {"double dot inside", "a..b", false},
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

// 255 'a's pass and 256 fail at the length bound; "a..b.zip" fails on ".." though "a.b.c" passes,
// and the NUL name is built with an explicit length of 7 so the NUL stays in the string.
TEST(IsPlainFileName, RefusesWhatWindowsWouldNotNameAsGiven) {
  const struct {
    std::string name;
    bool plain;
  } cases[] = {
      {"mod.zip", true},
      {"英雄联盟界面.zip", true},
      {"\x81\x5c.zip", true},  // a GBK character whose second byte is "\"
      {"\x81\x7c.zip", true},  // second byte "|"
      {"\x81\x2f", false},     // "/" is never a second byte
      {"a..b.zip", false},     // the shared check refuses ".." anywhere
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
  // Each failure prints the tested name, as SCOPED_TRACE prints the label in the first table.
  for (const auto& c : cases) EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name;
}

}  // namespace
}  // namespace melvisk
