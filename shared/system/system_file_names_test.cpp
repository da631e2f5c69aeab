#include "shared/system/system_file_names.h"

#include <gtest/gtest.h>

#include <map>

namespace melvisk {
namespace {

const SystemFileNames kSystem{{"ClientZips.txt", "Thunder.ini"}, {".xlpart"}};

TEST(SpellsSystemFileName, NamesAndEndingsInAnyAsciiCase) {
  const struct {
    const char* name;
    bool system;
  } cases[] = {
      {"ClientZips.txt", true}, {"clientzips.TXT", true}, {"THUNDER.INI", true}, {"mod.zip.12.3.XLPART", true},
      {".xlpart", true},        {"mod.zip", false},       {"ClientZips.txt.bak", false}, {"xlpart", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(spellsSystemFileName(c.name, kSystem), c.system) << c.name;
}

// What a name opens counts: a file system's other spelling of a system file (its short name) is
// caught by the real name of the file in any of the folders the name is used in.
TEST(ReachesSystemFile, ChecksTheRealNameOfWhatTheNameOpensInEachFolder) {
  const std::map<std::string, std::string> files = {
      {"D:\\Game|CLIENT~1.TXT", "ClientZips.txt"},
      {"C:\\Thunder\\|THUNDE~1.INI", "Thunder.ini"},
      {"D:\\Game|LONGAR~1.ZIP", "LongArchive.zip"},
      {"C:\\Thunder\\|MOD~1.ZIP", "mod.zip.77.1.xlpart"},
  };
  RealNameLookup lookup = [&](const std::string& folder, const std::string& name) -> std::optional<std::string> {
    auto found = files.find(folder + "|" + name);
    if (found == files.end()) return std::nullopt;
    return found->second;
  };
  const std::vector<std::string> folders = {"C:\\Thunder\\", "D:\\Game"};
  const struct {
    const char* name;
    bool reaches;
  } cases[] = {
      {"CLIENT~1.TXT", true},  {"THUNDE~1.INI", true}, {"MOD~1.ZIP", true},   {"clientzips.txt", true},
      {"LONGAR~1.ZIP", false}, {"mod.zip", false},     {"NOSUCH~1.ZIP", false},
  };
  for (const auto& c : cases) EXPECT_EQ(reachesSystemFile(c.name, folders, kSystem, lookup), c.reaches) << c.name;
  // Only the folders named are looked in.
  EXPECT_FALSE(reachesSystemFile("CLIENT~1.TXT", {"C:\\Thunder\\"}, kSystem, lookup));
}

}  // namespace
}  // namespace melvisk
