// What choosing a hero does to the skin window: the portrait, the four skin tiles (picture,
// share link, visibility) and the message for the hero without skins.
#pragma once

#include <array>
#include <string>

namespace melvisk::skins {

inline constexpr int kTileCount = 4;
inline constexpr const char* kNoSkinsMessage = "很抱歉，该英雄很不受欢迎，尚无皮肤！";

struct TileState {
  std::string previewName;  // the picture shown (or last shown) in the tile; empty: none yet
  std::string shareId;      // the skin the tile applies; empty until a hero fills it
  bool visible = false;
};

struct HeroDisplay {
  std::string portraitName;  // English name + ".jpg" in the img folder
  std::array<TileState, kTileCount> tiles;
  bool showNoSkinsMessage = false;  // set by the last choice
};

// The display after choosing the entry at index with the given text. Tiles the hero does not
// fill keep their picture and link, hidden; the hero without skins leaves them all as they
// were, hidden, and asks for the message. An index outside the catalogue changes nothing.
HeroDisplay showHeroSkins(const HeroDisplay& before, int index, const std::string& comboText);

}  // namespace melvisk::skins
