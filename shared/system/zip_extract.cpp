#include "shared/system/zip_extract.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "shared/system/file_io.h"
#include "shared/system/zip_directory.h"
#include "shared/system/zip_output.h"
#include "shared/system/zip_parallel.h"
#include "shared/system/zip_plan.h"

namespace melvisk {
namespace {

using zip_platform::kSeparator;

constexpr size_t kCopyBufferSize = 1 << 20;

struct ArchiveCloser {
  void operator()(void* archive) const { unzClose(archive); }
};
using UniqueArchive = std::unique_ptr<void, ArchiveCloser>;

// What the workers share: the entries, which one comes next, whether one failed, and the
// temporary file each finished entry was written to.
struct Unpacking {
  const std::vector<PlannedEntry>& entries;
  const std::vector<size_t>& order;
  const FolderPlan& folderPlan;
  FolderMaker& folders;
  std::vector<std::string> temporaries;
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};

  Unpacking(const std::vector<PlannedEntry>& e, const std::vector<size_t>& o, const FolderPlan& p, FolderMaker& f)
      : entries(e), order(o), folderPlan(p), folders(f), temporaries(e.size()) {}
  bool stopped() const { return failed.load(std::memory_order_relaxed); }
};

// Unpacks one entry into a temporary file beside its target; it stays only when complete with
// the promised size and a matching CRC.
bool unpackEntry(unzFile archive, Unpacking& job, size_t index, char* buffer) {
  const PlannedEntry& entry = job.entries[index];
  int folder = job.folderPlan.folderOfEntry[index];
  if (!job.folders.ensure(folder)) return false;
  if (unzSetOffset64(archive, entry.directoryOffset) != UNZ_OK || unzOpenCurrentFile(archive) != UNZ_OK) {
    return false;
  }
  zip_platform::OutputFile file;
  if (!file.createTemporary(job.folders.pathOf(folder), index)) {
    unzCloseCurrentFile(archive);
    return false;
  }
  uint64_t total = 0;
  int got;
  while ((got = unzReadCurrentFile(archive, buffer, static_cast<unsigned>(kCopyBufferSize))) > 0) {
    total += static_cast<uint64_t>(got);
    if (total > entry.size || job.stopped() || !file.write(buffer, static_cast<size_t>(got))) {
      got = -1;
      break;
    }
  }
  // The CRC is checked on closing; a stream that ends early leaves the sizes unequal.
  bool complete = got == 0 && unzCloseCurrentFile(archive) == UNZ_OK && total == entry.size;
  if (got != 0) unzCloseCurrentFile(archive);
  if (!complete || !file.finish(entry.dosDateTime)) {
    file.discard();
    return false;
  }
  job.temporaries[index] = file.path();
  return true;
}

// One worker: takes the next entry (largest first) until none is left or any worker failed.
void unpackEntries(unzFile archive, Unpacking& job) {
  if (!archive) {
    job.failed = true;
    return;
  }
  std::unique_ptr<char[]> buffer(new char[kCopyBufferSize]);
  while (!job.stopped()) {
    size_t at = job.next.fetch_add(1);
    if (at >= job.order.size()) return;
    if (!unpackEntry(archive, job, job.order[at], buffer.get())) {
      job.failed = true;
      return;
    }
  }
}

// Moves every temporary file over its target, several at once; after a failure the others stop
// and the temporary files not moved are deleted.
bool replaceTargets(const Unpacking& job, const std::string& target, unsigned count) {
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::vector<char> replaced(job.entries.size(), 0);
  runInParallel(count, [&](unsigned) {
    while (!failed.load(std::memory_order_relaxed)) {
      size_t at = next.fetch_add(1);
      if (at >= job.order.size()) return;
      size_t index = job.order[at];
      const std::vector<std::string>& parts = job.entries[index].path.parts;
      if (!zip_platform::replaceWith(job.temporaries[index],
                                     target + kSeparator + joinedParts(parts, parts.size(), kSeparator))) {
        failed = true;
        return;
      }
      replaced[index] = 1;
    }
  });
  for (size_t index : job.order) {
    if (!replaced[index]) zip_platform::deleteTemporary(job.temporaries[index]);
  }
  return !failed;
}

}  // namespace

bool extractZipWithWorkers(const std::string& archivePath, const std::string& targetFolder, unsigned workers,
                           unsigned* workersUsed) {
  if (!fileExists(archivePath) || targetFolder.empty()) return false;
  UniqueArchive archive(zip_platform::openArchive(archivePath));
  if (!archive) return false;
  std::optional<std::vector<PlannedEntry>> entries = readZipDirectory(archive.get());
  if (!entries) return false;

  std::string target = targetFolder;
  while (target.size() > 1 && (target.back() == kSeparator || target.back() == '/')) target.pop_back();
  if (settlePlan(*entries, zip_platform::freeSpaceAt(target)) != PlanVerdict::Accepted) return false;
  int madeTarget = zip_platform::makeFolderTree(target);
  if (madeTarget < 0) return false;

  FolderPlan folderPlan = planFolders(*entries, kSeparator);
  FolderMaker folders(target, folderPlan);
  std::vector<size_t> order = extractionOrder(*entries);
  unsigned count = workers != 0 ? workers : extractionWorkerCount(std::thread::hardware_concurrency(), *entries);
  count = std::max(1u, std::min<unsigned>(count, static_cast<unsigned>(std::max<size_t>(order.size(), 1))));
  if (workersUsed) *workersUsed = count;

  Unpacking job(*entries, order, folderPlan, folders);
  runInParallel(count, [&](unsigned worker) {
    if (worker == 0) return unpackEntries(archive.get(), job);
    UniqueArchive own(zip_platform::openArchive(archivePath));
    unpackEntries(own.get(), job);
  });
  // Folder entries and the folders above them; those of the files exist already.
  for (size_t i = 0; i < folderPlan.paths.size() && !job.failed; ++i) {
    if (!folders.ensure(static_cast<int>(i))) job.failed = true;
  }
  if (job.failed) {
    for (const std::string& temporary : job.temporaries) {
      if (!temporary.empty()) zip_platform::deleteTemporary(temporary);
    }
    folders.undo();
    if (madeTarget == 1) zip_platform::removeEmptyFolder(target);
    return false;
  }
  // Every file is complete and checked: only the machine can still fail a replacement.
  return replaceTargets(job, target, count);
}

bool extractZip(const std::string& archivePath, const std::string& targetFolder) {
  return extractZipWithWorkers(archivePath, targetFolder, 0, nullptr);
}

}  // namespace melvisk
