// windriver: the window driver from the command line, for scripts and screenshots.
// Texts on the command line come in as UTF-16 and go out as UTF-8. A <control> is the control's
// name in its window's template, or "class:<class>:<index>", or else the control's own text.
//   windriver list                                top-level windows: handle, class, caption
//   windriver wait <caption> [timeoutMs]          waits until the window shows
//   windriver children <caption>                  its controls: id, name, class, text
//   windriver click <caption> <control>
//   windriver settext <caption> <control> <text>
//   windriver text <caption> <control>            prints a control's text (status bars too)
//   windriver rect <caption>                      left top width height
//   windriver close <caption>
//   windriver dialog [timeoutMs] [ok|yes|no|cancel]   prints title and text, then answers
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shared/text/text_convert.h"
#include "shared/text/win_text.h"
#include "tests/driver/window_driver.h"

using namespace melvisk;

namespace {

void out(const std::string& gbk) { std::printf("%s\n", gbkToUtf8(gbk).c_str()); }

int usage() {
  std::fprintf(stderr, "usage: windriver list|wait|children|click|settext|text|rect|close|dialog ...\n");
  return 2;
}

HWND needWindow(const std::string& caption, int timeoutMs = 5000) {
  HWND window = driver::waitForVisibleWindow(caption, {}, timeoutMs);
  if (!window) std::fprintf(stderr, "no window '%s'\n", gbkToUtf8(caption).c_str());
  return window;
}

HWND findControl(HWND window, const std::string& definition) {
  if (definition.rfind("class:", 0) == 0) {
    size_t colon = definition.rfind(':');
    std::string cls = definition.substr(6, colon > 6 ? colon - 6 : std::string::npos);
    int index = colon > 6 ? std::atoi(definition.c_str() + colon + 1) : 0;
    return driver::findChild(window, {}, cls, index);
  }
  if (HWND named = driver::findNamedControl(window, definition)) return named;
  return driver::findChild(window, definition);
}

int answerId(const std::string& name) {
  if (name == "yes") return IDYES;
  if (name == "no") return IDNO;
  if (name == "cancel") return IDCANCEL;
  return IDOK;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** wargv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(narrow(wargv[i]));
  LocalFree(wargv);
  if (args.empty()) return usage();
  const std::string& command = args[0];
  auto arg = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };

  if (command == "list") {
    for (HWND w : driver::topLevelWindows()) {
      if (!IsWindowVisible(w)) continue;
      std::printf("%p %s %s\n", static_cast<void*>(w), gbkToUtf8(driver::className(w)).c_str(),
                  gbkToUtf8(driver::text(w)).c_str());
    }
    return 0;
  }
  if (command == "dialog") {
    auto dialog = driver::waitForMessageDialog(args.size() > 1 ? std::atoi(arg(1).c_str()) : 5000);
    if (!dialog) return 1;
    out(dialog->title);
    out(dialog->text);
    return driver::answerMessageDialog(*dialog, answerId(arg(2))) ? 0 : 1;
  }
  if (args.size() < 2) return usage();
  if (command == "wait") return needWindow(arg(1), args.size() > 2 ? std::atoi(arg(2).c_str()) : 5000) ? 0 : 1;
  HWND window = needWindow(arg(1));
  if (!window) return 1;
  if (command == "children") {
    for (HWND c : driver::children(window)) {
      std::printf("%d %s %s %s\n", GetDlgCtrlID(c), gbkToUtf8(driver::controlName(c)).c_str(),
                  gbkToUtf8(driver::className(c)).c_str(), gbkToUtf8(driver::text(c)).c_str());
    }
    return 0;
  }
  HWND control = args.size() > 2 ? findControl(window, arg(2)) : nullptr;
  if (command == "click") return driver::click(control) ? 0 : 1;
  if (command == "settext") return driver::setText(control, arg(3)) ? 0 : 1;
  if (command == "text") {
    if (!control) return 1;
    out(_stricmp(driver::className(control).c_str(), "msctls_statusbar32") == 0 ? driver::statusText(control)
                                                                                 : driver::text(control));
    return 0;
  }
  if (command == "rect") {
    RECT r = driver::windowRect(window);
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return 0;
  }
  if (command == "close") return driver::closeWindow(window) && driver::waitForWindowGone(window) ? 0 : 1;
  return usage();
}
