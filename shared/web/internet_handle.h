// Owner of a WinINet handle (session, connection or request).
#pragma once

#include <windows.h>
#include <wininet.h>

#include "shared/system/win_handle.h"

namespace melvisk {

inline void closeInternetHandle(HINTERNET handle) { InternetCloseHandle(handle); }
using UniqueInternetHandle = UniqueAny<HINTERNET, closeInternetHandle, nullHandle<HINTERNET>>;

}  // namespace melvisk
