// The eight plug-ins as the hub opens them: each one's descriptor, the name of its entry export
// and the caption its window shows, for the tests that open every plug-in in turn.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "plugins/frame/plugin_descriptor.h"

namespace melvisk::plugins::testing {

struct PluginCase {
  const PluginDescriptor& (*plugin)();
  std::string entry;    // GBK bytes
  std::string caption;  // what the window shows after its creation
};

const std::vector<PluginCase>& pluginCases();

// The case whose descriptor names this library ("Kastiva.dll").
const PluginCase& pluginCase(const std::string& libraryFile);

std::string gbkBytes(std::initializer_list<unsigned char> list);

}  // namespace melvisk::plugins::testing
