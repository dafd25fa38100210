#include "zkDynCArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "grundel_testing.h"

namespace {

static_assert(std::is_same_v<decltype(zkDynCArray::f_matrix(1, 1)), int**>,
              "f_matrix gives int elements like i_matrix");
static_assert(std::is_same_v<decltype(zkDynCArray::n_matrix(1, 1)), LONG**>);

// Row i starts at element i * cols of the one block behind entry 0, so element (i, j) lies at
// byte offset (i * cols + j) * sizeof(T); every element can be written and read back.
template <class T>
void expectRowMajorBlock(T** m, UINT rows, UINT cols) {
  ASSERT_NE(m, nullptr);
  auto* base = reinterpret_cast<const char*>(m[0]);
  for (UINT i = 0; i < rows; ++i) {
    EXPECT_EQ(reinterpret_cast<const char*>(m[i]), base + size_t{i} * cols * sizeof(T));
    for (UINT j = 0; j < cols; ++j) m[i][j] = static_cast<T>(i * cols + j);
  }
  for (UINT k = 0; k < rows * cols; ++k) EXPECT_EQ(m[0][k], static_cast<T>(k));
}

template <class T>
void expectAllocator(T** (*alloc)(UINT, UINT)) {
  const UINT sizes[][2] = {{3, 5}, {1, 7}, {6, 1}};
  for (const auto& s : sizes) {
    T** m = alloc(s[0], s[1]);
    expectRowMajorBlock(m, s[0], s[1]);
    zkDynCArray::free_matrix(m);
  }
}

TEST(zkDynCArray, EveryAllocatorGivesRowsIntoOneBlock) {
  expectAllocator(zkDynCArray::b_matrix);
  expectAllocator(zkDynCArray::i_matrix);
  expectAllocator(zkDynCArray::f_matrix);
  expectAllocator(zkDynCArray::n_matrix);
  expectAllocator(zkDynCArray::g_matrix);
  expectAllocator(zkDynCArray::d_matrix);
  expectAllocator<SHORT>([](UINT r, UINT c) { return zkDynCArray::alloc_matrix(r, c, SHORT{0}); });
}

TEST(zkDynCArray, EmptyAndOversizedMatrices) {
  zkDynCArray::free_matrix(static_cast<double**>(nullptr));
  float** none = zkDynCArray::g_matrix(0, 10);
  ASSERT_NE(none, nullptr);
  ASSERT_NE(none[0], nullptr);
  zkDynCArray::free_matrix(none);
  BYTE** narrow = zkDynCArray::b_matrix(4, 0);
  zkDynCArray::free_matrix(narrow);
  EXPECT_EQ(grundel_testing::thrownText([] { zkDynCArray::b_matrix(0x10000, 0x10000); }),
            grundel_testing::knl("Allokation fehlgeschlagen!"));
}

TEST(zkDynCArray, ConvertedTableLeavesTheCallersBlockIntact) {
  double block[6] = {0, 1, 2, 3, 4, 5};
  double** m = zkDynCArray::convert_matrix(block, 2, 3);
  EXPECT_EQ(m[0], block);
  EXPECT_EQ(m[1], block + 3);
  m[1][2] = 50;
  zkDynCArray::free_convert_matrix(m);
  EXPECT_EQ(block[5], 50);
  EXPECT_EQ(block[0], 0);

  VARIANT vars[4] = {};
  VARIANT** vm = zkDynCArray::convert_matrix(vars, 4, 1);
  EXPECT_EQ(vm[3], vars + 3);
  zkDynCArray::free_convert_matrix(vm);
}

}  // namespace
