// Code-page conversions at the edges: GBK (code page 936) inside, UTF-16 for Win32,
// UTF-8 for the share service's pages. Characters the target lacks become "?".
#pragma once

#include <string>
#include <string_view>

namespace melvisk {

std::u16string gbkToUtf16(std::string_view gbk);
std::string utf16ToGbk(std::u16string_view utf16);
std::string utf8ToGbk(std::string_view utf8);
std::string gbkToUtf8(std::string_view gbk);

// The name in UTF-16 with every character's case folded as the file system folds it, so that two
// names the file system takes for one file give one key: Windows' own upper-case table there
// (Cyrillic, Greek and full-width letters too, not only ASCII), the C.UTF-8 locale's natively.
std::u16string fileSystemNameKey(std::string_view gbk);

}  // namespace melvisk
