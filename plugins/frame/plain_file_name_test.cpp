/*
 * Checks isPlainFileName against a table of labelled texts: plain and GBK names that pass, each
 * kind of refused name from folder parts and drives to devices, and the 255-byte length boundary.
 */
#include "plugins/frame/plain_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace melvisk::plugins {
namespace {

TEST(IsPlainFileName, AcceptsOnlyANameWithoutFolderOrDevice) {
  struct Case {
    const char* name;
    std::string text;
    bool plain;
  };
  // Literals are split after an escape so that a following hex digit, such as the "a" of "a.zip",
  // is not read into the \x escape.
  const Case cases[] = {
      {"archive", "Ahri_skin.zip", true},
      {"gbk name", "\xBD\xE7\xC3\xE6.zip", true},                   // 界面.zip
      {"gbk second byte is a backslash", "\x81\x5C" ".zip", true},  // a character, not a folder
      {"gbk second byte is a bar", "\x81\x7C" "a.zip", true},
      {"empty", "", false},
      {"dot", ".", false},
      {"dot dot", "..", false},
      {"folder part", "Game\\x.zip", false},
      {"climbs up", "..\\x.zip", false},
      {"slash", "a/b.zip", false},
      {"drive", "C:x.zip", false},
      {"wildcard", "*.zip", false},
      {"quote", "a\".zip", false},
      {"control byte", "a\tb.zip", false},
      {"trailing dot", "x.zip.", false},
      {"trailing blank", "x.zip ", false},
      {"device", "CON", false},
      {"device with extension", "nul.zip", false},
      {"numbered device", "COM3.txt", false},
      {"not a device", "CONSOLE.zip", true},
      {"cut double-byte character", "a.zip\xBD", false},
      {"too long", std::string(256, 'a'), false},
      {"longest", std::string(255, 'a'), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isPlainFileName(c.text), c.plain) << c.name;
  }
}

}  // namespace
}  // namespace melvisk::plugins
