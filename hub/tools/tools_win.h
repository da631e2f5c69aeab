// The repair tools' and the tune-up window's effects on a real Windows machine, and the calls the
// hub wires to its buttons.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "hub/tools/repair_tools.h"
#include "hub/tools/tune_up.h"

namespace melvisk::hub {

// One program start: the application, its whole command line, its working folder, and whether
// its window is shown (normally) or hidden. The starter does not wait for the program's end (at
// most 1000 ms for it to become ready for input); false when it did not start.
struct ProcessStart {
  std::string application;
  std::string commandLine;
  std::string folder;
  bool visible = true;
};
using ProcessStarter = std::function<bool(const ProcessStart&)>;
ProcessStarter windowsProcessStarter();

// The shell's download dialog (DoFileDownload of shdocvw.dll) for the link. Tests put a recorder
// in its place with setShellDownloadForTesting (an empty function puts the real one back).
bool startShellDownload(const std::string& link);
void setShellDownloadForTesting(std::function<bool(const std::string& link)> recorder);

// Writes Restart.bat into the program folder and starts it hidden, then ends the hub through
// `end`. Nothing happens (false) when the hub's file is missing or the batch cannot be written
// or started: the hub keeps running.
bool restartSelf(int seconds = 0, const ProcessStarter& starter = windowsProcessStarter(),
                 const std::function<void()>& end = {});

// The effects with real files, processes, shell, share service and message dialogs (no owner).
RepairEffects windowsRepairEffects();
// The registry of this machine, the program folder of the running hub and real program starts.
TuneUpEffects windowsTuneUpEffects(const ProcessStarter& starter = windowsProcessStarter());

// The "其他工具" tab's three tools and the font, from the deployment settings.
struct ToolDownloadEntry {
  std::string title;
  std::string description;
  std::string shareLink;
};
std::vector<ToolDownloadEntry> toolDownloads();
std::string fontShareLink();

}  // namespace melvisk::hub
