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

}  // namespace melvisk
