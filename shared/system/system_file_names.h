// Whether a name from outside (a share, a hand-off) reaches one of the system's own files. The
// file system may take a name as another spelling of an existing file (its short 8.3 name, for
// one), so a name is checked against what it actually opens: when a file of that name exists in
// a folder the name is used in, that file's real long name is checked as well as the spelling.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/system/file_io.h"

namespace melvisk {

// The system's own files in the folders a name is used in: whole names and name endings, both
// compared without regard to ASCII case.
struct SystemFileNames {
  std::vector<std::string_view> names;
  std::vector<std::string_view> endings;
};

// True when the spelling is one of the system's names.
bool spellsSystemFileName(std::string_view name, const SystemFileNames& system);

// The real name of the file that a name opens in a folder; nothing when there is none.
using RealNameLookup = std::function<std::optional<std::string>(const std::string& folder, const std::string& name)>;

// True when the name, or the real name of the file it opens in any of the folders, is one of the
// system's names.
bool reachesSystemFile(std::string_view name, const std::vector<std::string>& folders, const SystemFileNames& system,
                       const RealNameLookup& lookup = realFileNameIn);

}  // namespace melvisk
