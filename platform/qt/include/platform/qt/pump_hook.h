#pragma once
// The message pump of a Qt program for library code that runs long on the program's thread (a
// kernel run): installed with plat::setPumpHook, it delivers the platform layer's posted
// messages first and otherwise lets Qt process its pending events (painting, input, timers), so
// the program's windows stay drawn and a stop from a window arrives during the run.
#include "platform/messages.h"

namespace plat::qt {

// The hook. With PM_NOREMOVE it answers whether a platform message waits or 50 ms have passed
// since Qt last processed its events; with PM_REMOVE it delivers one posted message, or
// processes Qt's events and answers false.
PumpHook qtPumpHook();

}  // namespace plat::qt
