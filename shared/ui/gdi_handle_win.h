// Owners of GDI objects and the runtime's pictures as device-independent bitmaps.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "shared/system/win_handle.h"
#include "shared/ui/picture.h"

namespace melvisk::ui {

inline void deleteGdiObject(HGDIOBJ object) { DeleteObject(object); }
inline void destroyCursor(HCURSOR cursor) { DestroyCursor(cursor); }

using UniqueBitmap = UniqueAny<HBITMAP, deleteGdiObject, nullHandle<HBITMAP>>;
using UniqueFont = UniqueAny<HFONT, deleteGdiObject, nullHandle<HFONT>>;
using UniqueBrush = UniqueAny<HBRUSH, deleteGdiObject, nullHandle<HBRUSH>>;
using UniqueRegion = UniqueAny<HRGN, deleteGdiObject, nullHandle<HRGN>>;

// A decoded picture held as a 32-bit top-down DIB section, ready to be drawn.
struct GdiPicture {
  UniqueBitmap bitmap;
  int width = 0;
  int height = 0;
};

std::optional<GdiPicture> makeGdiPicture(const Pixels& pixels);
// Reads and decodes a JPEG or BMP file (GBK path); nothing when it cannot.
std::optional<Pixels> loadPictureFile(const std::string& file);
// Draws the picture with its top-left corner at (x, y), clipped to what the DC shows.
void drawPicture(HDC dc, const GdiPicture& picture, int x, int y);

COLORREF toColorRef(Color color);

}  // namespace melvisk::ui
