// Starting, waiting for and ending programs; probing a library for an export.
#include <gtest/gtest.h>

#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "Ostrakit/zkCommon.h"
#include "test_support.h"

namespace {

using namespace ostrakit;
namespace ot = ostrakit::testing;

TEST(Processes, ArgumentsArriveWholeAndExitCodesComeBack) {
  zkCommon c;
  // The argument with a blank reaches the program as one argument.
  int32_t pid = c.Shell("/bin/sh", {"-c", "test \"$1\" = 'a b;c' && exit 5", "sh", "a b;c"});
  EXPECT_EQ(c.WaitOnProgram(pid, true), 5);
  pid = c.Shell("/bin/sh", {"-c", "exit 3"});
  EXPECT_EQ(c.WaitOnProgram(pid), 3);  // polling form
  EXPECT_EQ(c.WaitOnProgram(pid), 0);  // nothing left to wait for
  EXPECT_EQ(ot::errorOf([&] { c.WaitOnProgram(pid, true); }).number(),
            MErrors::ObjectErrorNumber(29000 + 6));
  EXPECT_EQ(ot::errorOf([&] { c.Shell("/no/such/program", {}); }).number(), errFileNotFound);
}

// 0 and -1 are no process: waiting on them must not take another child's exit.
TEST(Processes, IdentifiersBelowOneAreNoProcess) {
  zkCommon c;
  const int32_t pid = c.Shell("/bin/sh", {"-c", "exit 7"});
  usleep(100000);  // the child has ended and waits to be reaped
  for (int32_t none : {0, -1}) {
    EXPECT_EQ(c.WaitOnProgram(none), 0) << none;
    EXPECT_EQ(ot::errorOf([&] { c.WaitOnProgram(none, true); }).number(),
              MErrors::ObjectErrorNumber(29000 + 6)) << none;
  }
  EXPECT_EQ(c.WaitOnProgram(pid, true), 7);
}

// The polling form lets messages run but does not spin a core while the program runs.
TEST(Processes, PollingWaitSleepsBetweenLooks) {
  zkCommon c;
  const int32_t pid = c.Shell("sleep", {"0.4"});
  timespec before{}, after{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
  EXPECT_EQ(c.WaitOnProgram(pid), 0);
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
  const double cpu = static_cast<double>(after.tv_sec - before.tv_sec) + (after.tv_nsec - before.tv_nsec) / 1e9;
  EXPECT_LT(cpu, 0.1);
}

TEST(Processes, TerminatedProgramReportsTheTerminationCode) {
  zkCommon c;
  int32_t pid = c.Shell("sleep", {"30"});
  EXPECT_EQ(c.TerminateProgram(pid), 0);
  EXPECT_EQ(c.WaitOnProgram(pid, true), -24321);
}

TEST(Libraries, ExportProbeRestoresTheCurrentFolder) {
  const std::string bin = std::getenv("NORVALIS_BIN_DIR");
  const auto before = std::filesystem::current_path();
  zkCommon c;
  EXPECT_TRUE(c.CheckLibFunction(bin + "/Grundel.so", "CBstrToByte"));
  EXPECT_FALSE(c.CheckLibFunction(bin + "/Grundel.so", "NoSuchExport"));
  EXPECT_FALSE(c.CheckLibFunction(bin + "/NoSuchLibrary.so", "CBstrToByte"));
  EXPECT_EQ(std::filesystem::current_path(), before);
}

}  // namespace
