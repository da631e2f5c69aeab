/*
 * Turns a download's byte counts and elapsed milliseconds into the progress bar position and the
 * label shown under the tiles.
 */
#include "skins/skin_progress.h"

#include <algorithm>
#include <cmath>

#include "shared/text/number_text.h"

namespace melvisk::skins {

SkinProgress skinProgress(int64_t total, int64_t done, int64_t elapsedMs) {
  const double t = static_cast<double>(total);
  const double d = static_cast<double>(done);
  const double e = static_cast<double>(elapsedMs);
  SkinProgress progress;
  if (t > 0) progress.barPosition = std::clamp(static_cast<int>(std::lround(d / t * 100)), 0, 100);
  double size = round2(t / 1048576);
  double speed = e > 0 ? std::trunc(round2(d * 1000 / 1024 / e)) : 0;
  // e·t/d projects the total time from the rate so far; subtracting e gives the time left, in
  // whole seconds, for example (2000·2 − 2000) / 1000 = 2.
  double remaining = e > 0 && d > 0 ? std::round((e * t / d - e) / 1000) : 0;
  progress.label = "文件大小：" + formatNumber(size) + "MB下载速度：" + formatNumber(speed) +
                   "KB/s已经用时：" + formatNumber(remaining) + " 秒";
  return progress;
}

}  // namespace melvisk::skins
