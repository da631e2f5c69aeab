/*
 * Runs the modal category chooser, a borderless window with nine category buttons and a close
 * button. A category press minimises the chooser, writes the category's start value to the store
 * when it has one, loads the category's plug-in library and calls its export, then restores the
 * window. The skin button starts a separate program instead.
 */
#include "hub/category_window_win.h"

#include <windows.h>

#include "hub/hub_pictures.h"
#include "hub/hub_services_win.h"
#include "hub/main_window_win.h"
#include "hub/plugin_categories.h"
#include "shared/store/store_files.h"
#include "shared/system/file_io.h"
#include "shared/system/process_tools.h"
#include "shared/text/win_text.h"
#include "shared/ui/window.h"

namespace melvisk::hub {
namespace {

constexpr int kWidth = 408;
constexpr int kHeight = 225;
constexpr const char* kCaption = "英雄联盟美化Melvisk--美化";

struct ButtonPlace {
  const char* name;
  const char* text;
  int x;
  int y;
};
// The positions form a 3×3 grid, 120 pixels apart across and 64 down, and each button is 100 by 36
// as the template sets it.
constexpr ButtonPlace kButtons[] = {
    {"maps", "地图_美化", 32, 32},      {"themes", "界面_美化", 152, 32}, {"lobby", "大厅_美化", 272, 32},
    {"cursors", "鼠标_美化", 32, 96},   {"wards", "眼位_美化", 152, 96},  {"skills", "技能_美化", 272, 96},
    {"skins", "皮肤_修改", 32, 160},    {"loading", "载入_修改", 152, 160}, {"others", "其他", 272, 160},
};

ui::WindowTemplate categoryWindowTemplate() {
  using namespace melvisk::ui;
  WindowTemplate layout = borderlessWindow(kWidth, kHeight);
  layout.caption = kCaption;
  layout.backgroundPicture = kCategoryBackPicture;
  layout.background = Color{30, 46, 86};
  layout.iconResource = 1;
  layout.className = "MelviskCategoryWindow";
  for (const ButtonPlace& b : kButtons) layout.controls.push_back(button(b.name, {b.x, b.y, 100, 36}, b.text));
  layout.controls.push_back(button("close", {376, 0, 32, 24}, "×"));
  return layout;
}

class CategoryWindow {
 public:
  explicit CategoryWindow(MainWindow& main) : main_(main), window_(categoryWindowTemplate()) {
    window_.onCreated([this] { onCategoryWindowCreated(); });
    window_.onSizeChanged([this] { lockCategoryWindowSize(); });
    // Only rows with a start value get this shared handler; the loading row has none and gets its
    // own handler below.
    for (const PluginCategory& row : pluginCategories()) {
      if (row.startValue) {
        window_.onClick(std::string(row.controlName), [this, &row] { onCategoryButtonPressed(row); });
      }
    }
    window_.onClick("loading", [this] { onLoadingScreensButtonPressed(); });
    window_.onClick("skins", [this] { onSkinChangerButtonPressed(); });
    window_.onClick("close", [this] { closeCategoryWindow(); });
  }

  void run() { window_.runModal(); }

 private:
  void onCategoryWindowCreated() {
    window_.setCaption(kCaption);
    // The start-value store is fetched once at creation and reused by every category press.
    startValues_ = startValueStore();
  }

  void lockCategoryWindowSize() {
    if (window_.isMinimized()) return;  // minimised while a plug-in's window is open
    window_.setSize(kWidth, kHeight);
  }

  void onCategoryButtonPressed(const PluginCategory& row) {
    window_.minimize();
    // Written before the call, so the plug-in runs with the chosen start value already stored;
    // "眼位_美化" and "其他" both write 6.
    writeIniEntry(startValues_, "QOR", "res", std::string(*row.startValue));
    callPlugin(row);
    window_.restore();
  }

  void onLoadingScreensButtonPressed() {
    // Dereferenced unchecked, because the category table has a row with this button text, as the
    // table test checks.
    const PluginCategory& row = *categoryByButtonText("载入_修改");
    // Unlike the other categories, a missing library here gets a notice, not the missing-plug-in
    // message.
    if (!fileExists(main_.programFolder() + std::string(row.libraryFile))) {
      ui::showMessage(std::string(kNotYetOpenMessage));
      return;
    }
    window_.minimize();
    callPlugin(row);
    window_.restore();
  }

  void callPlugin(const PluginCategory& row) {
    const std::string library(row.libraryFile);
    if (callPluginExport(main_.programFolder() + library, std::string(row.exportName)) == -1) {
      // Without this the press would only blink the chooser and say nothing.
      ui::showMessage(std::string(kPluginMissingMessage) + library);
    }
  }

  void onSkinChangerButtonPressed() {
    window_.minimize();
    startProgram(main_.programFolder() + "velquin.exe");  // a failed start is not told
    window_.restore();
  }

  void closeCategoryWindow() { window_.destroy(); }

  MainWindow& main_;
  ui::Window window_;
  StoreFile startValues_;
};

}  // namespace

int callPluginExport(const std::string& libraryPath, const std::string& exportName) {
  HMODULE library = LoadLibraryW(widen(libraryPath).c_str());
  // -1 covers both a library that will not load and one without the export, so callers cannot tell
  // the two apart.
  if (!library) return -1;
  using Entry = void(WINAPI*)();
  // GetProcAddress takes the narrow name as it is, so a GBK export name must match byte for byte.
  auto entry = reinterpret_cast<Entry>(GetProcAddress(library, exportName.c_str()));
  if (!entry) {
    FreeLibrary(library);
    return -1;
  }
  // The plug-in's state lives until the hub ends: the library is never freed after a call.
  entry();
  return 0;
}

void runCategoryWindow(MainWindow& main) {
  CategoryWindow chooser(main);
  chooser.run();
}

}  // namespace melvisk::hub
