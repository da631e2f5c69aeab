/*
 * Builds the display that follows choosing a catalogue entry, starting from a copy of the previous
 * display so that every field it does not set carries over.
 */
#include "skins/hero_display.h"

#include "skins/skin_catalogue.h"

namespace melvisk::skins {

HeroDisplay showHeroSkins(const HeroDisplay& before, int index, const std::string& comboText) {
  const auto& catalogue = skinCatalogue();
  HeroDisplay after = before;
  after.showNoSkinsMessage = false;
  if (index < 0 || index >= static_cast<int>(catalogue.size())) return after;
  after.portraitName = englishName(comboText) + ".jpg";
  const auto& skins = catalogue[static_cast<size_t>(index)].skins;
  if (skins.empty()) {
    for (TileState& tile : after.tiles) tile.visible = false;
    after.showNoSkinsMessage = true;
    return after;
  }
  // Example: a hero with two skins shows tiles 0 and 1 with their picture and link; tiles 2 and 3
  // are hidden but keep their earlier values.
  for (size_t t = 0; t < after.tiles.size(); ++t) {
    TileState& tile = after.tiles[t];
    tile.visible = t < skins.size();
    if (!tile.visible) continue;
    tile.previewName = skins[t].previewName;
    tile.shareId = skins[t].shareId;
  }
  return after;
}

}  // namespace melvisk::skins
