#include "engine/progress_text.h"

#include <gtest/gtest.h>

namespace melvisk::engine {
namespace {

TEST(Round2, HalvesAwayFromZeroDespiteBinaryFractions) {
  const struct {
    double value;
    double rounded;
  } cases[] = {
      {0, 0},        {1.5, 1.5},       {2, 2},
      {0.004, 0},    {0.005, 0.01},    {1.005, 1.01},  // 100.49999999999999 times 100 without the bias
      {2.675, 2.68}, {0.125, 0.13},    {1.234, 1.23},
      {9.999, 10},   {1023.999, 1024}, {10.0 / 3, 3.33},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(round2(c.value), c.rounded) << c.value;
}

TEST(FormatNumber, ThirteenSignificantDigitsWithoutTrailingZeros) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {2.0, "2"},
      {1.5, "1.5"},
      {1.25, "1.25"},
      {10, "10"},
      {100, "100"},
      {1024, "1024"},
      {0.01, "0.01"},
      {0.1 + 0.2, "0.3"},
      {1234567890123.45, "1234567890123"},
      {123456789012.345, "123456789012.3"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
}

TEST(ProgressDisplay, KilobytesUpToOneMebibyteThenMebibytes) {
  constexpr int64_t kTenMiB = 10485760;
  const struct {
    int64_t received;
    int64_t size;
    const char* label;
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
