#pragma once
// Common ground of the automation library Zentrov: its export marker, the ProgID of its one
// creatable class and the window messages and colours its run uses.
#include <cstdint>

#include "platform/messages.h"

#define ZENTROV_API __attribute__((visibility("default")))

namespace zentrov {

// ProgID under which Zentrov.so registers the class Kernel (plat::CreateObject).
inline constexpr const char* kKernelProgId = "Zentrov.Kernel";
// The report of a run asked for while no script is loaded (the last load failed).
inline constexpr const char* kTxtNoScript = "Es ist kein Script geladen: Das Laden von |1 ist gescheitert.";

// Sent to the client window of Kernel::AddClient once per work item, wParam = percent done.
inline constexpr UINT WM_RUNPROGRESS = plat::WM_USER + 41;  // 1065
// What processors send to the kernel library's client window; the hidden window turns it into
// the event RESULT.
inline constexpr UINT WM_RESULT = 1075;
// Passed to the kernel library's message procedures by Kernel::StopKernel.
inline constexpr int32_t MSG_STOPKERNEL = 1026;

// Colours of the protocol view: the window-text colour (an OLE system colour) and dark red.
inline constexpr uint32_t kWindowTextColour = 0x80000008u;
inline constexpr uint32_t kDarkRed = 192u;

}  // namespace zentrov
