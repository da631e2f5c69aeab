// Whole-file reads and writes. Paths are GBK texts (converted to UTF-16 at the Win32 edge).
// Every file the system rewrites goes through writeFileAtomically: the bytes are written to a
// temporary file in the same folder and moved over the old file, so a fault never leaves a
// half-written file behind.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace melvisk {

// The file's bytes; nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::string& path);
bool writeFileAtomically(const std::string& path, std::string_view bytes);

bool fileExists(const std::string& path);
bool folderExists(const std::string& path);
bool deleteFileAt(const std::string& path);
// The name under which the folder really lists the file that `name` opens there (on Windows its
// long name in its own letter case, also when `name` is its short 8.3 name); nothing when no file
// or folder of that name is there.
std::optional<std::string> realFileNameIn(const std::string& folder, const std::string& name);
// Moves a file, replacing a file at the target. Across volumes it is copied to a temporary file
// beside the target, which then replaces the target, and the source is deleted: the target is
// never a part-copied file.
bool moveFileReplacing(const std::string& from, const std::string& to);

}  // namespace melvisk
