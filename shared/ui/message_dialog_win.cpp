#include "shared/text/win_text.h"
#include "shared/ui/window.h"

namespace melvisk::ui {

// Shows a task-modal message box with the chosen icon and buttons, converting the GBK texts to
// UTF-16, and maps the pressed button back to a MessageResult.
MessageResult showMessage(const std::string& text, const std::string& title, MessageIcon icon,
                          MessageButtons buttons, HWND owner) {
  // MB_TASKMODAL disables the thread's top-level windows while the box is up, even when owner is
  // null.
  UINT flags = MB_TASKMODAL | MB_SETFOREGROUND;
  switch (icon) {
    case MessageIcon::None: break;
    case MessageIcon::Information: flags |= MB_ICONINFORMATION; break;
    case MessageIcon::Warning: flags |= MB_ICONWARNING; break;
    case MessageIcon::Error: flags |= MB_ICONERROR; break;
    case MessageIcon::Question: flags |= MB_ICONQUESTION; break;
  }
  switch (buttons) {
    case MessageButtons::Ok: flags |= MB_OK; break;
    case MessageButtons::YesNo: flags |= MB_YESNO; break;
    case MessageButtons::OkCancel: flags |= MB_OKCANCEL; break;
  }
  int pressed = MessageBoxW(owner, widen(text).c_str(), widen(title).c_str(), flags);
  switch (pressed) {
    case IDYES: return MessageResult::Yes;
    case IDNO: return MessageResult::No;
    case IDCANCEL: return MessageResult::Cancel;
    // IDOK lands here, as does any other return value, including the 0 that MessageBoxW gives when
    // it fails.
    default: return MessageResult::Ok;
  }
}

}  // namespace melvisk::ui
