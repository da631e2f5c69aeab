// The tune-up window's six optimisations: three registry values and three scripts, as plain
// logic over a registry seam and a process starter, so tests never touch the machine's settings
// and never run a script.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "hub/tools/tune_up_scripts.h"

namespace melvisk::hub {

enum class RegistryRoot { CurrentUser, LocalMachine };

struct TuneUpEffects {
  // A text value (REG_SZ) written into the key, which is created when missing; false when refused.
  std::function<bool(RegistryRoot, const std::string& key, const std::string& name, const std::string& value)>
      writeRegistryText;
  std::function<std::optional<std::string>(RegistryRoot, const std::string& key, const std::string& name)>
      readRegistryText;
  std::function<bool(const std::string& path, std::string_view bytes)> replaceFile;
  // Starts application with the command line in a visible console, working in `folder`, without
  // waiting; false when it did not start.
  std::function<bool(const std::string& application, const std::string& commandLine,
                     const std::string& folder)>
      startProcess;
  std::function<void(const std::string& text)> tell;
  std::string programFolder;  // ends with a backslash
  std::string systemFolder;   // the system's folder (cmd.exe), ends with a backslash
};

inline constexpr std::string_view kDesktopKey = "Control Panel\\Desktop";
inline constexpr std::string_view kControlKey = "SYSTEM\\CurrentControlSet\\Control";

// Writes the number as MenuShowDelay; the value read back (nothing when the write was refused).
std::optional<std::string> setMenuShowDelay(const TuneUpEffects& fx, int number = 0);
// Writes "2" (switch 1) or "0" (switch 0) as FontSmoothing, nothing for other switches; true when
// the value reads back "2".
bool setFontSmoothing(const TuneUpEffects& fx, int switchValue);
// Writes "1" as FastReboot on the local machine; true when it reads back "1".
bool enableFastReboot(const TuneUpEffects& fx);
// Writes the script into the program folder and starts it; true when it started.
bool runTuneUpScript(const TuneUpEffects& fx, const TuneUpScript& script);

// The buttons: each says "优化成功" only when its change is made (or its script started).
void optimiseMenuSpeed(const TuneUpEffects& fx);
void optimiseWelcomeScreen(const TuneUpEffects& fx);
void optimiseShutDown(const TuneUpEffects& fx);
void optimiseWithScript(const TuneUpEffects& fx, const TuneUpScript& script);

}  // namespace melvisk::hub
