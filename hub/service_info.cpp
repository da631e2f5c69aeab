#include "hub/service_info.h"

#include <optional>
#include <vector>

#include "shared/text/gbk_text.h"

namespace melvisk::hub {
namespace {

// The dotted numbers of a version label: an optional "V" (any case), then digits and dots, each
// part at least one digit. Nothing when the text is not such a label.
std::optional<std::vector<unsigned long>> versionNumbers(std::string_view text) {
  if (!text.empty() && (text.front() == 'V' || text.front() == 'v')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::vector<unsigned long> parts;
  unsigned long part = 0;
  size_t digits = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (digits >= 9) return std::nullopt;  // no part of a real version is that long
      part = part * 10 + static_cast<unsigned long>(c - '0');
      ++digits;
    } else if (c == '.' && digits > 0) {
      parts.push_back(part);
      part = 0;
      digits = 0;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  parts.push_back(part);
  return parts;
}

VersionOrder byteOrder(std::string_view latest, std::string_view local) {
  int c = latest.compare(local);  // char_traits<char> compares as unsigned char
  return c > 0 ? VersionOrder::Newer : c == 0 ? VersionOrder::Equal : VersionOrder::Older;
}

}  // namespace

ServiceInfo parseServiceInfo(std::string_view text) {
  ServiceInfo info;
  info.body = textBetweenAnyCase(text, "::::", "::");
  info.latestVersion = textBetweenAnyCase(info.body, "&lt;③&gt;", "&lt;③&gt;");
  info.status = textBetweenAnyCase(info.body, "1#", "#1");
  info.stopMessage = textBetweenAnyCase(info.body, "1%", "%1");
  return info;
}

VersionPage parseVersionPage(std::string_view page) {
  return {textBetweenAnyCase(page, "1@", "@1"), textBetweenAnyCase(page, "1%", "%1")};
}

std::string latestVersionLabelText(const ServiceInfo& info) {
  return info.latestVersion.empty() ? std::string(kVersionUnknown) : info.latestVersion;
}

VersionOrder compareVersions(std::string_view latest, std::string_view local) {
  if (latest.empty() || latest == kVersionUnknown || latest == kVersionReading) return VersionOrder::Unknown;
  auto latestParts = versionNumbers(latest);
  auto localParts = versionNumbers(local);
  if (!latestParts || !localParts) return byteOrder(latest, local);
  size_t count = std::max(latestParts->size(), localParts->size());
  latestParts->resize(count, 0);
  localParts->resize(count, 0);
  if (*latestParts > *localParts) return VersionOrder::Newer;
  if (*latestParts < *localParts) return VersionOrder::Older;
  return VersionOrder::Equal;
}

PublisherStep decidePublisherStep(std::string_view status, VersionOrder order) {
  if (status == "1") return PublisherStep::GoOn;
  if (status == "0") return PublisherStep::Stop;
  if (status == "2" || status == "3") {
    if (order == VersionOrder::Newer) {
      return status == "2" ? PublisherStep::AskOptionalUpdate : PublisherStep::AskMandatoryUpdate;
    }
    // An older latest version, or one that could not be read, asks nothing.
    return order == VersionOrder::Equal ? PublisherStep::SameVersion : PublisherStep::Nothing;
  }
  if (status.empty()) return PublisherStep::NetworkFailure;
  return PublisherStep::Nothing;
}

}  // namespace melvisk::hub
