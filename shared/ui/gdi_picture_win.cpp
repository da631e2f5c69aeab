/*
 * Turns decoded Pixels into a 32-bit DIB section that GDI can draw, and blits such a picture into
 * a device context through a temporary memory DC; loadPictureFile reads a file and hands its bytes
 * to decodePicture.
 */
#include <cstring>

#include "shared/system/file_io.h"
#include "shared/ui/gdi_handle_win.h"

namespace melvisk::ui {

COLORREF toColorRef(Color color) { return RGB(color.red, color.green, color.blue); }

std::optional<GdiPicture> makeGdiPicture(const Pixels& pixels) {
  // An empty or negative size gives nothing rather than a zero-sized bitmap.
  if (pixels.width <= 0 || pixels.height <= 0) return std::nullopt;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = pixels.width;
  info.bmiHeader.biHeight = -pixels.height;  // top-down, like Pixels
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) return std::nullopt;
  // Relies on argb holding exactly width * height values, one 32-bit pixel each, matching the
  // section's layout.
  std::memcpy(bits, pixels.argb.data(), pixels.argb.size() * sizeof(uint32_t));
  GdiFlush();
  GdiPicture picture;
  picture.bitmap.reset(bitmap);
  picture.width = pixels.width;
  picture.height = pixels.height;
  return picture;
}

std::optional<Pixels> loadPictureFile(const std::string& file) {
  std::optional<std::string> bytes = readWholeFile(file);
  if (!bytes) return std::nullopt;
  return decodePicture(*bytes);
}

void drawPicture(HDC dc, const GdiPicture& picture, int x, int y) {
  if (!picture.bitmap) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, picture.bitmap.get());
  BitBlt(dc, x, y, picture.width, picture.height, memory, 0, 0, SRCCOPY);
  // Restoring the old object unselects the bitmap before the memory DC is deleted.
  SelectObject(memory, old);
  DeleteDC(memory);
}

}  // namespace melvisk::ui
