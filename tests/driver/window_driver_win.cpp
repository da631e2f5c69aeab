/*
 * Drives windows through Win32 calls that work on another process's windows as well as this one's.
 * Lookups enumerate top-level windows or descendants and filter by process, class and text; the
 * window and dialog waits wrap them in pollFor, which reruns a probe every 50 ms until it gives a
 * true value or the time-out passes. Reads use SendMessageTimeoutW, so a hung target costs at most
 * five seconds a message, while presses, typing and closing are posted so a modal handler cannot
 * block the caller. Strings go to the system as UTF-16 and come back as GBK.
 */
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "shared/text/win_text.h"
#include "tests/driver/window_driver.h"

namespace melvisk::driver {
namespace {

constexpr UINT kSendTimeoutMs = 5000;
constexpr int kPollMs = 50;

// Class names past 255 characters come back cut short; a failed call gives an empty string.
std::wstring wideClassName(HWND window) {
  wchar_t buffer[256] = {};
  int n = GetClassNameW(window, buffer, 256);
  return std::wstring(buffer, static_cast<size_t>(n > 0 ? n : 0));
}

std::wstring wideText(HWND window) {
  DWORD_PTR length = 0;
  // Asks for the length first so the buffer holds the whole text and its terminator; a hung window
  // or any failure gives an empty string, which equals an empty caption.
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &length)) return {};
  std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                           SMTO_ABORTIFHUNG, kSendTimeoutMs, &got)) {
    return {};
  }
  // Trims to the count WM_GETTEXT reported, dropping the terminator and any slack left if the text
  // shrank between the two messages.
  buffer.resize(static_cast<size_t>(got));
  return buffer;
}

// Cheapest test first: the process and class checks send no message, and only a non-empty caption
// costs a WM_GETTEXT round trip.
bool matches(HWND window, const std::wstring& caption, const std::wstring& cls, DWORD processId) {
  if (processId) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != processId) return false;
  }
  if (!cls.empty() && wideClassName(window) != cls) return false;
  return caption.empty() || wideText(window) == caption;
}

// Carries the process filter into collectTop through the enumeration's LPARAM and brings the
// matches back out.
struct TopQuery {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK collectTop(HWND window, LPARAM param) {
  auto* query = reinterpret_cast<TopQuery*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (!query->processId || owner == query->processId) query->found.push_back(window);
  return TRUE;
}

BOOL CALLBACK collectChild(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

// The deadline is fixed once; a negative time-out counts as zero, which still runs the probe once.
// The result is the probe's last value, so a miss gives its empty value: null, false or nullopt.
template <typename Probe>
auto pollFor(int timeoutMs, Probe probe) -> decltype(probe()) {
  ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    auto found = probe();
    if (found || GetTickCount64() >= end) return found;
    Sleep(kPollMs);
  }
}

}  // namespace

std::vector<HWND> topLevelWindows(DWORD processId) {
  TopQuery query{processId, {}};
  // EnumWindows calls back before it returns, so query can live on the stack.
  EnumWindows(collectTop, reinterpret_cast<LPARAM>(&query));
  return query.found;
}

HWND findWindow(const std::string& caption, const std::string& cls, DWORD processId) {
  std::wstring wideCaption = widen(caption);
  std::wstring wideClass = widen(cls);
  for (HWND window : topLevelWindows(processId)) {
    if (matches(window, wideCaption, wideClass, processId)) return window;
  }
  return nullptr;
}

HWND waitForWindow(const std::string& caption, const std::string& cls, int timeoutMs, DWORD processId) {
  return pollFor(timeoutMs, [&] { return findWindow(caption, cls, processId); });
}

HWND waitForVisibleWindow(const std::string& caption, const std::string& cls, int timeoutMs, DWORD processId) {
  std::wstring wideCaption = widen(caption);
  std::wstring wideClass = widen(cls);
  // Visibility is tested first, so hidden windows never cost a text query.
  return pollFor(timeoutMs, [&]() -> HWND {
    for (HWND window : topLevelWindows(processId)) {
      if (IsWindowVisible(window) && matches(window, wideCaption, wideClass, processId)) return window;
    }
    return nullptr;
  });
}

bool waitForWindowGone(HWND window, int timeoutMs) {
  return pollFor(timeoutMs, [&] { return !IsWindow(window); });
}

std::vector<HWND> children(HWND parent) {
  std::vector<HWND> found;
  // A null parent gives an empty list, because EnumChildWindows with null would enumerate the
  // top-level windows; stable_sort keeps the enumeration order among children with equal ids.
  if (parent) EnumChildWindows(parent, collectChild, reinterpret_cast<LPARAM>(&found));
  // By control id: for the runtime's windows that is the template's table order, whatever the
  // stacking order of the controls.
  std::stable_sort(found.begin(), found.end(),
                   [](HWND a, HWND b) { return GetDlgCtrlID(a) < GetDlgCtrlID(b); });
  return found;
}

// Classes compare without case, texts exactly; index counts only children passing both filters, so
// class "Button" with index 1 gives the second button in id order.
HWND findChild(HWND parent, const std::string& childText, const std::string& cls, int index) {
  std::wstring wideChildText = widen(childText);
  std::wstring wideClass = widen(cls);
  for (HWND child : children(parent)) {
    if (!wideClass.empty() && _wcsicmp(wideClassName(child).c_str(), wideClass.c_str()) != 0) continue;
    if (!wideChildText.empty() && wideText(child) != wideChildText) continue;
    if (index-- == 0) return child;
  }
  return nullptr;
}

HWND findChildById(HWND parent, int controlId) { return parent ? GetDlgItem(parent, controlId) : nullptr; }

std::string controlName(HWND control) {
  // The runtime keeps each control's name as a global atom in this property (window_internal_win.h).
  auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(control, L"MelviskControlName")));
  // No property, or a zero atom, means a window the runtime did not make.
  if (!atom) return {};
  wchar_t name[256] = {};
  // A failed lookup returns 0 and so an empty name; names past 255 characters are cut.
  UINT n = GlobalGetAtomNameW(atom, name, 256);
  return narrow(std::wstring(name, n));
}

// The first child in id order with that name wins; an empty name matches the first child the
// runtime did not make.
HWND findNamedControl(HWND parent, const std::string& name) {
  for (HWND child : children(parent)) {
    if (controlName(child) == name) return child;
  }
  return nullptr;
}

std::string className(HWND window) { return narrow(wideClassName(window)); }
std::string text(HWND window) { return narrow(wideText(window)); }

std::string statusText(HWND statusBar, int part) {
  DWORD owner = 0;
  GetWindowThreadProcessId(statusBar, &owner);
  DWORD_PTR info = 0;
  if (!SendMessageTimeoutW(statusBar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0, SMTO_ABORTIFHUNG,
                           kSendTimeoutMs, &info)) {
    return {};
  }
  // The low word of the result is the text length; the high word holds drawing flags.
  size_t length = LOWORD(info);
  std::wstring buffer(length + 1, L'\0');
  // Room for one character more than the text, for the terminator.
  size_t bytes = buffer.size() * sizeof(wchar_t);
  if (owner == GetCurrentProcessId()) {
    SendMessageTimeoutW(statusBar, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(buffer.data()),
                        SMTO_ABORTIFHUNG, kSendTimeoutMs, &info);
  } else {
    // The system does not carry a common control's buffer across processes: lend it one there.
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, owner);
    if (!process) return {};
    // The remote block has the same size as buffer, so reading bytes back brings the terminator
    // along; it is released right after the read.
    void* remote = VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE);
    if (remote) {
      SendMessageTimeoutW(statusBar, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(remote),
                          SMTO_ABORTIFHUNG, kSendTimeoutMs, &info);
      ReadProcessMemory(process, remote, buffer.data(), bytes, nullptr);
      VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
  }
  // Cuts to the length asked for first, so the result holds no terminator even if the text changed
  // between the two messages.
  buffer.resize(length);
  return narrow(buffer);
}

int progressPosition(HWND progressBar) {
  DWORD_PTR position = 0;
  // A failed or timed-out send leaves position at 0, the same as a bar at its start.
  SendMessageTimeoutW(progressBar, PBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &position);
  return static_cast<int>(position);
}

bool isVisible(HWND window) { return window && IsWindowVisible(window); }
bool isEnabled(HWND window) { return window && IsWindowEnabled(window); }

RECT windowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

RECT clientRect(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r;
}

// True means only that the message was queued, not that the button acted.
bool click(HWND button) { return button && PostMessageW(button, BM_CLICK, 0, 0); }

bool setText(HWND window, const std::string& gbk) {
  std::wstring wide = widen(gbk);
  DWORD_PTR result = 0;
  // Sent rather than posted: the text pointer has to stay valid while the target copies it, and
  // the system carries WM_SETTEXT text across processes.
  return window && SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()),
                                       SMTO_ABORTIFHUNG, kSendTimeoutMs, &result);
}

bool typeText(HWND window, const std::string& gbk) {
  if (!window) return false;
  for (wchar_t c : widen(gbk)) {
    // lParam 1 is the repeat count; the first failed post stops the loop, leaving the characters
    // before it typed.
    if (!PostMessageW(window, WM_CHAR, c, 1)) return false;
  }
  return true;
}

bool closeWindow(HWND window) { return window && PostMessageW(window, WM_CLOSE, 0, 0); }

std::optional<MessageDialog> findMessageDialog(DWORD processId) {
  for (HWND window : topLevelWindows(processId)) {
    // The first visible #32770 window of the process is taken, whether or not it is a message box.
    if (wideClassName(window) != L"#32770" || !IsWindowVisible(window)) continue;
    MessageDialog dialog;
    dialog.hwnd = window;
    dialog.title = text(window);
    // The message text is the static control with id 0xFFFF.
    if (HWND message = GetDlgItem(window, 0xFFFF)) dialog.text = text(message);
    for (HWND child : children(window)) {
      // Button texts come in control id order, as children sorts them.
      if (_wcsicmp(wideClassName(child).c_str(), L"Button") == 0) dialog.buttons.push_back(text(child));
    }
    return dialog;
  }
  return std::nullopt;
}

std::optional<MessageDialog> waitForMessageDialog(int timeoutMs, DWORD processId) {
  return pollFor(timeoutMs, [&] { return findMessageDialog(processId); });
}

bool answerMessageDialog(const MessageDialog& dialog, int commandId) {
  // A message box gives each button its command as control id, so GetDlgItem finds it by the
  // command.
  HWND button = GetDlgItem(dialog.hwnd, commandId);
  if (button) return click(button);
  // A dialog with only OK takes IDCANCEL as the close too; anything else must name a button.
  return commandId == IDCANCEL && PostMessageW(dialog.hwnd, WM_COMMAND, IDCANCEL, 0);
}

bool choosePopupMenuItem(int position, int timeoutMs, DWORD processId) {
  HWND menu = waitForVisibleWindow({}, "#32768", timeoutMs, processId);
  if (!menu) return false;
  // The menu's tracking loop reads keys from its thread's queue, whichever window they name.
  for (int i = 0; i <= position; ++i) {
    PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu, WM_KEYUP, VK_DOWN, 0);
  }
  PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
  // Only the last post's result is returned.
  return PostMessageW(menu, WM_KEYUP, VK_RETURN, 0) != 0;
}

std::optional<DWORD> waitForProcessEnd(HANDLE process, int timeoutMs) {
  // A negative time-out cast to DWORD becomes a very long wait (-1 is INFINITE); a time-out, a
  // failed wait or an unreadable exit code gives nullopt.
  if (!process || WaitForSingleObject(process, static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  if (!GetExitCodeProcess(process, &code)) return std::nullopt;
  return code;
}

}  // namespace melvisk::driver
