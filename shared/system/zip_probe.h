// Whether a downloaded package is a zip archive the game can open, without extracting it.
#pragma once

#include <string>

namespace melvisk {

// True when the file opens as a zip archive and is whole: its central directory reads to the
// end, it lists at least one entry, every entry's name passes the entry-name check, and every
// entry reads through to its end with the size and CRC its headers promise. A file cut short, a
// web page or an error text saved under the package's name, or an archive whose data was damaged
// on the way, is no archive. The read-through costs about as much as unpacking the archive
// without writing anything.
bool isOpenableZipArchive(const std::string& path);

}  // namespace melvisk
