/*
 * Decides whether a name hits a system file. spellsSystemFileName checks the spelling, and
 * reachesSystemFile repeats that check for the real name the lookup finds in each folder.
 */
#include "shared/system/system_file_names.h"

#include "shared/text/gbk_text.h"

namespace melvisk {

bool spellsSystemFileName(std::string_view name, const SystemFileNames& system) {
  for (std::string_view systemName : system.names) {
    if (equalsIgnoringAsciiCase(name, systemName)) return true;
  }
  for (std::string_view ending : system.endings) {
    if (endsWithIgnoringAsciiCase(name, ending)) return true;
  }
  return false;
}

bool reachesSystemFile(std::string_view name, const std::vector<std::string>& folders, const SystemFileNames& system,
                       const RealNameLookup& lookup) {
  if (spellsSystemFileName(name, system)) return true;
  for (const std::string& folder : folders) {
    // A folder where the name opens nothing gives nullopt and is passed over.
    std::optional<std::string> real = lookup(folder, std::string(name));
    if (real && spellsSystemFileName(*real, system)) return true;
  }
  return false;
}

}  // namespace melvisk
