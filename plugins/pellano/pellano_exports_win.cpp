// The exports of Pellano.dll: its entry shows the plug-in window.
// Their GBK names are given in Pellano.def.
#include "plugins/frame/plugin_exports_win.h"
#include "plugins/frame/plugin_host_win.h"
#include "plugins/pellano/pellano_catalogue.h"

MELVISK_PLUGIN_ENTRY(pellano_show, pellanoPlugin)
