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


}  // namespace
}  // namespace melvisk::engine
