/*
 * Builds a fixed 470 by 367 borderless settings window from a template. SettingsWindow then binds
 * each control's events to handlers that read and write the settings store and the hand-off
 * install mode. At creation the fields are filled from settingsOpeningState. At closing the game
 * folder, the checked launch mode and the launcher path are written, and the main window is shown
 * again. The two tools pages share one place: paging moves one frame to the left edge and pushes
 * the other out of view, with offsets the class keeps. launchGame starts every launch target read
 * from the store.
 */
#include "hub/settings_window_win.h"

#include <windows.h>

#include <vector>

#include "hub/handoff_mode.h"
#include "hub/hub_pictures.h"
#include "hub/hub_services_win.h"
#include "hub/launch_settings.h"
#include "hub/main_window_win.h"
#include "hub/tools/repair_tools.h"
#include "hub/tools/tools_win.h"
#include "shared/store/store_files.h"
#include "shared/system/process_tools.h"
#include "shared/system/window_tools.h"
#include "shared/ui/window.h"
#include "shared/ui/window_effects.h"

namespace melvisk::hub {
namespace {

constexpr int kWidth = 470;
constexpr int kHeight = 367;
constexpr const char* kCaption = "英雄联盟美化Melvisk--设置";
constexpr int kPageLeft = 8;

// The lambda reads the store on each call, so a lookup after a save sees the saved value.
StoreRead settingsStoreReader() {
  return [](std::string_view section, std::string_view key) {
    return readIniEntry(settingsStore(), std::string(section), std::string(key));
  };
}

// The controls of the two tools pages, with their places in the page.
struct PageControl {
  const char* name;
  ui::Rect rect;
};
// placePage shifts only the x of these rectangles, by the page's offset. The last entry,
// installMode, is a drop-down list, which is why the button loop in the template stops one entry
// short.
const std::vector<PageControl> kFirstPage = {
    {"browseGameFolder", {24, 8, 184, 32}}, {"viewArchiveList", {232, 16, 184, 32}},
    {"crashRescue1", {24, 56, 88, 32}},     {"crashRescue2", {120, 56, 88, 32}},
    {"notepadRescue", {232, 56, 88, 32}},   {"missingConfig", {328, 56, 88, 32}},
    {"chineseToEnglish", {24, 96, 88, 32}}, {"englishToChinese", {120, 96, 88, 32}},
    {"unlockSpeed", {232, 104, 184, 32}},   {"installFont", {24, 144, 184, 32}},
    {"installMode", {232, 152, 184, 20}},
};
const std::vector<PageControl> kSecondPage = {{"swapMouseButtons", {24, 24, 136, 32}}};
// The second page starts at x 512, beyond the 470-wide window, so only the first page shows until
// paging moves them.
constexpr ui::Rect kFirstPageRect{8, 64, 449, 184};
constexpr ui::Rect kSecondPageRect{512, 72, 449, 182};

ui::WindowTemplate settingsWindowTemplate() {
  using namespace melvisk::ui;
  WindowTemplate layout = borderlessWindow(kWidth, kHeight);
  layout.backgroundPicture = kSettingsBackPicture;
  layout.background = Color{232, 238, 250};
  layout.iconResource = 1;
  layout.className = "MelviskSettingsWindow";
  // These ten texts pair by index with the first ten entries of kFirstPage. A new page button
  // needs its text at the same index here.
  const char* firstPageTexts[] = {"浏览英雄联盟文件夹", "查看 ClientZips 记事本", "崩溃拯救_1", "奔溃拯救_2",
                                  "记事本拯救",         "缺少关键配置",           "中文换英文", "英文换中文",
                                  "一键解除更新网速限制", "安装程序浪漫圆雅字体"};
  layout.controls = {
      label("header", {0, 0, 440, 24}, "").withFont("浪漫雅圆", 10),
      button("close", {440, 0, 28, 24}, "×"),
      label("gamePathLabel", {16, 24, 80, 32}, "游戏路径：").withFont("浪漫雅圆", 10),
      textField("gamePathField", {104, 24, 248, 32}).withFont("浪漫雅圆", 10),
      button("gameBrowse", {368, 24, 88, 28}, "浏览..."),
      groupFrame("toolsPage1", kFirstPageRect, ""),
      groupFrame("toolsPage2", kSecondPageRect, ""),
  };
  // i + 1 < size stops before the final entry, installMode, which is added as a drop-down list
  // just below.
  for (size_t i = 0; i + 1 < kFirstPage.size(); ++i) {
    layout.controls.push_back(button(kFirstPage[i].name, kFirstPage[i].rect, firstPageTexts[i]).inside("toolsPage1"));
  }
  layout.controls.push_back(
      dropDownList("installMode", kFirstPage.back().rect, installModeItems()).inside("toolsPage1").withFont("浪漫雅圆", 9));
  layout.controls.push_back(
      button("swapMouseButtons", kSecondPage[0].rect, "游戏中鼠标左右键切换").inside("toolsPage2"));
  layout.controls.push_back(transparentLabel("pageLeft", {8, 144, 24, 32}, "<"));
  layout.controls.push_back(transparentLabel("pageRight", {432, 144, 24, 32}, ">"));
  layout.controls.push_back(groupFrame("launchFrame", {8, 248, 448, 104}, "启动方式"));
  // Both arrays are indexed by launch-mode index. The default mode uses entry 3, x 16, which puts
  // its radio leftmost in the row.
  const int radioX[] = {128, 232, 344, 16};  // in the order of the launch-mode table
  const int radioWidth[] = {88, 88, 80, 96};
  // The default mode's radio stands first in the row and opens the group.
  layout.controls.push_back(radioButton(std::string(launchModes()[kDefaultLaunchMode].controlName),
                                        {radioX[3], 24, radioWidth[3], 24},
                                        std::string(launchModes()[kDefaultLaunchMode].radioText))
                                .inside("launchFrame")
                                .groupStart());
  // Only modes with an index below kDefaultLaunchMode get a radio here, each at its own x from the
  // arrays above.
  for (int i = 0; i < kDefaultLaunchMode; ++i) {
    layout.controls.push_back(radioButton(std::string(launchModes()[i].controlName), {radioX[i], 24, radioWidth[i], 24},
                                          std::string(launchModes()[i].radioText))
                                  .inside("launchFrame"));
  }
  layout.controls.push_back(textField("launcherPathField", {16, 56, 288, 28}).inside("launchFrame"));
  layout.controls.push_back(button("launcherBrowse", {320, 56, 100, 28}, "浏览...").inside("launchFrame"));
  layout.controls.push_back(linkLabel("saveLink", {360, 88, 80, 14}, "保存设置").inside("launchFrame"));
  return layout;
}

class SettingsWindow {
 public:
  // Every handler captures this, so the object must live while the modal loop runs;
  // runSettingsWindow keeps it on its stack for exactly that span.
  SettingsWindow(MainWindow& main, std::string headerNotice)
      : main_(main), window_(settingsWindowTemplate()), headerNotice_(std::move(headerNotice)) {
    window_.onCreated([this] { onSettingsWindowCreated(); });
    window_.onSizeChanged([this] { lockSettingsWindowSize(); });
    window_.onClosing([this] { return onSettingsWindowClosing(); });
    window_.onClick("close", [this] { window_.close(); });
    // Clicking a launch-mode radio fills the launcher field with the path stored for that mode,
    // not with what the field held.
    for (int i = 0; i < static_cast<int>(launchModes().size()); ++i) {
      window_.onClick(std::string(launchModes()[i].controlName), [this, i] { showLaunchModePath(i); });
    }
    window_.onClick("launcherBrowse", [this] { browseLauncherFile(); });
    window_.onClick("gameBrowse", [this] { chooseGameFolder(); });
    window_.onClick("saveLink", [this] { saveLaunchSettings(); });
    window_.onChange("installMode", [this] { onInstallModeChosen(); });
    // As bound, pageLeft brings in the second page and pageRight brings back the first.
    window_.onClick("pageLeft", [this] { showSecondSettingsPage(); });
    window_.onClick("pageRight", [this] { showFirstSettingsPage(); });
    // The repair tools work on the folder in the field, as it reads at the press.
    onFieldTool("browseGameFolder", [](const RepairEffects& fx, const std::string& f) { openGameFolder(fx, f); });
    onFieldTool("viewArchiveList", [](const RepairEffects& fx, const std::string& f) { openArchiveList(fx, f); });
    onFieldTool("crashRescue1", [](const RepairEffects& fx, const std::string& f) { rescueCrashedGame(fx, f); });
    onFieldTool("notepadRescue", [](const RepairEffects& fx, const std::string& f) { rebuildArchiveList(fx, f); });
    onFieldTool("missingConfig", [](const RepairEffects& fx, const std::string& f) { rebuildArchiveList(fx, f); });
    onFieldTool("chineseToEnglish", [](const RepairEffects& fx, const std::string& f) {
      switchGameLanguage(fx, f, GameLanguage::English);
    });
    onFieldTool("englishToChinese", [](const RepairEffects& fx, const std::string& f) {
      switchGameLanguage(fx, f, GameLanguage::Chinese);
    });
    // These two tools do not read the game-path field.
    window_.onClick("unlockSpeed", [] { liftUpdateSpeedLimit(windowsRepairEffects()); });
    window_.onClick("installFont", [] { installGameFont(windowsRepairEffects(), fontShareLink()); });
  }

  void run() { window_.runModal(); }

 private:
  // tool is a plain function pointer, so only captureless lambdas convert to it, as in the
  // constructor.
  void onFieldTool(const char* button, void (*tool)(const RepairEffects&, const std::string&)) {
    window_.onClick(button, [this, tool] { tool(windowsRepairEffects(), window_.control("gamePathField").text()); });
  }

  // The controls exist only once the window is created, so filling them waits for this event. A
  // negative selectedMode leaves every radio unchecked and does not touch the launcher field.
  void onSettingsWindowCreated() {
    ui::setVisualStyle(window_.hwnd(), 1);
    makeWindowLayered(window_.hwnd(), RGB(150, 0, 0));
    window_.setCaption(kCaption);
    window_.control("header").setText(headerNotice_);
    const SettingsOpening state = settingsOpeningState(settingsStoreReader(), readHandoffInstallMode());
    window_.control("gamePathField").setText(state.gamePath);
    if (state.selectedMode >= 0) {
      window_.control(std::string(launchModes()[state.selectedMode].controlName)).setChecked(true);
      window_.control("launcherPathField").setText(state.launcherPath);
    }
    // The list shows the mode the hand-off holds, so what is shown is what a download will use.
    window_.control("installMode").select(state.installModeItem);
  }

  void lockSettingsWindowSize() { window_.setSize(kWidth, kHeight); }

  // Returns the index of the first checked launch-mode radio, or -1 when none is checked; the save
  // and closing writes get the value as is.
  int selectedMode() {
    for (int i = 0; i < static_cast<int>(launchModes().size()); ++i) {
      if (window_.control(std::string(launchModes()[i].controlName)).checked()) return i;
    }
    return -1;
  }

  void showLaunchModePath(int mode) {
    window_.control("launcherPathField").setText(launcherFieldText(mode, settingsStoreReader()));
  }

  // The field's current text is both the starting point of the browser and the old text that
  // fieldAfterBrowse weighs against the browse result.
  void browseLauncherFile() {
    ui::Control field = window_.control("launcherPathField");
    field.setText(fieldAfterBrowse(
        field.text(), browseForFolder(window_.hwnd(),
                                      "请选择启动方式的文件，默认方式启动不需要浏览代表运行英雄联盟不启动其他辅助", true,
                                      field.text())));
  }

  void chooseGameFolder() {
    ui::Control field = window_.control("gamePathField");
    field.setText(fieldAfterBrowse(
        field.text(),
        browseForFolder(window_.hwnd(),
                        "[提示：]只需要浏览到英雄联盟目录即可，例如：英雄联盟\\Game  这是错误的需要把\\Game去掉、", false,
                        field.text())));
  }

  // Writes go to the settings store in the vector's order; an empty vector writes nothing.
  void apply(const std::vector<StoreWrite>& writes) {
    for (const StoreWrite& w : writes) writeIniEntry(settingsStore(), w.section, w.key, w.value);
  }

  void saveLaunchSettings() { apply(saveLaunchWrites(selectedMode(), window_.control("launcherPathField").text())); }

  // The three values are written on every close, so edits are kept even without pressing the save
  // link. The main window comes back only after the writes.
  bool onSettingsWindowClosing() {
    apply(settingsClosingWrites(window_.control("gamePathField").text(), selectedMode(),
                                window_.control("launcherPathField").text()));
    main_.showWindowAgain();
    return true;
  }

  // An index that installModeForItem maps to no mode leaves the hand-off as it was.
  void onInstallModeChosen() {
    if (auto mode = installModeForItem(window_.control("installMode").selectedIndex())) {
      writeHandoffInstallMode(*mode);
    }
  }

  // The page's controls stand beside its frame in the window, so they move with it by hand: each
  // keeps its place in the page, shifted by the page's offset.
  void placePage(const char* frame, const ui::Rect& frameRect, const std::vector<PageControl>& controls,
                 int& offset, int left) {
    // offset = left - frame x. Paging to the second page calls this with left -500 for the first
    // frame: the offset is -508, so browseGameFolder moves from x 24 to -484.
    offset = left - frameRect.x;
    window_.control(frame).setRect({left, frameRect.y, frameRect.width, frameRect.height});
    for (const PageControl& c : controls) {
      window_.control(c.name).setRect({c.rect.x + offset, c.rect.y, c.rect.width, c.rect.height});
    }
  }

  void moveTo(int firstLeft, int secondLeft) {
    placePage("toolsPage1", kFirstPageRect, kFirstPage, firstOffset_, firstLeft);
    placePage("toolsPage2", kSecondPageRect, kSecondPage, secondOffset_, secondLeft);
  }

  // Both pages start at their frame's x, 8 and 512, because both offsets start at 0.
  int firstPageLeft() const { return kFirstPageRect.x + firstOffset_; }
  int secondPageLeft() const { return kSecondPageRect.x + secondOffset_; }

  // When the second page already sits at kPageLeft, only a message is shown. Otherwise the first
  // page goes to -500, out of view, and the second to 8. pageRight is shown only from here.
  void showSecondSettingsPage() {
    if (secondPageLeft() == kPageLeft) {
      ui::showMessage("已经没啦！", "提示：");
      return;
    }
    moveTo(-500, kPageLeft);
    window_.control("pageRight").show();
  }

  // The mirror of paging forward: the first page returns to 8, and the second goes to 500, past
  // the window's width.
  void showFirstSettingsPage() {
    if (firstPageLeft() == kPageLeft) {
      ui::showMessage("已经没有啦！", "提示：");
      return;
    }
    moveTo(kPageLeft, 500);
  }

  MainWindow& main_;
  ui::Window window_;
  std::string headerNotice_;
  int firstOffset_ = 0;
  int secondOffset_ = 0;
};

}  // namespace

// Runs on the calling thread and returns once the modal window has closed.
void runSettingsWindow(MainWindow& main, const std::string& headerNotice) {
  SettingsWindow settings(main, headerNotice);
  settings.run();
}

// startProgram's result is not checked, and the tray tip is set after each target. With no targets
// nothing starts and the tray icon stays as it was.
void launchGame(MainWindow& main) {
  for (const std::string& target : launchTargets(settingsStoreReader())) {
    startProgram(target);  // a launcher that does not start is not told
    main.setTrayIcon(kTrayTipRunning);
  }
}

}  // namespace melvisk::hub
