// The exports of Kastiva.dll: its entry shows the plug-in window; the others do nothing.
// Their GBK names are given in Kastiva.def.
#include "plugins/frame/plugin_exports_win.h"
#include "plugins/frame/plugin_host_win.h"
#include "plugins/kastiva/kastiva_catalogue.h"

MELVISK_PLUGIN_ENTRY(kastiva_show, kastivaPlugin)
MELVISK_PLUGIN_NO_OP_TWO_TEXTS(kastiva_beautify)
