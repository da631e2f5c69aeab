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

}  // namespace
}  // namespace melvisk
