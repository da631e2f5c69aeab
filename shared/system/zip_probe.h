// Whether a downloaded package is a zip archive the game can open, without extracting it.
#pragma once

#include <string>

namespace melvisk {

// True when the file opens as a zip archive: its central directory reads to the end, it lists at
// least one entry, and every entry's name passes the entry-name check. A file cut short, a web
// page or an error text saved under the package's name is no archive.
bool isOpenableZipArchive(const std::string& path);

}  // namespace melvisk
