/*
 * Lists each of the eight plug-ins' descriptor functions, each paired with two byte strings that
 * the tests compare against. Cases can also be looked up by library file name.
 */
#include "plugins/tests/plugin_cases_win.h"

#include <cstdlib>

#include "plugins/brenlow/brenlow_catalogue.h"
#include "plugins/kastiva/kastiva_catalogue.h"
#include "plugins/ombrelt/ombrelt_catalogue.h"
#include "plugins/pellano/pellano_catalogue.h"
#include "plugins/sirvade/sirvade_catalogue.h"
#include "plugins/urdessa/urdessa_catalogue.h"
#include "plugins/vintorel/vintorel_catalogue.h"
#include "plugins/zaphrine/zaphrine_catalogue.h"

namespace melvisk::plugins::testing {

// Each listed value becomes one char, in order, with no conversion.
std::string gbkBytes(std::initializer_list<unsigned char> list) { return std::string(list.begin(), list.end()); }

// Literal bytes, so a change of the source's character set cannot make the test agree with the code.
const std::vector<PluginCase>& pluginCases() {
  // Used only on the first call, when the static list below is built; later calls return that same
  // list.
  const std::string prefix = gbkBytes({0xD3, 0xA2, 0xD0, 0xDB, 0xC1, 0xAA, 0xC3, 0xCB, 0xC3, 0xC0, 0xBB, 0xAF}) +
                             "Melvisk--";  // 英雄联盟美化Melvisk--
  // A function-local static, built once even under concurrent first calls, whose reference stays
  // valid for the rest of the program.
  static const std::vector<PluginCase> cases = {
      {brenlowPlugin, "QORpd",
       prefix + gbkBytes({0xBC, 0xAB, 0xD6, 0xC2, 0xC9, 0xDD, 0xBB, 0xAA, 0xA3, 0xA8, 0xBD, 0xE7, 0xC3, 0xE6, 0xD0,
                          0xDE, 0xB8, 0xC4, 0xA3, 0xA9})},  // 极致奢华（界面修改）
      {kastivaPlugin, gbkBytes({0xC3, 0xC0, 0xBB, 0xAF, 0xB4, 0xF2, 0xBF, 0xAA}),  // 美化打开
       prefix + gbkBytes({0xBC, 0xAB, 0xD6, 0xC2, 0xC9, 0xDD, 0xBB, 0xAA, 0xA3, 0xA8, 0xB5, 0xD8, 0xCD, 0xBC, 0xD0,
                          0xDE, 0xB8, 0xC4, 0xA3, 0xA9})},  // 极致奢华（地图修改）
      {ombreltPlugin, "Movrask", prefix + gbkBytes({0xD1, 0xDB, 0xCE, 0xBB, 0xD0, 0xDE, 0xB8, 0xC4})},  // 眼位修改
      {pellanoPlugin, "Pellano", prefix + gbkBytes({0xC6, 0xE4, 0xCB, 0xFB, 0xD0, 0xDE, 0xB8, 0xC4})},  // 其他修改
      {sirvadePlugin, "Sirvade",
       prefix + gbkBytes({0xD3, 0xCE, 0xCF, 0xB7, 0xB4, 0xF3, 0xCC, 0xFC, 0xD0, 0xDE, 0xB8, 0xC4})},  // 游戏大厅修改
      {urdessaPlugin, "Urdessa",
       prefix + gbkBytes({0xBC, 0xBC, 0xC4, 0xDC, 0xCA, 0xA9, 0xB7, 0xA8, 0xC8, 0xA6, 0xD0, 0xDE, 0xB8,
                          0xC4})},  // 技能施法圈修改
      {vintorelPlugin, "mouse",
       prefix + gbkBytes({0xCA, 0xF3, 0xB1, 0xEA, 0xD6, 0xB8, 0xD5, 0xEB, 0xD0, 0xDE, 0xB8, 0xC4})},  // 鼠标指针修改
      {zaphrinePlugin, "loading", "F"},
  };
  return cases;
}

// A linear search on the descriptor's libraryFile, compared exactly with its extension included;
// the first match wins.
const PluginCase& pluginCase(const std::string& libraryFile) {
  for (const PluginCase& c : pluginCases()) {
    if (c.plugin().libraryFile == libraryFile) return c;
  }
  // There is no case to return a reference to, so the process stops here.
  std::abort();  // a test names a library that is not one of the eight
}

}  // namespace melvisk::plugins::testing
