#include "shared/system/zip_probe.h"

#include <memory>
#include <vector>

#include "shared/system/zip_entry_name.h"
#include "shared/system/zip_output.h"

namespace melvisk {

bool isOpenableZipArchive(const std::string& path) {
  std::unique_ptr<void, int (*)(unzFile)> archive(zip_platform::openArchive(path), unzClose);
  if (!archive) return false;
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(archive.get(), &global) != UNZ_OK || global.number_entry == 0) return false;
  constexpr unsigned long kFlagUtf8Name = 1u << 11;
  std::vector<char> name(65536);
  int status = unzGoToFirstFile(archive.get());
  for (; status == UNZ_OK; status = unzGoToNextFile(archive.get())) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive.get(), &info, name.data(), name.size(), nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
      return false;
    }
    std::string_view raw(name.data(), info.size_filename < name.size() ? info.size_filename : name.size());
    if (!checkedEntryPath(entryNameAsGbk(raw, (info.flag & kFlagUtf8Name) != 0))) return false;
  }
  return status == UNZ_END_OF_LIST_OF_FILE;
}

}  // namespace melvisk
