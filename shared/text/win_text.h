// GBK <-> UTF-16 at the Win32 boundary (the W APIs take what widen() makes).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace melvisk {

std::wstring widen(std::string_view gbk);
std::string narrow(std::wstring_view utf16);
// The GBK text only when it gives back exactly the same UTF-16 text: a path from the system that
// GBK can't say would otherwise turn into "?" or a look-alike letter and name another file.
std::optional<std::string> narrowExactly(std::wstring_view utf16);

}  // namespace melvisk
