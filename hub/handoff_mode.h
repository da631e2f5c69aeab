// The install mode the hub writes into the download hand-off (at each start and from the
// settings window's list).
#pragma once

#include <string>

namespace melvisk::hub {

enum class HandoffInstallMode { Mount, ExtractToGameFolder };

bool writeHandoffInstallMode(HandoffInstallMode mode);
// The stored mode text ("" when none).
std::string readHandoffInstallModeText();

}  // namespace melvisk::hub
