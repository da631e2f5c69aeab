/*
 * Lays out a fixed-size borderless tune-up window and connects each of its six optimisation
 * buttons to an optimise call on the given TuneUpEffects. runTuneUpWindow registers all handlers
 * before runModal, and its lambdas capture the window and the effects by reference, which holds
 * because the function only returns once the window is closed. openTuneUpWindow hides the main
 * window for that whole time.
 */
#include "hub/tools/tune_up_window_win.h"

#include "hub/tools/tools_win.h"
#include "shared/ui/window.h"
#include "shared/ui/window_effects.h"

namespace melvisk::hub {
namespace {

constexpr int kWidth = 424;
constexpr int kHeight = 157;

ui::WindowTemplate tuneUpWindowTemplate() {
  using namespace melvisk::ui;
  // The header label and the "×" button take the place of a title bar.
  WindowTemplate layout = borderlessWindow(kWidth, kHeight);
  // The control names here are the keys that runTuneUpWindow's onClick calls look up; the close
  // button sits at the right end of the 424-pixel width, over the header's last pixels.
  layout.controls = {
      label("header", {0, 0, 416, 24}, "优化电脑提升游戏运行速度"),
      button("close", {392, 0, 32, 24}, "×"),
      button("welcomeScreen", {24, 32, 100, 36}, "优化_欢迎界面"),
      button("menuSpeed", {144, 32, 100, 36}, "优化_菜单速度"),
      button("shutDown", {264, 32, 100, 36}, "优化_关机速度"),
      button("startUp", {24, 88, 100, 36}, "优化_开机速度"),
      button("junk", {144, 88, 100, 36}, "优化_清理垃圾"),
      button("full", {264, 88, 100, 36}, "全面优化"),
  };
  return layout;
}

}  // namespace

void runTuneUpWindow(const TuneUpEffects& effects, HWND owner) {
  ui::Window window(tuneUpWindowTemplate());
  const auto onTuneUpWindowCreated = [&window] {
    window.setCaption(kTuneUpCaption);
    ui::setVisualStyle(window.hwnd(), 1);
  };
  // Every size change is answered by setting kWidth by kHeight again, so the window keeps its
  // layout's size.
  const auto lockTuneUpWindowSize = [&window] { window.setSize(kWidth, kHeight); };
  const auto closeTuneUpWindow = [&window] { window.destroy(); };
  window.onCreated(onTuneUpWindowCreated);
  window.onSizeChanged(lockTuneUpWindowSize);
  window.onClick("close", closeTuneUpWindow);
  window.onClick("welcomeScreen", [&effects] { optimiseWelcomeScreen(effects); });
  window.onClick("menuSpeed", [&effects] { optimiseMenuSpeed(effects); });
  window.onClick("shutDown", [&effects] { optimiseShutDown(effects); });
  window.onClick("startUp", [&effects] { optimiseWithScript(effects, startUpItemsScript()); });
  window.onClick("junk", [&effects] { optimiseWithScript(effects, junkCleanUpScript()); });
  window.onClick("full", [&effects] { optimiseWithScript(effects, fullOptimisationScript()); });
  window.runModal(owner);
}

void openTuneUpWindow(HWND mainWindow) {
  // A null main window skips hiding and showing and leaves the tune-up window without an owner.
  if (mainWindow) ShowWindow(mainWindow, SW_HIDE);
  runTuneUpWindow(windowsTuneUpEffects(), mainWindow);
  if (mainWindow) ShowWindow(mainWindow, SW_SHOW);
}

}  // namespace melvisk::hub
