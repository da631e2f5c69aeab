/*
 * Tests for planning before extraction: settlePlan's verdicts and which duplicate entries it
 * keeps, planFolders' order and indexes, extractionOrder's sort, and extractionWorkerCount's
 * limits. Entries are built through checkedEntryPath, so test names pass the same check as names
 * read from archives. laidOut places entries 100 bytes apart, so their ranges overlap only where a
 * case sets the ranges itself.
 */
#include "shared/system/zip_plan.h"

#include <gtest/gtest.h>

namespace melvisk {
namespace {

// A file entry (or a folder entry when the name ends with "/") reading archive bytes [start, end).
PlannedEntry entry(const std::string& name, uint64_t size, uint64_t start = 0, uint64_t end = 0) {
  // A refused name fails the test but still yields an empty path, so the case goes on running.
  std::optional<EntryPath> path = checkedEntryPath(name);
  EXPECT_TRUE(path.has_value()) << name;
  PlannedEntry planned;
  planned.path = path.value_or(EntryPath{});
  planned.size = size;
  planned.rangeStart = start;
  planned.rangeEnd = end;
  return planned;
}

// Entries laid out one after the other in the archive, each 100 bytes.
std::vector<PlannedEntry> laidOut(std::vector<std::pair<std::string, uint64_t>> files) {
  std::vector<PlannedEntry> entries;
  uint64_t at = 0;
  for (auto& [name, size] : files) {
    // Three files get [0,100), [100,200) and [200,300).
    entries.push_back(entry(name, size, at, at + 100));
    at += 100;
  }
  return entries;
}

// Worked cases: ranges [0,50) and [50,90) touch but do not overlap because the end is one past;
// "nested" sorts a at 0 before b at 100, and 1000 > 100 overlaps; 10 + 21 = 31 exceeds 30;
// UINT64_MAX + 2 caps at UINT64_MAX, above UINT64_MAX - 1; "A" replaces "a", so only 30 bytes
// count against 30 free.
TEST(SettlePlan, RefusesOverlappingDataClashesAndArchivesLargerThanTheDisk) {
  const struct {
    const char* what;
    std::vector<PlannedEntry> entries;
    std::optional<uint64_t> freeBytes;
    PlanVerdict verdict;
  } cases[] = {
      {"laid out apart", laidOut({{"a", 10}, {"b/", 0}, {"b/c", 20}}), 30, PlanVerdict::Accepted},
      {"ranges that touch", {entry("a", 1, 0, 50), entry("b", 1, 50, 90)}, {}, PlanVerdict::Accepted},
      {"directory order unlike archive order", {entry("a", 1, 500, 600), entry("b", 1, 0, 100)}, {},
       PlanVerdict::Accepted},
      {"one body shared", {entry("a", 1, 0, 50), entry("b", 1, 0, 50), entry("c", 1, 0, 50)}, {},
       PlanVerdict::OverlappingData},
      {"header inside another's data", {entry("a", 1, 0, 500), entry("b", 1, 499, 600)}, {},
       PlanVerdict::OverlappingData},
      {"nested", {entry("b", 1, 100, 120), entry("a", 1, 0, 1000)}, {}, PlanVerdict::OverlappingData},
      {"one byte more than the disk holds", laidOut({{"a", 10}, {"b", 21}}), 30, PlanVerdict::TooLargeForDisk},
      {"sizes that overflow when added", laidOut({{"a", UINT64_MAX}, {"b", 2}}), UINT64_MAX - 1,
       PlanVerdict::TooLargeForDisk},
      {"unknown free space", laidOut({{"a", UINT64_MAX}}), {}, PlanVerdict::Accepted},
      {"a replaced entry needs no room", laidOut({{"a", 1000}, {"A", 30}}), 30, PlanVerdict::Accepted},
      {"file and folder of one name", laidOut({{"x", 1}, {"X/y", 1}}), {}, PlanVerdict::FileFolderClash},
      {"file and folder entry of one name", laidOut({{"sub/x/", 0}, {"sub/x", 1}}), {},
       PlanVerdict::FileFolderClash},
  };
  // Each case gets a copy because settlePlan drops entries in place.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PlannedEntry> entries = c.entries;
    EXPECT_EQ(settlePlan(entries, c.freeBytes), c.verdict);
  }
}

TEST(SettlePlan, KeepsOnlyTheLastEntryOfAFileName) {
  // "dir/a.txt" and "DIR/A.TXT" fold to one key, so only the later one stays, after b.txt; the
  // folder entry "dir/" is not merged with files and keeps its place.
  std::vector<PlannedEntry> entries = laidOut({{"dir/", 0}, {"dir/a.txt", 1}, {"b.txt", 2}, {"DIR/A.TXT", 3}});
  ASSERT_EQ(settlePlan(entries, std::nullopt), PlanVerdict::Accepted);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].path.parts, (std::vector<std::string>{"dir"}));
  EXPECT_EQ(entries[1].path.parts, (std::vector<std::string>{"b.txt"}));
  EXPECT_EQ(entries[2].path.parts, (std::vector<std::string>{"DIR", "A.TXT"}));
}

TEST(PlanFolders, EachFolderOnceParentsFirst) {
  // Folders get indexes a=0, a\b=1, a\d=2, a\b\e=3 and A=4 (case is not folded here); the folder
  // entry a/d/ maps to itself, 2, and top.txt to the target, -1.
  std::vector<PlannedEntry> entries = laidOut({{"a/b/c.txt", 1}, {"a/d/", 0}, {"a/b/e/f.txt", 1}, {"top.txt", 1},
                                               {"a/b/g.txt", 1}, {"A/h.txt", 1}});
  FolderPlan plan = planFolders(entries, '\\');
  EXPECT_EQ(plan.paths, (std::vector<std::string>{"a", "a\\b", "a\\d", "a\\b\\e", "A"}));
  EXPECT_EQ(plan.parent, (std::vector<int>{-1, 0, 0, 1, -1}));
  EXPECT_EQ(plan.folderOfEntry, (std::vector<int>{1, 2, 3, -1, 1, 4}));
}

TEST(ExtractionOrder, FilesLargestFirstFoldersLeftOut) {
  std::vector<PlannedEntry> entries = laidOut({{"small", 5}, {"dir/", 0}, {"big", 500}, {"mid", 50}, {"mid2", 50}});
  // Sizes 500, 50, 50, 5 give indexes 2, 3, 4, 0; the stable sort keeps mid before mid2, and dir/
  // is left out.
  EXPECT_EQ(extractionOrder(entries), (std::vector<size_t>{2, 3, 4, 0}));
}

TEST(ExtractionWorkerCount, GrowsWithTheWorkUpToTheCores) {
  // With 64 KiB per file and 8 MiB per worker: 20 files of 10000 bytes make about 1.5 MB, giving 0
  // + 1 = 1 worker; 3000 files of 70000 bytes make about 406 MB, giving 49, capped at 8; four
  // entries of 200 MiB allow 101, capped at 4 files; 0 cores count as 1.
  auto files = [](size_t count, uint64_t size) {
    std::vector<std::pair<std::string, uint64_t>> list;
    for (size_t i = 0; i < count; ++i) list.push_back({"f" + std::to_string(i), size});
    return laidOut(list);
  };
  const struct {
    const char* what;
    unsigned cores;
    std::vector<PlannedEntry> entries;
    unsigned workers;
  } cases[] = {
      {"empty archive", 8, {}, 1},
      {"one large entry", 8, files(1, 800u << 20), 1},
      {"a few small files", 8, files(20, 10000), 1},
      {"four large entries", 8, files(4, 200u << 20), 4},
      {"thousands of files", 8, files(3000, 70000), 8},
      {"thousands of files on two cores", 2, files(3000, 70000), 2},
      {"cores unknown", 0, files(3000, 70000), 1},
      {"more cores than the pool", 64, files(3000, 70000), 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(extractionWorkerCount(c.cores, c.entries), c.workers);
  }
}

}  // namespace
}  // namespace melvisk
