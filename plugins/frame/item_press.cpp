#include "plugins/frame/item_press.h"

#include "shared/system/outside_names.h"

namespace melvisk::plugins {
namespace {

// Decides whether a resolved share may go to the download engine. An empty link or name would
// make the engine download nothing (or into the folder itself), so such a press stops here.
// The engine writes the file under this name into a folder of the game, so it must name a file.
PressOutcome checkResolved(const ShareLinkResult& share) {
  if (share.outcome == ShareLinkOutcome::GivenUp || share.status == kShareLinkGivenUpStatus) {
    return PressOutcome::CaptchaGivenUp;
  }
  if (share.outcome == ShareLinkOutcome::DeadLink) return PressOutcome::ShareGone;
  if (share.outcome == ShareLinkOutcome::Unreachable) return PressOutcome::ServiceUnreachable;
  if (share.fileName.empty()) return PressOutcome::NoFileName;
  if (share.directLink.empty()) return PressOutcome::NoDirectLink;
  if (!isPlainFileName(share.fileName)) return PressOutcome::BadFileName;
  return PressOutcome::EngineStarted;
}

PressOutcome tell(PressOutcome outcome, const PressEffects& effects) {
  effects.tellUser(pressMessage(outcome));
  return outcome;
}

}  // namespace

std::string pressMessage(PressOutcome outcome) {
  switch (outcome) {
    case PressOutcome::EngineStarted:
      return {};
    case PressOutcome::CaptchaGivenUp:
      return "已放弃输入验证码，本次不下载。";
    case PressOutcome::ShareGone:
      return "该分享已不存在，本次不下载。";
    case PressOutcome::ServiceUnreachable:
      return std::string(kShareServiceUnreachableMessage);
    case PressOutcome::NoFileName:
      return "未能取得分享的文件名，本次不下载。";
    case PressOutcome::NoDirectLink:
      return "未能取得下载地址，本次不下载。";
    case PressOutcome::BadFileName:
      return "分享的文件名不可用，本次不下载。";
    case PressOutcome::HandoffNotWritten:
      return "无法写入下载信息文件，本次不下载。";
    case PressOutcome::EngineMissing:
      return "找不到下载引擎Tarnel.exe，无法下载。";
    case PressOutcome::EngineNotStarted:
      return "下载引擎Tarnel.exe未能启动，无法下载。";
  }
  return {};
}

PressOutcome downloadAndApplyItem(const PluginDescriptor& plugin, const PluginItem& item,
                                  const std::string& shareLink, PluginState& state,
                                  const PressEffects& effects) {
  effects.showBusy(true);
  ShareLinkResult share = effects.resolve(shareLink);
  effects.showBusy(false);
  const PressOutcome verdict = checkResolved(share);
  state.lastResult = share;
  if (verdict != PressOutcome::EngineStarted) return tell(verdict, effects);

  // Only a usable result replaces the kept copies: a press running nested inside another's
  // wait (the maps plug-in) must not leave the outer press with empty texts to write.
  state.lastFileName = share.fileName;
  state.lastDirectLink = share.directLink;

  effects.pause(plugin.waitPattern.beforeWrites);

  // The copies are read after the pause: a press nested in it has replaced them with its own.
  const std::string link = state.lastDirectLink;
  const std::string fileName = state.lastFileName;
  if (!effects.writeHandoffEntry(std::string(kHandoffLinkSection), std::string(kHandoffLinkKey), link) ||
      !effects.writeHandoffEntry(std::string(kHandoffFileSection), std::string(kHandoffFileKey), fileName)) {
    return tell(PressOutcome::HandoffNotWritten, effects);
  }
  if (const auto mode = installModeTextFor(plugin, item)) {
    if (!effects.writeHandoffEntry(std::string(kHandoffFileSection), std::string(kHandoffModeKey), *mode)) {
      return tell(PressOutcome::HandoffNotWritten, effects);
    }
  }

  effects.pause(plugin.waitPattern.afterWrites);

  switch (effects.startEngine()) {
    case EngineStart::Started:
      return PressOutcome::EngineStarted;
    case EngineStart::Missing:
      return tell(PressOutcome::EngineMissing, effects);
    case EngineStart::Failed:
      return tell(PressOutcome::EngineNotStarted, effects);
  }
  return PressOutcome::EngineStarted;
}

}  // namespace melvisk::plugins
