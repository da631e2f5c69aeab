/*
 * Tests the hub's pure tables and rules: how the registry value becomes a game folder, the usage
 * log line, and the order and stopping point of the file check. It also checks that each category
 * button reaches its plug-in's own library and export with the right start value, and how the tab
 * toggles move.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "hub/plugin_categories.h"
#include "hub/startup_checks.h"
#include "hub/tab_toggles.h"
#include "plugins/brenlow/brenlow_catalogue.h"
#include "plugins/kastiva/kastiva_catalogue.h"
#include "plugins/ombrelt/ombrelt_catalogue.h"
#include "plugins/pellano/pellano_catalogue.h"
#include "plugins/sirvade/sirvade_catalogue.h"
#include "plugins/urdessa/urdessa_catalogue.h"
#include "plugins/vintorel/vintorel_catalogue.h"
#include "plugins/zaphrine/zaphrine_catalogue.h"

namespace melvisk::hub {
namespace {

TEST(GameFolder, TheRegistryValueLosesItsClientPathAndAMissingValueStoresNothing) {
  EXPECT_EQ(routeFromRegistryValue(std::string("D:\\Games\\LOL\\TCLS\\Client.exe")), "D:\\Games\\LOL");
  // Only one trailing client path is cut, so a value that repeats it keeps the first copy.
  EXPECT_EQ(routeFromRegistryValue(std::string("D:\\LOL\\TCLS\\Client.exe\\TCLS\\Client.exe")),
            "D:\\LOL\\TCLS\\Client.exe");
  EXPECT_EQ(routeFromRegistryValue(std::string("D:\\LOL")), "D:\\LOL");
  // An empty value is still a value and yields an empty route, unlike a missing one.
  EXPECT_EQ(routeFromRegistryValue(std::string()), "");
  // No registry value: no route at all, so no text (a message, say) ever stands in for the folder.
  EXPECT_EQ(routeFromRegistryValue(std::nullopt), std::nullopt);
}

// Fields print as plain numbers, so 9:03:07 shows as 9时3分7秒.
TEST(UsageLog, TheLineHasNoLeadingZeros) {
  EXPECT_EQ(usageLogLine({2014, 8, 5, 9, 3, 7}), "2014年8月5日9时3分7秒启动+1次");
  EXPECT_EQ(usageLogLine({2014, 12, 1, 0, 0, 5}), "2014年12月1日0时0分5秒启动+1次");
  EXPECT_EQ(usageLogLine({2026, 12, 31, 23, 59, 59}), "2026年12月31日23时59分59秒启动+1次");
  // GBK bytes of "年" and "启动+1次".
  EXPECT_NE(usageLogLine({1, 1, 1, 1, 1, 1}).find("\xC4\xEA"), std::string::npos);
}

TEST(FileCheck, EachFoundFileShowsItsStepAndTheFirstMissingOneStops) {
  struct Case {
    std::string missing;
    std::vector<std::string> shown;
    bool passed;
  };
  // Each row makes one file missing, and the texts shown before the stop reveal its place in the
  // list: Ombrelt.dll is first, Pellano.dll second and Tarnel.exe tenth.
  const Case cases[] = {
      {"", {"正在检测文件...1%", "正在检测文件...8%", "正在检测文件...17%", "正在检测文件...25%",
            "正在检测文件...34%", "正在检测文件...67%", "正在检测文件...71%", "正在检测文件...78%",
            "正在检测文件...80%", "正在检测文件...100%", "文件效验通过"}, true},
      {"Pellano.dll", {"正在检测文件...1%"}, false},
      {"Ombrelt.dll", {}, false},
      {"Tarnel.exe", {"正在检测文件...1%", "正在检测文件...8%", "正在检测文件...17%", "正在检测文件...25%",
                      "正在检测文件...34%", "正在检测文件...67%", "正在检测文件...71%", "正在检测文件...78%",
                      "正在检测文件...80%"}, false},
      // The loading-screens library is not on the list.
      {"Zaphrine.dll", {}, true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> shown;
    // The existence check fails only for the one named file, and each shown text is recorded in
    // order.
    bool passed = checkFiles([&](std::string_view f) { return f != c.missing; },
                             [&](const std::string& t) { shown.push_back(t); });
    EXPECT_EQ(passed, c.passed) << c.missing;
    if (c.missing != "Zaphrine.dll") {
      EXPECT_EQ(shown, c.shown) << c.missing;
    }
  }
}

// The entries the plug-ins export, as their .def files name them (the plug-in exports test reads
// the same names out of the built libraries).
TEST(Categories, EachButtonCallsItsPluginsOwnLibraryAndEntry) {
  // Kastiva.dll's export name is GBK, so it is written as escaped bytes.
  std::map<std::string, std::string> entries = {
      {"Brenlow.dll", "QORpd"},
      {"Kastiva.dll", "\xC3\xC0\xBB\xAF\xB4\xF2\xBF\xAA"},  // 美化打开
      {"Ombrelt.dll", "Movrask"},
      {"Pellano.dll", "Pellano"},
      {"Sirvade.dll", "Sirvade"},
      {"Urdessa.dll", "Urdessa"},
      {"Vintorel.dll", "mouse"},
      {"Zaphrine.dll", "loading"},
  };
  for (const plugins::PluginDescriptor* d :
       {&plugins::brenlowPlugin(), &plugins::kastivaPlugin(), &plugins::ombreltPlugin(), &plugins::pellanoPlugin(),
        &plugins::sirvadePlugin(), &plugins::urdessaPlugin(), &plugins::vintorelPlugin(),
        &plugins::zaphrinePlugin()}) {
    // Each plug-in's own descriptor must name a library in this map, which ties the table to the
    // plug-ins.
    EXPECT_EQ(entries.count(d->libraryFile), 1u) << d->libraryFile;
  }
  ASSERT_EQ(pluginCategories().size(), 8u);
  for (const PluginCategory& row : pluginCategories()) {
    auto found = entries.find(std::string(row.libraryFile));
    ASSERT_NE(found, entries.end()) << row.libraryFile;
    EXPECT_EQ(found->second, row.exportName) << row.libraryFile;
    entries.erase(found);  // each plug-in once
  }
  // An empty map means all eight libraries are reached and none twice.
  EXPECT_TRUE(entries.empty());
}

TEST(Categories, StartValuesFollowTheButtons) {
  const std::pair<const char*, const char*> expected[] = {
      {"地图_美化", "1"}, {"界面_美化", "2"}, {"鼠标_美化", "3"}, {"大厅_美化", "4"},
      {"技能_美化", "5"}, {"其他", "6"},      {"眼位_美化", "6"},
  };
  for (auto [text, value] : expected) {
    const PluginCategory* row = categoryByButtonText(text);
    ASSERT_NE(row, nullptr) << text;
    EXPECT_EQ(row->startValue, value) << text;
  }
  ASSERT_NE(categoryByButtonText("载入_修改"), nullptr);
  // The loading row has no start value, which is why the chooser gives it a handler of its own.
  EXPECT_FALSE(categoryByButtonText("载入_修改")->startValue.has_value());
  // The skin button has no row, because it starts a program rather than a plug-in.
  EXPECT_EQ(categoryByButtonText("皮肤_修改"), nullptr);
  // The map button's export is the same GBK name that Kastiva.dll's entry holds above.
  EXPECT_EQ(std::string(categoryByButtonText("地图_美化")->exportName), "\xC3\xC0\xBB\xAF\xB4\xF2\xBF\xAA");
}

TEST(TabToggles, APressShowsItsPageAndASecondPressOnlyLiftsTheButton) {
  struct Step {
    int press;
    std::array<bool, 4> down;
    int page;
  };
  // Pressing a button that is down lifts it but keeps its page; an index outside 0 to 3 changes
  // nothing.
  const Step steps[] = {
      {2, {false, false, true, false}, 2},
      {2, {false, false, false, false}, 2},  // lifted: the page stays
      {0, {true, false, false, false}, 0},
      {3, {false, false, false, true}, 3},
      {1, {false, true, false, false}, 1},
      {7, {false, true, false, false}, 1},  // no such button
  };
  // One state carries through all the steps, so each expectation depends on the presses before it.
  TabToggles state;
  for (const Step& s : steps) {
    state = selectTab(state, s.press);
    EXPECT_EQ(state.down, s.down) << s.press;
    EXPECT_EQ(state.page, s.page) << s.press;
  }
}

}  // namespace
}  // namespace melvisk::hub
