/*
 * Fills the effect tables with their Windows implementations and keeps the process-wide state they
 * share. Statics hold a held (suspended) child thread and a hook that replaces the shell download,
 * each behind its own lock. restartSelf and letRestartGo work as a pair: the first writes
 * Restart.bat and starts cmd.exe suspended through a ProcessStarter, which stores the main thread.
 * The second resumes that thread and then ends the hub. Paths cross into the wide API with widen
 * and come back through narrowExactly, which gives nothing when GBK cannot hold a name.
 */
#include "hub/tools/tools_win.h"

#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <shlobj.h>

#include <mutex>

#include "shared/settings/deployment_settings.h"
#include "shared/settings/program_folder.h"
#include "shared/system/file_helpers.h"
#include "shared/system/file_io.h"
#include "shared/system/interpreter_command.h"
#include "shared/system/module_path_win.h"
#include "shared/system/process_tools.h"
#include "shared/system/win_handle.h"
#include "shared/system/window_tools.h"
#include "shared/system/zip_extract.h"
#include "shared/text/gbk_text.h"
#include "shared/text/win_text.h"
#include "shared/ui/window.h"
#include "shared/web/share_link_web.h"

namespace melvisk::hub {
namespace {

// Up to 5 s per copy for a terminated process to exit before the next round looks again.
constexpr DWORD kProcessEndWaitMs = 5000;

std::mutex& shellDownloadLock() {
  static std::mutex lock;
  return lock;
}
// The first thread of the process started held last, until it is let go.
std::mutex& heldThreadLock() {
  static std::mutex lock;
  return lock;
}
// Owns the suspended main thread of the last held start; empty when none is waiting.
UniqueHandle& heldThread() {
  static UniqueHandle thread;
  return thread;
}

// When set, startShellDownload hands links here instead of to the shell;
// setShellDownloadForTesting sets it.
std::function<bool(const std::string&)>& shellDownloadRecorder() {
  static std::function<bool(const std::string&)> recorder;
  return recorder;
}

std::string knownFolder(int csidl) {
  wchar_t buffer[MAX_PATH] = {};
  // On failure the result is an empty string, which callers take as an unknown folder;
  // installFontFile gives up on it.
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer))) return {};
  // A folder GBK can't say is not known rather than another folder.
  return narrowExactly(buffer).value_or(std::string());
}

std::string withBackslash(std::string folder) {
  // gbkFindLast is used so that a trail byte of a double-byte character equal to '\' is not taken
  // for a separator. An empty folder becomes "\".
  if (folder.empty() || gbkFindLast(folder, "\\") != folder.size() - 1) folder += '\\';
  return folder;
}

std::string systemFolder() {
  wchar_t buffer[MAX_PATH] = {};
  UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
  // A length of MAX_PATH or more is treated as 0, and the empty result then becomes "\" through
  // withBackslash.
  return withBackslash(narrowExactly(std::wstring_view(buffer, length < MAX_PATH ? length : 0)).value_or(std::string()));
}

// None, and any value not listed, maps to no icon.
ui::MessageIcon dialogIcon(ToolIcon icon) {
  switch (icon) {
    case ToolIcon::Information:
      return ui::MessageIcon::Information;
    case ToolIcon::Warning:
      return ui::MessageIcon::Warning;
    case ToolIcon::Question:
      return ui::MessageIcon::Question;
    case ToolIcon::None:
      break;
  }
  return ui::MessageIcon::None;
}

bool endProcessesNamed(const std::string& exeName) {
  // Each round ends the first copy the snapshot lists; a copy that cannot be ended stops it.
  for (int round = 0; round < 32; ++round) {
    const uint32_t id = processIdByName(exeName);
    // An id of 0 means no process of that name is listed, which counts as success.
    if (id == 0) return true;
    UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
    // Failing to open or terminate one copy ends the whole call with false at once.
    if (!process || !TerminateProcess(process.get(), 0)) return false;
    // The wait's result is ignored; the next round's lookup decides.
    WaitForSingleObject(process.get(), kProcessEndWaitMs);
  }
  return !processExists(exeName);
}

// Copies the font into the system's fonts (never over a file there) and, when it was copied,
// adds it and tells the top-level windows. True when the font file is in the fonts folder.
bool installFontFile(const std::string& fontFile) {
  const std::string fonts = knownFolder(CSIDL_FONTS);
  if (fonts.empty()) return false;
  // The name is what follows the source folder, so the copy keeps the file's own name.
  const std::string name = fontFile.substr(folderOfPath(fontFile).size());
  const std::string installed = withBackslash(fonts) + name;
  // With fail-if-exists set, a font already in the fonts folder is not overwritten. It still
  // counts as installed when that file is there, and then no font is added and no change is
  // broadcast.
  if (!CopyFileW(widen(fontFile).c_str(), widen(installed).c_str(), TRUE)) return fileExists(installed);
  AddFontResourceW(widen(fontFile).c_str());
  // Posted: a window that does not answer must not hold up the hub.
  PostMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
  return true;
}

using UniqueKey = UniqueAny<HKEY, RegCloseKey, nullHandle<HKEY>>;

HKEY rootKey(RegistryRoot root) {
  return root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

bool writeRegistryText(RegistryRoot root, const std::string& key, const std::string& name,
                       const std::string& value) {
  HKEY opened = nullptr;
  // Creates the key if it is missing, asking only for write access.
  if (RegCreateKeyExW(rootKey(root), widen(key).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  UniqueKey owned(opened);
  const std::wstring data = widen(value);
  // The byte count includes the terminating wide null, as REG_SZ data expects.
  return RegSetValueExW(opened, widen(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                        static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

std::optional<std::string> readRegistryText(RegistryRoot root, const std::string& key,
                                            const std::string& name) {
  // The first call only measures the value in bytes.
  DWORD bytes = 0;
  const std::wstring wideKey = widen(key);
  const std::wstring wideName = widen(name);
  if (RegGetValueW(rootKey(root), wideKey.c_str(), wideName.c_str(), RRF_RT_REG_SZ, nullptr, nullptr,
                   &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // One extra character keeps the text terminated even if the stored value lacks a null.
  std::wstring data(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
  if (RegGetValueW(rootKey(root), wideKey.c_str(), wideName.c_str(), RRF_RT_REG_SZ, nullptr, data.data(),
                   &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // Cut at the first null, so the padding and anything after an embedded null fall away.
  data.resize(wcslen(data.c_str()));
  // A value that GBK cannot represent comes back as nothing.
  return narrowExactly(data);
}

}  // namespace

ProcessStarter windowsProcessStarter() {
  return [](const ProcessStart& start) {
    const std::wstring application = widen(start.application);
    // CreateProcessW may write into the command line, so it is passed as a mutable buffer.
    std::wstring commandLine = widen(start.commandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = start.visible ? SW_SHOWNORMAL : SW_HIDE;
    PROCESS_INFORMATION process{};
    // Hidden starts get no console window, and a held start is created suspended so nothing runs
    // until its thread is resumed.
    const DWORD flags = (start.visible ? CREATE_NEW_CONSOLE : CREATE_NO_WINDOW) | (start.held ? CREATE_SUSPENDED : 0);
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr,
                        start.folder.empty() ? nullptr : widen(start.folder).c_str(), &startup, &process)) {
      return false;
    }
    // Both handles close on return unless moved; a held start moves its thread handle out below
    // and keeps it.
    UniqueHandle processHandle(process.hProcess);
    UniqueHandle threadHandle(process.hThread);
    if (start.held) {
      std::lock_guard<std::mutex> lock(heldThreadLock());
      if (heldThread()) ResumeThread(heldThread().get());  // an earlier one is not kept waiting
      heldThread() = std::move(threadHandle);
      return true;
    }
    // Waits up to 1 s for the started program to be ready for input, and ignores the result.
    WaitForInputIdle(process.hProcess, 1000);
    return true;
  };
}

bool startShellDownload(const std::string& link) {
  {
    std::lock_guard<std::mutex> lock(shellDownloadLock());
    // The recorder runs under the lock, so a concurrent setShellDownloadForTesting waits for it to
    // finish.
    if (shellDownloadRecorder()) return shellDownloadRecorder()(link);
  }
  UniqueModule shell(LoadLibraryW(L"shdocvw.dll"));
  if (!shell) return false;
  using DoFileDownload = BOOL(WINAPI*)(LPCWSTR);
  auto download = reinterpret_cast<DoFileDownload>(
      reinterpret_cast<void*>(GetProcAddress(shell.get(), "DoFileDownload")));
  if (!download) return false;
  const std::wstring wide = widen(link);
  const bool started = download(wide.c_str()) != FALSE;
  // The dialog runs on in the library: it stays loaded.
  shell.release();
  return started;
}

void setShellDownloadForTesting(std::function<bool(const std::string& link)> recorder) {
  std::lock_guard<std::mutex> lock(shellDownloadLock());
  shellDownloadRecorder() = std::move(recorder);
}

bool restartSelf(int seconds, const ProcessStarter& starter) {
  // Without a real path for the running program there is nothing to restart, so no batch is
  // written.
  const std::string program = modulePath();
  if (program.empty() || !fileExists(program)) return false;
  const std::string folder = folderOfPath(program);
  // The batch goes beside the program, because the interpreter is started in that folder and the
  // batch is named there by its bare name.
  const std::string batch = folder + std::string(kRestartBatchName);
  // Written atomically, so a failed write leaves no partial batch.
  if (!writeFileAtomically(batch, restartBatch(program, seconds))) return false;
  // cmd.exe from the system folder runs the batch hidden and held; if it cannot start, the batch
  // is deleted so no stray file remains.
  if (!starter({systemFolder() + "cmd.exe", interpreterCommandLine(kRestartBatchName), folder, false, true})) {
    deleteFileAt(batch);
    return false;
  }
  return true;
}

void letRestartGo(const std::function<void()>& end) {
  {
    std::lock_guard<std::mutex> lock(heldThreadLock());
    if (heldThread()) {
      // Resumed before the hub ends, so the batch is already running when the process goes; reset
      // closes the handle.
      ResumeThread(heldThread().get());
      heldThread().reset();
    }
  }
  // A caller may pass its own ending; without one the hub kills its own process.
  if (end) {
    end();
  } else {
    killProcessById();
  }
}

RepairEffects windowsRepairEffects() {
  RepairEffects fx;
  fx.fileExists = [](const std::string& path) { return fileExists(path); };
  fx.readFileStart = [](const std::string& path, size_t count) -> std::optional<std::string> {
    // Shared read and write access, so a file another program has open can still be sampled.
    UniqueHandle file(CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    std::string bytes(count, '\0');
    DWORD got = 0;
    // A single read, after which bytes is cut to what arrived, so a short file gives a shorter
    // string.
    if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(count), &got, nullptr)) return std::nullopt;
    bytes.resize(got);
    return bytes;
  };
  fx.replaceFile = [](const std::string& path, std::string_view bytes) {
    // Missing folders are created first, and a negative result means that failed.
    if (createFolderTree(folderOfPath(path)) < 0) return false;
    return writeFileAtomically(path, bytes);
  };
  fx.extractZip = [](const std::string& archive, const std::string& target) {
    return extractZip(archive, target);
  };
  fx.deleteFilesByPattern = [](const std::string& folder, const std::string& pattern) {
    deleteFilesByPattern(folder, pattern);
  };
  fx.processExists = [](const std::string& name) { return processExists(name); };
  fx.endProcesses = endProcessesNamed;
  fx.tell = [](const std::string& text, const std::string& title, ToolIcon icon) {
    ui::showMessage(text, title, dialogIcon(icon));
  };
  fx.ask = [](const std::string& text, const std::string& title, bool ownedByHub) {
    if (ownedByHub) {
      return showOwnedMessageDialog(text, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL, title) == IDYES - 1;
    }
    return ui::showMessage(text, title, ui::MessageIcon::Question, ui::MessageButtons::YesNo) ==
           ui::MessageResult::Yes;
  };
  fx.resolveShareLinkText = [](const std::string& link) { return resolveShareLinkText(link); };
  fx.startShellDownload = startShellDownload;
  fx.shellOpen = [](const std::string& path) {
    // ShellExecuteW signals success with a value above 32.
    return reinterpret_cast<INT_PTR>(
               ShellExecuteW(nullptr, L"open", widen(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
  };
  fx.desktopFolder = [] { return knownFolder(CSIDL_DESKTOPDIRECTORY); };
  fx.installFont = installFontFile;
  fx.restartSelf = [](int seconds) { return restartSelf(seconds); };
  fx.letRestartGo = [] { letRestartGo(); };
  return fx;
}

TuneUpEffects windowsTuneUpEffects(const ProcessStarter& starter) {
  TuneUpEffects fx;
  fx.writeRegistryText = writeRegistryText;
  fx.readRegistryText = readRegistryText;
  fx.replaceFile = [](const std::string& path, std::string_view bytes) {
    return writeFileAtomically(path, bytes);
  };
  fx.startProcess = [starter](const std::string& application, const std::string& commandLine,
                              const std::string& folder) {
    // Tune-up starts are visible and are not held.
    return starter({application, commandLine, folder, true});
  };
  fx.tell = [](const std::string& text) { ui::showMessage(text); };
  // Both folders are read once, when the table is built, not on each use.
  fx.programFolder = settings::programFolder();
  fx.systemFolder = systemFolder();
  return fx;
}

std::vector<ToolDownloadEntry> toolDownloads() {
  std::vector<ToolDownloadEntry> entries;
  // Three entries, each made of the settings' title, description and share link at the same index.
  for (size_t i = 0; i < 3; ++i) {
    entries.push_back({settings::value(settings::kToolTitles[i]),
                       settings::value(settings::kToolDescriptions[i]),
                       settings::value(settings::kToolShareLinks[i])});
  }
  return entries;
}

std::string fontShareLink() { return settings::value(settings::kFontShareLink); }

}  // namespace melvisk::hub
