// The decisions taken on an archive's directory before anything is written: which entries are
// extracted, which folders are made, whether the archive is refused, and how many workers run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared/system/outside_names.h"

namespace melvisk {

struct PlannedEntry {
  EntryPath path;
  uint64_t directoryOffset = 0;  // its central directory record, for seeking another handle to it
  uint32_t dosDateTime = 0;
  uint64_t size = 0;        // unpacked bytes
  uint64_t rangeStart = 0;  // first byte of its local header in the archive
  uint64_t rangeEnd = 0;    // one past its last compressed byte
};

enum class PlanVerdict {
  Accepted,
  OverlappingData,   // two entries read the same bytes of the archive
  TooLargeForDisk,   // the unpacked total exceeds the free space of the target's disk
  FileFolderClash,   // one name is both a file and a folder
};

// Checks the entries and drops all but the last of entries that name the same file (letter case
// ignored, as the file system does), so that the result is the same as extracting one entry
// after the other. Unknown free space (nothing) is not checked.
PlanVerdict settlePlan(std::vector<PlannedEntry>& entries, std::optional<uint64_t> freeBytes);

// The first `count` parts of an entry's path joined with the separator.
std::string joinedParts(const std::vector<std::string>& parts, size_t count, char separator);

// The folders below the target that the entries need, each once, parents before children,
// joined with the separator. Names that differ in case only stay apart: the file system says
// whether they are one folder.
struct FolderPlan {
  std::vector<std::string> paths;
  std::vector<int> parent;         // per folder: its parent's index, -1 for the target
  std::vector<int> folderOfEntry;  // per entry: the folder it is in (a folder entry: itself), -1 for the target
};
FolderPlan planFolders(const std::vector<PlannedEntry>& entries, char separator);

// The file entries' indexes, largest first, so that the longest work starts early.
std::vector<size_t> extractionOrder(const std::vector<PlannedEntry>& entries);

// How many workers extract: one for a small archive, more as the work grows, never more than
// the cores, the files or a small pool.
unsigned extractionWorkerCount(unsigned cores, const std::vector<PlannedEntry>& entries);

}  // namespace melvisk
