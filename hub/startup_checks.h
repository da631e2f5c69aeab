// The pure parts of the hub's start: the game folder from the registry value, the usage-log
// line and the list of files that must lie beside the hub.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace melvisk::hub {

inline constexpr std::string_view kClientSuffix = "\\TCLS\\Client.exe";

// The game folder to store as Route: the registry value without its first "\TCLS\Client.exe".
// Without a registry value nothing is stored, so a folder the user chose stays (and when none
// was chosen, the settings window opens).
std::optional<std::string> routeFromRegistryValue(const std::optional<std::string>& value);

struct LocalTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};
// "2014年8月5日9时3分7秒启动+1次": no leading zeros, hours 0 to 23, no line end.
std::string usageLogLine(const LocalTime& time);

struct CheckedFile {
  std::string_view file;
  std::string_view progressText;  // shown once the file is found
};
const std::vector<CheckedFile>& installedFileList();
inline constexpr std::string_view kFileCheckPassed = "文件效验通过";

// Walks the list: each file found shows its text; the first missing one stops the walk. True
// when all are there (the label then reads kFileCheckPassed).
bool checkFiles(const std::function<bool(std::string_view file)>& exists,
                const std::function<void(const std::string& text)>& showProgress);

}  // namespace melvisk::hub
