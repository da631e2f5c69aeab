/*
 * Builds the layouts of the skin window and the help window as plain data, with fixed rectangles
 * and named controls. The window code in skin_window_win.cpp finds each control by the names given
 * here, and it reaches the tiles and toggles through tileName and toggleName. A renamed control
 * must therefore change in both places. The hero drop-down is filled from the catalogue in
 * catalogue order, so a selected index is also a catalogue index.
 */
#include "skins/skin_window_template.h"

#include "skins/skin_catalogue.h"

namespace melvisk::skins {

// Tiles count from 1, so tileName(1) gives "tile1", which matches the window code's loops from 1
// to the tile count.
std::string tileName(int tile) { return "tile" + std::to_string(tile); }
std::string toggleName(int tile) { return "toggle" + std::to_string(tile); }

// Lines are separated by \r\n. The text ends with 37 spaces and then the "velquinn:" signature.
std::string helpText() {
  return "使用方法：\r\n1.选择自己喜欢的英雄皮肤\r\n2.然后点击框框选中修改\r\n3.可以自定义查找英雄\r\n"
         "4.查找方式： 比如>>>“Aatrox-暗裔剑魔”，英文名字为“Aatrox”中文名字为“暗裔剑魔”您可以在搜索框内输入"
         "“Aatrox”或“暗裔剑魔”也可以简化搜索\r\n例如：“剑魔”搜索即可。\r\n"
         "5.程序如果未自动寻找到英雄联盟目录则会提示您设置反则不提示。\r\n6.退出本程序修改自动还原。\r\n"
         "7.关闭程序时不能强制关闭否则会导致游戏数据丢失！\r\n8.请不使用其他美化软件否则会导致无效\r\n" +
         std::string(37, ' ') + "velquinn:";
}

ui::WindowTemplate skinWindowTemplate() {
  using namespace melvisk::ui;
  // Its own "-" and "×" labels stand for the title bar's buttons.
  WindowTemplate layout = borderlessWindow(kSkinWindowWidth, kSkinWindowHeight);
  layout.caption = "velquin";
  layout.background = Color{24, 28, 44};
  layout.backgroundPicture = "skin_back.jpg";
  layout.iconResource = 1;
  layout.className = "VelquinSkinWindow";
  std::vector<std::string> heroes;
  // One drop-down entry per catalogue hero, in the same order, so drop-down index 0 is
  // skinCatalogue()[0].
  for (const HeroEntry& hero : skinCatalogue()) heroes.push_back(hero.comboText);
  const Color white{255, 255, 255};
  // The search field starts out holding the hint in the hint colour. The window's subclass
  // procedure swaps the text and the colour on focus changes.
  layout.controls = {
      dropDownList("heroList", {512, 64, 160, 20}, heroes, 0),
      picture("portrait", {416, 56, 54, 54}),
      textField("search", {512, 96, 128, 32}, kSearchHint)
          .withTextColor(kSearchHintColor)
          .withBackColor(Color{32, 38, 62}),
      pictureButton("searchButton", {640, 96, 32, 32}, "search.jpg"),
  };
  // The tiles are 168 pixels apart, which is 160 wide plus an 8 pixel gap. Tile t sits at tileX[t
  // - 1], so tile 3 starts at x 352.
  const int tileX[] = {16, 184, 352, 520};
  for (int t = 1; t <= 4; ++t) layout.controls.push_back(picture(tileName(t), {tileX[t - 1], 144, 160, 248}));
  // The toggles sit in the tiles' top right corners (146,0 inside the tile).
  for (int t = 1; t <= 4; ++t) layout.controls.push_back(checkBox(toggleName(t), {tileX[t - 1] + 146, 144, 14, 14}, ""));
  std::string heroLines = heroListText();
  // heroLines, gameFolder and browse start at negative x, outside the window. heroLines stays
  // there and serves only the search. gameFolder and browse are moved into view when no usable
  // game folder is found at start.
  std::vector<ControlDefinition> rest = {
      textField("heroLines", {-216, 40, 104, 104}, heroLines).multiLineReadOnly(),
      textField("gameFolder", {-360, 112, 256, 20}),
      linkLabel("browse", {-580, 112, 80, 22}, "浏览..."),
      linkLabel("feedback", {384, 111, 112, 16}, "皮肤无效？点此反馈").withTextColor(white),
      linkLabel("cleanAll", {400, 126, 80, 14}, "清理所有皮肤").withTextColor(white),
      linkLabel("help", {520, 128, 136, 16}, "查看说明").withTextColor(white),
      // The two lines under the tiles are 12 pixels high: their font's whole cell is too.
      transparentLabel("progressText", {16, 392, 664, 12}, "velquin")
          .withTextColor(white)
          .withFontOfCellHeight("宋体", 12)
          .hidden(),
      progressBar("progressBar", {16, 405, 664, 3}).hidden(),
      transparentLabel("minimise", {640, 16, 24, 16}, "-").withTextColor(white).withFont("宋体", 12, true),
      transparentLabel("close", {664, 6, 32, 32}, "×").withTextColor(white).withFont("宋体", 16, true),
      transparentLabel("notice", {0, 408, 696, 12},
                       "Melvisk温馨提示您：合理安排时间  享受健康生活  注意自我保护  谨防上当受骗  适度游戏益脑  "
                       "抵制不良游戏  拒绝盗版游戏")
          .withTextColor(Color{200, 200, 210})
          .withFontOfCellHeight("宋体", 12),
  };
  // The remaining controls are appended after the tiles and toggles.
  layout.controls.insert(layout.controls.end(), rest.begin(), rest.end());
  return layout;
}

// The help window is filled field by field rather than through borderlessWindow. Because
// dragByBackground is set, it can be moved by its background. showHelpWindow also forces its size
// back on every size change.
ui::WindowTemplate helpWindowTemplate() {
  using namespace melvisk::ui;
  WindowTemplate layout;
  layout.caption = "查看说明";
  layout.width = kHelpWindowWidth;
  layout.height = kHelpWindowHeight;
  layout.frame = WindowFrame::Borderless;
  layout.dragByBackground = true;
  layout.background = Color{40, 48, 80};
  // White (the colour key) is see-through, so its text is drawn in a near-white.
  layout.backgroundPicture = "help_back.bmp";
  layout.font = FontSpec{"宋体", 9};
  layout.className = "VelquinHelpWindow";
  // The text colour is kept off pure white because pure white is the colour key that the window
  // code makes see-through.
  layout.controls = {
      transparentLabel("helpText", {24, 56, 408, 200}, helpText()).withTextColor(Color{250, 250, 244}),
      pictureButton("closeHelp", {170, 256, 103, 34}, "help_close.jpg"),
  };
  return layout;
}

}  // namespace melvisk::skins
