// Processor libraries made for the database's tests that misbehave in the process asking them
// for their processor records, as a library with a fault of its own may; their library record is
// there. Which fault is chosen when the library is built:
//   ZK_CRASH       raises SIGSEGV
//   ZK_HANG        never returns
//   ZK_EXIT=<n>    ends the process with exit(n)
//   ZK_FORK_CRASH  starts a process that holds the descriptors for two seconds, then raises SIGSEGV
//   ZK_SCRIBBLE    writes bytes of its own into descriptor 3, where a describer writes its answers
//   ZK_SLOW        answers with one processor after the milliseconds in ZK_TEST_SLOW_MS (none: at
//                  once), having first written the id of its process into the file named by
//                  ZK_TEST_SLOW_MARK (none: no file)
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "zkPlugin.h"

namespace {

const LibraryRecord kLibrary = {4, "", 1, nullptr};

#if defined(ZK_SLOW)
const ProcessorRecord kSlow = {"_Slow", "Langsam", "6A0C2E11-3B1D-4C55-9E21-7F1D2C3B4A50", "Test\\",
                               zkOutNone, nullptr, nullptr, nullptr, nullptr, nullptr};
const ProcessorRecord* const kProcessors[] = {&kSlow, nullptr};
const ProcessorList kList = {kProcessors, 0};
#endif

}  // namespace

ZK_PLUGIN_EXPORT const LibraryRecord* zkGetInfos_Dll() { return &kLibrary; }

ZK_PLUGIN_EXPORT const ProcessorList* zkGetInfos_Procs() {
#if defined(ZK_CRASH)
  std::raise(SIGSEGV);
#elif defined(ZK_FORK_CRASH)
  if (::fork() == 0) {
    ::sleep(2);
    ::_exit(0);
  }
  std::raise(SIGSEGV);
#elif defined(ZK_HANG)
  for (;;) ::pause();
#elif defined(ZK_EXIT)
  std::exit(ZK_EXIT);
#elif defined(ZK_SCRIBBLE)
  const char scribble[] = "12\nnot answers";
  if (::write(3, scribble, sizeof scribble - 1) < 0) return nullptr;
#elif defined(ZK_SLOW)
  if (const char* mark = std::getenv("ZK_TEST_SLOW_MARK")) {
    const std::string pid = std::to_string(::getpid());
    const int file = ::open(mark, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const bool written = ::write(file, pid.data(), pid.size()) == static_cast<ssize_t>(pid.size());
    ::close(file);
    if (!written) return nullptr;
  }
  if (const char* ms = std::getenv("ZK_TEST_SLOW_MS")) ::usleep(static_cast<useconds_t>(std::atoi(ms)) * 1000);
  return &kList;
#endif
  return nullptr;
}

#if defined(ZK_SLOW)
ZK_PLUGIN_EXPORT int _Slow() { return 1; }
#endif
