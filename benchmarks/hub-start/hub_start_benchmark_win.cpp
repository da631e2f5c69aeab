// Time from the hub's process start to a usable main window (shown, and its file check reading
// "文件效验通过"), against the stand-in publisher, and the hub's working set after its first
// memory trim. Prints each run and the medians.
//   hub_start_benchmark.exe [runs]     (under with-standin-server --routes publisher_routes)
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/hub/hub_fixture_win.h"

using namespace melvisk::hubtest;

namespace {

double nowMs() {
  LARGE_INTEGER frequency{}, counter{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <typename T>
T median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int runs = argc > 1 ? _wtoi(argv[1]) : 7;
  if (standinPort().empty() || runs < 1) {
    std::fprintf(stderr, "run under with-standin-server --routes publisher_routes\n");
    return 2;
  }
  setGameRegistryValue(std::string("C:\\Games\\LOL\\TCLS\\Client.exe"));
  std::vector<double> shownMs, usableMs;
  std::vector<double> workingSetKb;
  for (int run = 0; run < runs; ++run) {
    HubFolder folder({serviceInfoUrl("status=1&version=V1.0.1.1")});
    if (!folder.ready()) return 1;
    const double start = nowMs();
    HubRun hub(folder);
    auto shownWindow = [&] {
      HWND window = melvisk::driver::findWindow(kMainCaption, kMainClass, hub.id());
      return window && IsWindowVisible(window);
    };
    while (!shownWindow() && nowMs() - start < 30000) Sleep(2);
    if (!shownWindow()) return 1;
    const double shown = nowMs() - start;
    hub.waitForMainWindow(1000);
    while (hub.controlText("fileCheckLabel") != "文件效验通过" && nowMs() - start < 30000) Sleep(2);
    const double usable = nowMs() - start;
    Sleep(3500);  // the first trim runs 3000 ms after the start
    PROCESS_MEMORY_COUNTERS memory{};
    GetProcessMemoryInfo(hub.process().handle(), &memory, sizeof memory);
    shownMs.push_back(shown);
    usableMs.push_back(usable);
    workingSetKb.push_back(static_cast<double>(memory.WorkingSetSize) / 1024.0);
    std::printf("run %d: window shown %.0f ms, file check passed %.0f ms, working set after trim %.0f KiB\n",
                run + 1, shown, usable, workingSetKb.back());
    std::fflush(stdout);
  }
  std::printf("median of %d runs: window shown %.0f ms, usable %.0f ms, working set after trim %.0f KiB\n", runs,
              median(shownMs), median(usableMs), median(workingSetKb));
  return 0;
}
