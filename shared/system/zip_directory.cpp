#include "shared/system/zip_directory.h"

#include <utility>

#include "shared/system/outside_names.h"

namespace melvisk {
namespace {

constexpr uint64_t kLocalHeaderSize = 30;
constexpr unsigned long kFlagEncrypted = 1u << 0;
constexpr unsigned long kFlagUtf8Name = 1u << 11;
constexpr unsigned long kMethodStored = 0;
constexpr unsigned long kMethodDeflated = 8;
constexpr unsigned long kDosDirectoryAttribute = 0x10;  // the low byte of the external attributes
constexpr unsigned long kUnixHost = 3;                   // the high byte of "version made by"
constexpr unsigned long kUnixTypeMask = 0170000;         // in the high half of the external attributes
constexpr unsigned long kUnixDirectory = 0040000;

// A folder entry: a name ending in a separator, or the directory attribute (some tools write
// folders so, without the separator), DOS's or, from Unix, the file type's.
bool marksFolder(const unz_file_info64& info) {
  if ((info.external_fa & kDosDirectoryAttribute) != 0) return true;
  return (info.version >> 8) == kUnixHost && ((info.external_fa >> 16) & kUnixTypeMask) == kUnixDirectory;
}

// The bytes of the archive that the current entry reads: its local header (which must agree
// with the directory) and its compressed data.
bool locateEntryData(unzFile archive, const unz_file_info64& info, PlannedEntry* entry) {
  int method = 0;
  int level = 0;
  if (unzOpenCurrentFile2(archive, &method, &level, 1) != UNZ_OK) return false;
  uint64_t dataStart = unzGetCurrentFileZStreamPos64(archive);
  int localExtra = unzGetLocalExtrafield(archive, nullptr, 0);
  unzCloseCurrentFile(archive);
  uint64_t header = kLocalHeaderSize + info.size_filename + static_cast<uint64_t>(localExtra);
  if (localExtra < 0 || dataStart < header || info.compressed_size > UINT64_MAX - dataStart) return false;
  entry->rangeStart = dataStart - header;
  entry->rangeEnd = dataStart + info.compressed_size;
  return true;
}

}  // namespace

std::optional<std::vector<PlannedEntry>> readZipDirectory(unzFile archive) {
  std::vector<PlannedEntry> entries;
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(archive, &global) != UNZ_OK) return std::nullopt;
  if (global.number_entry == 0) return entries;  // the first-entry step fails on an empty directory
  std::vector<char> name(65536);
  int status = unzGoToFirstFile(archive);
  while (status == UNZ_OK) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK) {
      return std::nullopt;
    }
    if ((info.flag & kFlagEncrypted) != 0) return std::nullopt;
    if (info.compression_method != kMethodStored && info.compression_method != kMethodDeflated) return std::nullopt;
    std::string_view raw(name.data(), info.size_filename < name.size() ? info.size_filename : name.size());
    std::optional<EntryPath> path = checkedEntryPath(entryNameAsGbk(raw, (info.flag & kFlagUtf8Name) != 0));
    if (!path) return std::nullopt;
    if (!path->isFolder && marksFolder(info)) {
      // Data under a folder's name would be lost without a word.
      if (info.uncompressed_size != 0) return std::nullopt;
      path->isFolder = true;
    }
    PlannedEntry entry{std::move(*path), unzGetOffset64(archive), static_cast<uint32_t>(info.dosDate),
                       info.uncompressed_size};
    if (!locateEntryData(archive, info, &entry)) return std::nullopt;
    entries.push_back(std::move(entry));
    status = unzGoToNextFile(archive);
  }
  if (status != UNZ_END_OF_LIST_OF_FILE) return std::nullopt;
  return entries;
}

}  // namespace melvisk
