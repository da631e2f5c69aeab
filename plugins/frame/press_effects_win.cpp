#include "plugins/frame/press_effects_win.h"

#include "shared/web/share_link_web.h"
#include "shared/settings/deployment_settings.h"
#include "shared/store/store_files.h"
#include "shared/system/file_io.h"
#include "shared/system/process_tools.h"
#include "shared/system/module_path_win.h"
#include "shared/text/gbk_text.h"
#include "shared/text/win_text.h"
#include "shared/ui/window.h"

namespace melvisk::plugins {

std::string libraryFolder() {
  HMODULE self = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&libraryFolder), &self);
  return folderOfPath(modulePath(self));
}

std::string itemShareLink(const PluginItem& item) {
  return shareLinkFor(settings::value(settings::kShareScheme), settings::value(settings::kShareHost),
                      item.shareId);
}

EngineStart startDownloadEngine(const std::string& folder) {
  const std::string path = folder + "Tarnel.exe";
  if (!fileExists(path)) return EngineStart::Missing;
  return startProgram(path) ? EngineStart::Started : EngineStart::Failed;
}

PressEffects windowsPressEffects(PluginState& state, HWND messageOwner) {
  PressEffects effects;
  // A captcha window, when the service asks for a code, is modal to the active window: during a
  // press that is the plug-in window.
  effects.resolve = [](const std::string& link) { return resolveShareLink(link); };
  effects.showBusy = [](bool busy) {
    // The window handles no messages while the link resolves, so nothing puts the class cursor
    // back until the press goes on; then the next mouse move does.
    static HCURSOR before = nullptr;
    if (busy) {
      before = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    } else {
      SetCursor(before ? before : LoadCursorW(nullptr, IDC_ARROW));
    }
  };
  effects.writeHandoffEntry = [&state](const std::string& section, const std::string& key,
                                       const std::string& value) {
    StoreFile handoff = downloadHandoff();
    if (!state.handoffPath.empty()) handoff.path = state.handoffPath;
    return writeIniEntry(handoff, section, key, value);
  };
  effects.pause = [](PauseKind kind) {
    switch (kind) {
      case PauseKind::None:
        break;
      case PauseKind::Sleep100:
        Sleep(100);  // the window handles no messages meanwhile
        break;
      case PauseKind::DelayWithMessages1000:
        ui::delayWithMessages(1000);  // the window stays live: presses may run nested
        break;
    }
  };
  effects.startEngine = [] { return startDownloadEngine(libraryFolder()); };
  effects.tellUser = [messageOwner](const std::string& message) {
    ui::showMessage(message, "信息：", ui::MessageIcon::None, ui::MessageButtons::Ok,
                    IsWindow(messageOwner) ? messageOwner : nullptr);
  };
  return effects;
}

}  // namespace melvisk::plugins
