#include "shared/store/download_handoff.h"

#include <gtest/gtest.h>

namespace melvisk {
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

TEST(InstallModeText, EveryModeReadsBackAsItself) {
  for (InstallMode mode :
       {InstallMode::Mount, InstallMode::ExtractToGameFolder, InstallMode::ExtractToGameSubfolder}) {
    EXPECT_EQ(parseInstallMode(installModeText(mode)), mode);
  }
}

}  // namespace
}  // namespace melvisk
