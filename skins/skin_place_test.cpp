/*
 * Checks placing a skin against an in-memory set of files: partial-file naming, the rule for
 * taking a name, one placing done twice, and every kind of failure. After a failure the files must
 * be exactly as they were before the partial file was written. The fixture starts with the game's
 * list, one game archive and one downloaded partial file.
 */
#include <gtest/gtest.h>

#include "skins/fake_list_files.h"
#include "skins/skin_place.h"

namespace melvisk::skins {
namespace {

using testing::FakeFiles;

const std::string kGame = "C:\\LOL";
const std::string kBase = "Base.zip\r\nDatas.zip\r\n";

struct PlaceFixture : ::testing::Test {
  FakeFiles fs;
  ListPaths paths = listPaths(kGame, "C:\\Melvisk\\");
  std::string archive(const std::string& name) { return kGame + "\\Game\\" + name; }
  void SetUp() override {
    fs.files[paths.gameList] = kBase;
    fs.files[archive("Datas.zip")] = "the game's";
    fs.files[archive("Skin.zip.velquin-part")] = "new skin";
  }
};

TEST(PartFiles, AreNamedAfterTheArchive) {
  EXPECT_EQ(partFileName("Skin.zip"), "Skin.zip.velquin-part");
  EXPECT_TRUE(isPartFileName("Skin.zip.VELQUIN-PART"));
  EXPECT_FALSE(isPartFileName(".velquin-part"));
  EXPECT_FALSE(isPartFileName("Skin.zip.velquin-part.zip"));
}

TEST(MayTakeName, OnlyANameNobodyElseBears) {
  struct Case {
    const char* name;
    const char* applied;
    bool fileThere;
    bool may;
  };
  // Every case uses kBase as the game's list, so the game lists Datas.zip but not Skin.zip.
  const Case cases[] = {
      {"Skin.zip", "", false, true},
      {"Skin.zip", "", true, false},                    // an archive another program placed, unlisted
      {"datas.ZIP", "", false, false},                  // the game lists it (its file may be gone)
      {"Skin.zip", "Other.zip\r\nskin.zip\r\n", true, true},  // placed by the skin changer before
      {"Datas.zip", "NewDatas.zip\r\n", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mayTakeName(c.name, kBase, c.applied, c.fileThere), c.may) << c.name << " " << c.applied;
  }
}

TEST_F(PlaceFixture, APlacedSkinIsInPlaceListedAndRecorded) {
  EXPECT_EQ(placeSkin(fs, paths, kGame, "Skin.zip"), PlaceOutcome::Placed);
  EXPECT_EQ(fs.files[archive("Skin.zip")], "new skin");
  EXPECT_FALSE(fs.fileExists(archive("Skin.zip.velquin-part")));
  EXPECT_EQ(fs.files[paths.gameList], kBase + "Skin.zip\r\n");
  EXPECT_EQ(fs.files[paths.appliedSkins], "Skin.zip\r\n");
  // Again: the own archive is replaced, the name stays listed and recorded once.
  fs.files[archive("Skin.zip.velquin-part")] = "newer skin";
  EXPECT_EQ(placeSkin(fs, paths, kGame, "Skin.zip"), PlaceOutcome::Placed);
  EXPECT_EQ(fs.files[archive("Skin.zip")], "newer skin");
  EXPECT_EQ(fs.files[paths.gameList], kBase + "Skin.zip\r\n");
  EXPECT_EQ(fs.files[paths.appliedSkins], "Skin.zip\r\n");
}

TEST_F(PlaceFixture, AFailureLeavesTheGameAsItWas) {
  struct Case {
    const char* what;
    std::string name;
    std::string failWrite;
    std::string failMove;
    bool recordUnreadable;
    PlaceOutcome outcome;
  };
  const Case cases[] = {
      {"the game's own archive", "Datas.zip", "", "", false, PlaceOutcome::NotOurs},
      {"the move", "Skin.zip", "", archive("Skin.zip"), false, PlaceOutcome::MoveFailed},
      {"the list", "Skin.zip", paths.gameList, "", false, PlaceOutcome::ListFailed},
      {"the record", "Skin.zip", paths.appliedSkins, "", false, PlaceOutcome::RecordFailed},
      {"an unreadable record", "Skin.zip", "", "", true, PlaceOutcome::ListUnreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case works on its own copy, so a failure in one case does not change the fixture for
    // the next.
    FakeFiles files = fs;
    files.files[archive(c.name + ".velquin-part")] = "new skin";
    if (!c.failWrite.empty()) files.failWrites.insert(c.failWrite);
    if (!c.failMove.empty()) files.failMoves.insert(c.failMove);
    // The expected state leaves out the partial file because placeSkin deletes it on every
    // failure.
    auto before = files.files;
    before.erase(archive(c.name + ".velquin-part"));
    if (c.recordUnreadable) {
      // The record exists but cannot be read; both sides keep its text, so the comparison also
      // proves that nothing was written.
      files.files[paths.appliedSkins] = before[paths.appliedSkins] = "Skin.zip\r\n";
      files.unreadable.insert(paths.appliedSkins);
    }
    EXPECT_EQ(placeSkin(files, paths, kGame, c.name), c.outcome);
    // Comparing every file covers the archive, its partial file and both lists at once.
    EXPECT_EQ(files.files, before);
    EXPECT_FALSE(placeFailureMessage(c.outcome).empty());
  }
}

TEST_F(PlaceFixture, TheNameIsCheckedBeforeTheDownloadToo) {
  EXPECT_EQ(checkName(fs, paths, kGame, "Skin.zip"), PlaceOutcome::Placed);
  // The game's list is matched with ASCII case ignored, so "DATAS.zip" belongs to the game.
  EXPECT_EQ(checkName(fs, paths, kGame, "DATAS.zip"), PlaceOutcome::NotOurs);
  // Without the game's list the check cannot decide, so it refuses instead of treating the list as
  // empty.
  fs.files.erase(paths.gameList);
  EXPECT_EQ(checkName(fs, paths, kGame, "Skin.zip"), PlaceOutcome::ListUnreadable);
}

}  // namespace
}  // namespace melvisk::skins
