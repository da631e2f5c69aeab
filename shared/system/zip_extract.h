// Extraction of a zip archive into a folder (the crash rescue and the download engine's install).
#pragma once

#include <string>

namespace melvisk {

// True when every entry was extracted. The archive must exist; the target folder is created
// when missing; existing files are overwritten, also read-only ones; each file gets its entry's
// time stamp. Every entry name is checked first: an archive with any entry that would land
// outside the target, or that is encrypted or packed with a method other than stored or
// deflated, is refused before anything is written. Otherwise the extraction stops at the first
// entry that cannot be written or fails its CRC check (its partial file is removed).
bool extractZip(const std::string& archivePath, const std::string& targetFolder);

}  // namespace melvisk
