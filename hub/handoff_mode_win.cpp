/*
 * Reads and writes the install mode as one text entry in the download hand-off store, converting
 * with installModeText and parseInstallMode.
 */
#include "hub/handoff_mode.h"

#include <string>

#include "shared/store/store_files.h"

namespace melvisk::hub {

bool writeHandoffInstallMode(InstallMode mode) {
  return writeIniEntry(downloadHandoff(), std::string(kHandoffFileSection), std::string(kHandoffModeKey),
                       installModeText(mode));
}

std::optional<InstallMode> readHandoffInstallMode() {
  return parseInstallMode(readIniEntry(downloadHandoff(), std::string(kHandoffFileSection), std::string(kHandoffModeKey)));
}

}  // namespace melvisk::hub
