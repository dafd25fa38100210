// Every compute export of every processor library, called through the kernel as the run engine
// calls it, with parameters and input streams drawn from the input (common/processor_call_input.h
// gives the format). The values a dialog never lets through are the point: workspaces store
// parameters as raw bytes, and streams carry what an upstream box or a file produced. With
// PROCESSOR_CALL_TRACE set every call prints what it calls, then its result and error text.
//
// The target drains the protocol whenever the kernel sends its notice, as the run engine does, and
// asks for the notice after every line: a processor that writes many lines would otherwise grow
// one text line by line, whose copies the sanitizer's allocator makes slow enough to hide the
// processor's own time.
//
// A processor may refuse anything with its error text. A finding is a crash, a sanitizer report,
// an allocation over the limit, the kernel's text for an exception the processor let out, or
// an output stream the viewer cannot read back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "KorvundEntry.h"
#include "fuzz_support.h"
#include "platform/messages.h"
#include "processor_call_input.h"
#include "zkNMessages.h"

namespace {

// A client window that takes the protocol text on each notice and drops it.
void drainProtocol() {
  static const HWND client = [] {
    const HWND w = plat::CreateMessageWindow("processor_call", [](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
      if (msg == WM_UPDATEPROTOCOL) korvund::testing::takeText(vbGetProtocol);
      return 0;
    });
    vbAddClientHWND(w);
    vbSetUpdateInterval(0);
    return w;
  }();
  (void)client;
}

}  // namespace

// The OpenMP runtime's threads keep their blocks to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libgomp.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace pc = fuzz::processor_call;
  fuzz::silenceMessageBoxes();
  const pc::Call call = pc::decode(data, size);
  drainProtocol();
  if (call.record == nullptr) return 0;
  const bool trace = std::getenv("PROCESSOR_CALL_TRACE") != nullptr;
  if (trace) std::fprintf(stderr, "%s\n", pc::describe(call).c_str());
  korvund::testing::Result r;
  try {
    r = call.library->harness->call(call.function, call.inputs, call.outputs, call.params);
  } catch (const std::exception& e) {
    fuzz::finding(call.function + ": an output stream cannot be read back: " + e.what());
  }
  if (trace)
    std::fprintf(stderr, "%s: %d %s\n", call.function.c_str(), r.returned, r.error.c_str());
  if (r.error.find("Unerwarteter Prozessorfehler") != std::string::npos)
    fuzz::finding(call.function + " let an exception out: " + r.error);
  if (r.returned != 0 && !r.error.empty())
    fuzz::finding(call.function + " reported success and the error \"" + r.error + "\"");
  return 0;
}
