#include "engine/install_mode.h"

#include <gtest/gtest.h>

namespace melvisk::engine {
namespace {

TEST(InstallModeText, OnlyTheWholeValueCounts) {
  const struct {
    const char* text;
    std::optional<InstallMode> mode;
  } cases[] = {
      {"是否到游戏目录=真", InstallMode::Mount},
      {"是否到游戏目录=假", InstallMode::ExtractToGameFolder},
      {"是否到游戏目录=NO1", InstallMode::ExtractToGameSubfolder},
      {"", std::nullopt},
      {"是否到游戏目录=no1", std::nullopt},
      {"是否到游戏目录=真 ", std::nullopt},
      {" 是否到游戏目录=假", std::nullopt},
      {"是否到游戏目录=", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseInstallMode(c.text), c.mode) << c.text;
}

TEST(InstallModePaths, TargetsAndDestinationsOfEachMode) {
  const std::string game = "D:\\腾讯游戏\\英雄联盟";
  EXPECT_EQ(downloadTarget(InstallMode::Mount, game, "皮肤.zip"), game + "\\Game\\皮肤.zip");
  EXPECT_EQ(downloadTarget(InstallMode::ExtractToGameFolder, game, "a.zip"),
            "C:\\Program Files\\Thunder\\a.zip");
  EXPECT_EQ(downloadTarget(InstallMode::ExtractToGameSubfolder, game, "a.zip"),
            "C:\\Program Files\\Thunder\\a.zip");
  EXPECT_EQ(extractDestination(InstallMode::ExtractToGameFolder, game), game);
  EXPECT_EQ(extractDestination(InstallMode::ExtractToGameSubfolder, game), game + "\\Game");
  EXPECT_EQ(archiveListPath(game), game + "\\Game\\ClientZips.txt");
}

TEST(PlainFileName, AcceptsOneNameAndRefusesPathsDevicesAndControls) {
  const struct {
    std::string name;
    bool plain;
  } cases[] = {
      {"mod.zip", true},
      {"英雄联盟界面.zip", true},
      {"\x81\x5c.zip", true},  // a GBK character whose second byte is "\"
      {"\x81\x7c.zip", true},  // second byte "|"
      {"\x81\x2f", false},     // "/" is never a second byte
      {"a..b.zip", false},     // the shared check refuses ".." anywhere
      {"COM10.zip", true},
      {"console.zip", true},
      {"LPTX.zip", true},
      {".hidden", true},
      {std::string(255, 'a'), true},
      {std::string(256, 'a'), false},
      {"", false},
      {".", false},
      {"..", false},
      {"..\\..\\Windows\\x.zip", false},
      {"../x.zip", false},
      {"Game\\x.zip", false},
      {"Game/x.zip", false},
      {"C:x.zip", false},
      {"C:\\x.zip", false},
      {"x.zip:stream", false},
      {"CON", false},
      {"con", false},
      {"CON.zip", false},
      {"nul.txt", false},
      {"NUL .zip", false},
      {"Aux", false},
      {"PRN.tar.gz", false},
      {"COM1", false},
      {"com9.zip", false},
      {"LPT1", false},
      {"lpt3.zip", false},
      {"a\tb.zip", false},
      {"a\nb.zip", false},
      {std::string("a\0b.zip", 7), false},
      {"a*.zip", false},
      {"a?.zip", false},
      {"a|b.zip", false},
      {"a\"b.zip", false},
      {"a<b>.zip", false},
      {"mod.zip.", false},
      {"mod.zip ", false},
      {"\x81", false},       // a lead byte without its second byte
      {"a\x80.zip", false},  // not a GBK lead byte
  };
  for (const auto& c : cases) EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name;
}

}  // namespace
}  // namespace melvisk::engine
