#include "shared/system/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "shared/system/file_io.h"
#include "shared/system/system_file_names.h"
#include "shared/system/test_support.h"
#ifdef _WIN32
#include "shared/system/win_handle.h"
#endif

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

#ifdef _WIN32
// A rewritten file keeps what the user or the game set on it: a hidden, archive-free list stays
// hidden, and no temporary file is left beside it.
TEST(WriteFileAtomically, ReplacingKeepsTheFilesAttributes) {
  TempFolder folder;
  const std::string list = folder / "ClientZips.txt";
  ASSERT_TRUE(writeFileAtomically(list, "Lux.zip\r\n"));
  ASSERT_TRUE(SetFileAttributesW(widen(list).c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(writeFileAtomically(list, "Lux.zip\r\nYasuo.zip\r\n"));
  EXPECT_EQ(readWholeFile(list).value_or(""), "Lux.zip\r\nYasuo.zip\r\n");
  const DWORD attributes = GetFileAttributesW(widen(list).c_str());
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"ClientZips.txt"});
}

// The file system's other spellings of a file (its short name, another letter case) lead to the
// name the folder lists, and the shared check of outside names sees through them.
TEST(RealFileNameIn, AnotherSpellingLeadsToTheListedName) {
  TempFolder folder;
  const std::string list = folder / "ClientZips.txt";
  ASSERT_TRUE(writeFileAtomically(list, "Lux.zip\r\n"));
  wchar_t shortPath[MAX_PATH] = {};
  ASSERT_NE(GetShortPathNameW(widen(list).c_str(), shortPath, MAX_PATH), 0u);
  std::wstring shortName(shortPath);
  shortName = shortName.substr(shortName.find_last_of(L'\\') + 1);
  ASSERT_NE(shortName, L"ClientZips.txt") << "the file system gives no short name";
  const std::string spelling = narrow(shortName);

  EXPECT_EQ(realFileNameIn(folder.path(), spelling), "ClientZips.txt") << spelling;
  EXPECT_EQ(realFileNameIn(folder.path() + "\\", "CLIENTZIPS.TXT"), "ClientZips.txt");
  EXPECT_EQ(realFileNameIn(folder.path(), "missing.zip"), std::nullopt);
  const SystemFileNames system{{"ClientZips.txt"}, {}};
  EXPECT_FALSE(spellsSystemFileName(spelling, system));
  EXPECT_TRUE(reachesSystemFile(spelling, {folder.path()}, system));
  EXPECT_FALSE(reachesSystemFile("mod.zip", {folder.path()}, system));
}

struct NameChange {
  DWORD action;
  std::wstring name;
};

// The folder's reports of names that came and went while `change` ran, up to and including the
// arrival of `arriving`. The watch is set before the change and the system queues every report
// from then on, so no moment of the change escapes it.
std::vector<NameChange> nameChangesUntilArrival(const std::string& folder, const std::wstring& arriving,
                                                const std::function<void()>& change) {
  std::vector<NameChange> changes;
  UniqueHandle watched(CreateFileW(widen(folder).c_str(), FILE_LIST_DIRECTORY,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr));
  UniqueHandle signal(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!watched || !signal) return changes;
  alignas(DWORD) static char buffer[64 * 1024];
  OVERLAPPED pending{};
  pending.hEvent = signal.get();
  auto watch = [&] {
    ResetEvent(signal.get());
    return ReadDirectoryChangesW(watched.get(), buffer, sizeof(buffer), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME, nullptr,
                                 &pending, nullptr) != 0;
  };
  if (!watch()) return changes;
  change();
  for (;;) {
    DWORD size = 0;
    // A generous bound only for a change that never arrives; it decides nothing when it does.
    if (WaitForSingleObject(signal.get(), 20000) != WAIT_OBJECT_0 ||
        !GetOverlappedResult(watched.get(), &pending, &size, FALSE) || size == 0) {
      CancelIo(watched.get());
      changes.push_back({0, L"(the reports stopped before the file arrived)"});
      return changes;
    }
    bool arrived = false;
    for (const char* at = buffer;;) {
      const auto* info = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(at);
      changes.push_back({info->Action, std::wstring(info->FileName, info->FileNameLength / sizeof(wchar_t))});
      bool named = CompareStringOrdinal(changes.back().name.c_str(), -1, arriving.c_str(), -1, TRUE) == CSTR_EQUAL;
      if (named && (info->Action == FILE_ACTION_ADDED || info->Action == FILE_ACTION_RENAMED_NEW_NAME)) arrived = true;
      if (info->NextEntryOffset == 0) break;
      at += info->NextEntryOffset;
    }
    if (arrived) {
      CancelIo(watched.get());
      return changes;
    }
    if (!watch()) return changes;
  }
}

std::string describe(const std::vector<NameChange>& changes) {
  std::string text;
  for (const NameChange& change : changes) text += "\n  " + std::to_string(change.action) + " " + narrow(change.name);
  return text;
}

// Whoever looks at the folder while a file is rewritten finds the old file or the new one under
// its name, never neither: the name never leaves the folder, the new file just arrives under it,
// with the old file's attributes.
TEST(WriteFileAtomically, TheNameNeverLeavesTheFolderWhileTheFileIsReplaced) {
  const struct {
    const char* what;
    DWORD attributes;
    size_t size;
  } cases[] = {
      {"plain list", FILE_ATTRIBUTE_NORMAL, 40},
      {"hidden system list", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, 40},
      {"larger store", FILE_ATTRIBUTE_ARCHIVE, 3 << 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string list = folder / "ClientZips.txt";
    ASSERT_TRUE(writeFileAtomically(list, "Lux.zip\r\n"));
    ASSERT_TRUE(SetFileAttributesW(widen(list).c_str(), c.attributes));
    const std::string next(c.size, 'n');
    bool written = false;
    std::vector<NameChange> changes =
        nameChangesUntilArrival(folder.path(), L"ClientZips.txt", [&] { written = writeFileAtomically(list, next); });
    EXPECT_TRUE(written);
    ASSERT_FALSE(changes.empty());
    EXPECT_NE(changes.back().action, 0u) << describe(changes);
    for (const NameChange& change : changes) {
      bool left = change.action == FILE_ACTION_REMOVED || change.action == FILE_ACTION_RENAMED_OLD_NAME;
      EXPECT_FALSE(left && change.name == L"ClientZips.txt") << "the list left its folder:" << describe(changes);
    }
    EXPECT_EQ(readWholeFile(list), next);
    // The archive bit only tells backups what changed.
    const DWORD compared = ~DWORD(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributesW(widen(list).c_str()) & compared, c.attributes & compared);
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"ClientZips.txt"});
  }
}

// A list that another program holds open without letting it be replaced, or a read-only one,
// stays whole and as it was, as Windows keeps it; nothing of the attempt stays beside it.
TEST(WriteFileAtomically, AFileHeldAgainstReplacementStaysAsItWas) {
  TempFolder folder;
  const std::string list = folder / "ClientZips.txt";
  ASSERT_TRUE(writeFileAtomically(list, "Lux.zip\r\n"));
  {
    UniqueHandle held(CreateFileW(widen(list).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    EXPECT_FALSE(writeFileAtomically(list, "other\r\n"));
  }
  EXPECT_EQ(readWholeFile(list), "Lux.zip\r\n");
  EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"ClientZips.txt"});
  testing::setReadOnly(list, true);
  EXPECT_FALSE(writeFileAtomically(list, "other\r\n"));
  EXPECT_EQ(readWholeFile(list), "Lux.zip\r\n");
  EXPECT_TRUE(testing::isReadOnly(list));
  EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"ClientZips.txt"});
}
#endif

}  // namespace
}  // namespace melvisk
