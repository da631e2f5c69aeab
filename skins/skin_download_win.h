// Downloading a skin archive into the game's Game folder, to the partial file of the archive's
// name (the archive itself stays as it is). The partial file is kept only when the whole body
// came with status 200 and opens as a zip archive; placing it is the caller's.
#pragma once

#include <atomic>
#include <string>

#include "skins/http_progress.h"
#include "skins/skin_apply.h"

namespace melvisk::skins {

// stop: set by another thread to end the transfer; the partial file is then deleted.
DownloadVerdict downloadSkinFile(const std::string& link, const std::string& folder, const std::string& fileName,
                                 ProgressCallback callback, int32_t id, const std::atomic<bool>* stop);

// Deletes the skin changer's partial files left in a folder by a run that was ended.
void deleteStalePartFiles(const std::string& folder);

}  // namespace melvisk::skins
