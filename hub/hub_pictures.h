// The pictures of the hub's windows, made at build time and placed beside dornix.exe.
#pragma once

namespace melvisk::hub {

inline constexpr const char* kMainBackPicture = "dornix_back.bmp";  // magenta: outside the window
inline constexpr const char* kCleanPicture = "dornix_clean.bmp";
inline constexpr const char* kCategoryPicture = "dornix_category.bmp";
inline constexpr const char* kTuneUpPicture = "dornix_tuneup.bmp";
inline constexpr const char* kSettingsPicture = "dornix_settings.bmp";
inline constexpr const char* kBannerPicture = "dornix_banner.bmp";
inline constexpr const char* kMinimizePicture = "dornix_minimize.bmp";
inline constexpr const char* kClosePicture = "dornix_close.bmp";
// Indexed by tab number 0 to 3; the pressed look of each tab sits at the same index in
// kToggleDownPictures.
inline constexpr const char* kTogglePictures[] = {"dornix_tab0.bmp", "dornix_tab1.bmp", "dornix_tab2.bmp",
                                                  "dornix_tab3.bmp"};
// The looks shown while a tab's toggle is down.
inline constexpr const char* kToggleDownPictures[] = {"dornix_tab0_down.bmp", "dornix_tab1_down.bmp",
                                                      "dornix_tab2_down.bmp", "dornix_tab3_down.bmp"};
inline constexpr const char* kSettingsBackPicture = "dornix_settings_back.bmp";  // red 150: see-through
// The category chooser's window background.
inline constexpr const char* kCategoryBackPicture = "dornix_category_back.bmp";

}  // namespace melvisk::hub
