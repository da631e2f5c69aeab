#include <windows.h>

#include "shared/store/enciphered_ini_store.h"
#include "shared/store/ini_text.h"
#include "shared/text/win_text.h"

namespace melvisk {

std::string storeFilePath(const std::string& path) {
  wchar_t folder[MAX_PATH + 1] = {};
  UINT length = GetWindowsDirectoryW(folder, MAX_PATH + 1);
  std::string windowsFolder =
      (length > 0 && length <= MAX_PATH) ? narrow(folder) : std::string("C:\\WINDOWS");
  // The system reports the folder without a trailing backslash (except for a drive's root).
  if (windowsFolder.empty() || windowsFolder.back() != '\\') windowsFolder += '\\';
  return resolveStorePath(path, windowsFolder);
}

}  // namespace melvisk
