/*
 * Builds a download's progress label and bar percentage from the received and total bytes. The
 * label's amount is in KB up to 1 MiB and in MiB after that.
 */
#include "engine/progress_text.h"

#include "shared/text/number_text.h"

namespace melvisk::engine {

std::string progressText(int64_t received, int64_t size) {
  constexpr double kMiB = 1048576;
  constexpr double kKiB = 1024;
  double receivedMiB = static_cast<double>(received) / kMiB;
  std::string amount;
  const char* unit;
  // The small tolerance keeps exactly 1 MiB in KB: 1048576 bytes shows "1024 KB", while 1048577
  // gives 1.00000095 and shows "1 M".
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
  // Truncates toward zero, so 1000 of 3000 bytes gives 33 rather than 33.3.
  return static_cast<int>(static_cast<double>(received) * 100 / static_cast<double>(size));
}

}  // namespace melvisk::engine
