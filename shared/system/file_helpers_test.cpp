#include "shared/system/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "shared/system/file_io.h"
#include "shared/system/test_support.h"

namespace melvisk {
namespace {

using testing::joinPath;
using testing::pathExists;
using testing::TempFolder;

std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(testing::fsPath(folder), error)) {
#ifdef _WIN32
    names.insert(narrow(entry.path().filename().wstring()));
#else
    names.insert(entry.path().filename().string());
#endif
  }
  return names;
}

TEST(CreateFolderTreeOnDisk, CreatesReportsAndKeepsExistingFolders) {
  TempFolder folder;
  std::string top = folder / "皮肤";
  std::string deep = joinPath(joinPath(top, "level2"), "level3");
  EXPECT_EQ(createFolderTree(deep + testing::kSeparator), 1);
  EXPECT_TRUE(folderExists(deep));
  EXPECT_EQ(createFolderTree(deep), 0);
  EXPECT_EQ(createFolderTree(top), 0);
  EXPECT_EQ(createFolderTree("   "), -1);
}

TEST(CreateFolderTreeOnDisk, FailureRemovesWhatItCreatedAndNothingElse) {
  TempFolder folder;
  // Two new levels, then a name no file system takes: the first new level goes again.
  std::string tooLong(300, 'n');
  EXPECT_EQ(createFolderTree(joinPath(joinPath(folder / "new", "a"), tooLong)), -1);
  EXPECT_FALSE(pathExists(folder / "new"));
  EXPECT_TRUE(folderExists(folder.path()));

  // A file where a folder should be: the file is no folder the walk made, so it stays.
  ASSERT_TRUE(writeFileAtomically(folder / "blocker", "file"));
  EXPECT_EQ(createFolderTree(joinPath(joinPath(folder / "blocker", "x"), "y")), -1);
  EXPECT_EQ(readWholeFile(folder / "blocker"), "file");
}

TEST(CreateSizedFile, CutsExtendsAndCreates) {
  TempFolder folder;
  std::string path = folder / "Game.dat";
  ASSERT_TRUE(writeFileAtomically(path, std::string(5000, 'x')));
  EXPECT_EQ(createSizedFile(path, 647), 1);
  EXPECT_EQ(readWholeFile(path), std::string(647, 'x'));
  EXPECT_EQ(createSizedFile(path, 700), 1);
  EXPECT_EQ(readWholeFile(path), std::string(647, 'x') + std::string(53, '\0'));

  std::string fresh = joinPath(joinPath(folder / "新建", "sub"), "pre.dat");
  EXPECT_EQ(createSizedFile(fresh, 1234), 1);
  EXPECT_EQ(readWholeFile(fresh).value_or("").size(), 1234u);
  EXPECT_EQ(createSizedFile(folder.path(), 10), -1);  // a folder is no file
}

using DeleteFunction = std::function<void(const std::string&, const std::string&)>;

void checkPatternDeletion(const DeleteFunction& deleteFiles) {
  TempFolder folder;
  std::string target = folder / "启动器";
  ASSERT_EQ(createFolderTree(joinPath(target, "sub")), 1);
  for (const char* name : {"a.txt", "b.dat", "noext", "只读.txt", "keep.log"}) {
    ASSERT_TRUE(writeFileAtomically(joinPath(target, name), "x"));
  }
  ASSERT_TRUE(writeFileAtomically(joinPath(joinPath(target, "sub"), "inner.txt"), "x"));
  testing::setReadOnly(joinPath(target, "只读.txt"), true);

  deleteFiles(target, "*.txt");
  EXPECT_EQ(namesIn(target), (std::set<std::string>{"b.dat", "noext", "keep.log", "sub"}));
  deleteFiles(target + testing::kSeparator, "");
  EXPECT_EQ(namesIn(target), (std::set<std::string>{"sub"}));
  EXPECT_EQ(namesIn(joinPath(target, "sub")), (std::set<std::string>{"inner.txt"}));
  deleteFiles(target, "*.*");  // nothing left to match is no error
  EXPECT_TRUE(folderExists(joinPath(target, "sub")));
}

TEST(MoveFileReplacing, ReplacesTheTargetAndLeavesNothingBeside) {
  TempFolder folder;
  std::string from = folder / "package.zip";
  std::string to = folder / "placed.zip";
  ASSERT_TRUE(writeFileAtomically(from, "new package"));
  ASSERT_TRUE(writeFileAtomically(to, "old package"));
  EXPECT_TRUE(moveFileReplacing(from, to));
  EXPECT_EQ(readWholeFile(to), "new package");
  EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"placed.zip"});
  EXPECT_FALSE(moveFileReplacing(from, to));  // nothing left to move
  EXPECT_EQ(readWholeFile(to), "new package");
}

#ifdef _WIN32
// Across volumes (here from a memory file system that Wine reaches through its unix path form):
// the target is replaced by a whole copy and the source goes.
TEST(MoveFileReplacing, AcrossVolumesCopiesThenReplaces) {
  const std::string shm = "\\\\?\\unix\\dev\\shm";
  if (!folderExists(shm)) GTEST_SKIP() << "no second volume to move from";
  TempFolder folder;
  std::string from = shm + "\\melvisk-move-" + std::to_string(GetCurrentProcessId()) + ".zip";
  std::string to = folder / "placed.zip";
  ASSERT_TRUE(writeFileAtomically(from, std::string(3 << 20, 'p')));
  ASSERT_TRUE(writeFileAtomically(to, "old package"));
  // They really are two volumes: a plain rename between them is refused.
  ASSERT_FALSE(MoveFileExW(widen(from).c_str(), widen(to).c_str(), MOVEFILE_REPLACE_EXISTING));
  ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SAME_DEVICE));
  EXPECT_TRUE(moveFileReplacing(from, to));
  EXPECT_EQ(readWholeFile(to), std::string(3 << 20, 'p'));
  EXPECT_FALSE(fileExists(from));
  EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"placed.zip"});
  deleteFileAt(from);
}
#endif

TEST(DeleteFilesByPattern, DeletesMatchingFilesAndKeepsSubFolders) { checkPatternDeletion(deleteFilesByPattern); }

#ifdef _WIN32
TEST(DeleteFilesByPattern, FileApiBehavesTheSame) { checkPatternDeletion(deleteFilesByPatternThroughFileApi); }

TEST(DeleteFilesByPattern, EmptyFolderTextDoesNothing) {
  // Without the guard "" + "\" + pattern addresses the root of the current drive.
  // Wine's scripting object leaves such a pattern alone, so the file-API path is checked too.
  TempFolder folder;
  wchar_t previous[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, previous);
  SetCurrentDirectoryW(testing::fsPath(folder.path()).c_str());
  std::string marker = folder.path().substr(0, 2) + "\\melvisk-root-marker-" +
                       std::to_string(GetCurrentProcessId()) + ".tmp";
  ASSERT_TRUE(writeFileAtomically(marker, "x"));
  deleteFilesByPattern("", "melvisk-root-marker-*.tmp");
  EXPECT_TRUE(fileExists(marker));
  deleteFilesByPatternThroughFileApi("", "melvisk-root-marker-*.tmp");
  EXPECT_TRUE(fileExists(marker));
  DeleteFileW(widen(marker).c_str());
  SetCurrentDirectoryW(previous);
}
#endif

}  // namespace
}  // namespace melvisk
