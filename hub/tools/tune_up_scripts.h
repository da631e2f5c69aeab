// The tune-up window's three built-in batch scripts, byte for byte (GBK, CR LF).
#pragma once

#include <string>
#include <vector>

namespace melvisk::hub {

struct TuneUpScript {
  std::string fileName;  // GBK, written into the program folder under this name
  std::string text;
};

// Junk clean-up "一键清理.bat": 19 lines, no line end after the last.
const TuneUpScript& junkCleanUpScript();
// Start-up items "清理开机启动项.bat": 36 lines, no line end after the last.
const TuneUpScript& startUpItemsScript();
// Full optimisation "电脑优化.bat": 100 lines, each ending with a blank and CR LF. It defines the
// labels "menu", "auto", "menu1" and "fwck" only: two choices of its service menu jump to labels
// it lacks, so the interpreter reports them and the script ends. It is kept as it ships.
const TuneUpScript& fullOptimisationScript();

}  // namespace melvisk::hub
