// The checks of names that come from outside (share pages, catalogues, archives, a download's
// caller) before they name a file on this machine: a plain file name, and an archive entry's
// name that may only name a file or folder below the target folder. One set of rules for both.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace melvisk {

struct EntryPath {
  std::vector<std::string> parts;  // folder names, then the file name (GBK), never empty
  bool isFolder = false;           // the name ended with a separator
};

// The entry's parts below the target, or nothing when the name could land outside it or does not
// name a plain file on Windows: empty names, control characters, absolute names, drive letters,
// "." and ".." parts (also with trailing dots or spaces, which Windows drops), characters that
// Windows forbids in names, device names (CON, NUL, COM1, ...) with or without extension, and
// bytes that are no valid GBK. Both "/" and "\" separate parts.
std::optional<EntryPath> checkedEntryPath(std::string_view gbkName);

// True for a plain name of a file in a folder: at most 255 bytes and by the same rules as one
// part of an entry's name (no separator, drive or stream colon, wildcard, quote or control
// character, no trailing dot or blank, only whole GBK characters, not a device name). Dots
// inside a name are fine ("v1..2.zip"); the whole names "." and ".." are refused.
bool isPlainFileName(std::string_view gbkName);

// Names that Windows opens as a device whatever extension follows and whatever the case: CON,
// PRN, AUX, NUL, CONIN$, CONOUT$, COM1-9 and LPT1-9 ("CON.txt" and "nul .zip" too).
bool isDeviceName(std::string_view name);
bool isDeviceName(std::wstring_view name);

// Entry names are GBK bytes unless the archive marks them as UTF-8 (general-purpose flag bit 11).
std::string entryNameAsGbk(std::string_view rawName, bool markedUtf8);

}  // namespace melvisk
