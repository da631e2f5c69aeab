#include "engine/progress_text.h"

#include <cmath>
#include <cstdio>

namespace melvisk::engine {

double round2(double value) {
  double scaled = value * 100 + 0.000000000001;
  double whole = std::trunc(scaled);
  if (scaled - whole >= 0.5) whole += 1;
  return whole / 100;
}

std::string formatNumber(double value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  int digitsBeforePoint = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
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

std::string progressText(int64_t received, int64_t size) {
  constexpr double kMiB = 1048576;
  constexpr double kKiB = 1024;
  double receivedMiB = static_cast<double>(received) / kMiB;
  std::string amount;
  const char* unit;
  if (receivedMiB - 1 > 0.0000001) {
    amount = formatNumber(round2(receivedMiB));
    unit = " M /安装包大小：";
  } else {
    amount = formatNumber(round2(static_cast<double>(received) / kKiB));
    unit = " KB/安装包大小：";
  }
  return "已下载：" + amount + unit + formatNumber(round2(static_cast<double>(size) / kMiB)) + "M";
}

std::optional<int> progressBarPosition(int64_t received, int64_t size) {
  if (size == 0) return std::nullopt;
  return static_cast<int>(static_cast<double>(received) * 100 / static_cast<double>(size));
}

}  // namespace melvisk::engine
