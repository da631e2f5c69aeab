#include "shared/web/file_name_check.h"

#include "shared/system/zip_entry_name.h"
#include "shared/text/gbk_text.h"

namespace melvisk {

bool isPlainFileName(std::string_view name) {
  // One name that Windows takes exactly as given, by the same rules as an archive entry's part:
  // no separators, drive or stream colon, wildcards, control characters, device names, trailing
  // dot or blank, or broken GBK pair (code page 936 would turn "81 2F" into "?/"). ".." anywhere
  // is refused too, and so is a name longer than Windows allows.
  constexpr size_t kLongestName = 255;
  if (name.empty() || name.size() > kLongestName || gbkContains(name, "..")) return false;
  std::optional<EntryPath> path = checkedEntryPath(name);
  return path && !path->isFolder && path->parts.size() == 1;
}

}  // namespace melvisk
