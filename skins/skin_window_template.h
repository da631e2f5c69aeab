// The skin changer's two windows as templates: the skin window and the help window.
#pragma once

#include "shared/ui/window_template.h"

namespace melvisk::skins {

inline constexpr int kSkinWindowWidth = 700;
inline constexpr int kSkinWindowHeight = 420;
inline constexpr int kHelpWindowWidth = 452;
inline constexpr int kHelpWindowHeight = 310;
inline constexpr const char* kSearchHint = "搜索";
// The search field's text: white while the user types, grey for the hint.
inline constexpr ui::Color kSearchTypedColor{255, 255, 255};
inline constexpr ui::Color kSearchHintColor{128, 128, 128};

// Control names: "tile1".."tile4" and "toggle1".."toggle4" for the tiles.
std::string tileName(int tile);
std::string toggleName(int tile);

ui::WindowTemplate skinWindowTemplate();
ui::WindowTemplate helpWindowTemplate();
// The help window's text, byte for byte.
std::string helpText();

}  // namespace melvisk::skins
