// Window effects beyond the template: shapes cut from pictures, class cursors from files and the
// visual style switch (layered windows: makeLayered in shared/system/window_tools.h). All take a
// live window handle.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "shared/ui/picture.h"
#include "shared/ui/window_template.h"

namespace melvisk::ui {

// Cuts the window to the picture's pixels that are not the transparent colour (the window's
// client top-left at the picture's top-left). False when the picture is empty or the region
// cannot be made.
bool shapeWindowFromPicture(HWND window, const Pixels& picture, Color transparent);
bool shapeWindowFromPictureFile(HWND window, const std::string& file, Color transparent);

// Loads a cursor file (.cur or animated .ani) and makes it the cursor of the window's class.
// False when the file cannot be loaded; the class cursor is then left as it was. A cursor that
// an earlier call loaded for the class is destroyed when this one replaces it.
bool setClassCursorFromFile(HWND window, const std::string& file);

// The visual style switch with three style numbers (0 turns it off). The system's own theme
// engine is not something a program can rely on (under Wine there is none by default), so the
// runtime draws the style itself: a style is a frame colour that the window draws as a one-pixel
// frame around its text fields, drop-down lists and progress bars, and around its push buttons,
// which it then draws flat with that frame. Style 1 (the hub's windows) uses the blue of XP
// control frames (127, 157, 185); style 2 a neutral grey (165, 172, 181); style 3 (the download
// engine and the uninstaller) red 198, green 197, blue 215.
bool setVisualStyle(HWND window, int styleNumber);
std::optional<Color> visualStyleFrameColor(int styleNumber);

}  // namespace melvisk::ui
