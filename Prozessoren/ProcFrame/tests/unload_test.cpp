// A processor library whose bodies keep working memory from pass to pass is really unmapped when
// the kernel frees it after a call, also when the call's bands ran on the pool's threads, which
// outlive the library.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zkTestHarness.h"
#include "zkThreadCounts.h"

namespace {

using namespace korvund::testing;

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

}  // namespace
