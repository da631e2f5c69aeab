/*
 * Checks the progress label and bar against a table of received and total byte counts. The rows
 * cover the switch from KB to MiB at exactly 1 MiB, rounding to two decimals, and an unknown size
 * of zero.
 */
#include "engine/progress_text.h"

#include <gtest/gtest.h>

namespace melvisk::engine {
namespace {

TEST(ProgressDisplay, KilobytesUpToOneMebibyteThenMebibytes) {
  // 10 × 1048576 bytes, which the label shows as "10M".
  constexpr int64_t kTenMiB = 10485760;
  const struct {
    int64_t received;
    int64_t size;
    const char* label;
    // nullopt is expected wherever the size is 0, so the bar keeps its place.
    std::optional<int> bar;
  } cases[] = {
      {0, kTenMiB, "已下载：0 KB/安装包大小：10M", 0},
      {524288, kTenMiB, "已下载：512 KB/安装包大小：10M", 5},
      {1048576, kTenMiB, "已下载：1024 KB/安装包大小：10M", 10},
      {1048577, kTenMiB, "已下载：1 M /安装包大小：10M", 10},
      {1572864, kTenMiB, "已下载：1.5 M /安装包大小：10M", 15},
      {kTenMiB, kTenMiB, "已下载：10 M /安装包大小：10M", 100},
      {1536, 2621440, "已下载：1.5 KB/安装包大小：2.5M", 0},
      {1000, 3000, "已下载：0.98 KB/安装包大小：0M", 33},
      // An unknown size leaves the bar where it is and shows a size of 0.
      {1572864, 0, "已下载：1.5 M /安装包大小：0M", std::nullopt},
      {0, 0, "已下载：0 KB/安装包大小：0M", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(progressText(c.received, c.size), c.label) << c.received << " of " << c.size;
    EXPECT_EQ(progressBarPosition(c.received, c.size), c.bar) << c.received << " of " << c.size;
  }
}

}  // namespace
}  // namespace melvisk::engine
