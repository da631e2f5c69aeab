#include "shared/system/zip_probe.h"

#include <memory>

#include "shared/system/zip_directory.h"

namespace melvisk {
namespace {

constexpr unsigned kReadBufferSize = 1 << 20;

// Reads the entry's data through: complete, with the promised size, and (checked on closing)
// the promised CRC.
bool entryReadsWhole(unzFile archive, const PlannedEntry& entry, char* buffer) {
  if (unzSetOffset64(archive, entry.directoryOffset) != UNZ_OK || unzOpenCurrentFile(archive) != UNZ_OK) {
    return false;
  }
  uint64_t total = 0;
  int got;
  while ((got = unzReadCurrentFile(archive, buffer, kReadBufferSize)) > 0) {
    total += static_cast<uint64_t>(got);
    if (total > entry.size) break;
  }
  bool closed = unzCloseCurrentFile(archive) == UNZ_OK;
  return got == 0 && closed && total == entry.size;
}

}  // namespace

bool isOpenableZipArchive(const std::string& path) {
  std::unique_ptr<void, int (*)(unzFile)> archive(zip_platform::openArchive(path), unzClose);
  if (!archive) return false;
  std::optional<std::vector<PlannedEntry>> entries = readZipDirectory(archive.get());
  if (!entries || entries->empty()) return false;
  // Every entry is read, also one whose name a later entry takes over: the game reads the
  // archive as it is.
  const std::vector<PlannedEntry> listed = *entries;
  // The same checks extraction makes before it writes, but the disk's free space: a package
  // that would be refused at install is no package.
  if (settlePlan(*entries, std::nullopt) != PlanVerdict::Accepted) return false;
  std::unique_ptr<char[]> buffer(new char[kReadBufferSize]);
  for (const PlannedEntry& entry : listed) {
    if (!entryReadsWhole(archive.get(), entry, buffer.get())) return false;
  }
  return true;
}

}  // namespace melvisk
