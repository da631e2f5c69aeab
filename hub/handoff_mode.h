// The install mode the hub writes into the download hand-off (at each start and from the
// settings window's list) and reads for the list.
#pragma once

#include <optional>

#include "shared/store/download_handoff.h"

namespace melvisk::hub {

bool writeHandoffInstallMode(InstallMode mode);
std::optional<InstallMode> readHandoffInstallMode();

}  // namespace melvisk::hub
