// The describer program (procdb/describer.h): started by the processor database for the
// libraries that are new or changed, so that none of them is asked in the program's own process.
#include <unistd.h>

#include "procdb/describer.h"
#include "procdb/korvund_port.h"

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer no leak check runs at the describer's end: a library that ends it
// with exit() would have the check change the status its start names it with, and what a library
// allocated once for its life is no fault of the describer. A library's crash ends the describer
// at once with its signal, as without the sanitizer, not after a report that takes longer than
// the describer watches a library for a crash it has in store; other reports look no frames up.
// Exported, so that the sanitizer finds it although the program is built with hidden symbols.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
  return "detect_leaks=0:handle_segv=0:symbolize=0";
}
#endif

int main(int argc, char** argv) {
  int status = 0;
  {
    procdb::KorvundPort port;
    status = procdb::RunDescriber(port, argc, argv);
  }
  // No exit handler or static destructor of a library asked runs after the answers are out.
  ::_exit(status);
}
