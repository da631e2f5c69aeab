#include <mutex>
#include <set>
#include <vector>

#include "shared/text/win_text.h"
#include "shared/ui/color_key_region.h"
#include "shared/ui/window_effects.h"
#include "shared/ui/window_internal_win.h"

namespace melvisk::ui {

bool shapeWindowFromPicture(HWND window, const Pixels& picture, Color transparent) {
  if (!window || picture.width <= 0 || picture.height <= 0) return false;
  std::vector<Rect> runs = opaqueRuns(picture, transparent);
  // ExtCreateRegion takes the rectangles after a header, in one block.
  std::vector<char> block(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
  auto* data = reinterpret_cast<RGNDATA*>(block.data());
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(runs.size());
  data->rdh.nRgnSize = static_cast<DWORD>(runs.size() * sizeof(RECT));
  data->rdh.rcBound = RECT{0, 0, picture.width, picture.height};
  auto* rects = reinterpret_cast<RECT*>(data->Buffer);
  for (size_t i = 0; i < runs.size(); ++i) {
    rects[i] = RECT{runs[i].x, runs[i].y, runs[i].x + runs[i].width, runs[i].y + runs[i].height};
  }
  HRGN region = ExtCreateRegion(nullptr, static_cast<DWORD>(block.size()), data);
  if (!region) return false;
  // The region is in window coordinates: move it so the picture's origin is the client origin.
  RECT windowRect{};
  GetWindowRect(window, &windowRect);
  POINT client{0, 0};
  ClientToScreen(window, &client);
  OffsetRgn(region, client.x - windowRect.left, client.y - windowRect.top);
  if (!SetWindowRgn(window, region, TRUE)) {  // on success the system owns the region
    DeleteObject(region);
    return false;
  }
  return true;
}

bool shapeWindowFromPictureFile(HWND window, const std::string& file, Color transparent) {
  std::optional<Pixels> pixels = loadPictureFile(file);
  return pixels && shapeWindowFromPicture(window, *pixels, transparent);
}

namespace {

// The cursors loaded from files that are some class's cursor now. A class's file cursor that
// another one replaces is destroyed, so a window opened again and again does not pile them up.
std::mutex fileCursorsLock;
std::set<HCURSOR> fileCursors;

}  // namespace

bool setClassCursorFromFile(HWND window, const std::string& file) {
  if (!window) return false;
  HCURSOR cursor = LoadCursorFromFileW(widen(file).c_str());
  if (!cursor) return false;
  auto previous = reinterpret_cast<HCURSOR>(SetClassLongPtrW(window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor)));
  SetCursor(cursor);
  std::lock_guard<std::mutex> hold(fileCursorsLock);
  fileCursors.insert(cursor);
  if (previous && previous != cursor && fileCursors.erase(previous) > 0) DestroyCursor(previous);
  return true;
}

std::optional<Color> visualStyleFrameColor(int styleNumber) {
  switch (styleNumber) {
    case 1:
      return Color{127, 157, 185};
    case 2:
      return Color{165, 172, 181};
    case 3:
      return Color{198, 197, 215};
    default:
      return std::nullopt;
  }
}

bool setVisualStyle(HWND window, int styleNumber) {
  if (!window || styleNumber < 0 || styleNumber > 3) return false;
  // Only the runtime's own windows know the message; others answer 0.
  return SendMessageW(window, kSetVisualStyle, static_cast<WPARAM>(styleNumber), 0) != 0;
}

}  // namespace melvisk::ui
