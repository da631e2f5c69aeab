// An archive's central directory read and checked as a whole: what extraction plans from and
// what decides whether a downloaded package is an archive at all.
#pragma once

#include <optional>
#include <vector>

#include "shared/system/zip_output.h"
#include "shared/system/zip_plan.h"

namespace melvisk {

// Every entry of the directory with its checked path and the archive bytes it reads; nothing
// when any entry is refused (a bad name, encryption, an unknown method, a local header that
// disagrees with the directory) or the directory cannot be read to its end.
std::optional<std::vector<PlannedEntry>> readZipDirectory(unzFile archive);

}  // namespace melvisk
