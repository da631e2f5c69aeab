#include "plugins/frame/plain_file_name.h"

#include <string>

#include "shared/text/gbk_text.h"

namespace melvisk::plugins {
namespace {

bool isDeviceName(std::string_view name) {
  // "CON.txt" names the device too: only the part before the first dot counts.
  const std::string stem = asciiUpper(name.substr(0, name.find('.')));
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL"};
  for (const char* device : kDevices) {
    if (stem == device) return true;
  }
  if (stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
      stem[3] >= '1' && stem[3] <= '9') {
    return true;
  }
  return false;
}

}  // namespace

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  if (name == "." || name == "..") return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (isGbkLeadByte(byte)) {
      if (i + 1 >= name.size()) return false;  // a cut double-byte character
      ++i;
      continue;
    }
    if (byte < 0x20 || byte == 0x7F) return false;
    if (std::string_view("<>:\"/\\|?*").find(static_cast<char>(byte)) != std::string_view::npos) return false;
  }
  const char last = name.back();
  if (last == '.' || last == ' ') return false;
  // A trailing byte that is the second half of a double-byte character is not a dot or blank
  // (those bytes are 0x40 and up), so the test above cannot misfire on one.
  return !isDeviceName(name);
}

}  // namespace melvisk::plugins
