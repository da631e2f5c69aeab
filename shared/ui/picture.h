// Decoded pictures: 32-bit pixels, top row first, each 0xAARRGGBB (alpha 255), which is the
// byte order of a 32-bit top-down DIB on Windows. JPEG goes through libjpeg; uncompressed 24- and
// 32-bit BMP files are read directly (they keep exact colours, which colour keys need).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "shared/ui/window_template.h"

namespace melvisk::ui {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // width * height values, row by row from the top

  uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
  Color colorAt(int x, int y) const {
    uint32_t v = at(x, y);
    return Color{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  }
};

std::optional<Pixels> decodeJpeg(std::string_view bytes);
std::optional<Pixels> decodeBmp(std::string_view bytes);
// Either format, told apart by the file's first bytes.
std::optional<Pixels> decodePicture(std::string_view bytes);

}  // namespace melvisk::ui
