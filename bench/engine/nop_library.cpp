// A processor library for the engine benchmark: one compute export that succeeds at once.
#include "zkPlugin.h"

ZK_PLUGIN_EXPORT int _Leer() { return 1; }
