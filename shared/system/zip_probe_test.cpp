/*
 * Checks isOpenableZipArchive against files written into a temporary folder. The first test covers
 * what a download can leave under a package's name and names that the entry check refuses. The
 * second covers a sound directory in front of damaged entry data. Archives come from buildZip,
 * with per-entry flags shaping each kind of damage.
 */
#include "shared/system/zip_probe.h"

#include <gtest/gtest.h>

#include "shared/system/file_io.h"
#include "shared/system/test_support.h"
#include "shared/system/test_zip_writer.h"

namespace melvisk {
namespace {

using testing::buildZip;

// What a share serves under a package's name when something went wrong, and one sound package.
TEST(ZipProbe, OnlyAnArchiveWithSoundEntriesOpens) {
  // Cutting 30 bytes or half the archive away removes its end, where a zip reader looks for the
  // directory.
  const std::string good = buildZip({{"DATA/Menu/skin.txt", "menu skin"}, {"readme.txt", "read me", false}});
  const struct {
    const char* what;
    std::string bytes;
    bool opens;
  } cases[] = {
      {"a sound archive", good, true},
      {"empty file", "", false},
      {"one byte", "P", false},
      {"cut short", good.substr(0, good.size() - 30), false},
      {"cut before its directory", good.substr(0, good.size() / 2), false},
      {"web page without the usual tags", "<head><title>404</title></head><body>gone</body>", false},
      {"JSON error body", "{\"errno\":-9,\"msg\":\"file not found\"}", false},
      {"archive without entries", std::string("PK\x05\x06", 4) + std::string(18, '\0'), false},
      {"entry escaping the folder", buildZip({{"../../evil.txt", "x"}}), false},
      {"entry named like a device", buildZip({{"NUL.txt", "x"}}), false},
  };
  testing::TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = folder / "package.zip";
    // Each case overwrites the same path, so only its own bytes are probed.
    ASSERT_TRUE(writeFileAtomically(path, c.bytes));
    EXPECT_EQ(isOpenableZipArchive(path), c.opens);
  }
  // A file that does not exist fails to open and gives false.
  EXPECT_FALSE(isOpenableZipArchive(folder / "missing.zip"));
}

// Data damaged on the way behind a sound directory: the archive is read through once and every
// entry's CRC and sizes checked, as extraction would, also an entry a later one of its name
// replaces.
TEST(ZipProbe, AnArchiveWhoseDataIsDamagedIsNoArchive) {
  const std::string big(300000, 'x');
  auto with = [&](testing::TestZipEntry bad) {
    return buildZip({{"DATA/Menu/skin.txt", "menu skin"}, bad, {"readme.txt", "read me", false}});
  };
  testing::TestZipEntry largeWrongCrc{"big.dat", big};
  largeWrongCrc.wrongCrc = true;
  testing::TestZipEntry storedWrongCrc{"small.txt", "tiny", false};
  storedWrongCrc.wrongCrc = true;
  testing::TestZipEntry endsEarly{"big.dat", big};
  endsEarly.declaredSizeSkew = 1;
  testing::TestZipEntry runsLonger{"big.dat", big};
  runsLonger.declaredSizeSkew = -1;
  std::string flipped = buildZip({{"DATA/Menu/skin.txt", "menu skin"}, {"big.dat", big}});
  // find returns the first "big.dat", the name in its local header, which comes before its data.
  flipped[flipped.find("big.dat") + 7 + 100] ^= 0x55;  // inside big.dat's deflated bytes
  // The probe reads the full list taken before settlePlan drops earlier same-named entries, so
  // this damaged first readme.txt is still read and caught.
  testing::TestZipEntry replacedWrongCrc{"readme.txt", "damaged", false};
  replacedWrongCrc.wrongCrc = true;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a large entry with a wrong CRC", with(largeWrongCrc)},
      {"a stored entry with a wrong CRC", with(storedWrongCrc)},
      {"a stream shorter than its size", with(endsEarly)},
      {"a stream longer than its size", with(runsLonger)},
      {"damaged deflate data", flipped},
      {"a damaged entry that a later one replaces", with(replacedWrongCrc)},
  };
  testing::TempFolder folder;
  std::string path = folder / "package.zip";
  // The same layout without damage passes first, so each failure below comes from the damage
  // alone.
  ASSERT_TRUE(writeFileAtomically(path, with({"big.dat", big})));
  EXPECT_TRUE(isOpenableZipArchive(path));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(writeFileAtomically(path, c.bytes));
    EXPECT_FALSE(isOpenableZipArchive(path));
  }
}

}  // namespace
}  // namespace melvisk
