#include <windows.h>

#include "shared/settings/program_folder.h"
#include "shared/system/module_path_win.h"
#include "shared/text/gbk_text.h"

namespace melvisk::settings {

std::string programFolder() {
  // Inside a plug-in this is the hosting program's file, which is the one meant.
  return folderOfPath(modulePath());
}

}  // namespace melvisk::settings
