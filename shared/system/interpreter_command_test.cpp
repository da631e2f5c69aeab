/*
 * Checks that a path with blanks, parentheses and an ampersand comes out unchanged inside the
 * doubled quotes.
 */
#include "shared/system/interpreter_command.h"

#include <gtest/gtest.h>

namespace melvisk {
namespace {

TEST(InterpreterCommandLine, QuotesThePathInsideAnOuterPair) {
  EXPECT_EQ(interpreterCommandLine("C:\\Program Files (x86)\\美化 & 工具\\一键清理.bat"),
            "cmd.exe /c \"\"C:\\Program Files (x86)\\美化 & 工具\\一键清理.bat\"\"");
}

}  // namespace
}  // namespace melvisk
