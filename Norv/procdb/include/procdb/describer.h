#pragma once
// The describer program: asks processor libraries, in a process of its own, what the database
// asks while it scans and rebuilds, and hands the answers to the process that started it.
//
//   norvalis_describer <parent process id> <library path>...
//
// It asks the libraries in the order given, keeping each loaded, and writes the answers of each
// as one frame (procdb/library_answers.h) to file descriptor 3. It ends with the
// process that started it (named by its id, so that it never outlives a parent that is gone
// before it could watch it), and after the last library at once, running no exit handler of a
// library. Exit status 0 when every library was answered, 1 when the answers could not be
// written, 2 for a wrong command line.
#include <string_view>

#include "procdb/kernel_port.h"

namespace procdb {

// The file name of the describer program, which lies in the program's folder.
inline constexpr std::string_view kDescriberProgram = "norvalis_describer";
// The descriptor the describer writes its answers to.
inline constexpr int kAnswersDescriptor = 3;
// The time a library has for its answers before its describer is given up.
inline constexpr int kDescribeSeconds = 20;

// The describer's work, asking through `port`; returns its exit status.
int RunDescriber(KernelPort& port, int argc, char** argv);

}  // namespace procdb
