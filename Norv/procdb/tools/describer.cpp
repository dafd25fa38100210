// The describer program (procdb/describer.h): started by the processor database for the
// libraries that are new or changed, so that none of them is asked in the program's own process.
#include <unistd.h>

#include "procdb/describer.h"
#include "procdb/korvund_port.h"

int main(int argc, char** argv) {
  int status = 0;
  {
    procdb::KorvundPort port;
    status = procdb::RunDescriber(port, argc, argv);
  }
  // No exit handler or static destructor of a library asked runs after the answers are out.
  ::_exit(status);
}
