// A throwaway program folder for plug-in tests: the eight libraries with their cursor and
// picture, the test host, a stand-in download engine and a deployment file, and the running of
// a plug-in's entry in a host process of its own.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "shared/system/win_handle.h"

namespace melvisk::plugins::testing {

// The folder of the running test program, ending with a backslash.
std::string testProgramFolder();
// The folder the plug-in libraries are built into.
std::string builtPluginFolder();

std::string toHex(const std::string& bytes);

class ProgramFolder {
 public:
  // deploymentIni: the text of "Deployment.ini" beside the host. With realEngine the folder
  // holds the built download engine with its download library, and the host also as
  // "dornix.exe", whose running process the engine looks for.
  explicit ProgramFolder(const std::string& deploymentIni = {}, bool realEngine = false);
  ~ProgramFolder();
  const std::string& path() const { return path_; }
  bool ready() const { return ready_; }
  // What went wrong where the folder is not ready.
  const std::string& problem() const { return problem_; }
  // Lines the stand-in engine wrote, one per start.
  int engineStarts() const;

 private:
  std::string path_;
  bool ready_ = false;
  std::string problem_;
};

// A host that still runs when its owner goes (a failed check left its window or a message open)
// is ended, so that it cannot keep the test run waiting.
struct HostRun {
  HostRun() = default;
  HostRun(HostRun&&) = default;
  HostRun& operator=(HostRun&& other) noexcept {
    end();
    process = std::move(other.process);
    processId = other.processId;
    return *this;
  }
  ~HostRun() { end(); }
  void end() {
    if (!process) return;
    TerminateProcess(process.get(), 1);
    WaitForSingleObject(process.get(), 5000);  // its libraries stay in use until it is gone
  }

  UniqueHandle process;
  DWORD processId = 0;
};

// Starts the host on a library and an entry name (GBK bytes).
std::optional<HostRun> startHost(const ProgramFolder& folder, const std::string& library,
                                 const std::string& entryName, int calls = 1,
                                 const std::string& hostFile = "plugin_host.exe");

// The start-value store as the hub leaves it: value "2", or no file at all.
bool setStartValue(const std::string& value);

}  // namespace melvisk::plugins::testing
