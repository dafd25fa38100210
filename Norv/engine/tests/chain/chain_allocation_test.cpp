// The chain of real processors (engine/testing/chain_workspace.h) run continuously through the
// engine, the kernel and the processor libraries on a small picture, on one thread as the chain
// benchmark runs it: once the first pass has sized every stream and working buffer, a pass
// allocates nothing on the heap, anywhere in the process. The program counts every C allocation
// (heap_count.h), so it is a program of its own.
#include <gtest/gtest.h>
#include <oneapi/tbb/global_control.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/run.h"
#include "engine/testing/chain_workspace.h"
#include "engine/testing/heap_count.h"
#include "kernel_client/korvund_port.h"
#include "norvalis/testing/files.h"

namespace engine::test {
namespace {

TEST(EngineChain, PassesAfterTheFirstAllocateNothing) {
  if (!testing::heapCounting()) GTEST_SKIP() << "the sanitizer's allocator is not counted";
  // The processors' row bands on the calling thread alone.
  const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
  constexpr int32_t kSide = 96;
  constexpr int kPasses = 5;
  const std::vector<uint8_t> picture = testing::chainPicture(kSide);
  const testing::ChainPicture source(ENGINE_CHAIN_LIB, picture.data(), kSide);
  ASSERT_TRUE(source.ok());
  const testing::ChainWorkspace chain(ENGINE_PROGRAM_FOLDER, ENGINE_CHAIN_LIB);
  ASSERT_TRUE(chain.compiled) << chain.compiler.ScriptError;

  norvalis::testing::TempDir program;
  KorvundPort port;
  testing::ChainPasses passes(kPasses);
  zkNKernel kernel(port, &passes);
  kernel.SetAppPath(program.path());
  kernel.SetProcPath(ENGINE_PROGRAM_FOLDER);
  kernel.SetfLoop(true);
  kernel.SetScript(chain.compiler.Script());
  passes.start(kernel);
  ASSERT_TRUE(kernel.Start(true));
  ASSERT_EQ(passes.passes(), kPasses);
  EXPECT_EQ(passes.allocationsAfterFirst(), 0u);
}

}  // namespace
}  // namespace engine::test
