#include "engine/install_mode.h"

#include <gtest/gtest.h>

namespace melvisk::engine {
namespace {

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
