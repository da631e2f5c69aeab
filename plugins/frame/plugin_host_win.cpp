#include "plugins/frame/plugin_host_win.h"

#include "platform/uikit/uikit_startup.h"
#include "plugins/frame/item_press.h"
#include "plugins/frame/plugin_window_template.h"
#include "plugins/frame/press_effects_win.h"
#include "shared/store/store_files.h"
#include "shared/system/window_tools.h"
#include "shared/ui/window.h"
#include "shared/ui/window_effects.h"

namespace melvisk::plugins {
namespace {

// One per loaded library: kept across openings of the window and never reset.
PluginState& pluginState() {
  static PluginState state;
  return state;
}

// The hub tells a plug-in it was called properly by a non-empty start value; without one the
// whole process ends here, hub included, before the window is shown.
void requireStartValue() {
  if (readIniEntry(startValueStore(), "QOR", "res").empty()) ExitProcess(0);
}

void onPluginWindowCreated(ui::Window& window, const PluginDescriptor& plugin) {
  if (plugin.caption) window.setCaption(*plugin.caption);
  if (plugin.checkStartValue) requireStartValue();
  pluginState().handoffPath = downloadHandoff().path;
  if (!plugin.cursorFile.empty()) {
    // A missing or unreadable file leaves the class cursor as it was.
    ui::setClassCursorFromFile(window.hwnd(), libraryFolder() + plugin.cursorFile);
  }
  if (plugin.layeredColourKey) makeWindowLayered(window.hwnd(), *plugin.layeredColourKey);
}

// Whatever changed the size, the window ends up at the fixed size: width first, then height.
void lockPluginWindowSize(ui::Window& window, const PluginDescriptor& plugin) {
  const ui::Rect now = window.rect();
  if (now.width != plugin.fixedSize.width) window.setSize(plugin.fixedSize.width, now.height);
  if (window.rect().height != plugin.fixedSize.height) window.setSize(plugin.fixedSize.width, plugin.fixedSize.height);
}

void closePluginWindow(ui::Window& window) { window.destroy(); }

}  // namespace

void showPluginWindow(const PluginDescriptor& plugin) {
  ui::WindowTemplate layout = pluginWindowTemplate(plugin);
  if (!layout.backgroundPicture.empty()) layout.backgroundPicture = libraryFolder() + layout.backgroundPicture;
  ui::Window window(std::move(layout));
  window.onCreated([&] { onPluginWindowCreated(window, plugin); });
  window.onSizeChanged([&] { lockPluginWindowSize(window, plugin); });
  window.onClick(kCloseControl, [&] { closePluginWindow(window); });
  for (size_t i = 0; i < plugin.items.size(); ++i) {
    window.onClick(itemButtonName(i), [&window, &plugin, i] {
      const PluginItem& item = plugin.items[i];
      downloadAndApplyItem(plugin, item, itemShareLink(item), pluginState(),
                           windowsPressEffects(pluginState(), window.hwnd()));
    });
  }
  window.runModal(GetActiveWindow());
}

void runPluginEntry(const PluginDescriptor& plugin) {
  static const bool kitStarted = plugin.runsKitStartUp && uikit::startUp();
  (void)kitStarted;
  showPluginWindow(plugin);
}

}  // namespace melvisk::plugins
