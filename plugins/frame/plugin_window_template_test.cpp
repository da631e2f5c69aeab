/*
 * Builds each of the eight plug-ins' window templates and checks them against their descriptors.
 * Each template must pass the runtime's validation and keep the descriptor's text and size. It
 * must also use a class name no other plug-in uses. Its controls must be the header, the close
 * button and one button per item, plus either a label for every item or for none, with nothing
 * else.
 */
#include "plugins/frame/plugin_window_template.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "plugins/brenlow/brenlow_catalogue.h"
#include "plugins/kastiva/kastiva_catalogue.h"
#include "plugins/ombrelt/ombrelt_catalogue.h"
#include "plugins/pellano/pellano_catalogue.h"
#include "plugins/sirvade/sirvade_catalogue.h"
#include "plugins/urdessa/urdessa_catalogue.h"
#include "plugins/vintorel/vintorel_catalogue.h"
#include "plugins/zaphrine/zaphrine_catalogue.h"

namespace melvisk::plugins {
namespace {

// Each entry returns its plug-in's descriptor, which is built once on the first call.
const PluginDescriptor& (*const kPlugins[])() = {brenlowPlugin, kastivaPlugin, ombreltPlugin, pellanoPlugin,
                                                 sirvadePlugin, urdessaPlugin, vintorelPlugin, zaphrinePlugin};

TEST(PluginWindowTemplate, IsSoundAndHoldsEveryControlOnce) {
  // Collects the class names of all eight templates, so a name repeated by any two of them makes
  // the insert below report false.
  std::set<std::string> classes;
  for (auto plugin : kPlugins) {
    const PluginDescriptor& p = plugin();
    SCOPED_TRACE(p.libraryFile);
    const ui::WindowTemplate t = pluginWindowTemplate(p);
    EXPECT_TRUE(ui::validateTemplate(t).empty());
    EXPECT_EQ(t.caption, p.templateText);
    EXPECT_EQ(t.width, p.templateSize.width);
    EXPECT_EQ(t.height, p.templateSize.height);
    // The grid's coordinates are the window's: a caption bar or border would shift every control.
    EXPECT_EQ(t.frame, ui::WindowFrame::Borderless);
    EXPECT_TRUE(classes.insert(t.className).second) << "each plug-in has its own window class";
    const int header = ui::findControl(t, kHeaderControl);
    // An ASSERT failure ends the whole test, so the plug-ins after this one go unchecked.
    ASSERT_GE(header, 0);
    EXPECT_EQ(t.controls[header].kind,
              p.headerTransparent ? ui::ControlKind::TransparentLabel : ui::ControlKind::Label);
    const int close = ui::findControl(t, kCloseControl);
    ASSERT_GE(close, 0);
    EXPECT_EQ(t.controls[close].kind, ui::ControlKind::Button);
    size_t labels = 0;
    for (size_t i = 0; i < p.items.size(); ++i) {
      const int button = ui::findControl(t, itemButtonName(i));
      ASSERT_GE(button, 0);
      EXPECT_EQ(t.controls[button].text, p.items[i].buttonText);
      const int label = ui::findControl(t, itemLabelName(i));
      if (label >= 0) {
        ++labels;
        EXPECT_EQ(t.controls[label].kind, ui::ControlKind::TransparentLabel);
        EXPECT_EQ(t.controls[label].text, p.items[i].label);
      }
    }
    // Labels come for every item or for none: with a label height of zero the count must be 0,
    // otherwise it must equal the item count.
    EXPECT_EQ(labels, p.grid.labelHeight == 0 ? 0u : p.items.size());
    // This adds the header and the close button to the counted buttons and labels, so any extra
    // control fails. For example, 10 items with labels give 2 + 10 + 10 = 22.
    EXPECT_EQ(t.controls.size(), 2 + p.items.size() + labels);
    EXPECT_EQ(t.backgroundPicture.empty(), !p.layeredColourKey);
  }
  // "Zaphrine.dll" loses everything from its last dot before "_back.bmp" is added, and the name is
  // non-empty only because Zaphrine sets a colour key.
  EXPECT_EQ(pluginWindowTemplate(zaphrinePlugin()).backgroundPicture, "Zaphrine_back.bmp");
}

}  // namespace
}  // namespace melvisk::plugins
