/*
 * Chooses byte equality or ASCII-case-folded equality for process names, as exactCase asks.
 */
#include "shared/system/process_tools.h"
#include "shared/text/gbk_text.h"

namespace melvisk {

bool processNameMatches(std::string_view reportedName, std::string_view wantedName, bool exactCase) {
  return exactCase ? reportedName == wantedName : equalsIgnoringAsciiCase(reportedName, wantedName);
}

}  // namespace melvisk
