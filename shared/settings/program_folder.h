// The folder of the running program's file, ending with its separator ("\" on Windows).
#pragma once

#include <string>

namespace melvisk::settings {

std::string programFolder();

// Every path the programs build on their folder is GBK: false, after telling the user, when the
// folder's path has characters GBK can't say (the program then ends rather than act on a path
// that names another place).
bool programFolderUsable();

}  // namespace melvisk::settings
