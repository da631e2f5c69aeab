// The ini text of a store file, edited and read as GBK bytes. Lines end with CR LF (a bare LF is
// accepted too); every line this code writes ends with CR LF. Section names compare with ASCII
// letters upper-cased, keys compare exactly, values are kept exactly as written.
#pragma once

#include <string>
#include <string_view>

namespace melvisk {

// The path a store call really uses: a name without any backslash lives in the Windows folder,
// and every doubled backslash becomes one.
std::string resolveStorePath(std::string_view path, std::string_view windowsFolder);

// Whether a write may go ahead: path, section and key not blank, and no CR or LF in any of them
// or in the value (either would split the entry into lines of its own).
bool isWritableIniEntry(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view value);

// The entry's value exactly as stored; the default when the section, the key or a non-blank
// value is missing.
std::string readIniText(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view defaultValue);

// The text with the entry set: its line replaced where it stands, else added at the end of the
// section, else a new section appended at the end.
std::string writeIniText(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value);

}  // namespace melvisk
