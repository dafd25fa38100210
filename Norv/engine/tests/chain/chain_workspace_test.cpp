// The chain's workspace hands its processors the parameters it means to: a box's parameters are
// numbered from 1, and a workspace that set them from 0 compiled without complaint into a chain
// that binarised the other way round (the benchmark then compared it with another chain).
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/chain_workspace.h"

namespace engine::test {
namespace {

// The compiled call of the processor with this caption.
const knlCommand* callOf(const testing::ChainWorkspace& chain, const std::string& caption) {
  for (const auto& c : *chain.compiler.Commands())
    if (c->ProcessorInfo && c->ProcessorInfo->Caption == caption) return c.get();
  return nullptr;
}

TEST(EngineChain, TheWorkspaceGivesEachProcessorItsParameters) {
  const testing::ChainWorkspace chain(ENGINE_PROGRAM_FOLDER, ENGINE_CHAIN_LIB);
  ASSERT_TRUE(chain.compiled) << chain.compiler.ScriptError;
  const struct {
    const char* caption;
    const char* name;
    procdb::Variant value;
  } expected[] = {
      {"Binarisation", "above", procdb::Variant(255.0)},   {"Binarisation", "below", procdb::Variant(0.0)},
      {"Binarisation", "threshold", procdb::Variant(128.0)}, {"Kontur Erkennung", "struk_length", procdb::Variant(int32_t{3})},
      {"Kontur Erkennung", "ausgabe", procdb::Variant(int32_t{0})}, {"Kontur Erkennung", "morph", procdb::Variant(int32_t{0})},
      {"Kontur Erkennung", "picout", procdb::Variant(int32_t{0})},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(std::string(e.caption) + " " + e.name);
    const knlCommand* call = callOf(chain, e.caption);
    ASSERT_NE(call, nullptr);
    const auto& parameter = call->Parameter.Item(e.name);
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(parameter->Value, e.value);
  }
  // The filter's 5 x 5 weights sit in the middle of the 11 x 11 grid of "Filterkernel", the first
  // of them at grid cell (3, 3), the grid's 37th parameter.
  const knlCommand* grid = callOf(chain, "Filterkernel");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->Parameter.Item(37)->Value, procdb::Variant(testing::chainFilterWeights()[0]));
  EXPECT_EQ(grid->Parameter.Item(36)->Value, procdb::Variant(0.0));
}

}  // namespace
}  // namespace engine::test
