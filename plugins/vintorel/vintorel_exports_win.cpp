// The exports of Vintorel.dll: its entry shows the plug-in window.
// Their GBK names are given in Vintorel.def.
#include "plugins/frame/plugin_exports_win.h"
#include "plugins/frame/plugin_host_win.h"
#include "plugins/vintorel/vintorel_catalogue.h"

MELVISK_PLUGIN_ENTRY(vintorel_show, vintorelPlugin)
