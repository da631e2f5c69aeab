// Downloading a skin archive into the game's Game folder: to a temporary file beside it, moved
// over the archive only when the whole body came with status 200 and is a zip archive.
#pragma once

#include <string>

#include "skins/http_progress.h"
#include "skins/skin_apply.h"

namespace melvisk::skins {

DownloadVerdict downloadSkinFile(const std::string& link, const std::string& folder, const std::string& fileName,
                                 ProgressCallback callback, int32_t id);

}  // namespace melvisk::skins
