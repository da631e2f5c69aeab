#include "shared/system/zip_plan.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "shared/text/gbk_text.h"
#include "shared/text/text_convert.h"

namespace melvisk {
namespace {

constexpr unsigned kMaxWorkers = 8;
// Below this much work per worker, starting another costs more than it saves.
constexpr uint64_t kWorkPerWorker = 8u << 20;
// Creating, stamping and moving a file costs about as much as writing this many bytes (it is
// the larger share of the work under Wine).
constexpr uint64_t kCostPerFile = 64u << 10;

size_t folderDepth(const PlannedEntry& entry) {
  return entry.path.isFolder ? entry.path.parts.size() : entry.path.parts.size() - 1;
}

bool rangesOverlap(const std::vector<PlannedEntry>& entries) {
  std::vector<const PlannedEntry*> byStart;
  byStart.reserve(entries.size());
  for (const PlannedEntry& entry : entries) byStart.push_back(&entry);
  std::sort(byStart.begin(), byStart.end(),
            [](const PlannedEntry* a, const PlannedEntry* b) { return a->rangeStart < b->rangeStart; });
  for (size_t i = 1; i < byStart.size(); ++i) {
    if (byStart[i - 1]->rangeEnd > byStart[i]->rangeStart) return true;
  }
  return false;
}

uint64_t addCapped(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

// Keys under which the file system takes names for one: the entry's whole path and each of its
// folders, case folded as the file system folds it. The whole path is folded once; its folders
// are its beginnings up to a separator, which folding leaves as it is.
struct EntryKeys {
  std::u16string path;
  std::vector<size_t> folderEnds;  // per folder level: where its key ends in path
};

EntryKeys entryKeys(const PlannedEntry& entry) {
  EntryKeys keys{fileSystemNameKey(joinedParts(entry.path.parts, entry.path.parts.size(), '/')), {}};
  size_t depth = folderDepth(entry);
  for (size_t at = 0; at < keys.path.size() && keys.folderEnds.size() < depth; ++at) {
    if (keys.path[at] == u'/') keys.folderEnds.push_back(at);
  }
  if (keys.folderEnds.size() < depth) keys.folderEnds.push_back(keys.path.size());  // a folder entry itself
  return keys;
}

}  // namespace

std::string joinedParts(const std::vector<std::string>& parts, size_t count, char separator) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) text += separator;
    text += parts[i];
  }
  return text;
}

PlanVerdict settlePlan(std::vector<PlannedEntry>& entries, std::optional<uint64_t> freeBytes) {
  if (rangesOverlap(entries)) return PlanVerdict::OverlappingData;

  // Names are compared as the file system compares them, so that letters beyond ASCII that differ
  // in case only (Cyrillic, Greek, full-width Latin) name one file as ASCII ones do.
  std::vector<EntryKeys> keys;
  keys.reserve(entries.size());
  std::unordered_set<std::u16string> folders;
  std::unordered_map<std::u16string, size_t> lastOfFile;
  for (size_t i = 0; i < entries.size(); ++i) {
    keys.push_back(entryKeys(entries[i]));
    for (size_t end : keys.back().folderEnds) folders.insert(keys.back().path.substr(0, end));
    if (!entries[i].path.isFolder) lastOfFile[keys.back().path] = i;
  }
  std::vector<PlannedEntry> kept;
  kept.reserve(entries.size());
  uint64_t total = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].path.isFolder) {
      const std::u16string& key = keys[i].path;
      if (folders.count(key) != 0) return PlanVerdict::FileFolderClash;
      if (lastOfFile[key] != i) continue;
      total = addCapped(total, entries[i].size);
    }
    kept.push_back(std::move(entries[i]));
  }
  entries = std::move(kept);
  if (freeBytes && total > *freeBytes) return PlanVerdict::TooLargeForDisk;
  return PlanVerdict::Accepted;
}

FolderPlan planFolders(const std::vector<PlannedEntry>& entries, char separator) {
  FolderPlan plan;
  std::unordered_map<std::string, int> indexOf;
  for (const PlannedEntry& entry : entries) {
    int folder = -1;
    for (size_t depth = 1; depth <= folderDepth(entry); ++depth) {
      std::string path = joinedParts(entry.path.parts, depth, separator);
      auto [at, added] = indexOf.emplace(path, static_cast<int>(plan.paths.size()));
      if (added) {
        plan.paths.push_back(std::move(path));
        plan.parent.push_back(folder);
      }
      folder = at->second;
    }
    plan.folderOfEntry.push_back(folder);
  }
  return plan;
}

std::vector<size_t> extractionOrder(const std::vector<PlannedEntry>& entries) {
  std::vector<size_t> order;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].path.isFolder) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return entries[a].size > entries[b].size; });
  return order;
}

unsigned extractionWorkerCount(unsigned cores, const std::vector<PlannedEntry>& entries) {
  uint64_t files = 0;
  uint64_t work = 0;
  for (const PlannedEntry& entry : entries) {
    if (entry.path.isFolder) continue;
    ++files;
    work = addCapped(work, addCapped(entry.size, kCostPerFile));
  }
  uint64_t count = std::min<uint64_t>({std::max(cores, 1u), kMaxWorkers, files, work / kWorkPerWorker + 1});
  return static_cast<unsigned>(std::max<uint64_t>(count, 1));
}

}  // namespace melvisk
