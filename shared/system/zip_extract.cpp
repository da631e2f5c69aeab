#include "shared/system/zip_extract.h"

#include <memory>
#include <optional>
#include <vector>

#include "shared/system/file_io.h"
#include "shared/system/outside_names.h"
#include "shared/system/zip_output.h"

namespace melvisk {
namespace {

using zip_platform::kSeparator;

constexpr size_t kCopyBufferSize = 1 << 20;
constexpr unsigned long kFlagEncrypted = 1u << 0;
constexpr unsigned long kFlagUtf8Name = 1u << 11;
constexpr unsigned long kMethodStored = 0;
constexpr unsigned long kMethodDeflated = 8;

struct ArchiveCloser {
  void operator()(void* archive) const { unzClose(archive); }
};
using UniqueArchive = std::unique_ptr<void, ArchiveCloser>;

struct PlannedEntry {
  EntryPath path;
  uint32_t dosDateTime = 0;
  uint64_t size = 0;
};

// Reads the central directory and checks every entry; nothing when any entry is refused.
std::optional<std::vector<PlannedEntry>> planEntries(unzFile archive) {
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
    entries.push_back({std::move(*path), static_cast<uint32_t>(info.dosDate), info.uncompressed_size});
    status = unzGoToNextFile(archive);
  }
  if (status != UNZ_END_OF_LIST_OF_FILE) return std::nullopt;
  return entries;
}

// Creates the folders of the first `count` parts below the target, remembering the deepest
// folder known to exist so that files of one folder cost no further calls.
class FolderMaker {
 public:
  explicit FolderMaker(std::string target) : target_(std::move(target)) {}

  bool make(const std::vector<std::string>& parts, size_t count, std::string* folder) {
    std::string path = target_;
    for (size_t i = 0; i < count; ++i) {
      path += kSeparator;
      path += parts[i];
      if (path.size() <= known_.size() && known_.compare(0, path.size(), path) == 0 &&
          (path.size() == known_.size() || known_[path.size()] == kSeparator)) {
        continue;
      }
      if (!zip_platform::makeFolder(path)) return false;
      known_ = path;
    }
    *folder = std::move(path);
    return true;
  }

 private:
  std::string target_;
  std::string known_;
};

bool extractFile(unzFile archive, const PlannedEntry& entry, const std::string& path, char* buffer) {
  if (unzOpenCurrentFile(archive) != UNZ_OK) return false;
  zip_platform::OutputFile file;
  if (!file.create(path)) {
    unzCloseCurrentFile(archive);
    return false;
  }
  uint64_t total = 0;
  int got;
  while ((got = unzReadCurrentFile(archive, buffer, static_cast<unsigned>(kCopyBufferSize))) > 0) {
    if (!file.write(buffer, static_cast<size_t>(got))) break;
    total += static_cast<uint64_t>(got);
  }
  // The CRC is checked on closing; a stream that ends early leaves the sizes unequal.
  bool complete = got == 0 && unzCloseCurrentFile(archive) == UNZ_OK && total == entry.size;
  if (got != 0) unzCloseCurrentFile(archive);
  if (!complete || !file.finish(entry.dosDateTime)) {
    file.discard();
    return false;
  }
  return true;
}

}  // namespace

bool extractZip(const std::string& archivePath, const std::string& targetFolder) {
  if (!fileExists(archivePath) || targetFolder.empty()) return false;
  UniqueArchive archive(zip_platform::openArchive(archivePath));
  if (!archive) return false;
  std::optional<std::vector<PlannedEntry>> entries = planEntries(archive.get());
  if (!entries) return false;

  std::string target = targetFolder;
  while (target.size() > 1 && (target.back() == kSeparator || target.back() == '/')) target.pop_back();
  if (!zip_platform::makeFolderTree(target)) return false;

  FolderMaker folders(target);
  std::unique_ptr<char[]> buffer(new char[kCopyBufferSize]);
  int status = unzGoToFirstFile(archive.get());
  for (const PlannedEntry& entry : *entries) {
    if (status != UNZ_OK) return false;
    const std::vector<std::string>& parts = entry.path.parts;
    std::string folder;
    size_t folderCount = entry.path.isFolder ? parts.size() : parts.size() - 1;
    if (!folders.make(parts, folderCount, &folder)) return false;
    if (!entry.path.isFolder &&
        !extractFile(archive.get(), entry, folder + kSeparator + parts.back(), buffer.get())) {
      return false;
    }
    status = unzGoToNextFile(archive.get());
  }
  return true;
}

}  // namespace melvisk
