#pragma once
// Export marker of the platform layer. The layer is one shared library so that its hooks
// (message pump, message boxes, clock) exist once per process, whichever library calls them.
#define PLATFORM_API __attribute__((visibility("default")))
