// A processor library whose bodies keep working memory from pass to pass is really unmapped when
// the kernel frees it after a call, also when the call's bands ran on the pool's threads, which
// outlive the library; and a pool thread that is still on its way out of a split when the library
// goes finds none of the library's code there, also in a host where the processor library alone
// brought the kernel library in.
#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "zkRowBands.h"
#include "zkTestHarness.h"
#include "waker_hold.h"
#include "zkThreadCounts.h"

namespace {

using WakeFn = void (*)(std::uintptr_t);

WakeFn poolLibraryWake() {
  static const auto wake = reinterpret_cast<WakeFn>(::dlsym(RTLD_NEXT, "_ZN3tbb6detail2r114notify_waitersEm"));
  return wake;
}

}  // namespace

// The pool library's wake-up of the threads that wait for a split, called by the thread that
// ends its last band right after it has released them, from the split's task code in whichever
// library holds it. This program's definition takes the pool library's place (the link exports
// it), passes the call on and then holds the thread.
namespace tbb::detail::r1 {
__attribute__((visibility("default"))) void notify_waiters(std::uintptr_t waitContext) {
  poolLibraryWake()(waitContext);
  waker_hold::holdAfterWake();
}
}  // namespace tbb::detail::r1

namespace {

using namespace korvund::testing;
using namespace waker_hold;


struct Case {
  const char* library;
  const char* exportName;
  std::vector<InputPin> inputs;
  zkType output;
  std::vector<Param> params;
};

bool stillLoaded(const char* path) {
  void* handle = ::dlopen(path, RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  ::dlclose(handle);
  return true;
}

TEST(ProcFrameUnload, ALibraryIsGoneAfterACallThatUsedItsWorkingMemory) {
  const Matrix picture = zk::testing::randomPicture(zkBYTE, 203, 157, 1, 0, 255);
  const Matrix weights = zk::testing::randomPicture(zkBYTE, 11, 11, 1, -3, 9, 7);
  const Matrix binary = zk::testing::randomPicture(zkBYTE, 211, 173, 1, 0, 1, 3);
  const Matrix element = matrix(zkBYTE, 7, 7, std::vector<double>(49, 1));
  std::vector<Param> kontur;
  for (const LONG v : {3, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1}) kontur.push_back(par(LONG{v}));
  const Case cases[] = {
      {KERBEL_LIBRARY, "_filFkt", {in(picture), in(weights)}, zkBYTE, {}},
      {TARNEL_LIBRARY, "_dilFkt", {in(binary), in(element)}, zkBYTE, {}},
      {TARNEL_LIBRARY, "_clFkt", {in(binary), in(element)}, zkBYTE, {}},
      {ZODIR_LIBRARY, "_konturFkt", {in(picture), unconnectedIn(zkLONG)}, zkLONG, kontur},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.library << " " << c.exportName);
    if (stillLoaded(c.library)) {
      ADD_FAILURE() << "loaded before the call";
      continue;
    }
    for (const size_t threads : {size_t{1}, size_t{8}}) {
      const zk::testing::ThreadLimit limit(threads);
      {
        Harness lib(c.library);
        const Result r = lib.call(c.exportName, c.inputs, {out(c.output)}, c.params);
        ASSERT_EQ(r.error, "");
        ASSERT_EQ(r.returned, 1);
      }
      EXPECT_FALSE(stillLoaded(c.library)) << threads << " threads";
    }
  }
}

// A banded filter is called through vbCallFn, which loads the library, runs the export and frees
// the library at once, round after round while every pool thread that wakes the caller is held;
// the rounds go on until the library has several times been freed while a pool thread was held
// inside the split. Split code of the freed library would crash that thread.
TEST(ProcFrameUnload, APoolThreadStillLeavingASplitFindsNoCodeOfTheFreedLibrary) {
  ASSERT_NE(poolLibraryWake(), nullptr);
  const zk::testing::ThreadLimit limit(8);
  if (zk::rowBandThreads() < 2) GTEST_SKIP() << "the pool has one thread";
  ASSERT_FALSE(stillLoaded(KANTREL_LIBRARY)) << "loaded before the calls";
  vbVarNull();
  resetKernel();
  writeStreams({in(zk::testing::randomPicture(zkBYTE, 2048, 2048, 1, 0, 255))});
  const PinTable pins({{0, zkBYTE}}, {{1, zkBYTE}});
  vbPutData(nullptr, nullptr, pins.get());
  const int heldBefore = gHeldPastAFree.load();
  {
    const WakerHold hold;
    for (int round = 0; round < 200 && gHeldPastAFree.load() - heldBefore < 3; ++round) {
      ASSERT_EQ(vbCallFn(KANTREL_LIBRARY, "Sobel"), 1) << takeText(vbGetError);
      ASSERT_FALSE(stillLoaded(KANTREL_LIBRARY));
      ++gLibraryFrees;
      const LONG output = 1;
      vbEmptyDataStream(&output);
      waitForHeld();
    }
  }
  vbPutData(nullptr, nullptr, nullptr);
  resetKernel();
  EXPECT_GT(gHeldPastAFree.load() - heldBefore, 0) << "no pool thread was held while the library went";
}

// The wait status of a program run to its end with the arguments given, or nothing when it did
// not end within the time allowed (it is ended then).
std::optional<int> runProgram(std::vector<std::string> args, std::chrono::seconds allowed) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;
  const auto end = std::chrono::steady_clock::now() + allowed;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status;
}

// A host that links neither the kernel library nor the pool library loads a processor library,
// which alone brings both in, splits through it and frees it, round after round, with the pool
// threads that wake the caller held as above (the host says how it went on its own output). The
// kernel library goes with the processor library unless it keeps itself loaded once band work has
// run; a held thread would then return into its freed split code.
TEST(ProcFrameUnload, AHostWhoseOnlyProcessorLibraryBroughtTheKernelLibraryInFreesItWithoutACrash) {
  const std::optional<int> status = runProgram({BAND_HOST, BAND_LIBRARY}, std::chrono::seconds(60));
  ASSERT_TRUE(status.has_value()) << "the host did not end within a minute";
  if (WIFEXITED(*status) && WEXITSTATUS(*status) == 77) GTEST_SKIP() << "the pool has one thread";
  ASSERT_FALSE(WIFSIGNALED(*status)) << "the host crashed: signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 0) << "2: no pool thread was held while the library went";
}

}  // namespace
