// The exports of Brenlow.dll: its entry shows the plug-in window; the others do nothing.
// Their GBK names are given in Brenlow.def.
#include "plugins/frame/plugin_exports_win.h"
#include "plugins/frame/plugin_host_win.h"
#include "plugins/brenlow/brenlow_catalogue.h"

MELVISK_PLUGIN_ENTRY(brenlow_show, brenlowPlugin)
MELVISK_PLUGIN_NO_OP(brenlow_download_interface)
MELVISK_PLUGIN_NO_OP(brenlow_intrusion_interface)
MELVISK_PLUGIN_NO_OP(brenlow_crack_interface)
