#pragma once
// Export markers of a processor library. A processor library exports, with C linkage and exactly
// these names, nothing but:
//
//   zkGetInfos_Dll, zkGetInfos_Procs   the description exports (zkPlugin.h)
//   one compute export per processor   int name(): 1 on success; every failure is thrown as a
//                                      zkEx pointer, which the kernel turns into the error text
//   one dialog export per dialog       int name(): 1, after OK and after Cancel alike
//
// Compute exports whose names begin with an underscore ("_StdFormat") are defined through
// ZK_EXPORT_UNDERSCORED, which gives the symbol its exact name while the C++ identifier stays
// clear of the names reserved to the compiler:
//
//   ZK_EXPORT(NullDevice) { return 1; }                  // symbol "NullDevice"
//   ZK_EXPORT_UNDERSCORED(StdFormat) { ...; return 1; }  // symbol "_StdFormat"
#include "zkPlugin.h"

#define ZK_EXPORT(name) ZK_PLUGIN_EXPORT int name()

#define ZK_EXPORT_UNDERSCORED(name)                           \
  ZK_PLUGIN_EXPORT int zkExport_##name() __asm__("_" #name); \
  ZK_PLUGIN_EXPORT int zkExport_##name()

// The "Compiled" text of the info pairs: month, day, year, one blank, hh:mm:ss.
#define ZK_COMPILED __DATE__ " " __TIME__
