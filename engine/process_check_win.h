// Whether a program runs, by its executable's file name. (Engine-local until the shared process
// helpers provide one.)
#pragma once

#include <string>

namespace melvisk::engine {

// True when a process whose executable file name equals exeName runs; letter case counts only
// with exactCase (ASCII letters; GBK characters always compare exactly).
bool processExists(const std::string& exeName, bool exactCase);

}  // namespace melvisk::engine
