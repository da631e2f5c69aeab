#include <windows.h>

#include "shared/settings/program_folder.h"
#include "shared/text/gbk_text.h"
#include "shared/text/win_text.h"

namespace melvisk::settings {

std::string programFolder() {
  // Inside a plug-in this is the hosting program's file, which is the one meant.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return folderOfPath(narrow(path));
}

}  // namespace melvisk::settings
