// The progress display of a skin download: the bar position and the label under the tiles.
#pragma once

#include <cstdint>
#include <string>

namespace melvisk::skins {

inline constexpr int32_t kSkinProgressId = 123;

struct SkinProgress {
  int barPosition = 0;  // 0..100
  std::string label;    // GBK
};

// total and done in bytes, elapsed in milliseconds. The remaining time is estimated from the
// rate so far; before any time has passed (or any byte arrived) speed and remaining time read 0.
SkinProgress skinProgress(int64_t total, int64_t done, int64_t elapsedMs);

}  // namespace melvisk::skins
