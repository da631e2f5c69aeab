#include "shared/system/module_path_win.h"

#include "shared/text/win_text.h"

namespace melvisk {

std::wstring modulePathWide(HMODULE module) {
  // The path may be longer than MAX_PATH: grow the buffer until it holds the whole path.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::string modulePath(HMODULE module) { return narrow(modulePathWide(module)); }

}  // namespace melvisk
