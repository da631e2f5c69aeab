// The category chooser's buttons and the plug-in each one calls.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace melvisk::hub {

struct PluginCategory {
  std::string_view controlName;  // the button's name in the chooser's template
  std::string_view buttonText;
  std::optional<std::string_view> startValue;  // none: the button writes no start value
  std::string_view libraryFile;
  std::string_view exportName;  // GBK bytes
};

const std::vector<PluginCategory>& pluginCategories();
// The row of a button text; null for buttons that call no plug-in.
const PluginCategory* categoryByButtonText(std::string_view text);

// Told to the user when a plug-in library cannot be loaded or lacks its entry.
inline constexpr std::string_view kPluginMissingMessage = "插件加载失败，请重新安装：";
inline constexpr std::string_view kNotYetOpenMessage = "此功能尚未开放，敬请留意后续开放时间！";

}  // namespace melvisk::hub
