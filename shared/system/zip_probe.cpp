#include "shared/system/zip_probe.h"

#include <memory>

#include "shared/system/zip_directory.h"

namespace melvisk {

bool isOpenableZipArchive(const std::string& path) {
  std::unique_ptr<void, int (*)(unzFile)> archive(zip_platform::openArchive(path), unzClose);
  if (!archive) return false;
  std::optional<std::vector<PlannedEntry>> entries = readZipDirectory(archive.get());
  // The same checks extraction makes before it writes, but the disk's free space: a package
  // that would be refused at install is no package.
  return entries && !entries->empty() && settlePlan(*entries, std::nullopt) == PlanVerdict::Accepted;
}

}  // namespace melvisk
