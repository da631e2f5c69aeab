// The exports of Ombrelt.dll: its entry shows the plug-in window.
// Their GBK names are given in Ombrelt.def.
#include "plugins/frame/plugin_exports_win.h"
#include "plugins/frame/plugin_host_win.h"
#include "plugins/ombrelt/ombrelt_catalogue.h"

MELVISK_PLUGIN_ENTRY(ombrelt_show, ombreltPlugin)
