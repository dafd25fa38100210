// A processor library for the run-loop benchmark: one compute export that succeeds at once.
#include "zkPlugin.h"

ZK_PLUGIN_EXPORT int _Nop() { return 1; }
