// The checks the tools make before they act, free of the platform.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace melvisk::hub {

// A game folder holds the game client "TCLS\Client.exe"; an empty or blank folder never is one
// (its paths would start at the drive's root).
bool isGameFolder(std::string_view folder, const std::function<bool(const std::string&)>& fileExists);

// The first bytes of a TrueType or OpenType font file (a TrueType collection too).
bool isFontFileHeader(std::string_view firstBytes);
inline constexpr size_t kFontHeaderBytes = 12;

// What a share-link result of the hub's form (file name "|" link) leads to: a link for the
// shell's download dialog, or the message the user gets instead. A give-up or a dead share
// never becomes an address, and only an http(s) link goes to the dialog.
struct ShareDownload {
  std::string link;     // empty when there is nothing to download
  std::string message;  // shown when link is empty
};
ShareDownload shareResultToDownload(std::string_view result);

}  // namespace melvisk::hub
