// The eight catalogues against the values the plug-ins must show and write.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "plugins/brenlow/brenlow_catalogue.h"
#include "plugins/kastiva/kastiva_catalogue.h"
#include "plugins/ombrelt/ombrelt_catalogue.h"
#include "plugins/pellano/pellano_catalogue.h"
#include "plugins/sirvade/sirvade_catalogue.h"
#include "plugins/urdessa/urdessa_catalogue.h"
#include "plugins/vintorel/vintorel_catalogue.h"
#include "plugins/zaphrine/zaphrine_catalogue.h"

namespace melvisk::plugins {

// Found by GoogleTest through the argument's namespace.
void PrintTo(const Rect& r, std::ostream* out) {
  *out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

namespace {

// Builds a string from raw byte values, so the GBK texts are compared byte for byte and do not
// depend on how this source file is encoded.
std::string bytes(std::initializer_list<unsigned char> list) { return std::string(list.begin(), list.end()); }

const std::string kDownloadText = bytes({0xCF, 0xC2, 0xD4, 0xD8, 0x5F, 0xD0, 0xDE, 0xB8, 0xC4});  // 下载_修改
// The three install-mode texts share every byte up to and including 0x3D and differ only in what
// follows it. The test at the end maps them back by exact comparison.
const std::string kMountText = bytes({0xCA, 0xC7, 0xB7, 0xF1, 0xB5, 0xBD, 0xD3, 0xCE, 0xCF, 0xB7, 0xC4,
                                      0xBF, 0xC2, 0xBC, 0x3D, 0xD5, 0xE6});  // 是否到游戏目录=真
const std::string kExtractText = bytes({0xCA, 0xC7, 0xB7, 0xF1, 0xB5, 0xBD, 0xD3, 0xCE, 0xCF, 0xB7, 0xC4,
                                        0xBF, 0xC2, 0xBC, 0x3D, 0xBC, 0xD9});  // 是否到游戏目录=假
const std::string kSubfolderText = bytes({0xCA, 0xC7, 0xB7, 0xF1, 0xB5, 0xBD, 0xD3, 0xCE, 0xCF, 0xB7, 0xC4,
                                          0xBF, 0xC2, 0xBC, 0x3D, 0x4E, 0x4F, 0x31});  // 是否到游戏目录=NO1

// index is a position in the descriptor's items. label_rect is compared only when the plug-in's
// grid has a label height.
struct Sample {
  size_t index;          // window order
  std::string label;     // empty: no label
  std::string buttonText;
  Rect label_rect;       // ignored without a label
};

// One expected row per plug-in. buttonWidth and buttonHeight must hold for every item, not only
// the samples. modeOfFirstItem is compared with the mode text of the first item.
struct CatalogueCase {
  const char* name;
  const PluginDescriptor& (*plugin)();
  size_t itemCount;
  int columns;
  int rows;
  int buttonWidth;
  int buttonHeight;
  Size fixedSize;
  Rect closeButton;
  bool checkStartValue;
  std::string headerText;
  std::string modeOfFirstItem;  // empty: no mode is written
  std::vector<Sample> samples;
};

// Built once and shared by every test. Brenlow's sample 29 sits at column 2, row 9, so its label
// starts at 424 + 88 = 512 and at y 24 + 56 * 9 = 528. Samples with an empty label check only the
// rect.
const std::vector<CatalogueCase>& cases() {
  static const std::vector<CatalogueCase> all = {
      {"Brenlow", brenlowPlugin, 30, 3, 10, 88, 32, {634, 577}, {608, 0, 28, 24}, true,
       bytes({0xD3, 0xCE, 0xCF, 0xB7, 0x55, 0x49}),  // 游戏UI
       "",
       {{29, bytes({0xCD, 0xF5, 0xD5, 0xDF, 0xBD, 0xE7, 0xC3, 0xE6, 0x33}), kDownloadText,  // 王者界面3
         {512, 528, 96, 32}},
        {11, "_KovaUI", kDownloadText, {512, 192, 128, 32}}}},
      {"Kastiva", kastivaPlugin, 15, 3, 5, 88, 32, {716, 305}, {688, 0, 28, 24}, false,
       bytes({0xD3, 0xCE, 0xCF, 0xB7, 0xB5, 0xD8, 0xCD, 0xBC}),  // 游戏地图
       kExtractText,
       {{2, bytes({0xCC, 0xEC, 0xCC, 0xE5, 0xBA, 0xA3, 0xCC, 0xB2, 0x2D, 0xB0, 0xD7, 0xCC, 0xEC}),  // 天体海滩-白天
         kDownloadText, {584, 24, 128, 32}},
        {13, bytes({0xB6, 0xAC, 0xBC, 0xBE, 0xCF, 0xBF, 0xB9, 0xC8}), kDownloadText,  // 冬季峡谷
         {344, 248, 136, 32}},
        {6, "", kDownloadText, {112, 136, 128, 32}},  // left column rows 0-2: label at x 112
        {9, "", kDownloadText, {104, 192, 128, 32}}}},
      {"Ombrelt", ombreltPlugin, 11, 2, 6, 88, 32, {445, 335}, {417, 0, 28, 24}, true,
       bytes({0xD3, 0xCE, 0xCF, 0xB7, 0xD1, 0xDB, 0xCE, 0xBB}),  // 游戏眼位
       kMountText,
       {{10, bytes({0xCA, 0xD8, 0xCE, 0xC0, 0xC6, 0xC7, 0xC2, 0xDE}), kDownloadText,  // 守卫魄罗
         {104, 304, 128, 32}}}},
      {"Pellano", pellanoPlugin, 12, 2, 6, 88, 32, {561, 353}, {536, 0, 28, 24}, true,
       bytes({0xC6, 0xE4, 0xCB, 0xFB, 0xD0, 0xDE, 0xB8, 0xC4}),  // 其他修改
       kMountText,
       {{0, bytes({0xCE, 0xDE, 0xBF, 0xF2, 0xB8, 0xC4, 0xD7, 0xEA, 0xCA, 0xAF, 0x31, 0x30, 0x30, 0x25, 0xB3, 0xC9,
                   0xB9, 0xA6}),  // 无框改钻石100%成功
         kDownloadText, {104, 24, 200, 32}},
        {11, bytes({0xE1, 0xC8, 0xC6, 0xF0, 0x6C, 0x6F, 0x67, 0x6F}), kDownloadText,  // 崛起logo
         {392, 304, 168, 32}}}},
      {"Sirvade", sirvadePlugin, 10, 2, 5, 88, 32, {464, 298}, {440, 0, 28, 24}, true,
       bytes({0xD3, 0xCE, 0xCF, 0xB7, 0xB4, 0xF3, 0xCC, 0xFC}),  // 游戏大厅
       kExtractText,
       {{9, bytes({0xE8, 0xAD, 0xE8, 0xB2, 0xD7, 0xEA, 0xCA, 0xAF}), kDownloadText,  // 璀璨钻石
         {344, 248, 112, 32}}}},
      {"Urdessa", urdessaPlugin, 10, 2, 5, 88, 32, {528, 304}, {504, 0, 28, 24}, true,
       bytes({0xBC, 0xBC, 0xC4, 0xDC, 0xCA, 0xA9, 0xB7, 0xA8, 0xC8, 0xA6}),  // 技能施法圈
       kMountText,
       {{3, bytes({0xC6, 0xDF, 0xB2, 0xCA, 0xC9, 0xAB, 0xCA, 0xA9, 0xB7, 0xA8, 0xBF, 0xF2}),  // 七彩色施法框
         kDownloadText, {368, 80, 176, 32}}}},
      {"Vintorel", vintorelPlugin, 6, 2, 3, 88, 32, {580, 182}, {552, 0, 28, 24}, true,
       bytes({0xCA, 0xF3, 0xB1, 0xEA, 0xD6, 0xB8, 0xD5, 0xEB}),  // 鼠标指针
       kSubfolderText,
       {{5, bytes({0xCA, 0xF3, 0xB1, 0xEA, 0xD6, 0xB8, 0xD5, 0xEB, 0x5F, 0xD0, 0xC7, 0xBC, 0xCA, 0xD5, 0xF9, 0xB0,
                   0xD4, 0xB4, 0xF3, 0xBA, 0xC5}),  // 鼠标指针_星际争霸大号
         kDownloadText, {368, 136, 208, 32}}}},
      {"Zaphrine", zaphrinePlugin, 9, 3, 3, 100, 36, {409, 195}, {377, 0, 32, 24}, false, "loading",
       kMountText,
       {{3, "", bytes({0xBD, 0xE7, 0xC3, 0xE6, 0x5F, 0xCC, 0xAB, 0xBF, 0xD5, 0x32}), {}}}},  // 界面_太空2
  };
  return all;
}

// Each case and sample is wrapped in SCOPED_TRACE, so a failed expectation names the plug-in and
// the item index.
TEST(Catalogues, DescriptorsHoldTheirWindowsValues) {
  for (const CatalogueCase& c : cases()) {
    SCOPED_TRACE(c.name);
    const PluginDescriptor& p = c.plugin();
    // The library file is derived from the case name, so a case's name must match its DLL's base
    // name exactly.
    EXPECT_EQ(p.libraryFile, std::string(c.name) + ".dll");
    EXPECT_EQ(p.items.size(), c.itemCount);
    EXPECT_EQ(p.grid.columns, c.columns);
    EXPECT_EQ(p.grid.rows, c.rows);
    // columnX needs exactly one x per column, because buttonRect indexes it by item.column.
    EXPECT_EQ(static_cast<int>(p.grid.columnX.size()), c.columns);
    EXPECT_EQ(p.fixedSize.width, c.fixedSize.width);
    EXPECT_EQ(p.fixedSize.height, c.fixedSize.height);
    EXPECT_EQ(p.closeButtonRect, c.closeButton);
    EXPECT_EQ(p.checkStartValue, c.checkStartValue);
    EXPECT_EQ(p.headerText, c.headerText);
    // value_or("") turns "no mode written" into an empty string, which is what an empty
    // modeOfFirstItem expects.
    EXPECT_EQ(installModeTextFor(p, p.items.front()).value_or(""), c.modeOfFirstItem);
    for (const Sample& s : c.samples) {
      SCOPED_TRACE(s.index);
      ASSERT_LT(s.index, p.items.size());
      const PluginItem& item = p.items[s.index];
      EXPECT_EQ(item.buttonText, s.buttonText);
      const auto label = labelRect(p, item);
      // A grid without label height must produce no label rect at all. Otherwise a rect must exist
      // and match, even when the sample leaves the label text unchecked.
      if (p.grid.labelHeight == 0) {
        EXPECT_FALSE(label);
      } else {
        if (!s.label.empty()) {
          EXPECT_EQ(item.label, s.label);
        }
        ASSERT_TRUE(label);
        EXPECT_EQ(*label, s.label_rect);
      }
    }
  }
}

// The comparisons are strict, so rects that only touch do not overlap. For {0,0,10,10} against
// {10,0,5,5}, the test 10 < 10 fails, giving false.
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every name reads whole: no button covers any part of a label.
TEST(Catalogues, NoButtonCoversALabel) {
  for (const CatalogueCase& c : cases()) {
    SCOPED_TRACE(c.name);
    const PluginDescriptor& p = c.plugin();
    for (const PluginItem& item : p.items) {
      const auto label = labelRect(p, item);
      if (!label) continue;
      SCOPED_TRACE(item.label);
      EXPECT_GT(label->width, 0);
      // Checks against every button, the item's own included, so a label may not sit under its own
      // button either.
      for (const PluginItem& other : p.items) EXPECT_FALSE(overlap(*label, buttonRect(p, other))) << other.label;
      EXPECT_FALSE(overlap(*label, p.closeButtonRect));
    }
  }
}

// Recomputes each button's place from its row and column and checks that items are listed in
// reading order.
TEST(Catalogues, ButtonsStandInRowsOfTheGridInWindowOrder) {
  for (const CatalogueCase& c : cases()) {
    SCOPED_TRACE(c.name);
    const PluginDescriptor& p = c.plugin();
    int previous = -1;
    for (const PluginItem& item : p.items) {
      SCOPED_TRACE(item.buttonText + " " + item.label);
      ASSERT_GE(item.column, 0);
      ASSERT_LT(item.column, p.grid.columns);
      ASSERT_GE(item.row, 0);
      ASSERT_LT(item.row, p.grid.rows);
      // The cell index grows left to right, then down. Brenlow's (2, 9) is 9 * 3 + 2 = 29. A
      // repeated cell gives an equal value and fails the strict check below.
      const int cell = item.row * p.grid.columns + item.column;
      EXPECT_GT(cell, previous) << "items out of window order or sharing a cell";
      previous = cell;
      const Rect button = buttonRect(p, item);
      // Rows are 56 apart, starting at y 24, for every plug-in.
      EXPECT_EQ(button.y, 24 + 56 * item.row);
      EXPECT_EQ(button.x, p.grid.columnX[item.column]);
      EXPECT_EQ(button.width, c.buttonWidth);
      EXPECT_EQ(button.height, c.buttonHeight);
      EXPECT_FALSE(item.buttonText.empty());
    }
    // The last row is used: the grid is no taller than its items need.
    EXPECT_EQ(p.items.back().row, p.grid.rows - 1);
  }
}

// Groups every item by share id across all catalogues, then requires that the ids held by more
// than one item are exactly the listed pairs.
TEST(Catalogues, ShareIdsAreUniqueExceptThePairsThatShareALink) {
  // Items that carry the same link: {plug-in, label} pairs, by GBK label.
  const std::set<std::set<std::string>> expectedShared = {
      {"Brenlow/" + bytes({0xCD, 0xF5, 0xD5, 0xDF, 0xBD, 0xE7, 0xC3, 0xE6, 0x32}),        // 王者界面2
       "Brenlow/" + bytes({0xCD, 0xF5, 0xD5, 0xDF, 0xBD, 0xE7, 0xC3, 0xE6, 0x33})},       // 王者界面3
      {"Brenlow/" + bytes({0xBF, 0xC6, 0xBB, 0xC3, 0xD2, 0xEC, 0xD0, 0xCE, 0xBD, 0xE7, 0xC3, 0xE6}),  // 科幻异形界面
       "Brenlow/" + bytes({0xBF, 0xC6, 0xBB, 0xC3, 0xBD, 0xE7, 0xC3, 0xE6})},                        // 科幻界面
      {"Vintorel/" + bytes({0xCA, 0xF3, 0xB1, 0xEA, 0xD6, 0xB8, 0xD5, 0xEB, 0x5F, 0xC4, 0xAC, 0xC8, 0xCF, 0xB4,
                            0xF3, 0xBA, 0xC5}),  // 鼠标指针_默认大号
       "Vintorel/" + bytes({0xCA, 0xF3, 0xB1, 0xEA, 0xD6, 0xB8, 0xD5, 0xEB, 0x5F, 0xC4, 0xAC, 0xC8, 0xCF, 0xD6,
                            0xD0, 0xBA, 0xC5})},  // 鼠标指针_默认中号
  };
  // Maps each share id to the set of "plug-in/label" names that carry it. Two items with the same
  // label in one plug-in would collapse into one name.
  std::map<std::string, std::set<std::string>> holders;
  size_t sixLetterIds = 0;
  for (const CatalogueCase& c : cases()) {
    for (const PluginItem& item : c.plugin().items) {
      EXPECT_TRUE(isValidShareId(item.shareId)) << c.name << " " << item.shareId;
      // Counts six-character ids over all plug-ins. The checks after the loop pin both of them to
      // Brenlow items 1 and 4.
      if (item.shareId.size() == 6) ++sixLetterIds;
      holders[item.shareId].insert(std::string(c.name) + "/" + item.label);
    }
  }
  std::set<std::set<std::string>> shared;
  for (const auto& [id, names] : holders) {
    if (names.size() > 1) shared.insert(names);
  }
  EXPECT_EQ(shared, expectedShared);
  // There are 30 + 15 + 11 + 12 + 10 + 10 + 6 + 9 = 103 items. Taking away one for each of the
  // three shared pairs leaves 100 distinct ids.
  EXPECT_EQ(holders.size(), 100u);  // 28 + 15 + 11 + 12 + 10 + 10 + 5 + 9 distinct links
  // Only "酷绿界面" and "炫酷界面" have ids of six letters and digits.
  EXPECT_EQ(sixLetterIds, 2u);
  EXPECT_EQ(brenlowPlugin().items[1].shareId.size(), 6u);
  EXPECT_EQ(brenlowPlugin().items[4].shareId.size(), 6u);
}

// Checks the three mode texts themselves, then which text each plug-in writes per item.
TEST(Catalogues, InstallModesAsEachPluginWritesThem) {
  EXPECT_EQ(installModeText(InstallMode::Mount), kMountText);
  EXPECT_EQ(installModeText(InstallMode::ExtractToGameFolder), kExtractText);
  EXPECT_EQ(installModeText(InstallMode::ExtractToGameSubfolder), kSubfolderText);
  // The catalogue's InstallModeWritten::None must yield no text for any of its items.
  for (const PluginItem& item : brenlowPlugin().items) EXPECT_FALSE(installModeTextFor(brenlowPlugin(), item));
  // The other-mods plug-in chooses per item: the first three rows' order of modes.
  std::string modes;
  for (const PluginItem& item : pellanoPlugin().items) {
    const auto text = installModeTextFor(pellanoPlugin(), item);
    ASSERT_TRUE(text);
    // Any text other than the mount or extract text becomes '?'. That also rules out the subfolder
    // mode for this plug-in.
    modes += *text == kMountText ? 'M' : (*text == kExtractText ? 'E' : '?');
  }
  // With two columns, items 0 to 2 and 4 to 6 mount, while item 3 and items 7 to 11 extract.
  EXPECT_EQ(modes, "MMMEMMMEEEEE");
}

// This plug-in is the one exception among the catalogues: it has no caption and does not run the
// kit's start-up, and it uses a cursor file, a colour key and unlabelled items.
TEST(Catalogues, LoadingScreensPluginDiffersAsItShould) {
  const PluginDescriptor& p = zaphrinePlugin();
  EXPECT_FALSE(p.caption);
  EXPECT_EQ(p.templateText, "F");
  EXPECT_EQ(p.cursorFile, "cross.ani");
  // value_or(0) makes a missing key fail as 0 rather than throwing.
  EXPECT_EQ(p.layeredColourKey.value_or(0), 150u);
  EXPECT_FALSE(p.runsKitStartUp);
  for (const PluginItem& item : p.items) EXPECT_TRUE(item.label.empty());
  // Every other plug-in sets a caption and runs the kit's start-up.
  for (const CatalogueCase& c : cases()) {
    // Skips this plug-in by comparing descriptor addresses, which works because each accessor
    // returns one static instance.
    if (&c.plugin() == &p) continue;
    EXPECT_TRUE(c.plugin().caption) << c.name;
    EXPECT_TRUE(c.plugin().runsKitStartUp) << c.name;
  }
  // Pins the caption to exact bytes, so any change in how the catalogue's text literals are
  // encoded fails here.
  EXPECT_EQ(*brenlowPlugin().caption,
            bytes({0xD3, 0xA2, 0xD0, 0xDB, 0xC1, 0xAA, 0xC3, 0xCB, 0xC3, 0xC0, 0xBB, 0xAF, 0x4D, 0x65,
                   0x6C, 0x76, 0x69, 0x73, 0x6B, 0x2D, 0x2D, 0xBC, 0xAB, 0xD6, 0xC2, 0xC9, 0xDD, 0xBB,
                   0xAA, 0xA3, 0xA8, 0xBD, 0xE7, 0xC3, 0xE6, 0xD0, 0xDE, 0xB8, 0xC4, 0xA3, 0xA9}));
}

}  // namespace
}  // namespace melvisk::plugins
