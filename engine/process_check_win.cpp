/*
 * Walks a Toolhelp snapshot of every process, narrowing each wide executable name and comparing it
 * with the wanted name, either exactly or ignoring ASCII case.
 */
#include "engine/process_check_win.h"

#include <windows.h>
#include <tlhelp32.h>

#include "shared/system/win_handle.h"
#include "shared/text/gbk_text.h"
#include "shared/text/win_text.h"

namespace melvisk::engine {

bool processExists(const std::string& exeName, bool exactCase) {
  UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return false;
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless dwSize is set before the first call.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
    std::string name = narrow(entry.szExeFile);
    if (exactCase ? name == exeName : equalsIgnoringAsciiCase(name, exeName)) return true;
  }
  return false;
}

}  // namespace melvisk::engine
