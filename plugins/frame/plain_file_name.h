// Whether a text received from the share service may be used as a file name inside a folder.
// Stand-in until the shared web library offers the same check; then this one goes.
#pragma once

#include <string_view>

namespace melvisk::plugins {

// A plain file name: GBK bytes naming one file, with no folder part, no drive, no characters
// Windows refuses in names, not "." or "..", no trailing dot or blank, no device name, and
// at most 255 bytes. Double-byte characters are stepped over whole, so a second byte that
// equals "\" or "|" is not taken for one.
bool isPlainFileName(std::string_view name);

}  // namespace melvisk::plugins
