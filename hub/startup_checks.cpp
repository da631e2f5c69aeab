/*
 * Pure start-up helpers that run without Windows calls. The registry value becomes the game
 * folder. The local time becomes the log line, with no zero padding. checkFiles walks the fixed
 * file list with injected existence and progress callbacks.
 */
#include "hub/startup_checks.h"

#include "shared/text/gbk_text.h"

namespace melvisk::hub {

std::optional<std::string> routeFromRegistryValue(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  // "D:\LOL\TCLS\Client.exe" gives "D:\LOL". Only the first occurrence is removed, wherever it
  // stands.
  return removeFirstOccurrence(*value, kClientSuffix);
}

std::string usageLogLine(const LocalTime& t) {
  return std::to_string(t.year) + "年" + std::to_string(t.month) + "月" + std::to_string(t.day) + "日" +
         std::to_string(t.hour) + "时" + std::to_string(t.minute) + "分" + std::to_string(t.second) +
         "秒启动+1次";
}

const std::vector<CheckedFile>& installedFileList() {
  static const std::vector<CheckedFile> list = {
      {"Ombrelt.dll", "正在检测文件...1%"},   {"Pellano.dll", "正在检测文件...8%"},
      {"Pellano.dll", "正在检测文件...17%"},  {"Brenlow.dll", "正在检测文件...25%"},
      {"Vintorel.dll", "正在检测文件...34%"}, {"Urdessa.dll", "正在检测文件...67%"},
      {"Sirvade.dll", "正在检测文件...71%"},  {"Kastiva.dll", "正在检测文件...78%"},
      {"velquin.exe", "正在检测文件...80%"},  {"Tarnel.exe", "正在检测文件...100%"},
  };
  return list;
}

bool checkFiles(const std::function<bool(std::string_view file)>& exists,
                const std::function<void(const std::string& text)>& showProgress) {
  // "Pellano.dll" is listed twice, so it is checked twice and shows 8% and then 17%. Each file's
  // text appears only after it is found.
  for (const CheckedFile& row : installedFileList()) {
    if (!exists(row.file)) return false;
    showProgress(std::string(row.progressText));
  }
  showProgress(std::string(kFileCheckPassed));
  return true;
}

}  // namespace melvisk::hub
