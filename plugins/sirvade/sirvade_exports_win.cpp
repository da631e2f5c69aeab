// The exports of Sirvade.dll: its entry shows the plug-in window; the others do nothing.
// Their GBK names are given in Sirvade.def.
#include "plugins/frame/plugin_exports_win.h"
#include "plugins/frame/plugin_host_win.h"
#include "plugins/sirvade/sirvade_catalogue.h"

MELVISK_PLUGIN_ENTRY(sirvade_show, sirvadePlugin)
MELVISK_PLUGIN_NO_OP(sirvade_tuvra)
