// The skin changer's catalogue: 119 heroes in drop-down order, each with up to four skins in
// tile order. The table is compiled from skin_catalogue.txt by the build.
#pragma once

#include <string>
#include <vector>

namespace melvisk::skins {

struct SkinEntry {
  std::string previewName;  // file name in the program folder's "imgs" folder (GBK)
  std::string shareId;      // the share page is the share service's "/s/" + this id
};

struct HeroEntry {
  std::string comboText;  // the drop-down text, e.g. "Aatrox-暗裔剑魔" (GBK)
  std::vector<SkinEntry> skins;
};

const std::vector<HeroEntry>& skinCatalogue();

// The English name: the combo text before its first "-" (empty without one).
std::string englishName(const std::string& comboText);
// The 119 combo texts, each followed by CR LF: the hidden hero list.
std::string heroListText();
// "<scheme><host>/s/<id>": the share page of a skin.
std::string shareLinkFor(const std::string& scheme, const std::string& host, const std::string& shareId);

}  // namespace melvisk::skins
