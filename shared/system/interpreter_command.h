// The command line that runs a batch file through the system's command interpreter.
#pragma once

#include <string>
#include <string_view>

namespace melvisk {

// cmd.exe /c ""<batch path>"": the interpreter takes off the outer quotes and runs the quoted
// path, whatever blanks or "(", ")", "&" the path holds (with a single pair it would take the
// quotes off such a path and split it).
std::string interpreterCommandLine(std::string_view batchPath);

}  // namespace melvisk
