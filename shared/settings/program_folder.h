// The folder of the running program's file, ending with its separator ("\" on Windows).
#pragma once

#include <string>

namespace melvisk::settings {

std::string programFolder();

}  // namespace melvisk::settings
