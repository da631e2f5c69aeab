#include "shared/system/zip_extract.h"

#include <gtest/gtest.h>

#include "shared/system/file_io.h"
#include "shared/system/test_support.h"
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

TEST(ExtractZip, ExtractsFilesAndFoldersWithTheirTimeStamps) {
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
  ASSERT_TRUE(extractZip(archive, target));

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

TEST(ExtractZip, ReplacesReadOnlyFiles) {
  TempFolder folder;
  std::string target = folder / "game";
  std::string archive = writeArchive(folder, {{"a.txt", "new a"}, {"sub/b.txt", "new b"}});
  ASSERT_TRUE(extractZip(archive, target));
  for (const char* name : {"a.txt", "sub/b.txt"}) {
    std::string path = joinPath(target, std::string(name) == "a.txt" ? "a.txt" : joinPath("sub", "b.txt"));
    ASSERT_TRUE(writeFileAtomically(path, "old contents, longer than the new ones"));
    testing::setReadOnly(path, true);
    ASSERT_TRUE(testing::isReadOnly(path));
  }
  ASSERT_TRUE(extractZip(archive, target));
  EXPECT_EQ(readWholeFile(joinPath(target, "a.txt")), "new a");
  EXPECT_EQ(readWholeFile(joinPath(target, joinPath("sub", "b.txt"))), "new b");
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

TEST(ExtractZip, StopsAtACorruptEntryAndRemovesItsPartialFile) {
  TempFolder folder;
  std::string target = folder / "target";
  std::string archive = writeArchive(folder, {{"first.txt", "fine"},
                                              {"bad.dat", patterned(200000, 3), true, 0, TestZipEntry{}.dosDateTime, true},
                                              {"after.txt", "never"}});
  EXPECT_FALSE(extractZip(archive, target));
  EXPECT_EQ(readWholeFile(joinPath(target, "first.txt")), "fine");
  EXPECT_FALSE(pathExists(joinPath(target, "bad.dat")));
  EXPECT_FALSE(pathExists(joinPath(target, "after.txt")));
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

}  // namespace
}  // namespace melvisk
