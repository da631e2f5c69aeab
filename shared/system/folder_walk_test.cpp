/*
 * Tests the folder-tree walk against FakeDisk, which keeps folders in a set and records every
 * create and remove call. Each test can therefore check both the return code and exactly which
 * folders were made or deleted. It also checks splitPathParts.
 */
#include "shared/system/folder_walk.h"

#include <gtest/gtest.h>

#include <set>

namespace melvisk {
namespace {

// Folders in memory; creating any folder named in `refuse` fails.
struct FakeDisk {
  // Full paths of the folders that exist; exists() looks a path up here.
  std::set<std::string> folders;
  // Paths whose creation fails; they are never added to `folders`.
  std::set<std::string> refuse;
  // Each successfully created path, in call order.
  std::vector<std::string> created;
  // Each path passed to removeTree, in call order.
  std::vector<std::string> removed;

  // The lambdas capture `this`, so the FakeDisk must outlive the returned operations; every test
  // passes them straight into one call.
  FolderOperations operations() {
    return {
        [this](const std::string& path) { return folders.count(path) > 0; },
        [this](const std::string& path) {
          if (refuse.count(path)) return false;
          folders.insert(path);
          created.push_back(path);
          return true;
        },
        [this](const std::string& path) {
          removed.push_back(path);
          for (auto it = folders.begin(); it != folders.end();) {
            // Erases the path and every path below it (prefix plus "\\"), so removing
            // "C:\\Game\\a" leaves a sibling such as "C:\\Game\\ab" alone.
            it = (*it == path || it->rfind(path + "\\", 0) == 0) ? folders.erase(it) : std::next(it);
          }
        },
    };
  }
};

TEST(CreateFolderTree, ExistingFolderGivesZeroAndCreatesNothing) {
  FakeDisk disk;
  disk.folders = {"C:\\Game", "C:\\Game\\TCLS"};
  EXPECT_EQ(createFolderTreeWith("C:\\Game\\TCLS", '\\', disk.operations()), 0);
  // The trailing separator is dropped before the existence test, so this names the same folder.
  EXPECT_EQ(createFolderTreeWith("C:\\Game\\TCLS\\", '\\', disk.operations()), 0);
  EXPECT_TRUE(disk.created.empty());
}

TEST(CreateFolderTree, CreatesTheMissingLevelsFromTheTop) {
  FakeDisk disk;
  // Nothing exists, yet "D:" is never created: creation starts at the second part.
  EXPECT_EQ(createFolderTreeWith("D:\\Mods\\Skins\\", '\\', disk.operations()), 1);
  EXPECT_EQ(disk.created, (std::vector<std::string>{"D:\\Mods", "D:\\Mods\\Skins"}));

  FakeDisk some;
  some.folders = {"D:\\Mods"};
  // Leading blanks are trimmed, and the two-byte character that ends the path stays one part
  // instead of being split.
  EXPECT_EQ(createFolderTreeWith("  D:\\Mods\\皮肤\\\x81\x5C", '\\', some.operations()), 1);
  EXPECT_EQ(some.created, (std::vector<std::string>{"D:\\Mods\\皮肤", "D:\\Mods\\皮肤\\\x81\x5C"}));
}

TEST(CreateFolderTree, BlankOrLonePathsFail) {
  FakeDisk disk;
  // Each of these fails before anything is created; for example, "D:\\" is one part once its
  // trailing separator is dropped.
  for (const char* path : {"", "   ", "\xA1\xA1", "D:", "D:\\", "Mods"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(createFolderTreeWith(path, '\\', disk.operations()), -1);
  }
  EXPECT_TRUE(disk.created.empty());
}

TEST(CreateFolderTree, FailureDeletesTheTopmostCreatedFolderBelowAnExistingOne) {
  FakeDisk disk;
  disk.folders = {"C:\\Game"};
  // "a" and "a\\b" are created, then "a\\b\\c" is refused. cleanUp was set to "C:\\Game\\a" when
  // "C:\\Game" was found, so that tree alone is removed.
  disk.refuse = {"C:\\Game\\a\\b\\c"};
  EXPECT_EQ(createFolderTreeWith("C:\\Game\\a\\b\\c\\d", '\\', disk.operations()), -1);
  EXPECT_EQ(disk.removed, (std::vector<std::string>{"C:\\Game\\a"}));
  EXPECT_EQ(disk.folders, (std::set<std::string>{"C:\\Game"}));
}

TEST(CreateFolderTree, FailureWithNoExistingLevelDeletesNothing) {
  FakeDisk disk;
  // No level after "E:" exists, so cleanUp stays empty and the created "E:\\a" is left in place.
  disk.refuse = {"E:\\a\\b"};
  EXPECT_EQ(createFolderTreeWith("E:\\a\\b\\c", '\\', disk.operations()), -1);
  EXPECT_TRUE(disk.removed.empty());
  EXPECT_EQ(disk.folders, (std::set<std::string>{"E:\\a"}));
}

TEST(CreateFolderTree, FailureRightBelowAnExistingLevelDeletesNothingThatWasThere) {
  FakeDisk disk;
  disk.folders = {"C:\\Game", "C:\\Game\\a"};
  // cleanUp becomes "C:\\Game\\a\\b", which equals the refused level, so nothing is removed and
  // the existing "C:\\Game\\a" survives.
  disk.refuse = {"C:\\Game\\a\\b"};
  EXPECT_EQ(createFolderTreeWith("C:\\Game\\a\\b", '\\', disk.operations()), -1);
  EXPECT_EQ(disk.folders, (std::set<std::string>{"C:\\Game", "C:\\Game\\a"}));
}

TEST(SplitPathParts, StepsOverDoubleByteCharacters) {
  EXPECT_EQ(splitPathParts("C:\\\x81\x5C\\b", '\\'), (std::vector<std::string>{"C:", "\x81\x5C", "b"}));
  // A leading separator gives an empty first part.
  EXPECT_EQ(splitPathParts("/tmp/x", '/'), (std::vector<std::string>{"", "tmp", "x"}));
}

}  // namespace
}  // namespace melvisk
