/*
 * Holds the table that maps each category-chooser button to its plug-in library and export, and
 * looks rows up by button text.
 */
#include "hub/plugin_categories.h"

namespace melvisk::hub {

// Built once on first use; the loading row writes no start value.
const std::vector<PluginCategory>& pluginCategories() {
  static const std::vector<PluginCategory> table = {
      {"maps", "地图_美化", "1", "Kastiva.dll", "美化打开"},
      {"themes", "界面_美化", "2", "Brenlow.dll", "QORpd"},
      {"cursors", "鼠标_美化", "3", "Vintorel.dll", "mouse"},
      {"lobby", "大厅_美化", "4", "Sirvade.dll", "Sirvade"},
      {"skills", "技能_美化", "5", "Urdessa.dll", "Urdessa"},
      {"others", "其他", "6", "Pellano.dll", "Pellano"},
      {"wards", "眼位_美化", "6", "Ombrelt.dll", "Movrask"},
      {"loading", "载入_修改", std::nullopt, "Zaphrine.dll", "loading"},
  };
  return table;
}

// Exact, case-sensitive match; the first matching row wins.
const PluginCategory* categoryByButtonText(std::string_view text) {
  for (const PluginCategory& row : pluginCategories()) {
    if (row.buttonText == text) return &row;
  }
  return nullptr;
}

}  // namespace melvisk::hub
