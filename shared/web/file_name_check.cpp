#include "shared/web/file_name_check.h"

#include <string>

#include "shared/text/gbk_text.h"

namespace melvisk {
namespace {

bool isDeviceName(std::string_view name) {
  // Windows ignores the extension and trailing dots and blanks of the stem: "nul.txt" and
  // "CON " name the devices too.
  std::string stem = asciiUpper(name.substr(0, name.find('.')));
  while (!stem.empty() && (stem.back() == ' ' || stem.back() == '.')) stem.pop_back();
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
         stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name.find_first_not_of(". ") == std::string_view::npos) return false;
  if (gbkContains(name, "..")) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (isGbkLeadByte(c) && i + 1 < name.size()) {
      ++i;  // the trail byte belongs to the character, whatever its value
      continue;
    }
    if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':') return false;
  }
  return !isDeviceName(name);
}

}  // namespace melvisk
