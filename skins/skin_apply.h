// The decisions of applying, cancelling and cleaning skins: what a resolved share link allows,
// whether a download may become the archive, what the list becomes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shared/system/system_file_names.h"

namespace melvisk::skins {

inline constexpr const char* kAppliedMessage = "修改成功，请进入游戏查看效果！";
inline constexpr const char* kCancelledMessage = "已经取消该英雄皮肤使用";
inline constexpr const char* kNoGameFolderMessage = "路径为空，请先设置路径\r\n设置完毕后请重启软件";
inline constexpr const char* kBadSkinNameMessage = "皮肤文件名无效，皮肤没有修改。";

// The lists the system keeps that a skin's name must never reach.
const SystemFileNames& skinListFiles();

// The built-in list of the game's base archives that clean-all writes (574 bytes).
std::string cleanArchiveList();

struct ApplyPlan {
  bool go = false;
  std::string fileName;    // the archive's name in the Game folder
  std::string directLink;  // where it is downloaded from
  std::string failure;     // the message when not go
};

// From the resolver's text (file name + "|" + link, or its give-up or dead-link text): a
// download goes ahead only with a plain file name that is not one of the lists the system
// keeps in the Game folder, and an http(s) link.
ApplyPlan planApply(std::string_view linkText);

enum class DownloadVerdict { Archive, NoConnection, BadStatus, Incomplete, NotAnArchive };
// statusCode 0: no answer at all. complete: the whole body arrived (as long as announced).
DownloadVerdict judgeDownload(int statusCode, bool complete, std::string_view firstBytes);
std::string downloadFailureMessage(DownloadVerdict verdict);

// The game's list without the line that equals name (ASCII case ignored), keeping a final CR LF;
// nothing when name is empty or not a line of it.
std::optional<std::string> listWithoutName(std::string_view list, std::string_view name);

}  // namespace melvisk::skins
