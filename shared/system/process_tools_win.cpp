/*
 * Implements the process functions on a Toolhelp snapshot. processIdByName scans the snapshot,
 * narrowing each wide executable name to GBK before matching, and the exists and kill-by-name
 * calls build on that id. killProcessById and startProgram work through process handles.
 */
#include <windows.h>
#include <tlhelp32.h>

#include <string>

#include "shared/system/module_path_win.h"
#include "shared/system/process_tools.h"
#include "shared/system/win_handle.h"
#include "shared/text/gbk_text.h"
#include "shared/text/win_text.h"

namespace melvisk {
namespace {

std::string ownExecutableName() {
  std::string path = modulePath();
  // Keeps what follows the folder, the bare file name the snapshot reports.
  return path.substr(folderOfPath(path).size());
}

}  // namespace

uint32_t processIdByName(std::string_view exeName, bool exactCase) {
  UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
    if (processNameMatches(narrow(entry.szExeFile), exeName, exactCase)) return entry.th32ProcessID;
  }
  return 0;
}

bool processExists(std::string_view exeName, bool exactCase) { return processIdByName(exeName, exactCase) != 0; }

bool killProcessByName(std::optional<std::string_view> exeName, bool exactCase) {
  std::string name = exeName ? std::string(*exeName) : ownExecutableName();
  uint32_t id = processIdByName(name, exactCase);
  // An id of 0 means no match and skips the open.
  return id != 0 && killProcessById(id);
}

bool killProcessById(std::optional<uint32_t> processId) {
  // With no id the process opens and terminates itself, so nothing after the call runs.
  UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, processId.value_or(GetCurrentProcessId())));
  return process && TerminateProcess(process.get(), 0);
}

uint32_t currentProcessId() { return GetCurrentProcessId(); }

bool startProgram(const std::string& path) {
  if (path.empty()) return false;
  const std::wstring application = widen(path);
  std::wstring commandLine = L"\"" + application + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  // Wrapped only to close both handles on return; the started program keeps running.
  UniqueHandle processHandle(process.hProcess);
  UniqueHandle threadHandle(process.hThread);
  // Its result is ignored, so true means only that the process was created.
  WaitForInputIdle(process.hProcess, 1000);
  return true;
}

}  // namespace melvisk
