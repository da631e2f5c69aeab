#include <windows.h>

#include "shared/settings/program_folder.h"
#include "shared/system/module_path_win.h"
#include "shared/text/gbk_text.h"
#include "shared/text/win_text.h"

namespace melvisk::settings {

std::string programFolder() {
  // Inside a plug-in this is the hosting program's file, which is the one meant.
  return folderOfPath(modulePath());
}

bool programFolderUsable() {
  const std::wstring path = modulePathWide();
  if (narrowExactly(path.substr(0, path.rfind(L'\\') + 1))) return true;
  MessageBoxW(nullptr,
              widen("程序所在文件夹的路径中有无法识别的字符，请将程序放到路径只含中文、英文和数字的文件夹后再运行。").c_str(),
              widen("信息：").c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
  return false;
}

}  // namespace melvisk::settings
