// The exports of Urdessa.dll: its entry shows the plug-in window.
// Their GBK names are given in Urdessa.def.
#include "plugins/frame/plugin_exports_win.h"
#include "plugins/frame/plugin_host_win.h"
#include "plugins/urdessa/urdessa_catalogue.h"

MELVISK_PLUGIN_ENTRY(urdessa_show, urdessaPlugin)
