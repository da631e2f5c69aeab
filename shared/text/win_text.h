// GBK <-> UTF-16 at the Win32 boundary (the W APIs take what widen() makes).
#pragma once

#include <string>
#include <string_view>

namespace melvisk {

std::wstring widen(std::string_view gbk);
std::string narrow(std::wstring_view utf16);

}  // namespace melvisk
