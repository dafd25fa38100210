// Starting, waiting for and ending programs; probing a library for an export.
#include <gtest/gtest.h>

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
