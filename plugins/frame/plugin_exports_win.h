// Exported entries of a plug-in library. Each is an extern "C" __stdcall function whose symbol
// carries no stdcall decoration on either architecture (the asm label names it exactly), so the
// .def file maps the export's GBK name to the same internal name for x86-64 and i686.
#pragma once

#include <windows.h>

#define MELVISK_PLUGIN_STR2(x) #x
#define MELVISK_PLUGIN_STR(x) MELVISK_PLUGIN_STR2(x)
#define MELVISK_PLUGIN_SYMBOL(name) __asm__(MELVISK_PLUGIN_STR(__USER_LABEL_PREFIX__) #name)

// The argument-less entry that shows the plug-in's window.
#define MELVISK_PLUGIN_ENTRY(internalName, descriptorFunction)                    \
  extern "C" void WINAPI internalName() MELVISK_PLUGIN_SYMBOL(internalName);      \
  extern "C" void WINAPI internalName() {                                         \
    melvisk::plugins::runPluginEntry(melvisk::plugins::descriptorFunction());     \
  }

// A further export without arguments that does nothing.
#define MELVISK_PLUGIN_NO_OP(internalName)                                   \
  extern "C" void WINAPI internalName() MELVISK_PLUGIN_SYMBOL(internalName); \
  extern "C" void WINAPI internalName() {}

// A further export with two texts that does nothing.
#define MELVISK_PLUGIN_NO_OP_TWO_TEXTS(internalName)                                                   \
  extern "C" void WINAPI internalName(const char*, const char*) MELVISK_PLUGIN_SYMBOL(internalName); \
  extern "C" void WINAPI internalName(const char*, const char*) {}
