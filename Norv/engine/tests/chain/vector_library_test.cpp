// The processor libraries share the vector library (Highway), which measures its timer each time
// it is loaded. Once the kernel has loaded one of them, the vector library stays loaded after the
// library is freed again, so that the catalogue's reads and every run start do not load and
// measure it anew. (This program does not link it itself.)
#include <gtest/gtest.h>
#include <link.h>

#include <cstring>

#include "engine/testing/chain_workspace.h"

namespace engine::test {
namespace {

bool vectorLibraryLoaded() {
  return ::dl_iterate_phdr(
             [](dl_phdr_info* info, size_t, void*) {
               return info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "libhwy") != nullptr ? 1 : 0;
             },
             nullptr) != 0;
}

TEST(EngineChain, TheVectorLibraryStaysLoadedAfterTheProcessorLibrariesAreFreed) {
  // Reading the descriptions loads and frees each of the chain's four processor libraries.
  const testing::ChainWorkspace chain(ENGINE_PROGRAM_FOLDER, ENGINE_CHAIN_LIB);
  ASSERT_TRUE(chain.compiled) << chain.compiler.ScriptError;
  EXPECT_TRUE(vectorLibraryLoaded());
}

}  // namespace
}  // namespace engine::test
