/*
 * Builds the line that runs a batch file through cmd.exe, the path inside doubled quotes.
 */
#include "shared/system/interpreter_command.h"

namespace melvisk {

std::string interpreterCommandLine(std::string_view batchPath) {
  return "cmd.exe /c \"\"" + std::string(batchPath) + "\"\"";
}

}  // namespace melvisk
