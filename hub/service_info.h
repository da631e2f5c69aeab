// What the publisher tells the hub: the service information read at start-up, the version page
// read by the update check, and the decisions the hub takes from them. Texts are GBK.
#pragma once

#include <string>
#include <string_view>

namespace melvisk::hub {

struct ServiceInfo {
  std::string body;
  std::string latestVersion;
  std::string status;
  std::string stopMessage;
};

// Markers are found without regard to ASCII case; an item whose markers are missing is empty.
ServiceInfo parseServiceInfo(std::string_view text);

struct VersionPage {
  std::string status;
  std::string stopMessage;
};
VersionPage parseVersionPage(std::string_view page);

// The texts the latest-version label holds while it knows no version.
inline constexpr std::string_view kVersionReading = "读取中...";
inline constexpr std::string_view kVersionUnknown = "读取信息失败";

// What the latest-version label reads once the service information has been cut.
std::string latestVersionLabelText(const ServiceInfo& info);

enum class VersionOrder { Newer, Equal, Older, Unknown };

// The latest version against the local one. Two version labels ("V1.0.1.10", "1.2") are compared
// by their dotted numbers, missing parts counting as 0; a latest version the hub could not read
// is Unknown; any other pair of texts is compared byte by byte as unsigned GBK.
VersionOrder compareVersions(std::string_view latest, std::string_view local);

// What a status of the publisher (at start-up or in the update check) asks for, given the order
// of the latest version against the local one.
enum class PublisherStep {
  GoOn,                // status "1": the start-up checks the files, the update check does nothing
  Stop,                // the publisher's stop message, then the end
  AskOptionalUpdate,   // No lets the hub go on
  AskMandatoryUpdate,  // No ends the hub
  SameVersion,         // an update status with equal versions: the start-up checks the files,
                       // the update check says the version is the latest
  NetworkFailure,      // no status: message, then the end
  Nothing,
};
PublisherStep decidePublisherStep(std::string_view status, VersionOrder order);

}  // namespace melvisk::hub
