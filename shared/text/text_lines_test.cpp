/*
 * Table test of textLines over empty text, CR LF and bare LF endings, a missing last ending, empty
 * middle lines and lone CRs. In the last row, D5 5C has a backslash trail byte and still ends its
 * line cleanly.
 */
#include <gtest/gtest.h>

#include "shared/text/text_lines.h"

namespace melvisk {
namespace {

TEST(TextLines, EndedByCrLfByLfOrByTheEndOfTheText) {
  using Lines = std::vector<std::string_view>;
  struct Case {
    std::string_view text;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a.zip\r\nb.zip\r\n", {"a.zip", "b.zip"}},
      {"a.zip\nb.zip\n", {"a.zip", "b.zip"}},
      {"a.zip\r\nb.zip\nc.zip", {"a.zip", "b.zip", "c.zip"}},
      {"a.zip\r\n\r\nb.zip", {"a.zip", "", "b.zip"}},
      {"\n", {""}},
      {"a\rb\r", {"a\rb\r"}},  // a CR alone ends nothing
      {"\xb0\xa1\r\n\xd5\x5c", {"\xb0\xa1", "\xd5\x5c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(textLines(c.text), c.lines) << c.text;
}

}  // namespace
}  // namespace melvisk
