/*
 * Turns the results of applying, downloading and cleaning skins into decisions and messages,
 * without touching files or the network. planApply splits the share resolver's text into a file
 * name and a link and vets both. judgeDownload classifies a finished transfer, and
 * downloadFailureMessage words each failed verdict. listWithoutName takes one name out of the
 * game's list.
 */
#include "skins/skin_apply.h"

#include "shared/system/outside_names.h"
#include "shared/text/gbk_text.h"
#include "shared/web/share_link_resolver.h"
#include "skins/list_lines.h"

namespace melvisk::skins {

std::string cleanArchiveList() {
  // The names are joined with CR LF between them and none after the last, giving 574 bytes; their
  // order and spelling are kept exactly as listed here.
  static const char* const kNames[] = {
      "Aatrox.zip", "CharacterAnimations.zip", "CharacterAnimations1.zip", "CharacterAnimations2.zip",
      "CharacterAnimations3.zip", "CharacterAnimations4.zip", "Characters.zip", "CharacterSkins.zip",
      "CharacterSkins1.zip", "CharacterTextures.zip", "CharacterTextures1.zip", "CharacterTextures2.zip",
      "CharacterTextures3.zip", "CharacterTextures4.zip", "CharacterTextures5.zip", "CharacterTextures6.zip",
      "CharacterTextures7.zip", "Datas.zip", "Datas1.zip", "Datas2.zip", "Jinx.zip", "Loading.zip", "Lucian.zip",
      "Particles.zip", "ParticleTextrues.zip", "ParticleTextrues1.zip", "ParticleTextrues2.zip",
      "ParticleTextrues3.zip", "Yasuo.zip"};
  std::string text;
  for (const char* name : kNames) {
    if (!text.empty()) text += "\r\n";
    text += name;
  }
  return text;
}

const SystemFileNames& skinListFiles() {
  static const SystemFileNames names{{"ClientZips.txt", "ClientZips[1].txt"}, {}};
  return names;
}

ApplyPlan planApply(std::string_view linkText) {
  ApplyPlan plan;
  // Only a Resolved outcome goes on; every other outcome returns with go left false and its own
  // message.
  switch (shareLinkTextOutcome(linkText)) {
    case ShareLinkOutcome::GivenUp:
      plan.failure = "已放弃验证，皮肤没有修改。";
      return plan;
    case ShareLinkOutcome::DeadLink:
      plan.failure = "该皮肤的下载链接已失效，皮肤没有修改。";
      return plan;
    case ShareLinkOutcome::Unreachable:
      plan.failure = std::string(kShareServiceUnreachableMessage);
      return plan;
    case ShareLinkOutcome::Resolved:
      break;
  }
  plan.fileName = textBeforeFirst(linkText, "|");
  plan.directLink = textAfterLast(linkText, "|");
  if (!isPlainFileName(plan.fileName) || spellsSystemFileName(plan.fileName, skinListFiles())) {
    plan.failure = kBadSkinNameMessage;
    return plan;
  }
  std::string scheme = asciiLower(plan.directLink.substr(0, 8));
  if (scheme.rfind("http://", 0) != 0 && scheme.rfind("https://", 0) != 0) {
    plan.failure = "该皮肤的下载链接无效，皮肤没有修改。";
    return plan;
  }
  plan.go = true;
  return plan;
}

DownloadVerdict judgeDownload(int statusCode, bool complete, std::string_view firstBytes) {
  if (statusCode == 0) return DownloadVerdict::NoConnection;
  if (statusCode != 200) return DownloadVerdict::BadStatus;
  if (!complete) return DownloadVerdict::Incomplete;
  // A zip archive starts with a local entry or, when empty, with its end record.
  if (firstBytes.substr(0, 4) != std::string_view("PK\x03\x04", 4) &&
      firstBytes.substr(0, 4) != std::string_view("PK\x05\x06", 4)) {
    return DownloadVerdict::NotAnArchive;
  }
  return DownloadVerdict::Archive;
}

std::string downloadFailureMessage(DownloadVerdict verdict) {
  switch (verdict) {
    case DownloadVerdict::NoConnection: return "无法连接下载服务器，皮肤没有修改。";
    case DownloadVerdict::BadStatus: return "下载服务器拒绝了请求，皮肤没有修改。";
    case DownloadVerdict::Incomplete: return "皮肤下载不完整，皮肤没有修改。";
    case DownloadVerdict::NotAnArchive: return "下载的文件不是皮肤压缩包，皮肤没有修改。";
    case DownloadVerdict::Archive: break;
  }
  return {};
}

std::optional<std::string> listWithoutName(std::string_view list, std::string_view name) {
  if (name.empty()) return std::nullopt;
  int n = findWholeLine(list, name);
  if (n == 0) return std::nullopt;
  std::string text = removeLine(list, n);
  // removeLine drops the final CR LF, so it is put back when the list had one, unless no line is
  // left: "Ahri.zip\r\n" without Ahri.zip becomes empty.
  bool endedWithBreak = list.size() >= 2 && list.substr(list.size() - 2) == "\r\n";
  if (endedWithBreak && !text.empty()) text += "\r\n";
  return text;
}

}  // namespace melvisk::skins
