// The repair tools and tool downloads of the settings window's tools page and the main window:
// each operation is plain logic over a set of effects, which the hub fills with the real ones
// (windowsRepairEffects) and the tests with recorders.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "hub/tools/repair_content.h"

namespace melvisk::hub {

enum class ToolIcon { None, Information, Warning, Question };

struct RepairEffects {
  std::function<bool(const std::string& path)> fileExists;
  // The first `count` bytes of a file; nothing when it cannot be read.
  std::function<std::optional<std::string>(const std::string& path, size_t count)> readFileStart;
  // Puts the bytes in place as the file's whole content: written beside it and moved over it, so
  // a failure leaves the old file; missing folders on the path are created. True when in place.
  std::function<bool(const std::string& path, std::string_view bytes)> replaceFile;
  std::function<bool(const std::string& archive, const std::string& targetFolder)> extractZip;
  std::function<void(const std::string& folder, const std::string& pattern)> deleteFilesByPattern;
  std::function<bool(const std::string& exeName)> processExists;
  // Ends every running process of that name; true when none runs afterwards.
  std::function<bool(const std::string& exeName)> endProcesses;
  std::function<void(const std::string& text, const std::string& title, ToolIcon icon)> tell;
  // A Yes/No question with the question icon; ownedByHub: owned by the hub's visible window.
  std::function<bool(const std::string& text, const std::string& title, bool ownedByHub)> ask;
  std::function<std::string(const std::string& shareLink)> resolveShareLinkText;
  std::function<bool(const std::string& link)> startShellDownload;
  std::function<bool(const std::string& path)> shellOpen;  // the shell's default action
  std::function<std::string()> desktopFolder;
  // Copies the font into the system's fonts and announces it; true when it is installed.
  std::function<bool(const std::string& fontFile)> installFont;
  // Writes Restart.bat and starts its interpreter held: nothing of it runs until letRestartGo.
  // False when the batch could not be written or started (the hub then keeps running).
  std::function<bool(int seconds)> restartSelf;
  // Lets the held batch run and ends the hub.
  std::function<void()> letRestartGo;
};

// The field folder's tools ("崩溃拯救_1", "记事本拯救" and "缺少关键配置", "中文换英文" and
// "英文换中文", "浏览英雄联盟文件夹", "查看 ClientZips 记事本"). Each tool that writes first checks
// that the folder is a game folder.
void rescueCrashedGame(const RepairEffects& fx, const std::string& fieldFolder);
void rebuildArchiveList(const RepairEffects& fx, const std::string& fieldFolder);
void switchGameLanguage(const RepairEffects& fx, const std::string& fieldFolder, GameLanguage language);
void openGameFolder(const RepairEffects& fx, const std::string& fieldFolder);
void openArchiveList(const RepairEffects& fx, const std::string& fieldFolder);

// "一键解除更新网速限制".
void liftUpdateSpeedLimit(const RepairEffects& fx);
// "安装程序浪漫圆雅字体".
void installGameFont(const RepairEffects& fx, const std::string& fontShareLink);
// The main window's first picture button, on the game folder found at start-up.
void cleanLauncherFolders(const RepairEffects& fx, const std::string& gameFolder);
// A "下载>>>" button of the "其他工具" tab.
void downloadTool(const RepairEffects& fx, const std::string& shareLink);

inline constexpr std::string_view kFontFileName = "浪漫雅园.ttf";
inline constexpr std::string_view kRestartFailedMessage = "字体安装成功，但程序无法自动重启，请手动重新打开软件。";

}  // namespace melvisk::hub
