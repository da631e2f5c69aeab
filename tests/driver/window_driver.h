// Driving windows from tests: find top-level windows and their controls, press, type, read, and
// answer message dialogs, in this process or another one. Texts are GBK; every wait polls with
// a time-out and reports failure by its result.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace melvisk::driver {

// Top-level windows. An empty caption or class matches any; processId 0 matches any process.
HWND findWindow(const std::string& caption, const std::string& className = {}, DWORD processId = 0);
HWND waitForWindow(const std::string& caption, const std::string& className = {}, int timeoutMs = 5000,
                   DWORD processId = 0);
// Waits until a visible window matches (the runtime builds windows hidden, then shows them).
HWND waitForVisibleWindow(const std::string& caption, const std::string& className = {}, int timeoutMs = 5000,
                          DWORD processId = 0);
bool waitForWindowGone(HWND window, int timeoutMs = 5000);
std::vector<HWND> topLevelWindows(DWORD processId = 0);

// Child controls (grandchildren too), ordered by control id: the table order for our windows.
// The index-th child whose text and class match (empty: any).
HWND findChild(HWND parent, const std::string& text, const std::string& className = {}, int index = 0);
HWND findChildById(HWND parent, int controlId);
// A control of a window made by the window runtime, by its name in the window's template.
HWND findNamedControl(HWND parent, const std::string& name);
std::string controlName(HWND control);  // empty for windows the runtime did not make
std::vector<HWND> children(HWND parent);

std::string className(HWND window);
std::string text(HWND window);                       // WM_GETTEXT
std::string statusText(HWND statusBar, int part = 0);  // SB_GETTEXTW, also across processes
int progressPosition(HWND progressBar);
bool isVisible(HWND window);
bool isEnabled(HWND window);
RECT windowRect(HWND window);  // on the screen
RECT clientRect(HWND window);

// Posts BM_CLICK, so a handler that opens a modal window does not block the driver.
bool click(HWND button);
// WM_SETTEXT (edits report the change to their window); false on time-out.
bool setText(HWND window, const std::string& gbk);
// WM_CHAR per character, posted: like typing.
bool typeText(HWND window, const std::string& gbk);
bool closeWindow(HWND window);  // posts WM_CLOSE

// Message dialogs (class #32770).
struct MessageDialog {
  HWND hwnd = nullptr;
  std::string title;
  std::string text;
  std::vector<std::string> buttons;  // the texts of its buttons
};
std::optional<MessageDialog> findMessageDialog(DWORD processId = 0);
std::optional<MessageDialog> waitForMessageDialog(int timeoutMs = 5000, DWORD processId = 0);
// Presses the button with the given command id (IDOK, IDYES, IDNO, IDCANCEL).
bool answerMessageDialog(const MessageDialog& dialog, int commandId = IDOK);

// Chooses the item at position (counting selectable items only, separators skipped) of the
// pop-up menu that is open, with the keyboard as a user would. False when no menu opens in time.
bool choosePopupMenuItem(int position, int timeoutMs = 5000, DWORD processId = 0);

// Waits for a process to end; its exit code when it did.
std::optional<DWORD> waitForProcessEnd(HANDLE process, int timeoutMs = 5000);

}  // namespace melvisk::driver
