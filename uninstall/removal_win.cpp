#include "uninstall/removal_win.h"

#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <tlhelp32.h>

#include <filesystem>
#include <vector>

#include "shared/system/file_helpers.h"
#include "shared/system/file_io.h"
#include "shared/system/interpreter_command.h"
#include "shared/system/module_path_win.h"
#include "shared/system/process_tools.h"
#include "shared/system/win_handle.h"
#include "shared/text/gbk_text.h"
#include "shared/text/win_text.h"

namespace melvisk::uninstall {
namespace {

constexpr DWORD kProcessEndWaitMs = 5000;

std::string systemFolderPath() {
  wchar_t buffer[MAX_PATH] = {};
  UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
  return withTrailingBackslash(narrow(std::wstring_view(buffer, length < MAX_PATH ? length : 0)));
}

// The long form, so that a folder given in its short form still matches process images.
std::string longPathOf(const std::string& path) {
  std::wstring wide = widen(path);
  DWORD needed = GetLongPathNameW(wide.c_str(), nullptr, 0);
  if (needed == 0) return path;
  std::wstring buffer(needed, L'\0');
  DWORD length = GetLongPathNameW(wide.c_str(), buffer.data(), needed);
  if (length == 0 || length >= needed) return path;
  buffer.resize(length);
  return narrow(buffer);
}

std::string imagePathOf(HANDLE process) {
  wchar_t buffer[32768];
  DWORD length = sizeof buffer / sizeof buffer[0];
  if (!QueryFullProcessImageNameW(process, 0, buffer, &length)) return {};
  return longPathOf(narrow(std::wstring_view(buffer, length)));
}

// The running processes of the system's programs whose image is in the folder.
std::vector<UniqueHandle> systemProcessesIn(const std::string& folder, std::vector<std::string>* names) {
  std::vector<UniqueHandle> found;
  UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return found;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    const std::string exeName = narrow(entry.szExeFile);
    for (const std::string& program : systemPrograms()) {
      if (!processNameMatches(exeName, program, false)) continue;
      UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE,
                                       FALSE, entry.th32ProcessID));
      if (!process || !imageIsInFolder(imagePathOf(process.get()), folder, program)) continue;
      if (names) names->push_back(program);
      found.push_back(std::move(process));
    }
  }
  return found;
}

bool deleteEvenReadOnly(const std::string& path) {
  std::wstring wide = widen(path);
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;  // nothing to delete
  if (attributes & FILE_ATTRIBUTE_READONLY)
    SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  return DeleteFileW(wide.c_str()) != 0 || GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES;
}

void removeTreeThroughFileApi(const std::string& folder) {
  std::error_code error;
  const std::filesystem::path root(widen(folder));
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    SetFileAttributesW(it->path().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  std::filesystem::remove_all(root, error);
}

bool isEmptyFolder(const std::string& folder) {
  std::error_code error;
  const std::filesystem::path path(widen(folder));
  return std::filesystem::is_directory(path, error) && std::filesystem::is_empty(path, error) && !error;
}

}  // namespace

std::string tempFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  return withTrailingBackslash(narrow(std::wstring_view(buffer, length <= MAX_PATH ? length : 0)));
}

bool runFolderWipeBatch(const std::string& folder) {
  const std::string temp = tempFolder();
  const std::string batch = temp + std::string(kWipeBatchName);
  if (!writeFileAtomically(batch, folderWipeBatch(folder))) return false;
  const std::wstring interpreter = widen(systemFolderPath() + "cmd.exe");
  std::wstring commandLine = widen(interpreterCommandLine(batch));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(interpreter.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                      nullptr, widen(temp).c_str(), &startup, &started)) {
    deleteFileAt(batch);
    return false;
  }
  UniqueHandle process(started.hProcess);
  UniqueHandle thread(started.hThread);
  WaitForSingleObject(process.get(), INFINITE);
  return true;
}

void emptyFolder(const std::string& folder) {
  const std::string target = withTrailingBackslash(folder);
  if (batchReadsPathAsWritten(target) && batchReadsPathAsWritten(tempFolder())) {
    runFolderWipeBatch(target);
  } else {
    removeTreeThroughFileApi(target);
  }
  createFolderTree(target);
}

void endSystemProcesses(const std::string& folder) {
  std::vector<UniqueHandle> processes = systemProcessesIn(longPathOf(folder), nullptr);
  for (UniqueHandle& process : processes) TerminateProcess(process.get(), 0);
  for (UniqueHandle& process : processes) WaitForSingleObject(process.get(), kProcessEndWaitMs);
}

Leftovers removeSystem(const std::string& programFolder) {
  const std::string folder = withTrailingBackslash(programFolder);
  Leftovers left;
  for (const std::string& name : pictureFolders()) {
    emptyFolder(folder + name);
    if (!isEmptyFolder(folder + name)) left.notEmptied.push_back(name);
  }
  for (const std::string& name : systemLibraries()) deleteEvenReadOnly(folder + name);
  endSystemProcesses(folder);
  for (const std::string& name : systemPrograms()) deleteEvenReadOnly(folder + name);
  // Libraries a program still held are free now that it has ended.
  for (const std::string& name : systemLibraries()) {
    if (!deleteEvenReadOnly(folder + name)) left.files.push_back(name);
  }
  for (const std::string& name : systemPrograms()) {
    if (fileExists(folder + name)) left.files.push_back(name);
  }
  systemProcessesIn(longPathOf(folder), &left.running);
  return left;
}

bool shellOpen(const std::string& file, const std::string& parameters, int mode) {
  const int show = mode == 1 ? SW_HIDE : mode == 2 ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL;
  HINSTANCE result =
      ShellExecuteW(nullptr, L"open", widen(file).c_str(), widen(parameters).c_str(), nullptr, show);
  return reinterpret_cast<INT_PTR>(result) != SE_ERR_FNF;
}

void selfDelete(const std::string& programFolder) {
  const std::string folder = withTrailingBackslash(programFolder);
  const std::string ownPath = modulePath();
  const std::string ownName = ownPath.substr(folderOfPath(ownPath).size());
  const std::string script = folder + std::string(kSelfDeleteScriptName);
  if (writeFileAtomically(script, selfDeleteScript(folder, ownName))) shellOpen(script, "", 0);
  killProcessById();
  ExitProcess(0);  // not reached: the line above ends this process
}

}  // namespace melvisk::uninstall
