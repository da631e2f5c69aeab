/*
 * Scans the picture row by row, skipping each run of the key colour and recording each run of
 * other pixels as a one-pixel-high rectangle.
 */
#include "shared/ui/color_key_region.h"

namespace melvisk::ui {

std::vector<Rect> opaqueRuns(const Pixels& picture, Color transparent) {
  std::vector<Rect> runs;
  // A picture with no area, or with fewer pixels than width times height, gives no runs.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.argb.size() < static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) {
    return runs;
  }
  // Only red, green and blue are compared; the alpha byte of each pixel is masked off below.
  const uint32_t key = (uint32_t{transparent.red} << 16) | (uint32_t{transparent.green} << 8) | transparent.blue;
  for (int y = 0; y < picture.height; ++y) {
    int x = 0;
    while (x < picture.width) {
      while (x < picture.width && (picture.at(x, y) & 0xFFFFFF) == key) ++x;
      int start = x;
      while (x < picture.width && (picture.at(x, y) & 0xFFFFFF) != key) ++x;
      if (x > start) runs.push_back(Rect{start, y, x - start, 1});
    }
  }
  return runs;
}

}  // namespace melvisk::ui
