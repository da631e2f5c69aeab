// Merging a caller's cookie text with the cookies a reply set.
#pragma once

#include <string>

namespace melvisk {

// Reply cookies first; a reply cookie replaces an earlier one of the same name, and one the
// reply sets to "deleted" disappears with its earlier value. Blanks are removed from both
// arguments, which receive the stripped texts; `cookies` also receives the result.
std::string mergeCookies(std::string& cookies, std::string& replyCookies);

}  // namespace melvisk
