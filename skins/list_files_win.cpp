/*
 * Gives the list guard the disk. Each ListFiles operation passes its arguments to a shared file
 * routine and returns that routine's result unchanged.
 */
#include "skins/list_files_win.h"

#include "shared/system/file_io.h"

namespace melvisk::skins {

std::optional<std::string> DiskListFiles::read(const std::string& path) { return readWholeFile(path); }

bool DiskListFiles::write(const std::string& path, std::string_view bytes) { return writeFileAtomically(path, bytes); }

// The namespace qualifier is needed because the member of the same name would otherwise be found
// first.
bool DiskListFiles::folderExists(const std::string& path) { return melvisk::folderExists(path); }

bool DiskListFiles::fileExists(const std::string& path) { return melvisk::fileExists(path); }

bool DiskListFiles::move(const std::string& from, const std::string& to) { return moveFileReplacing(from, to); }

bool DiskListFiles::remove(const std::string& path) { return deleteFileAt(path); }

}  // namespace melvisk::skins
