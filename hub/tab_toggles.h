// The four toggle buttons beside the main window's tab control.
#pragma once

#include <array>

namespace melvisk::hub {

struct TabToggles {
  std::array<bool, 4> down{true, false, false, false};  // the first tab is shown at the start
  int page = 0;
};

// A press flips the pressed button; when that puts it down, its page is shown and the other
// buttons go up. A press that takes the button up leaves the page as it is.
TabToggles selectTab(TabToggles state, int pressed);

}  // namespace melvisk::hub
