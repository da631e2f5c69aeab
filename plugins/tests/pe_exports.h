// The export names of a PE library, read from the file's bytes (PE32 and PE32+), so tests see
// exactly the names the loader sees, undecorated or not, on either architecture.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace melvisk::plugins {

struct PeExports {
  unsigned machine = 0;  // 0x8664 x86-64, 0x14C i386
  std::string libraryName;  // the export directory's own name
  std::vector<std::string> names;  // in the table's (sorted) order
};

// Nothing when the bytes are not a PE library with an export directory.
std::optional<PeExports> readPeExports(std::string_view file);

}  // namespace melvisk::plugins
