// The file of a loaded module as a GBK path.
#pragma once

#include <windows.h>

#include <string>

namespace melvisk {

// The module's full path (the running program's for nullptr); empty when Windows can't tell.
std::string modulePath(HMODULE module = nullptr);
// The same as the system gives it, for paths GBK can't say.
std::wstring modulePathWide(HMODULE module = nullptr);

}  // namespace melvisk
