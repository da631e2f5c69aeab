/*
 * Tests the archive-list guard against in-memory files. The fixture sets up a game folder holding
 * a two-line list. Its run helper plays one session: start, append a skin to both the game's list
 * and the applied-skin record, then close. The tests check which list is in place after each step,
 * which names are carried over, how failed writes and moves are reported, and how saved lists
 * follow their game folder.
 */
#include <gtest/gtest.h>

#include "shared/system/line_append.h"
#include "skins/fake_list_files.h"
#include "skins/list_guard.h"

namespace melvisk::skins {
namespace {

using testing::FakeFiles;

const std::string kGame = "C:\\LOL";
const std::string kProgram = "C:\\Melvisk\\";

struct GuardFixture : ::testing::Test {
  FakeFiles fs;
  ListPaths paths = listPaths(kGame, kProgram);
  void SetUp() override {
    // Start needs the Game folder to exist, not only the list file.
    fs.folders.insert(kGame + "\\Game");
    fs.files[paths.gameList] = "Base.zip\r\nDatas.zip\r\n";
  }
  std::string game() { return fs.files[paths.gameList]; }
  // A run: start, the skin changer appends a skin it recorded, close.
  void run(const std::string& skin) {
    ASSERT_NE(guardOnStart(fs, kGame, paths), StartOutcome::NoGameList);
    if (!skin.empty()) {
      // The skin goes into the record as well as the list; the record is what lets close take it
      // out again.
      for (const std::string& path : {paths.gameList, paths.appliedSkins}) {
        fs.files[path] = textWithLineAppended(fs.files[path], skin, LinePresence::AsWholeLine).value_or(fs.files[path]);
      }
    }
    ASSERT_EQ(guardOnClose(fs, paths), CloseOutcome::Restored);
  }
};

TEST_F(GuardFixture, PathsAreBuiltFromTheFolders) {
  EXPECT_EQ(paths.gameList, "C:\\LOL\\Game\\ClientZips.txt");
  EXPECT_EQ(paths.pristineList, "C:\\Melvisk\\ClientZips.txt");
  EXPECT_EQ(paths.workingList, "C:\\Melvisk\\ClientZips[1].txt");
  EXPECT_EQ(paths.appliedSkins, "C:\\Melvisk\\res.txt");
}

TEST_F(GuardFixture, WithoutAGameListNothingIsTouched) {
  struct Case {
    std::string folder;
    bool removeList;
  };
  // The cases are an empty folder, a folder without a Game folder, and the usual folder with its
  // list removed.
  const Case cases[] = {{"", false}, {"D:\\Elsewhere", false}, {kGame, true}};
  for (const Case& c : cases) {
    FakeFiles files = fs;
    if (c.removeList) files.files.erase(paths.gameList);
    auto before = files.files;
    EXPECT_EQ(guardOnStart(files, c.folder, listPaths(c.folder, kProgram)), StartOutcome::NoGameList) << c.folder;
    EXPECT_EQ(files.files, before);
  }
}

TEST_F(GuardFixture, FirstRunSavesBothCopiesAndLeavesTheList) {
  EXPECT_EQ(guardOnStart(fs, kGame, paths), StartOutcome::FirstRun);
  EXPECT_EQ(fs.files[paths.pristineList], "Base.zip\r\nDatas.zip\r\n");
  EXPECT_EQ(fs.files[paths.workingList], "Base.zip\r\nDatas.zip\r\n");
  EXPECT_EQ(game(), "Base.zip\r\nDatas.zip\r\n");
}

TEST_F(GuardFixture, SkinsComeBackAtStartAndGoAtClose) {
  // On close, the list with Skin1 is saved as the working list. The pristine list goes back, since
  // Skin1 is in the record.
  run("Skin1.zip");
  EXPECT_EQ(game(), "Base.zip\r\nDatas.zip\r\n");
  EXPECT_EQ(fs.files[paths.workingList], "Base.zip\r\nDatas.zip\r\nSkin1.zip\r\n");
  EXPECT_EQ(guardOnStart(fs, kGame, paths), StartOutcome::WorkingInstalled);
  EXPECT_EQ(game(), "Base.zip\r\nDatas.zip\r\nSkin1.zip\r\n");
}

TEST_F(GuardFixture, NamesOtherProgramsAddSurviveBothWays) {
  run("Skin1.zip");
  // Between runs the download engine mounts a package.
  fs.files[paths.gameList] += "Mounted.zip\r\n";
  EXPECT_EQ(guardOnStart(fs, kGame, paths), StartOutcome::WorkingInstalled);
  // Mounted.zip is in neither the pristine list nor the record, so it is added after the working
  // list's lines.
  EXPECT_EQ(game(), "Base.zip\r\nDatas.zip\r\nSkin1.zip\r\nMounted.zip\r\n");
  // While it runs the hub's repair adds one more.
  fs.files[paths.gameList] += "Repaired.zip\r\n";
  EXPECT_EQ(guardOnClose(fs, paths), CloseOutcome::Restored);
  // Skin1 is dropped through the record, while Mounted and Repaired are carried onto the pristine
  // list.
  EXPECT_EQ(game(), "Base.zip\r\nDatas.zip\r\nMounted.zip\r\nRepaired.zip\r\n");
}

TEST_F(GuardFixture, ASkinOfARunThatWasKilledIsNotCarriedOver) {
  run("");
  fs.files[paths.gameList] += "Killed.zip\r\n";
  fs.files[paths.appliedSkins] += "Killed.zip\r\n";
  guardOnStart(fs, kGame, paths);
  // The working list saved at the last close lacks Killed.zip, and because the record holds it, it
  // is not carried over from the game's list.
  EXPECT_EQ(game(), "Base.zip\r\nDatas.zip\r\n");
}

TEST_F(GuardFixture, FailedWritesLeaveTheGamesOwnList) {
  run("Skin1.zip");
  fs.failWrites.insert(paths.gameList);
  EXPECT_EQ(guardOnStart(fs, kGame, paths), StartOutcome::InstallFailed);
  EXPECT_EQ(game(), "Base.zip\r\nDatas.zip\r\n");

  fs.failWrites = {paths.workingList};
  fs.files[paths.gameList] = "Base.zip\r\nDatas.zip\r\nSkin2.zip\r\n";
  fs.files[paths.appliedSkins] += "Skin2.zip\r\n";
  // Close saves the working list before restoring anything, so this failed save leaves the game's
  // list as it was.
  EXPECT_EQ(guardOnClose(fs, paths), CloseOutcome::SaveFailed);
  EXPECT_EQ(game(), "Base.zip\r\nDatas.zip\r\nSkin2.zip\r\n") << "the list is not restored when its save failed";

  fs.failWrites = {paths.gameList};
  // This time the save succeeds. But the list to restore (Base and Datas, with both skins in the
  // record) differs from the game's list, and writing it fails.
  EXPECT_EQ(guardOnClose(fs, paths), CloseOutcome::RestoreFailed);
}

TEST_F(GuardFixture, AListThatNeedsNoRestoringIsNotWritten) {
  ASSERT_EQ(guardOnStart(fs, kGame, paths), StartOutcome::FirstRun);
  fs.failWrites.insert(paths.gameList);  // read-only, or held open by another program
  // After a first run the game's list already equals the pristine one, so close writes only the
  // working list.
  EXPECT_EQ(guardOnClose(fs, paths), CloseOutcome::Restored);
  EXPECT_EQ(game(), "Base.zip\r\nDatas.zip\r\n");
}

// After the user browsed to another game folder, that game gets its own saved lists; the first
// game's come back with it.
TEST_F(GuardFixture, EachGameFolderKeepsItsOwnSavedLists) {
  run("Skin1.zip");
  // The folder key ignores the trailing separator, so this folder finds its set-aside lists again
  // later.
  const std::string other = "D:\\Other\\";  // as the folder browse may give it
  const ListPaths otherPaths = listPaths(other, kProgram);
  fs.folders.insert(other + "\\Game");
  fs.files[otherPaths.gameList] = "Own.zip\r\n";
  // C:\LOL's lists are set aside under its key. This folder has none of its own yet, so this is a
  // first run: the pristine list becomes Own.zip and there is no record.
  EXPECT_EQ(guardOnStart(fs, other, otherPaths), StartOutcome::FirstRun);
  EXPECT_EQ(fs.files[otherPaths.gameList], "Own.zip\r\n");
  EXPECT_EQ(fs.files[paths.pristineList], "Own.zip\r\n");
  EXPECT_FALSE(fs.fileExists(paths.appliedSkins));
  fs.files[otherPaths.gameList] += "Skin2.zip\r\n";
  fs.files[paths.appliedSkins] = "Skin2.zip\r\n";
  EXPECT_EQ(guardOnClose(fs, otherPaths), CloseOutcome::Restored);
  EXPECT_EQ(fs.files[otherPaths.gameList], "Own.zip\r\n");

  // D:\Other's lists go aside and C:\LOL's come back, record included, so Skin1 is installed
  // again.
  EXPECT_EQ(guardOnStart(fs, kGame, paths), StartOutcome::WorkingInstalled);
  EXPECT_EQ(game(), "Base.zip\r\nDatas.zip\r\nSkin1.zip\r\n");
  EXPECT_EQ(fs.files[paths.appliedSkins], "Skin1.zip\r\n");
  EXPECT_EQ(guardOnClose(fs, paths), CloseOutcome::Restored);
  EXPECT_EQ(guardOnStart(fs, other, otherPaths), StartOutcome::WorkingInstalled);
  EXPECT_EQ(fs.files[otherPaths.gameList], "Own.zip\r\nSkin2.zip\r\n");
}

TEST_F(GuardFixture, SavedListsOfAnotherFolderThatCannotBeSetAsideAreNotUsed) {
  run("Skin1.zip");
  const ListPaths otherPaths = listPaths("D:\\Other", kProgram);
  fs.folders.insert("D:\\Other\\Game");
  fs.files[otherPaths.gameList] = "Own.zip\r\n";
  fs.failMoves.insert(setAsidePaths(paths, kGame).workingList);
  // The set-aside move of the first folder's working list is marked to fail, so start stops before
  // any list of D:\Other is written.
  EXPECT_EQ(guardOnStart(fs, "D:\\Other", otherPaths), StartOutcome::BackupFailed);
  EXPECT_EQ(fs.files[otherPaths.gameList], "Own.zip\r\n");
}

// A game list whose lines end in bare LFs (or whose last line has no end) comes back byte for
// byte, run after run.
TEST_F(GuardFixture, ListsWithBareLineFeedsComeBackAsTheyWere) {
  for (const std::string list : {"Base.zip\nDatas.zip\n", "Base.zip\nDatas.zip", "Base.zip\r\nDatas.zip\nMounted.zip"}) {
    SCOPED_TRACE(list);
    FakeFiles files;
    files.folders.insert(kGame + "\\Game");
    files.files[paths.gameList] = list;
    fs = files;
    for (int round = 0; round < 3; ++round) {
      run("Skin1.zip");
      // Close puts back the pristine copy itself. Every line of the game's list is in that copy or
      // in the record, so nothing is appended.
      EXPECT_EQ(game(), list);
    }
    EXPECT_EQ(guardOnStart(fs, kGame, paths), StartOutcome::WorkingInstalled);
    EXPECT_EQ(game(), list + (list.back() == '\n' ? "" : "\r\n") + "Skin1.zip\r\n");
  }
}

// The list work is linear in the list's length: a 20,000-line list (its test has a time limit
// far above what a linear pass needs and far below what a pass per line would).
TEST_F(GuardFixture, ALongListIsCarriedOverInOnePass) {
  std::string list;
  for (int i = 0; i < 20000; ++i) list += "Archive" + std::to_string(i) + ".zip\r\n";
  fs.files[paths.gameList] = list;
  run("Skin1.zip");
  fs.files[paths.gameList] += "Mounted.zip\r\n";
  EXPECT_EQ(guardOnStart(fs, kGame, paths), StartOutcome::WorkingInstalled);
  EXPECT_EQ(game(), list + "Skin1.zip\r\nMounted.zip\r\n");
  EXPECT_EQ(guardOnClose(fs, paths), CloseOutcome::Restored);
  EXPECT_EQ(game(), list + "Mounted.zip\r\n");
}

TEST_F(GuardFixture, AFailedBackupIsReported) {
  fs.failWrites.insert(paths.workingList);
  // The pristine copy is written and then the working copy's write fails, so start stops before
  // the game's list.
  EXPECT_EQ(guardOnStart(fs, kGame, paths), StartOutcome::BackupFailed);
  EXPECT_EQ(game(), "Base.zip\r\nDatas.zip\r\n");
}

}  // namespace
}  // namespace melvisk::skins
