#include "uninstall/uninstall_window_win.h"

#include <windows.h>

#include <string>

#include "shared/system/process_tools.h"
#include "shared/text/win_text.h"
#include "shared/ui/window.h"
#include "shared/ui/window_effects.h"
#include "uninstall/removal_plan.h"
#include "uninstall/removal_win.h"
#include "uninstall/uninstall_resources.h"

namespace melvisk::uninstall {
namespace {

constexpr int kWidth = 500;
constexpr int kHeight = 250;

ui::WindowTemplate uninstallWindowTemplate() {
  using namespace melvisk::ui;
  // The banner starts at the window's own corner: no title bar; the window is moved by its
  // background and left through "取消".
  WindowTemplate layout = borderlessWindow(kWidth, kHeight);
  layout.className = kUninstallWindowClass;
  layout.controls = {
      picture("banner", {0, 0, 504, 104}),
      groupFrame("reasons", {0, 104, 500, 100}, "卸载原因："),
      checkBox("reasonFree", {16, 24, 152, 24}, "我还是喜欢免费的").inside("reasons"),
      checkBox("reasonPrice", {296, 24, 192, 24}, "收费不合理，应该少点就好").inside("reasons"),
      checkBox("reasonHard", {16, 72, 168, 24}, "不好用，真心难使用").inside("reasons"),
      checkBox("reasonNow", {296, 72, 176, 24}, "立即卸载了吧").inside("reasons"),
      button("uninstall", {40, 216, 136, 32}, "立即卸载"),
      button("cancel", {320, 216, 136, 32}, "取消"),
  };
  return layout;
}

// The banner is built into the program, so the program folder holds nothing of the uninstaller
// but its own file.
std::string bannerBytes() {
  HRSRC found =
      FindResourceW(nullptr, MAKEINTRESOURCEW(kBannerResource), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return std::string(static_cast<const char*>(bytes), SizeofResource(nullptr, found));
}

class UninstallWindow {
 public:
  UninstallWindow() : window_(uninstallWindowTemplate()) {
    window_.onCreated([this] { onUninstallWindowCreated(); });
    window_.onSizeChanged([this] { lockUninstallWindowSize(); });
    window_.onClick("uninstall", [this] { onUninstallClicked(); });
    window_.onClick("cancel", [] { cancelUninstall(); });
    window_.onDestroyed([] { PostQuitMessage(0); });
  }

  int run() {
    window_.show();
    return ui::runMessageLoop();
  }

 private:
  [[noreturn]] static void endProgram() {
    killProcessById();
    ExitProcess(0);
  }

  void onUninstallWindowCreated() {
    ui::setVisualStyle(window_.hwnd(), 3);
    window_.control("banner").setPictureBytes(bannerBytes());
  }

  void lockUninstallWindowSize() { window_.setSize(kWidth, kHeight); }

  [[noreturn]] static void cancelUninstall() { endProgram(); }

  void onUninstallClicked() {
    const Reasons reasons{window_.control("reasonFree").checked(), window_.control("reasonPrice").checked(),
                          window_.control("reasonHard").checked(), window_.control("reasonNow").checked()};
    switch (decideUninstall(reasons)) {
      case UninstallDecision::StayOpen:
        return;
      case UninstallDecision::ReportDoneAndEnd:
        ui::showMessage("卸载完毕");
        endProgram();
      case UninstallDecision::Remove:
        break;
    }
    const std::wstring folder = programFolderWide();
    const Leftovers left = removeSystem(folder);
    const std::u16string message = removalMessage(left);
    // As the runtime's message dialog, with the text in UTF-16 for names GBK can't say.
    MessageBoxW(nullptr, std::wstring(message.begin(), message.end()).c_str(), widen("信息：").c_str(),
                MB_TASKMODAL | MB_SETFOREGROUND | MB_OK);
    // With something left the uninstaller stays, so the user can run it again once the rest
    // is free.
    if (!left.empty()) endProgram();
    selfDelete(folder);
  }

  ui::Window window_;
};

}  // namespace

int runUninstallWindow() {
  UninstallWindow window;
  return window.run();
}

}  // namespace melvisk::uninstall
