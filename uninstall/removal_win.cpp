#include "uninstall/removal_win.h"

#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <tlhelp32.h>

#include <optional>
#include <set>
#include <vector>

#include "shared/system/module_path_win.h"
#include "shared/system/process_tools.h"
#include "shared/system/win_handle.h"
#include "shared/text/win_text.h"
#include "uninstall/tree_removal_win.h"

namespace melvisk::uninstall {
namespace {

// How long the programs get to close as a user's close would, before they are ended.
constexpr DWORD kPoliteCloseWaitMs = 4000;
constexpr DWORD kProcessEndWaitMs = 5000;

std::wstring withBackslash(std::wstring path) {
  if (path.empty() || path.back() != L'\\') path += L'\\';
  return path;
}

std::u16string asU16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

std::wstring systemFolderPath() {
  wchar_t buffer[MAX_PATH] = {};
  UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
  return withBackslash(std::wstring(buffer, length < MAX_PATH ? length : 0));
}

// The long form, so that a folder given in its short form still matches process images.
std::wstring longPathOf(const std::wstring& path) {
  DWORD needed = GetLongPathNameW(path.c_str(), nullptr, 0);
  if (needed == 0) return path;
  std::wstring buffer(needed, L'\0');
  DWORD length = GetLongPathNameW(path.c_str(), buffer.data(), needed);
  if (length == 0 || length >= needed) return path;
  buffer.resize(length);
  return buffer;
}

std::wstring imagePathOf(HANDLE process) {
  std::wstring buffer(32768, L'\0');
  DWORD length = static_cast<DWORD>(buffer.size());
  if (!QueryFullProcessImageNameW(process, 0, buffer.data(), &length)) return {};
  buffer.resize(length);
  return longPathOf(buffer);
}

struct SystemProcess {
  std::string name;
  DWORD id;
  UniqueHandle handle;
};

// The running processes of the system's programs whose image is in the folder.
std::vector<SystemProcess> systemProcessesIn(const std::wstring& folder) {
  std::vector<SystemProcess> found;
  UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return found;
  const std::u16string longFolder = asU16(longPathOf(folder));
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    const std::string exeName = narrow(entry.szExeFile);
    for (const std::string& program : systemPrograms()) {
      if (!processNameMatches(exeName, program, false)) continue;
      UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE,
                                       FALSE, entry.th32ProcessID));
      if (!process) continue;
      const std::wstring program16 = widen(program);
      if (!imageIsInFolder(asU16(imagePathOf(process.get())), longFolder, asU16(program16))) continue;
      found.push_back({program, entry.th32ProcessID, std::move(process)});
    }
  }
  return found;
}

struct CloseRequest {
  const std::set<DWORD>* ids;
  std::set<DWORD> asked;
};

BOOL CALLBACK askWindowToClose(HWND window, LPARAM context) {
  auto* request = reinterpret_cast<CloseRequest*>(context);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (request->ids->count(processId) && IsWindowVisible(window) && !GetWindow(window, GW_OWNER) &&
      PostMessageW(window, WM_CLOSE, 0, 0)) {
    request->asked.insert(processId);
  }
  return TRUE;
}

// A user closes the windows that are on the screen: the visible top-level windows that no other
// window owns. The processes that were asked.
std::set<DWORD> askToClose(const std::set<DWORD>& processIds) {
  CloseRequest request{&processIds, {}};
  EnumWindows(askWindowToClose, reinterpret_cast<LPARAM>(&request));
  return request.asked;
}

bool entryExists(const std::wstring& path) {
  WIN32_FIND_DATAW data{};
  UniqueFind find(FindFirstFileW(path.c_str(), &data));
  return static_cast<bool>(find);
}

// Creates the file with the bytes, only when no file of that name exists.
enum class Written { Done, NameTaken, Failed };
Written writeNewFile(const std::wstring& path, const std::string& bytes) {
  UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? Written::NameTaken : Written::Failed;
  }
  DWORD written = 0;
  if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
      written != bytes.size()) {
    file.reset();
    DeleteFileW(path.c_str());
    return Written::Failed;
  }
  return Written::Done;
}

// Writes a script in the folder under the first name of the series that no file has; its text
// is made for that name. The name written, or nothing.
template <typename MakeText>
std::optional<std::wstring> writeScript(const std::wstring& folder, std::string_view baseName, MakeText makeText) {
  for (int attempt = 0; attempt < kScriptNameAttempts; ++attempt) {
    const std::string name = scriptNameCandidate(baseName, attempt);
    switch (writeNewFile(folder + widen(name), makeText(name))) {
      case Written::Done:
        return widen(name);
      case Written::NameTaken:
        continue;
      case Written::Failed:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

// Empties the picture folder and makes sure it exists. The batch does it where the interpreter
// reads the path as written and nothing below is a link (the interpreter's removal would follow
// one); the file API, which never acts through a link, otherwise.
void emptyFolder(const Place& folder) {
  const std::optional<std::string> gbk = narrowExactly(folder.path);
  bool done = false;
  if (gbk && batchReadsPathAsWritten(*gbk) && !treeHoldsLink(folder)) done = runFolderWipeBatch(*gbk);
  if (!done) {
    if (isLinkOrElsewhere(folder)) {
      removeEntry(folder);
    } else {
      removeContents(folder);
    }
  }
  CreateDirectoryW(folder.path.c_str(), nullptr);
}

std::u16string forMessage(const std::wstring& name) { return asU16(name); }

}  // namespace

std::wstring programFolderWide() {
  const std::wstring path = modulePathWide();
  return path.substr(0, path.rfind(L'\\') + 1);
}

std::wstring tempFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  return withBackslash(std::wstring(buffer, length <= MAX_PATH ? length : 0));
}

bool runFolderWipeBatch(const std::string& folder) {
  const std::wstring temp = tempFolder();
  const std::optional<std::wstring> batch =
      writeScript(temp, kWipeBatchName, [&](const std::string& name) { return folderWipeBatch(folder, name); });
  if (!batch) return false;
  const std::wstring interpreter = systemFolderPath() + L"cmd.exe";
  // The batch's name is one of ours, without blanks or anything the interpreter would change.
  std::wstring commandLine = L"cmd.exe /c " + *batch;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(interpreter.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      temp.c_str(), &startup, &started)) {
    DeleteFileW((temp + *batch).c_str());
    return false;
  }
  UniqueHandle process(started.hProcess);
  UniqueHandle thread(started.hThread);
  WaitForSingleObject(process.get(), INFINITE);
  return true;
}

void endSystemProcesses(const std::wstring& folder) {
  std::vector<SystemProcess> processes = systemProcessesIn(folder);
  if (processes.empty()) return;
  std::set<DWORD> ids;
  for (const SystemProcess& process : processes) ids.insert(process.id);
  const std::set<DWORD> asked = askToClose(ids);
  // Only a program that was asked gets the time to close.
  const ULONGLONG deadline = GetTickCount64() + kPoliteCloseWaitMs;
  for (SystemProcess& process : processes) {
    if (!asked.count(process.id)) continue;
    const ULONGLONG now = GetTickCount64();
    WaitForSingleObject(process.handle.get(), now < deadline ? static_cast<DWORD>(deadline - now) : 0);
  }
  for (SystemProcess& process : processes) {
    if (WaitForSingleObject(process.handle.get(), 0) == WAIT_TIMEOUT) TerminateProcess(process.handle.get(), 0);
  }
  for (SystemProcess& process : processes) WaitForSingleObject(process.handle.get(), kProcessEndWaitMs);
}

Leftovers removeSystem(const std::wstring& programFolder) {
  const std::wstring folder = withBackslash(programFolder);
  const std::wstring bare = folder.substr(0, folder.size() - 1);
  // Every entry must resolve to its own place below the folder as the system resolves it (the
  // program folder itself may be reached through a link).
  const Place root{bare, resolvedPath(bare)};
  Leftovers left;
  for (const std::string& name : pictureFolders()) {
    const Place place = root.child(widen(name));
    emptyFolder(place);
    if (isLinkOrElsewhere(place)) {
      if (entryExists(place.path)) left.links.push_back(forMessage(widen(name)));
      continue;
    }
    std::vector<std::wstring> entries, links;
    listTree(place, widen(name) + L'\\', &entries, &links);
    for (const std::wstring& entry : entries) left.remaining.push_back(forMessage(entry));
    for (const std::wstring& link : links) left.links.push_back(forMessage(link));
  }
  for (const std::string& name : systemLibraries()) removeEntry(root.child(widen(name)));
  endSystemProcesses(folder);
  for (const std::string& name : systemPrograms()) removeEntry(root.child(widen(name)));
  // Libraries a program still held are free now that it has ended.
  for (const std::string& name : systemLibraries()) removeEntry(root.child(widen(name)));
  for (const auto* list : {&systemLibraries(), &systemPrograms()}) {
    for (const std::string& name : *list) {
      const Place place = root.child(widen(name));
      if (!entryExists(place.path)) continue;
      (isLinkOrElsewhere(place) ? left.links : left.files).push_back(forMessage(widen(name)));
    }
  }
  for (const SystemProcess& process : systemProcessesIn(folder)) left.running.push_back(forMessage(widen(process.name)));
  return left;
}

bool shellOpen(const std::wstring& file, const std::wstring& parameters, int mode) {
  const int show = mode == 1 ? SW_HIDE : mode == 2 ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL;
  HINSTANCE result = ShellExecuteW(nullptr, L"open", file.c_str(), parameters.c_str(), nullptr, show);
  return reinterpret_cast<INT_PTR>(result) != SE_ERR_FNF;
}

void selfDelete(const std::wstring& programFolder) {
  const std::wstring folder = withBackslash(programFolder);
  const std::wstring ownPath = modulePathWide();
  const std::optional<std::string> ownName = narrowExactly(ownPath.substr(ownPath.rfind(L'\\') + 1));
  const std::optional<std::string> gbkFolder = narrowExactly(folder);
  std::optional<std::wstring> script;
  if (ownName) {
    script = writeScript(folder, kSelfDeleteScriptName, [&](const std::string& name) {
      return gbkFolder ? selfDeleteScript(*gbkFolder, *ownName, name) : selfDeleteScriptBesideItself(*ownName, name);
    });
  }
  // By its bare name from the program folder as the current folder: the shell would expand a
  // "%NAME%" in a path it is given.
  if (script && SetCurrentDirectoryW(folder.c_str())) shellOpen(*script, L"", 0);
  killProcessById();
  ExitProcess(0);  // not reached: the line above ends this process
}

}  // namespace melvisk::uninstall
