// The exports of Zaphrine.dll: its entry shows the plug-in window.
// Their GBK names are given in Zaphrine.def.
#include "plugins/frame/plugin_exports_win.h"
#include "plugins/frame/plugin_host_win.h"
#include "plugins/zaphrine/zaphrine_catalogue.h"

MELVISK_PLUGIN_ENTRY(zaphrine_show, zaphrinePlugin)
