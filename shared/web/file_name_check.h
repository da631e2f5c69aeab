// One check for file names that come from outside (share pages, catalogues, archives) before
// they name a file on this machine.
#pragma once

#include <string_view>

namespace melvisk {

// True for a plain name of a file in a folder: not empty, at most 255 bytes, no "\" or "/", no
// "..", no drive ("X:") or other ":", no wildcard or quote characters, no control characters, no
// trailing dot or blank, only whole GBK characters, and not a device name (CON, PRN, AUX, NUL,
// COM1-9, LPT1-9, with or without an extension, in any case). A double-byte character whose
// second byte equals "\" is part of the name.
bool isPlainFileName(std::string_view name);

}  // namespace melvisk
