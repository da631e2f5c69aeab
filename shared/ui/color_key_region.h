// The shape of a window cut from a picture: every pixel except those of the transparent colour.
// The result is a list of one-pixel-high runs, ready for ExtCreateRegion (window_effects_win.cpp).
#pragma once

#include <vector>

#include "shared/ui/picture.h"
#include "shared/ui/window_template.h"

namespace melvisk::ui {

// Runs of opaque pixels, row by row, left to right; x..x+width-1 on row y (height is always 1).
std::vector<Rect> opaqueRuns(const Pixels& picture, Color transparent);

}  // namespace melvisk::ui
