#include "hub/handoff_mode.h"

#include "hub/launch_settings.h"
#include "shared/store/store_files.h"

namespace melvisk::hub {

bool writeHandoffInstallMode(HandoffInstallMode mode) {
  return writeIniEntry(downloadHandoff(), "The parent pathA", "Sub pathQ",
                       installModeTextForItem(mode == HandoffInstallMode::Mount ? 1 : 0));
}

std::string readHandoffInstallModeText() {
  return readIniEntry(downloadHandoff(), "The parent pathA", "Sub pathQ");
}

}  // namespace melvisk::hub
