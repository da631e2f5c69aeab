/*
 * Tests the settings-window helpers against a store held in memory. Each test seeds entries, runs
 * a helper, applies the writes it returns in order and reads the result back, so opening, saving,
 * closing and launching are checked as they follow one another.
 */
#include "hub/launch_settings.h"

#include <gtest/gtest.h>

#include <map>

namespace melvisk::hub {
namespace {

// A settings store held in a map: (section, key) -> value; missing keys read "".
struct FakeStore {
  std::map<std::pair<std::string, std::string>, std::string> entries;
  // The returned reader captures this, so it is valid only while the store lives; a key never
  // written reads "", as StoreRead states.
  StoreRead reader() const {
    return [this](std::string_view s, std::string_view k) {
      auto it = entries.find({std::string(s), std::string(k)});
      return it == entries.end() ? std::string() : it->second;
    };
  }
  // Writes apply in list order, so a later write to the same section and key replaces an earlier
  // one.
  void apply(const std::vector<StoreWrite>& writes) {
    for (const StoreWrite& w : writes) entries[{w.section, w.key}] = w.value;
  }
  std::string at(const char* s, const char* k) const { return reader()(s, k); }
};

TEST(SettingsOpening, FieldsAndRadioFollowTheStoredFlags) {
  struct Case {
    const char* name;
    std::map<std::pair<std::string, std::string>, std::string> entries;
    std::optional<InstallMode> handoffMode;
    int mode;
    std::string launcher;
    int installItem;
  };
  // The second case sets both the 盒子 and 默认 flags; modes are tested in order, so mode 3 wins, and
  // having no path key its field shows the fixed text. The last case expects -1 because "真 " with
  // a trailing space and "假" both count as clear, and ExtractToGameSubfolder has no list item.
  const Case cases[] = {
      {"first use", {}, std::nullopt, -1, "", -1},
      {"box and default: the last set flag wins",
       {{{"盒子启动", "盒子是否选中"}, "真"}, {{"盒子启动", "盒子路径"}, "C:\\Box\\box.exe"},
        {{"默认启动", "默认是否选中"}, "真"}},
       InstallMode::Mount, 3, "默认启动不需要自寻找目录", 1},
      {"tgp", {{{"TGP启动", "TGP是否选中"}, "真"}, {{"TGP启动", "TGP路径"}, "D:\\TGP\\tgp.exe"}},
       InstallMode::ExtractToGameFolder, 1, "D:\\TGP\\tgp.exe", 0},
      {"a flag is set only by exactly 真",
       {{{"大脚启动", "大脚是否选中"}, "真 "}, {{"TGP启动", "TGP是否选中"}, "假"}}, InstallMode::ExtractToGameSubfolder, -1, "", -1},
  };
  for (const Case& c : cases) {
    FakeStore store{c.entries};
    // Every case gets the same Route, so gamePath is checked apart from the flags.
    store.entries[{"The Melvisk", "Route"}] = "D:\\Games\\LOL";
    SettingsOpening state = settingsOpeningState(store.reader(), c.handoffMode);
    EXPECT_EQ(state.gamePath, "D:\\Games\\LOL") << c.name;
    EXPECT_EQ(state.selectedMode, c.mode) << c.name;
    EXPECT_EQ(state.launcherPath, c.launcher) << c.name;
    EXPECT_EQ(state.installModeItem, c.installItem) << c.name;
  }
}

TEST(SettingsClosing, OnlyTheChosenModeEndsSetAndEmptyFieldsOverwriteNothing) {
  FakeStore store;
  store.entries[{"The Melvisk", "Route"}] = "D:\\LOL";
  store.entries[{"盒子启动", "盒子是否选中"}] = "真";
  store.entries[{"盒子启动", "盒子路径"}] = "C:\\Box\\box.exe";
  // TGP chosen with a path and saved, then the window closes.
  store.apply(saveLaunchWrites(1, "D:\\TGP\\tgp.exe"));
  EXPECT_EQ(store.at("TGP启动", "TGP是否选中"), "真");
  // Saving writes only the chosen mode, so another mode's flag stays set until a close clears it.
  EXPECT_EQ(store.at("盒子启动", "盒子是否选中"), "真");  // left for the close
  store.apply(settingsClosingWrites("D:\\LOL", 1, "D:\\TGP\\tgp.exe"));
  EXPECT_EQ(store.at("TGP启动", "TGP是否选中"), "真");
  EXPECT_EQ(store.at("盒子启动", "盒子是否选中"), "假");
  EXPECT_EQ(store.at("大脚启动", "大脚是否选中"), "假");
  EXPECT_EQ(store.at("默认启动", "默认是否选中"), "假");
  EXPECT_EQ(store.at("盒子启动", "盒子路径"), "C:\\Box\\box.exe");
  EXPECT_EQ(store.at("TGP启动", "TGP路径"), "D:\\TGP\\tgp.exe");

  // Closed with empty fields: the stored folder and path stay.
  store.apply(settingsClosingWrites("", 0, ""));
  // Mode 0 is chosen on this close, so its flag is set again, while the empty fields leave Route
  // and the 盒子 path as they were.
  EXPECT_EQ(store.at("The Melvisk", "Route"), "D:\\LOL");
  EXPECT_EQ(store.at("盒子启动", "盒子路径"), "C:\\Box\\box.exe");
  EXPECT_EQ(store.at("盒子启动", "盒子是否选中"), "真");

  // First use, closed without a choice: all four flags clear, so nothing is launched.
  FakeStore fresh;
  fresh.apply(settingsClosingWrites("D:\\LOL", -1, ""));
  for (const LaunchMode& m : launchModes()) {
    EXPECT_EQ(fresh.reader()(m.section, m.flagKey), "假") << m.radioText;
  }
  EXPECT_TRUE(launchTargets(fresh.reader()).empty());

  // The default mode writes its flag, never its field text as a path.
  FakeStore byDefault;
  byDefault.apply(settingsClosingWrites("D:\\LOL", 3, "默认启动不需要自寻找目录"));
  EXPECT_EQ(byDefault.at("默认启动", "默认是否选中"), "真");
  // The default mode's pathKey is empty, so a path write for it would show up under the "" key
  // here.
  EXPECT_EQ(byDefault.entries.count({"默认启动", ""}), 0u);
}

TEST(BrowseAnswers, ACancelledDialogKeepsTheFieldsText) {
  EXPECT_EQ(fieldAfterBrowse("D:\\LOL", std::nullopt), "D:\\LOL");
  EXPECT_EQ(fieldAfterBrowse("D:\\LOL", std::string("E:\\Game")), "E:\\Game");
  EXPECT_EQ(fieldAfterBrowse("", std::nullopt), "");
}

TEST(InstallModeList, ItemsAndTheModesTheyWrite) {
  EXPECT_EQ(installModeForItem(0), InstallMode::ExtractToGameFolder);
  EXPECT_EQ(installModeForItem(1), InstallMode::Mount);
  EXPECT_EQ(installModeForItem(2), std::nullopt);
  EXPECT_EQ(installModeForItem(-1), std::nullopt);
  // Round trip over both offered items: item to mode and back gives the same index.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(installModeItemFor(installModeForItem(i)), i);
  EXPECT_EQ(installModeItems()[0], "解压模式（默认模式）");
}

TEST(LaunchGame, SetModesStartInTheirOrder) {
  FakeStore store;
  store.entries[{"The Melvisk", "Route"}] = "D:\\Program Files\\LOL";
  store.entries[{"默认启动", "默认是否选中"}] = "真";
  store.entries[{"盒子启动", "盒子是否选中"}] = "真";
  store.entries[{"盒子启动", "盒子路径"}] = "C:\\My Box\\box.exe";
  store.entries[{"大脚启动", "大脚是否选中"}] = "假";
  store.entries[{"大脚启动", "大脚路径"}] = "C:\\Foot\\foot.exe";
  std::vector<std::string> targets = launchTargets(store.reader());
  // 大脚 has a path but its flag is 假, so it is left out. 盒子 comes before 默认 in test order. The
  // default target is Route followed by \TCLS\Client.exe, and paths with spaces are returned as
  // they are.
  EXPECT_EQ(targets, (std::vector<std::string>{"C:\\My Box\\box.exe", "D:\\Program Files\\LOL\\TCLS\\Client.exe"}));
}

}  // namespace
}  // namespace melvisk::hub
