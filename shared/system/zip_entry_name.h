// The check of an archive entry's name before anything is extracted: an entry may only name a
// file or folder below the target folder.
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

// Entry names are GBK bytes unless the archive marks them as UTF-8 (general-purpose flag bit 11).
std::string entryNameAsGbk(std::string_view rawName, bool markedUtf8);

}  // namespace melvisk
