/*
 * Checks the install-mode paths against a sample game folder, and the package-name rules up to the
 * exact boundary of the path-length limit.
 */
#include "engine/install_mode.h"

#include <gtest/gtest.h>

namespace melvisk::engine {
namespace {

TEST(InstallModePaths, TargetsAndDestinationsOfEachMode) {
  const std::string game = "D:\\腾讯游戏\\英雄联盟";
  // The hand-off folder is fixed, not taken from the game folder; its 25 characters set the
  // tighter of the two length limits.
  EXPECT_EQ(packagePath("皮肤.zip"), "C:\\Program Files\\Thunder\\皮肤.zip");
  EXPECT_EQ(mountedPackagePath(game, "皮肤.zip"), game + "\\Game\\皮肤.zip");
  EXPECT_EQ(extractDestination(InstallMode::ExtractToGameFolder, game), game);
  EXPECT_EQ(extractDestination(InstallMode::ExtractToGameSubfolder, game), game + "\\Game");
  EXPECT_EQ(archiveListPath(game), game + "\\Game\\ClientZips.txt");
}

TEST(PackageNames, TheSystemsOwnFilesAndOverlongPathsAreRefused) {
  const std::string game = "D:\\游戏";
  // The longest name whose paths stay within 259 characters: the hand-off folder takes 25 of them
  // ("D:\游戏\Game\" only 11); a double-byte character counts once.
  const std::string longest = std::string(234 - 2 - 4, 'n') + "游戏.zip";
  // Each row pairs a name with whether it must be accepted; the letter-case rows check that
  // matching ignores ASCII case.
  const struct {
    const char* what;
    std::string name;
    bool accepted;
  } cases[] = {
      {"plain name", "mod.zip", true},
      {"Chinese name", "界面美化.zip", true},
      {"archive list", "ClientZips.txt", false},
      {"archive list in other letter case", "clientzips.TXT", false},
      {"hand-off store", "Thunder.ini", false},
      {"hand-off store in other letter case", "THUNDER.INI", false},
      {"partial file", "mod.zip.1.xlpart", false},
      {"partial file in other letter case", "~xl12-1.XLPART", false},
      {"a name that merely contains one", "ClientZips.txt.zip", true},
      {"path in the name", "..\\Thunder.ini", false},
      {"longest that fits", longest, true},
      {"one character more", "m" + longest, false},
  };
  for (const auto& c : cases) {
    // SCOPED_TRACE labels any failure with the case's description.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(isAcceptablePackageName(c.name, game), c.accepted);
  }
}

}  // namespace
}  // namespace melvisk::engine
