#include "zkDynCArray.h"

#include <cstdint>
#include <cstdlib>

#include "KnlFail.h"

namespace {

// A table of max(rows, 1) row pointers, entry i at block + i * cols.
template <class T>
T** rowTable(T* block, UINT rows, UINT cols) {
  const size_t entries = rows > 0 ? rows : 1;
  T** table = static_cast<T**>(std::malloc(entries * sizeof(T*)));
  if (table == nullptr) grundel::fail(grundel::kAllocFailed);
  for (size_t i = 0; i < entries; ++i) table[i] = block + i * cols;
  return table;
}

}  // namespace

zkDynCArray::~zkDynCArray() = default;

template <class T>
T** zkDynCArray::alloc_matrix(UINT rows, UINT cols, T) {
  const uint64_t count = uint64_t{rows} * cols;
  if (count > UINT32_MAX) grundel::fail(grundel::kAllocFailed);
  // Elements are left uninitialised; a matrix without elements still gets a block of its own.
  T* block = static_cast<T*>(std::malloc(count > 0 ? count * sizeof(T) : sizeof(T)));
  if (block == nullptr) grundel::fail(grundel::kAllocFailed);
  try {
    return rowTable(block, rows, cols);
  } catch (zkKnlEx*) {
    std::free(block);
    throw;
  }
}

template <class T>
T** zkDynCArray::convert_matrix(T* block, UINT rows, UINT cols) {
  return rowTable(block, rows, cols);
}

template <class T>
void zkDynCArray::free_matrix(T** m) {
  if (m == nullptr) return;
  std::free(m[0]);
  std::free(m);
}

template <class T>
void zkDynCArray::free_convert_matrix(T** m) {
  std::free(m);
}

ZK_DYNC_ARRAY_INSTANCES(template)
