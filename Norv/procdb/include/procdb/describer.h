#pragma once
// The describer program: asks processor libraries, in a process of its own, what the database
// asks while it scans and rebuilds, and hands the answers to the process that started it.
//
//   norvalis_describer <parent process id> <settle milliseconds> <library path>...
//
// It is started with standard input, output and error and the answers' descriptor (3) open, in a
// process group of its own. It first says who it is (a DescriberHello frame: kDescriberProgram
// and kDescriberProtocol, procdb/library_answers.h) on descriptor 3, then lets a process of its
// own (the asker) ask the libraries in the order given, keeping each loaded, which writes the
// answers of each as one frame to descriptor 3. A library whose asking leaves something running
// (a thread, a timer) is watched for up to the settle time before its answers are written, so
// that a crash it has in store ends the asking while it is the library being asked.
//
// The describer itself asks no library: it is a child subreaper, so that every process a library
// starts stays below it, even one that leaves its session, and when the asker ends, when its
// parent ends (its parent-death signal is SIGTERM) or when it is told to stop (SIGTERM), it kills
// every process below it and reaps it before it ends. It then ends as the asker did: with the
// asker's exit status, or by the signal that ended the asker. It never outlives a parent that is
// gone before it could watch it (named by its id). The asker ends after the last library at once,
// running no exit handler of a library: exit status 0 when every library was answered, 1 when the
// answers could not be written; the describer ends with 2 for a wrong command line and 1 when it
// could not say who it is.
#include <cstdint>
#include <string_view>

#include "procdb/kernel_port.h"

namespace procdb {

// The file name of the describer program, which lies in the program's folder.
inline constexpr std::string_view kDescriberProgram = "norvalis_describer";
// The version of the describer's command line and frames, which its hello says: a parent talks
// only to a describer of its own version.
inline constexpr int32_t kDescriberProtocol = 2;
// The descriptor the describer writes its answers to.
inline constexpr int kAnswersDescriptor = 3;
// The time a library has for its answers before its describer is given up.
inline constexpr int kDescribeSeconds = 20;

// The describer's work, asking through `port` (in the asker only); returns its exit status, or
// ends the process as the asker ended.
int RunDescriber(KernelPort& port, int argc, char** argv);

}  // namespace procdb
