/*
 * Pure tab logic that returns an updated copy. An out-of-range press changes nothing; pressing
 * button 0 while it is down leaves none down and page still 0.
 */
#include "hub/tab_toggles.h"

namespace melvisk::hub {

TabToggles selectTab(TabToggles state, int pressed) {
  if (pressed < 0 || pressed >= static_cast<int>(state.down.size())) return state;
  state.down[pressed] = !state.down[pressed];
  if (!state.down[pressed]) return state;
  for (int i = 0; i < static_cast<int>(state.down.size()); ++i) state.down[i] = i == pressed;
  state.page = pressed;
  return state;
}

}  // namespace melvisk::hub
