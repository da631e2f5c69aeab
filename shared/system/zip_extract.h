// Extraction of a zip archive into a folder (the crash rescue and the download engine's install).
#pragma once

#include <string>

namespace melvisk {

// True when every entry was extracted. The archive must exist; the target folder is created
// when missing; existing files are replaced, also read-only ones; each file gets its entry's
// time stamp.
//
// The whole archive is checked before anything is written: every entry name must stay below the
// target, encrypted entries and methods other than stored and deflated are refused, as are
// entries that read the same bytes of the archive and an archive whose unpacked size exceeds the
// free space of the target's disk. Then every file is unpacked to a temporary file beside its
// target and its CRC and size checked; only when all of them are complete are they moved over
// their targets. A failure before that point leaves the target as it was (folders made for the
// archive are removed again when empty).
bool extractZip(const std::string& archivePath, const std::string& targetFolder);

// The same with a given number of workers unpacking at once (0: decided from the machine and the
// archive); the number used is stored in *workersUsed when given.
bool extractZipWithWorkers(const std::string& archivePath, const std::string& targetFolder, unsigned workers,
                           unsigned* workersUsed);

}  // namespace melvisk
