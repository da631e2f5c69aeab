/*
 * Holds the checks the tools run before acting, with no platform calls. These are the game-folder
 * test through a passed-in existence check, the font header test on raw bytes, and the mapping of
 * a share-link result to either an http(s) link or a user message.
 */
#include "hub/tools/tool_checks.h"

#include "hub/tools/repair_content.h"
#include "shared/text/gbk_text.h"
#include "shared/web/share_link_resolver.h"

namespace melvisk::hub {

bool isGameFolder(std::string_view folder, const std::function<bool(const std::string&)>& fileExists) {
  return !isBlankText(folder) && fileExists(gameClientPath(folder));
}

bool isFontFileHeader(std::string_view bytes) {
  if (bytes.size() < 4) return false;
  const std::string_view tag = bytes.substr(0, 4);
  if (tag == "ttcf") return true;  // a collection: its fonts follow
  if (tag != std::string_view("\x00\x01\x00\x00", 4) && tag != "true" && tag != "OTTO") return false;
  // An sfnt font lists at least one table.
  if (bytes.size() < 6) return false;
  // Bytes 4 and 5 of an sfnt header form its big-endian table count; e.g. 00 0F gives 15.
  const unsigned tables = static_cast<unsigned char>(bytes[4]) << 8 | static_cast<unsigned char>(bytes[5]);
  return tables > 0;
}

ShareDownload shareResultToDownload(std::string_view result) {
  switch (shareLinkTextOutcome(result)) {
    case ShareLinkOutcome::GivenUp:
      return {{}, std::string(kShareLinkGivenUpText)};
    case ShareLinkOutcome::DeadLink:
      return {{}, textAfterLast(kShareLinkDeadText, "|")};
    case ShareLinkOutcome::Unreachable:
      return {{}, std::string(kShareServiceUnreachableMessage)};
    case ShareLinkOutcome::Resolved:
      break;
  }
  std::string link = textAfterLast(result, "|");
  const std::string lower = asciiLower(link.substr(0, 8));
  if (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0) return {link, {}};
  return {{}, "没有拿到下载地址，请稍后再试，如还不行您可以跟我们反馈。"};
}

}  // namespace melvisk::hub
