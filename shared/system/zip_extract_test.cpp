#include "shared/system/zip_extract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "shared/system/file_helpers.h"
#include "shared/system/file_io.h"
#include "shared/system/test_support.h"
#include "shared/system/zip_probe.h"
#include "shared/system/test_zip_writer.h"

namespace melvisk {
namespace {

using testing::buildZip;
using testing::joinPath;
using testing::pathExists;
using testing::TempFolder;
using testing::TestZipEntry;

std::string patterned(size_t size, unsigned seed) {
  std::string data(size, '\0');
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>("skin data "[(i * 7 + seed) % 10] + (i / 4096) % 3);
  return data;
}

std::string writeArchive(const TempFolder& folder, const std::vector<TestZipEntry>& entries,
                         const std::string& name = "pack.zip") {
  std::string path = folder / name;
  EXPECT_TRUE(writeFileAtomically(path, buildZip(entries)));
  return path;
}

// The folder's files and folders (folders with a trailing "/"), sorted; ASCII names only.
std::vector<std::string> listTree(const std::string& root) {
  std::vector<std::string> names;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(testing::fsPath(root), error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    std::string name = it->path().lexically_relative(testing::fsPath(root)).generic_string();
    names.push_back(it->is_directory() ? name + "/" : name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Every file, its folders, its bytes and its time stamp, by one worker and by several.
class ExtractZipWorkers : public ::testing::TestWithParam<unsigned> {};

TEST_P(ExtractZipWorkers, ExtractsFilesAndFoldersWithTheirTimeStamps) {
  TempFolder folder;
  std::string big = patterned((3u << 20) + 17, 1);  // more than one copy buffer
  std::string archive = writeArchive(folder, {
      {"Game/", ""},
      {"Game/Data/Skin.dat", big},
      {"stored.txt", "plain bytes", false},
      {"empty.txt", ""},
      {"皮肤\\目录.txt", "gbk name"},
      {"\xE8\x8B\xB1\xE9\x9B\x84.txt", "utf-8 name", true, 1u << 11},  // "英雄"
      {"only/folders/", ""},
  });
  std::string target = joinPath(folder / "out", "deeper");  // missing, two levels
  ASSERT_TRUE(extractZipWithWorkers(archive, target, GetParam(), nullptr));

  EXPECT_EQ(readWholeFile(joinPath(target, joinPath("Game", joinPath("Data", "Skin.dat")))), big);
  EXPECT_EQ(readWholeFile(joinPath(target, "stored.txt")), "plain bytes");
  EXPECT_EQ(readWholeFile(joinPath(target, "empty.txt")), "");
  EXPECT_EQ(readWholeFile(joinPath(target, joinPath("皮肤", "目录.txt"))), "gbk name");
  EXPECT_EQ(readWholeFile(joinPath(target, "英雄.txt")), "utf-8 name");
  EXPECT_TRUE(folderExists(joinPath(target, joinPath("only", "folders"))));

  std::optional<testing::LocalTime> stamp = testing::localModifiedTime(joinPath(target, "stored.txt"));
  ASSERT_TRUE(stamp.has_value());
  EXPECT_EQ(stamp->year, 2019);
  EXPECT_EQ(stamp->month, 6);
  EXPECT_EQ(stamp->day, 15);
  EXPECT_EQ(stamp->hour, 12);
  EXPECT_EQ(stamp->minute, 34);
  EXPECT_EQ(stamp->second, 56);
}

INSTANTIATE_TEST_SUITE_P(OneOrMany, ExtractZipWorkers, ::testing::Values(0u, 1u, 3u, 8u));

// Read-only files of the archive's names are replaced; files that merely look like the
// extraction's own temporary files are somebody else's and stay as they are.
TEST(ExtractZip, ReplacesReadOnlyFilesAndNoOthers) {
  TempFolder folder;
  std::string target = folder / "game";
  std::string archive = writeArchive(folder, {{"a.txt", "new a"}, {"sub/b.txt", "new b"}});
  ASSERT_TRUE(extractZip(archive, target));
  std::vector<std::string> bystanders;
  for (const char* name : {"~zx0.tmp", "~zx1.tmp", "~zx0-1.tmp"}) {
    bystanders.push_back(joinPath(target, name));
    bystanders.push_back(joinPath(target, joinPath("sub", name)));
  }
  for (const std::string& path : bystanders) ASSERT_TRUE(writeFileAtomically(path, "not ours"));
  for (const char* name : {"a.txt", "sub/b.txt"}) {
    std::string path = joinPath(target, std::string(name) == "a.txt" ? "a.txt" : joinPath("sub", "b.txt"));
    ASSERT_TRUE(writeFileAtomically(path, "old contents, longer than the new ones"));
    testing::setReadOnly(path, true);
    ASSERT_TRUE(testing::isReadOnly(path));
  }
  ASSERT_TRUE(extractZip(archive, target));
  EXPECT_EQ(readWholeFile(joinPath(target, "a.txt")), "new a");
  EXPECT_EQ(readWholeFile(joinPath(target, joinPath("sub", "b.txt"))), "new b");
  for (const std::string& path : bystanders) EXPECT_EQ(readWholeFile(path), "not ours") << path;
  EXPECT_EQ(listTree(target).size(), 3u + bystanders.size());
}

TEST(ExtractZip, RefusesAnArchiveWithAnEscapingEntryBeforeWritingAnything) {
  const std::string escaping[] = {
      "../evil.txt", "..\\evil.txt", "sub/../../evil.txt", "/evil.txt", "\\evil.txt",
      "C:evil.txt",  "C:\\evil.txt", "CON",                "nul.txt",   "",
      "a\x01.txt",   "com1.dat",     "sub\\..\\..\\evil",
  };
  for (const std::string& name : escaping) {
    SCOPED_TRACE(::testing::PrintToString(name));
    TempFolder folder;
    std::string target = folder / "target";
    std::string archive = writeArchive(folder, {{"good1.txt", "fine"}, {"dir/good2.txt", "fine"},
                                                {name, "escaped"}, {"good3.txt", "fine"}});
    EXPECT_FALSE(extractZip(archive, target));
    EXPECT_FALSE(pathExists(target));
    EXPECT_FALSE(pathExists(folder / "evil.txt"));
  }
}

TEST(ExtractZip, RefusesEncryptedEntriesBeforeWritingAnything) {
  TempFolder folder;
  std::string target = folder / "target";
  std::string archive = writeArchive(folder, {{"good.txt", "fine"}, {"secret.txt", "xx", false, 1}});
  EXPECT_FALSE(extractZip(archive, target));
  EXPECT_FALSE(pathExists(target));
}

TEST(ExtractZip, FailsOnDamagedOrTruncatedArchives) {
  TempFolder folder;
  std::string good = buildZip({{"a.txt", patterned(100000, 5)}, {"b.txt", patterned(5000, 9)}});

  std::string damagedData = good;
  damagedData[30 + 5 + 200] ^= 0x55;  // inside a.txt's deflated bytes
  TestZipEntry promisesMore{"a.txt", patterned(100000, 5)};
  promisesMore.declaredSizeSkew = 1;  // the stream ends before the size the headers promise
  std::string shortData = buildZip({promisesMore});
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"damaged deflate data", damagedData},
      {"stream shorter than its size", shortData},
      {"truncated archive", good.substr(0, good.size() / 2)},
      {"archive without its end record", good.substr(0, good.size() - 10)},
      {"not an archive", "just some text, no zip here"},
      {"empty file", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string archive = folder / "broken.zip";
    ASSERT_TRUE(writeFileAtomically(archive, c.bytes));
    EXPECT_FALSE(extractZip(archive, folder / "target"));
  }
  EXPECT_FALSE(extractZip(folder / "missing.zip", folder / "target"));
}

// A package that fails anywhere replaces nothing: the files already there keep their bytes and
// attributes, and no temporary file or new folder stays behind, whichever worker meets the fault.
TEST(ExtractZip, AFailingArchiveLeavesTheTargetAsItWas) {
  TestZipEntry badCrc{"bad.dat", patterned(3u << 20, 3)};
  badCrc.wrongCrc = true;
  TestZipEntry smallBadCrc{"bad.dat", "tiny", false};
  smallBadCrc.wrongCrc = true;
  TestZipEntry endsEarly{"bad.dat", patterned(200000, 4)};
  endsEarly.declaredSizeSkew = 1;
  TestZipEntry runsLonger{"bad.dat", patterned(200000, 4)};
  runsLonger.declaredSizeSkew = -1;
  const struct {
    const char* what;
    TestZipEntry bad;
  } cases[] = {{"large entry with a wrong CRC", badCrc},
               {"small entry with a wrong CRC", smallBadCrc},
               {"stream shorter than its size", endsEarly},
               {"stream longer than its size", runsLonger}};
  for (const auto& c : cases) {
    for (unsigned workers : {1u, 4u}) {
      SCOPED_TRACE(std::string(c.what) + ", workers " + std::to_string(workers));
      TempFolder folder;
      std::string target = folder / "game";
      std::string readOnly = joinPath(target, joinPath("sub", "b.txt"));
      ASSERT_EQ(createFolderTree(joinPath(target, "sub")), 1);
      ASSERT_TRUE(writeFileAtomically(joinPath(target, "a.txt"), "old a"));
      ASSERT_TRUE(writeFileAtomically(readOnly, "old b"));
      testing::setReadOnly(readOnly, true);

      std::vector<TestZipEntry> entries = {{"a.txt", patterned(70000, 1)}, {"sub/b.txt", "new b"}};
      for (int i = 0; i < 12; ++i) entries.push_back({"many/f" + std::to_string(i) + ".txt", patterned(50000, i)});
      entries.push_back(c.bad);
      entries.push_back({"new/c.txt", "new c"});
      ASSERT_FALSE(extractZipWithWorkers(writeArchive(folder, entries), target, workers, nullptr));

      EXPECT_EQ(listTree(target), (std::vector<std::string>{"a.txt", "sub/", "sub/b.txt"}));
      EXPECT_EQ(readWholeFile(joinPath(target, "a.txt")), "old a");
      EXPECT_EQ(readWholeFile(readOnly), "old b");
      EXPECT_TRUE(testing::isReadOnly(readOnly));
    }
  }
}

// Entries whose directory records point at one compressed body would unpack it again and again.
TEST(ExtractZip, RefusesEntriesThatReadTheSameBytesOfTheArchive) {
  TempFolder folder;
  std::string target = folder / "game";
  std::string body = patterned(100000, 7);
  TestZipEntry second{"b.txt", body};
  second.bodyOf = 0;
  TestZipEntry third{"c.txt", body};
  third.bodyOf = 0;
  EXPECT_FALSE(extractZip(writeArchive(folder, {{"a.txt", body}, second, third}), target));
  EXPECT_FALSE(pathExists(target));
}

TEST(ExtractZip, RefusesAnArchiveLargerThanTheDiskBeforeWritingAnything) {
  TempFolder folder;
  std::string target = folder / "game";
  std::vector<TestZipEntry> entries = {{"first.txt", "fine"}};
  // About 4 TB promised by small entries: more than any test machine's free space.
  for (int i = 0; i < 1000; ++i) {
    TestZipEntry huge{"huge" + std::to_string(i) + ".dat", "x", false};
    huge.declaredSizeSkew = 0xFFFFFF00LL - 1;
    entries.push_back(huge);
  }
  EXPECT_FALSE(extractZip(writeArchive(folder, entries), target));
  EXPECT_FALSE(pathExists(target));
}

TEST(ExtractZip, NamesThatMeetInOneFile) {
  TempFolder folder;
  std::string target = folder / "game";
  // The file system ignores letter case: the last entry of a name wins, as one after the other.
  std::string archive = writeArchive(folder, {{"dup.txt", patterned(90000, 1)}, {"x.txt", "x"},
                                              {"DUP.TXT", "last"}});
  ASSERT_TRUE(extractZipWithWorkers(archive, target, 4, nullptr));
  EXPECT_EQ(readWholeFile(joinPath(target, "DUP.TXT")), "last");
  EXPECT_EQ(listTree(target), (std::vector<std::string>{"DUP.TXT", "x.txt"}));

  // A name that is both a file and a folder cannot be extracted at all.
  std::string clash = writeArchive(folder, {{"x", "file"}, {"X/y.txt", "inside"}}, "clash.zip");
  EXPECT_FALSE(extractZip(clash, folder / "other"));
  EXPECT_FALSE(pathExists(folder / "other"));
}

size_t filesIn(const std::string& folder) {
  size_t count = 0;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(testing::fsPath(folder), error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file()) ++count;
  }
  return count;
}

// What tools other than the usual archivers write: entries without a time stamp (a DOS date and
// time of 0, no valid date: the file keeps the time it has) and folders marked only by the
// directory attribute, DOS's or Unix's.
TEST(ExtractZip, ArchivesOfOtherToolsExtract) {
  TestZipEntry noTime{"DATA/stamp.txt", "no time stamp"};
  noTime.dosDateTime = 0;
  TestZipEntry noTimeStored{"plain.txt", "stored, no time stamp", false};
  noTimeStored.dosDateTime = 0;
  TestZipEntry dosFolder{"Skins", "", false};
  dosFolder.externalAttributes = 0x10;
  TestZipEntry unixFolder{"Maps", "", false};
  unixFolder.externalAttributes = 040755u << 16;
  unixFolder.madeBy = (3 << 8) | 30;
  TestZipEntry emptyDosFolder{"Empty", "", false};
  emptyDosFolder.externalAttributes = 0x10;
  const struct {
    const char* what;
    std::vector<TestZipEntry> entries;
    std::vector<std::pair<std::string, std::string>> files;  // path below the target, bytes
    const char* folder;                                      // a folder that must be there
  } cases[] = {
      {"no time stamps",
       {noTime, noTimeStored},
       {{joinPath("DATA", "stamp.txt"), "no time stamp"}, {"plain.txt", "stored, no time stamp"}},
       "DATA"},
      {"folders by their attribute",
       {dosFolder, {"Skins/a.txt", "in skins"}, unixFolder, {"Maps/b.txt", "in maps"}, emptyDosFolder},
       {{joinPath("Skins", "a.txt"), "in skins"}, {joinPath("Maps", "b.txt"), "in maps"}},
       "Empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    std::string archive = writeArchive(folder, c.entries);
    EXPECT_TRUE(isOpenableZipArchive(archive));
    std::string target = folder / "game";
    ASSERT_TRUE(extractZip(archive, target));
    for (const auto& [path, bytes] : c.files) EXPECT_EQ(readWholeFile(joinPath(target, path)), bytes) << path;
    EXPECT_EQ(filesIn(target), c.files.size());
    EXPECT_TRUE(folderExists(joinPath(target, c.folder)));
  }

  // Data under a folder's name would be lost: such an archive is refused.
  TempFolder folder;
  TestZipEntry folderWithData{"Skins", "data", false};
  folderWithData.externalAttributes = 0x10;
  std::string damaged = writeArchive(folder, {folderWithData, {"Skins/a.txt", "in skins"}}, "folder-data.zip");
  EXPECT_FALSE(isOpenableZipArchive(damaged));
  EXPECT_FALSE(extractZip(damaged, folder / "other"));
  EXPECT_FALSE(pathExists(folder / "other"));
}

// Letters beyond ASCII that differ in case only (Cyrillic, Greek, full-width Latin: GBK has all
// three) name one file for the file system, as ASCII ones do: the last entry of the name wins,
// and one name that is both a file and a folder is refused.
TEST(ExtractZip, NamesThatDifferInCaseBeyondAsciiMeetInOneFile) {
  const struct {
    const char* first;
    const char* last;
  } pairs[] = {{"жук.txt", "ЖУК.txt"}, {"σκιν.txt", "ΣΚΙΝ.txt"}, {"ａｂ.txt", "ＡＢ.txt"}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.last);
    TempFolder folder;
    std::string target = folder / "game";
    // The later entry is the larger one, so it is unpacked and moved into place first.
    std::string last = patterned(90000, 2);
    ASSERT_TRUE(extractZipWithWorkers(writeArchive(folder, {{pair.first, "first"}, {pair.last, last}}), target, 1,
                                      nullptr));
    EXPECT_EQ(filesIn(target), 1u);
    EXPECT_EQ(readWholeFile(joinPath(target, pair.last)), last);
  }
  TempFolder folder;
  std::string clash = writeArchive(folder, {{"ω", "file"}, {"Ω/x.txt", "inside"}}, "clash.zip");
  EXPECT_FALSE(isOpenableZipArchive(clash));
  EXPECT_FALSE(extractZip(clash, folder / "other"));
  EXPECT_FALSE(pathExists(folder / "other"));
}

}  // namespace
}  // namespace melvisk
