/*
 * Checks the compiled catalogue, the tiles shown for a chosen hero, the hero search over the
 * hidden list, the download progress text and the skin window layouts. The catalogue data and the
 * templates are read as the program builds them, so these tests fail when the table or a layout
 * changes.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "shared/text/gbk_text.h"
#include "skins/hero_display.h"
#include "skins/list_lines.h"
#include "skins/skin_catalogue.h"
#include "skins/skin_progress.h"
#include "skins/skin_window_template.h"

namespace melvisk::skins {
namespace {

TEST(SkinCatalogue, HoldsTheHeroesInOrderWithTheirSkinCounts) {
  const auto& heroes = skinCatalogue();
  ASSERT_EQ(heroes.size(), 119u);
  std::map<size_t, int> heroesByCount;
  size_t skins = 0;
  std::set<std::string> ids;
  for (size_t i = 0; i < heroes.size(); ++i) {
    heroesByCount[heroes[i].skins.size()]++;
    skins += heroes[i].skins.size();
    for (const auto& skin : heroes[i].skins) ids.insert(skin.shareId);
    if (i > 0) {
      // Heroes are ordered by English name with ASCII case ignored; the strict comparison also
      // rules out two heroes with the same name.
      EXPECT_LT(asciiLower(englishName(heroes[i - 1].comboText)), asciiLower(englishName(heroes[i].comboText)))
          << "alphabetical order at " << i;
    }
  }
  EXPECT_EQ(skins, 358u);
  EXPECT_EQ(ids.size(), 358u) << "every skin its own share";
  // The counts add up: 1 + 19 + 16 + 25 + 58 = 119 heroes, and 0·1 + 1·19 + 2·16 + 3·25 + 4·58 =
  // 358 skins, matching the totals above.
  EXPECT_EQ(heroesByCount, (std::map<size_t, int>{{0, 1}, {1, 19}, {2, 16}, {3, 25}, {4, 58}}));
}

TEST(SkinCatalogue, TellingRowsAreExact) {
  const auto& heroes = skinCatalogue();
  struct Row {
    size_t index;
    const char* combo;
    std::vector<std::string> previews;
  };
  // Some combo texts end with a space, which is part of the data; rows with no previews listed
  // check only the combo text.
  const Row rows[] = {
      {0, "Aatrox-暗裔剑魔", {"剑魔-暗红.jpg", "剑魔-流光皮肤.jpg", "剑魔-圣光.jpg", "剑魔-高达皮肤.jpg"}},
      {5, "Anivia-冰晶凤凰", {"凤凰-星光.jpg", "凤凰-欲火凤凰.jpg", "凤凰-黑精灵.jpg"}},
      {10, "Braum-弗雷尔卓德之心 ", {}},
      {24, "Fizz-潮汐海灵", {"小鱼人-1.jpg", "小鱼人-2.jpg", "小鱼人-3.jpg", "小鱼人-4.jpg"}},
      {28, "Gragas-酒桶", {"Gragas.jpg"}},
      {37, "Jinx-暴走萝莉", {"金克丝-36D.jpg", "金克丝-初音世纪.jpg"}},
      {95, "Trundle-巨魔之王", {}},
      {109, "Warwick-嗜血猎手 ", {}},
      {118, "Zyra-荆棘之兴", {"捷拉-1.jpg"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    EXPECT_EQ(heroes[row.index].comboText, row.combo);
    if (row.previews.empty()) continue;
    std::vector<std::string> previews;
    for (const auto& skin : heroes[row.index].skins) previews.push_back(skin.previewName);
    EXPECT_EQ(previews, row.previews);
  }
  EXPECT_TRUE(heroes[95].skins.empty());
  // GBK bytes: the literals became code page 936.
  EXPECT_EQ(heroes[0].comboText.substr(7, 2), "\xB0\xB5");  // 暗
}

struct Choice {
  int index;
  int visibleTiles;
  bool message;
};

// Shows the hero at index on top of the display before it, so tests can follow how tiles carry
// over from one choice to the next.
HeroDisplay choose(const HeroDisplay& before, int index) {
  return showHeroSkins(before, index, skinCatalogue()[static_cast<size_t>(index)].comboText);
}

int visibleCount(const HeroDisplay& display) {
  int n = 0;
  for (const auto& tile : display.tiles) n += tile.visible;
  return n;
}

TEST(ShowHeroSkins, ShowsAsManyTilesAsTheHeroHasSkins) {
  // A walk through heroes: each step's tiles and message.
  const Choice walk[] = {{0, 4, false}, {95, 0, true}, {5, 3, false}, {0, 4, false}, {37, 2, false},
                         {95, 0, true}, {28, 1, false}, {118, 1, false}};
  HeroDisplay display;
  for (const Choice& step : walk) {
    SCOPED_TRACE(step.index);
    HeroDisplay before = display;
    display = choose(display, step.index);
    EXPECT_EQ(visibleCount(display), step.visibleTiles);
    EXPECT_EQ(display.showNoSkinsMessage, step.message);
    // A hero without skins shows the message and leaves every tile's share id as the previous hero
    // left it.
    if (step.message) {
      for (int t = 0; t < kTileCount; ++t) EXPECT_EQ(display.tiles[t].shareId, before.tiles[t].shareId);
    }
  }
}

TEST(ShowHeroSkins, HiddenTilesKeepTheEarlierHerosPicturesAndLinks) {
  // The one-skin Gragas follows the four-skin Aatrox: only tile 0 is replaced, and the other three
  // are hidden but keep Aatrox's pictures and share ids.
  HeroDisplay four = choose({}, 0);
  HeroDisplay one = choose(four, 28);
  EXPECT_EQ(one.tiles[0].previewName, "Gragas.jpg");
  EXPECT_EQ(one.tiles[0].shareId, skinCatalogue()[28].skins[0].shareId);
  for (int t = 1; t < kTileCount; ++t) {
    EXPECT_FALSE(one.tiles[t].visible);
    EXPECT_EQ(one.tiles[t].previewName, four.tiles[t].previewName);
    EXPECT_EQ(one.tiles[t].shareId, four.tiles[t].shareId);
  }
  // The portrait is the English name plus ".jpg", also for heroes with no skins.
  EXPECT_EQ(choose(one, 95).portraitName, "Trundle.jpg");
  EXPECT_EQ(choose(one, 10).portraitName, "Braum.jpg");
}

TEST(HeroSearch, SelectsTheFirstHeroHoldingTheText) {
  std::string list = heroListText();
  struct Case {
    const char* text;
    int index;
  };
  const Case cases[] = {{"aatrox", 0}, {"AATROX", 0}, {"Aatrox", 0}, {"暗裔剑魔", 0}, {"剑魔", 0},
                        {"", 0},       {"搜索", -1},  {"Zyra", 118}, {"zz-none", -1}, {"之心 \r\nC", -1},
                        {"Jinx", 37},  {"女", 6}};
  // searchHeroIndex gives a 0-based index or -1, while findLineContaining gives 1-based lines,
  // hence 118 against 119 for Zyra. An empty text selects the first hero, and "之心 \r\nC" fails
  // because a match never crosses a line break.
  for (const Case& c : cases) EXPECT_EQ(searchHeroIndex(list, c.text), c.index) << c.text;
  EXPECT_EQ(findLineContaining(list, "Zyra", true), 119);
  EXPECT_EQ(findLineContaining(list, "zyra", false), 0);
}

TEST(SkinProgress, BarAndLabel) {
  struct Case {
    int64_t total, done, elapsed;
    int bar;
    const char* label;
  };
  // In the first case, 10485760 bytes is 10 MB, and 5242880 bytes in 2000 ms is 2560 KB/s. At that
  // rate the rest takes (4000 − 2000) / 1000 = 2 s, and half done gives bar 50. With no elapsed
  // time, speed and time stay 0; with no total, the bar stays 0 too.
  const Case cases[] = {
      {10485760, 5242880, 2000, 50, "文件大小：10MB下载速度：2560KB/s已经用时：2 秒"},
      {1572864, 1572864, 1000, 100, "文件大小：1.5MB下载速度：1536KB/s已经用时：0 秒"},
      {10485760, 1024, 0, 0, "文件大小：10MB下载速度：0KB/s已经用时：0 秒"},
      {0, 0, 0, 0, "文件大小：0MB下载速度：0KB/s已经用时：0 秒"},
  };
  for (const Case& c : cases) {
    SkinProgress p = skinProgress(c.total, c.done, c.elapsed);
    EXPECT_EQ(p.barPosition, c.bar);
    EXPECT_EQ(p.label, c.label);
  }
}

// The progress line and the notice line under the tiles are 12 pixels high, the notice ending at
// the window's bottom edge: their font's whole cell fits them, so no line is cut off.
TEST(SkinWindowTemplates, TheLinesUnderTheTilesFitTheirHeight) {
  ui::WindowTemplate layout = skinWindowTemplate();
  struct Case {
    const char* name;
    ui::Rect rect;
    const char* text;
  };
  // Only x, y and height are compared, and a null text skips the text check.
  const Case cases[] = {{"progressText", {16, 392, 664, 12}, "velquin"}, {"notice", {0, 408, 696, 12}, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int index = ui::findControl(layout, c.name);
    ASSERT_GE(index, 0);
    const ui::ControlDefinition& control = layout.controls[static_cast<size_t>(index)];
    EXPECT_EQ(control.rect.x, c.rect.x);
    EXPECT_EQ(control.rect.y, c.rect.y);
    EXPECT_EQ(control.rect.height, c.rect.height);
    if (c.text) {
      EXPECT_EQ(control.text, c.text);
    }
    ASSERT_TRUE(control.font);
    EXPECT_GT(control.font->cellHeight, 0);
    EXPECT_LE(control.font->cellHeight, control.rect.height);
  }
  // The notice's bottom edge, y + 12, must not pass the window's height.
  EXPECT_LE(layout.controls[static_cast<size_t>(ui::findControl(layout, "notice"))].rect.y + 12, kSkinWindowHeight);
}

TEST(SkinWindowTemplates, AreSoundAndHoldTheHeroLists) {
  ui::WindowTemplate skin = skinWindowTemplate();
  ui::WindowTemplate help = helpWindowTemplate();
  EXPECT_TRUE(ui::validateTemplate(skin).empty());
  EXPECT_TRUE(ui::validateTemplate(help).empty());
  EXPECT_EQ(skin.width, 700);
  EXPECT_EQ(skin.height, 420);
  EXPECT_EQ(help.width, 452);
  EXPECT_EQ(help.height, 310);
  // Both hero lists come from the catalogue: the drop-down holds 119 items and the hidden text
  // equals heroListText.
  EXPECT_EQ(skin.controls[static_cast<size_t>(ui::findControl(skin, "heroList"))].items.size(), 119u);
  EXPECT_EQ(skin.controls[static_cast<size_t>(ui::findControl(skin, "heroLines"))].text, heroListText());
  std::string text = helpText();
  // The help text ends with 37 spaces and "velquinn:", 46 bytes in all.
  EXPECT_EQ(text.substr(text.size() - 46), std::string(37, ' ') + "velquinn:");
}

}  // namespace
}  // namespace melvisk::skins
