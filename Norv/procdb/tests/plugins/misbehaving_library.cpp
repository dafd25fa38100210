// Processor libraries made for the database's tests that misbehave in the process asking them
// for their processor records, as a library with a fault of its own, or a hostile one, may; their
// library record is there. Which fault is chosen when the library is built:
//   ZK_CRASH          raises SIGSEGV
//   ZK_ABORT          calls abort()
//   ZK_EXIT=<n>       ends the process with exit(n)
//   ZK_QUICK_EXIT=<n> ends the process with _exit(n)
//   ZK_BUSY           never returns, busy
//   ZK_HANG           never returns, waiting
//   ZK_STOP           stops its process (SIGSTOP)
//   ZK_NO_TERM        ignores SIGTERM, then waits for ever
//   ZK_FORK_SLEEP     starts a process that sleeps for an hour holding the descriptors, then
//                     raises SIGSEGV
//   ZK_SETSID         starts a process that starts another, which leaves the session and sleeps
//                     for an hour, then raises SIGSEGV
//   ZK_NO_PDEATHSIG   clears its process's parent-death signal, starts a process that clears its
//                     own and sleeps for an hour, then waits for ever
//   ZK_KILL_DESCRIBER starts a process that sleeps for an hour, then kills its describer (the
//                     parent of its process) with SIGKILL and waits for ever
//   ZK_CLOSE_ANSWERS  closes descriptor 3, where a describer writes its answers, then waits
//   ZK_REPLACE_ANSWERS puts /dev/null over descriptor 3, then waits
//   ZK_SCRIBBLE       writes bytes of its own into descriptor 3
//   ZK_HUGE_LENGTH    writes the length line of a frame of 2^31 bytes into descriptor 3
//   ZK_CUT_FRAME      writes a frame cut short into descriptor 3, then answers
//   ZK_OTHER_PATH     writes a whole frame of answers for another library into descriptor 3, then
//                     answers
//   ZK_CHATTY         writes 100 MB to standard output, then answers
//   ZK_GREEDY         takes memory until none is given, writing how many bytes it has into the file
//                     named by ZK_TEST_GREEDY (none: no file) as it goes, then calls abort()
//   ZK_LATE_CRASH     answers, and raises SIGSEGV 300 ms later (or the milliseconds in ZK_TEST_LATE_MS)
//                     in a thread of its own
//   ZK_ESCAPE         starts a process that leaves the session, clears its parent-death signal and
//                     starts another, which writes its id into the file named by ZK_TEST_SLOW_MARK
//                     and sleeps for an hour; then waits for ever
//   ZK_MEET           answers once a second library built so is being asked at the same time: each
//                     puts a file named as its own into the folder named by ZK_TEST_MEET and waits
//                     until there are two (none: answers at once)
//   ZK_SLOW           answers after the milliseconds in ZK_TEST_SLOW_MS (none: at once), having
//                     first written the id of its process into the file named by
//                     ZK_TEST_SLOW_MARK (none: no file); with ZK_TEST_SLOW_ONCE naming a file, only
//                     while that file is not there, and makes it
//   ZK_WITNESS        answers at once, having written into the file named by ZK_TEST_WITNESS
//                     (none: no file) the descriptors open in its process and the number of
//                     arguments its process was started with
// A library that answers has one processor ("Langsam" for ZK_SLOW, "Zeuge" for ZK_WITNESS,
// "Gestört" for the others).
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "zkPlugin.h"

namespace {

const LibraryRecord kLibrary = {4, "", 1, nullptr};

#if defined(ZK_SLOW)
const ProcessorRecord kProcessor = {"_Slow", "Langsam", "6A0C2E11-3B1D-4C55-9E21-7F1D2C3B4A50", "Test\\",
                                    zkOutNone, nullptr, nullptr, nullptr, nullptr, nullptr};
#elif defined(ZK_WITNESS)
const ProcessorRecord kProcessor = {"_Witness", "Zeuge", "6A0C2E11-3B1D-4C55-9E21-7F1D2C3B4A51", "Test\\",
                                    zkOutNone, nullptr, nullptr, nullptr, nullptr, nullptr};
#else
const ProcessorRecord kProcessor = {"_Faulty", "Gestört", "6A0C2E11-3B1D-4C55-9E21-7F1D2C3B4A52", "Test\\",
                                    zkOutNone, nullptr, nullptr, nullptr, nullptr, nullptr};
#endif
const ProcessorRecord* const kProcessors[] = {&kProcessor, nullptr};
const ProcessorList kList = {kProcessors, 0};

[[maybe_unused]] void writeTo(int fd, const std::string& bytes) {
  for (size_t at = 0; at < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
    if (n <= 0) return;
    at += static_cast<size_t>(n);
  }
}

[[noreturn]] [[maybe_unused]] void waitForEver() {
  for (;;) ::pause();
}

[[maybe_unused]] void sleepAnHour() {
  for (int i = 0; i < 3600; ++i) ::sleep(1);
}

#if defined(ZK_WITNESS)
// "<descriptor> ..." of this process, "; ", and the number of its arguments.
std::string witnessed() {
  std::string said;
  if (DIR* fds = ::opendir("/proc/self/fd")) {
    while (const dirent* e = ::readdir(fds))
      if (e->d_name[0] != '.' && std::atoi(e->d_name) != ::dirfd(fds)) said += std::string(e->d_name) + " ";
    ::closedir(fds);
  }
  int arguments = 0;
  if (const int cmdline = ::open("/proc/self/cmdline", O_RDONLY); cmdline >= 0) {
    char buffer[4096];
    for (ssize_t n; (n = ::read(cmdline, buffer, sizeof buffer)) > 0;)
      for (ssize_t i = 0; i < n; ++i) arguments += buffer[i] == '\0';
    ::close(cmdline);
  }
  return said + "; " + std::to_string(arguments);
}
#endif

}  // namespace

ZK_PLUGIN_EXPORT const LibraryRecord* zkGetInfos_Dll() { return &kLibrary; }

ZK_PLUGIN_EXPORT const ProcessorList* zkGetInfos_Procs() {
#if defined(ZK_CRASH)
  std::raise(SIGSEGV);
#elif defined(ZK_ABORT)
  std::abort();
#elif defined(ZK_EXIT)
  std::exit(ZK_EXIT);
#elif defined(ZK_QUICK_EXIT)
  ::_exit(ZK_QUICK_EXIT);
#elif defined(ZK_BUSY)
  volatile unsigned long spin = 0;
  for (;;) {
    const unsigned long next = spin + 1;
    spin = next;
  }
#elif defined(ZK_HANG)
  waitForEver();
#elif defined(ZK_STOP)
  std::raise(SIGSTOP);
  waitForEver();
#elif defined(ZK_NO_TERM)
  std::signal(SIGTERM, SIG_IGN);
  waitForEver();
#elif defined(ZK_FORK_SLEEP)
  if (::fork() == 0) {
    sleepAnHour();
    ::_exit(0);
  }
  std::raise(SIGSEGV);
#elif defined(ZK_SETSID)
  if (::fork() == 0) {
    if (::fork() == 0) {
      ::setsid();
      sleepAnHour();
    }
    ::_exit(0);
  }
  ::usleep(100000);  // the process that left the session is there when this one crashes
  std::raise(SIGSEGV);
#elif defined(ZK_NO_PDEATHSIG)
  ::prctl(PR_SET_PDEATHSIG, 0);
  if (::fork() == 0) {
    ::prctl(PR_SET_PDEATHSIG, 0);
    sleepAnHour();
    ::_exit(0);
  }
  waitForEver();
#elif defined(ZK_KILL_DESCRIBER)
  if (::fork() == 0) {
    sleepAnHour();
    ::_exit(0);
  }
  ::kill(::getppid(), SIGKILL);
  waitForEver();
#elif defined(ZK_CLOSE_ANSWERS)
  ::close(3);
  waitForEver();
#elif defined(ZK_REPLACE_ANSWERS)
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 3);
  waitForEver();
#elif defined(ZK_SCRIBBLE)
  writeTo(3, "12\nnot answers");
#elif defined(ZK_HUGE_LENGTH)
  writeTo(3, "2147483648\n");
  waitForEver();
#elif defined(ZK_CUT_FRAME)
  writeTo(3, "100\n9:/cut.so0;");
  return &kList;
#elif defined(ZK_OTHER_PATH)
  writeTo(3, "23\n10:/anders.so0;0:0;0;0;");
  return &kList;
#elif defined(ZK_CHATTY)
  const std::string line(1 << 20, 'x');
  for (int i = 0; i < 100; ++i) writeTo(1, line);
  return &kList;
#elif defined(ZK_GREEDY)
  // Taken without being touched: the limit on the memory a process may take meets it all the same.
  const char* count = std::getenv("ZK_TEST_GREEDY");
  for (long taken = 0;; taken += 16 << 20) {
    if (count != nullptr) {
      const int file = ::open(count, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      writeTo(file, std::to_string(taken));
      ::close(file);
    }
    if (std::malloc(16 << 20) == nullptr) std::abort();
  }
#elif defined(ZK_LATE_CRASH)
  const char* late = std::getenv("ZK_TEST_LATE_MS");
  const useconds_t delay = static_cast<useconds_t>(late != nullptr ? std::atoi(late) : 300) * 1000;
  std::thread([delay] {
    ::usleep(delay);
    std::raise(SIGSEGV);
  }).detach();
  return &kList;
#elif defined(ZK_ESCAPE)
  if (::fork() == 0) {
    ::setsid();
    ::prctl(PR_SET_PDEATHSIG, 0);
    if (::fork() == 0) {
      if (const char* mark = std::getenv("ZK_TEST_SLOW_MARK")) {
        const int file = ::open(mark, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        writeTo(file, std::to_string(::getpid()));
        ::close(file);
      }
      sleepAnHour();
    }
    ::_exit(0);
  }
  waitForEver();
#elif defined(ZK_MEET)
  if (const char* meet = std::getenv("ZK_TEST_MEET")) {
    const std::string folder = meet;
    Dl_info self{};
    ::dladdr(reinterpret_cast<void*>(&zkGetInfos_Procs), &self);
    const std::string path = self.dli_fname != nullptr ? self.dli_fname : "";
    const std::string name = path.substr(path.find_last_of('/') + 1);
    ::close(::open((folder + "/" + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    for (;;) {
      int there = 0;
      if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d)) there += e->d_name[0] != '.';
        ::closedir(d);
      }
      if (there >= 2) break;
      ::usleep(5000);
    }
  }
  return &kList;
#elif defined(ZK_SLOW)
  if (const char* once = std::getenv("ZK_TEST_SLOW_ONCE")) {
    if (::access(once, F_OK) == 0) return &kList;
    ::close(::open(once, O_WRONLY | O_CREAT, 0600));
  }
  if (const char* mark = std::getenv("ZK_TEST_SLOW_MARK")) {
    const std::string pid = std::to_string(::getpid());
    const int file = ::open(mark, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const bool written = ::write(file, pid.data(), pid.size()) == static_cast<ssize_t>(pid.size());
    ::close(file);
    if (!written) return nullptr;
  }
  if (const char* ms = std::getenv("ZK_TEST_SLOW_MS")) ::usleep(static_cast<useconds_t>(std::atoi(ms)) * 1000);
  return &kList;
#elif defined(ZK_WITNESS)
  if (const char* file = std::getenv("ZK_TEST_WITNESS")) {
    const std::string said = witnessed();
    const int out = ::open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    writeTo(out, said);
    ::close(out);
  }
  return &kList;
#endif
  return nullptr;
}

ZK_PLUGIN_EXPORT int _Slow() { return 1; }
ZK_PLUGIN_EXPORT int _Witness() { return 1; }
ZK_PLUGIN_EXPORT int _Faulty() { return 1; }
