/*
 * Table tests for round2 and formatNumber that stream the input value when a row fails.
 */
#include "shared/text/number_text.h"

#include <gtest/gtest.h>

namespace melvisk {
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
  // EXPECT_DOUBLE_EQ allows a few units in the last place, since results such as 1.01 are not
  // exact in binary.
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

}  // namespace
}  // namespace melvisk
