// The constant values of one category plug-in: its window's texts and geometry, its catalogue of
// items, and how an item press writes the download hand-off. Every plug-in library is the common
// frame plus one PluginDescriptor. Texts are GBK bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/store/download_handoff.h"

namespace melvisk::plugins {

// What every item press of a plug-in writes as "Sub pathQ".
enum class InstallModeWritten { None, Fixed, PerItem };

// One of the two pauses of a press.
enum class PauseKind { None, Sleep100, DelayWithMessages1000 };

struct WaitPattern {
  PauseKind beforeWrites = PauseKind::None;
  PauseKind afterWrites = PauseKind::None;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

struct Size {
  int width = 0;
  int height = 0;
};

// The grid of item buttons: every row stands at firstRowY + rowPitch * row.
struct ItemGrid {
  int columns = 0;
  int rows = 0;
  int buttonWidth = 88;
  int buttonHeight = 32;
  std::vector<int> columnX;  // each column's button x
  int firstRowY = 24;
  int rowPitch = 56;
  int labelHeight = 32;  // 0: the plug-in has no item labels
};

struct PluginItem {
  std::string label;       // empty where the button itself bears the name
  std::string buttonText;  // "下载_修改", or the item's name
  std::optional<InstallMode> installMode;  // only where the install mode is chosen per item
  std::string shareId;     // 6 or 8 letters and digits; deployment data
  int column = 0;
  int row = 0;
  int labelOffsetX = 88;  // label x minus button x
  int labelWidth = 128;
};

struct PluginDescriptor {
  // The library's exports (its entry and the further ones that do nothing) are named in its .def
  // file, its version resource's texts and numbers in its melvisk_add_plugin call: the linker and
  // the resource compiler are their only readers.
  std::string libraryFile;  // "Brenlow.dll"
  std::optional<std::string> caption;       // none: the template's text stays
  std::string templateText;                 // the window template's own caption
  std::string headerText;
  Rect headerRect;
  bool headerTransparent = false;
  Size templateSize;
  Size fixedSize;
  Rect closeButtonRect;
  ItemGrid grid;
  bool checkStartValue = true;
  InstallModeWritten installModeWritten = InstallModeWritten::None;
  InstallMode fixedInstallMode = InstallMode::Mount;  // used where installModeWritten is Fixed
  WaitPattern waitPattern;
  std::vector<PluginItem> items;
  // The loading-screens window: a class cursor from a file and a colour-keyed layered window.
  std::string cursorFile;  // relative to the program folder; empty: none
  std::optional<unsigned> layeredColourKey;  // COLORREF value (red 150 is 150)
  // Whether the library runs the UI kit's start-up routine when it is first used.
  bool runsKitStartUp = true;
};

inline constexpr std::string_view kDownloadButtonText = "下载_修改";

// An item of the common kind: a "下载_修改" button with the item's name in a label beside it.
PluginItem downloadItem(int column, int row, std::string label, int labelWidth, std::string shareId,
                        int labelOffsetX = 88);

inline constexpr std::string_view kCloseButtonText = "×";

Rect buttonRect(const PluginDescriptor& plugin, const PluginItem& item);
// Nothing where the plug-in shows no label beside its buttons. A label never starts inside its
// button: the button would cover the name's first characters, so it starts at the button's right
// edge and keeps its right end.
std::optional<Rect> labelRect(const PluginDescriptor& plugin, const PluginItem& item);

// The install-mode text an item press writes, none where the plug-in writes no mode.
std::optional<std::string> installModeTextFor(const PluginDescriptor& plugin, const PluginItem& item);

// scheme ("http://") + host + "/s/" + id.
std::string shareLinkFor(std::string_view scheme, std::string_view host, std::string_view shareId);

// Share ids are 6 or 8 ASCII letters and digits.
bool isValidShareId(std::string_view id);

}  // namespace melvisk::plugins
