/*
 * Rounds doubles to two decimals and writes them as short decimal text. The two functions are
 * independent: formatNumber does no rounding of its own beyond what snprintf does at its chosen
 * precision.
 */
#include "shared/text/number_text.h"

#include <cmath>
#include <cstdio>

namespace melvisk {

double round2(double value) {
  // The 1e-12 bias lifts a product such as 1.005*100 = 100.49999999999999 to just over the half,
  // so the >= 0.5 test rounds it up to 101.
  double scaled = value * 100 + 0.000000000001;
  double whole = std::trunc(scaled);
  if (scaled - whole >= 0.5) whole += 1;
  return whole / 100;
}

std::string formatNumber(double value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  int digitsBeforePoint = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
  // Decimals fill up to 13 significant digits: for 123.456, digitsBeforePoint is 3 and 10 decimals
  // are printed before trailing zeros are cut.
  int decimals = 13 - digitsBeforePoint;
  if (decimals < 0) decimals = 0;
  if (decimals > 20) decimals = 20;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

}  // namespace melvisk
