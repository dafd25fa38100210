#pragma once
// Runs a check once per instruction set that the vector kernels are compiled for and this machine
// has, the scalar fallback included, with every kernel's dispatch fixed to that set:
//
//   zk::testing::forEachTarget([&](const char* target) {
//     SCOPED_TRACE(target);
//     EXPECT_EQ(kernelResult(), scalarRule());
//   });
//
// The choice is shared by every library in the process; afterwards the widest set serves again.
#include <cstdint>

#include <hwy/targets.h>

namespace zk::testing {

template <class F>
void forEachTarget(F&& f) {
  struct Restore {
    ~Restore() { ::hwy::SetSupportedTargetsForTest(0); }
  } restore;
  for (int64_t target : ::hwy::SupportedAndGeneratedTargets()) {
    ::hwy::SetSupportedTargetsForTest(target);
    f(::hwy::TargetName(target));
  }
}

}  // namespace zk::testing
