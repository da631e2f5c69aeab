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
    ASSERT_TRUE(writeFileAtomically(path, c.bytes));
    EXPECT_EQ(isOpenableZipArchive(path), c.opens);
  }
  EXPECT_FALSE(isOpenableZipArchive(folder / "missing.zip"));
}

}  // namespace
}  // namespace melvisk
