/*
 * Small helpers over the catalogue: a hero's English name from its combo text, the hidden hero
 * list as CR LF terminated lines, and a skin's share link.
 */
#include "skins/skin_catalogue.h"

#include "shared/text/gbk_text.h"

namespace melvisk::skins {

std::string englishName(const std::string& comboText) { return textBeforeFirst(comboText, "-"); }

std::string heroListText() {
  std::string text;
  for (const HeroEntry& hero : skinCatalogue()) text += hero.comboText + "\r\n";
  return text;
}

std::string shareLinkFor(const std::string& scheme, const std::string& host, const std::string& shareId) {
  return scheme + host + "/s/" + shareId;
}

}  // namespace melvisk::skins
