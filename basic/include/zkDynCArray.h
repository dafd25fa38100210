#pragma once
// zkDynCArray: two-dimensional matrices addressed as m[row][column].
//
// A matrix of rows x cols elements of type T is one contiguous block of elements, stored row after
// row, and a table of rows row pointers into it; the table is what the caller holds, entry 0
// points at the block, entry i at element i * cols. Both come from this library's heap and go back
// only through free_matrix, so the whole matrix can also be handed on as one flat array through
// entry 0. Elements are not initialised.
//
// Element types: BYTE, SHORT, int (= LONG), float, double; convert_matrix also takes VARIANT.
// A matrix of 0 rows still gets a table of one entry pointing at a block of its own, so that
// free_matrix accepts it like any other. An element count (rows x cols) beyond the 32-bit range,
// or memory running out, throws `new zkKnlEx("Allokation fehlgeschlagen!")`.
//
// All operations are static; objects exist only because callers keep one.
#include "Grundel.h"
#include "zkEx.h"

class GRUNDEL_API zkDynCArray {
 public:
  zkDynCArray() = default;
  virtual ~zkDynCArray();

  // A new matrix of element type T. The third argument only selects T (alloc_matrix(r, c, 0.0f));
  // alloc_matrix<float>(r, c) says the same.
  template <class T>
  static T** alloc_matrix(UINT rows, UINT cols, T selector = T());

  static BYTE** b_matrix(UINT rows, UINT cols) { return alloc_matrix<BYTE>(rows, cols); }
  static int** i_matrix(UINT rows, UINT cols) { return alloc_matrix<int>(rows, cols); }
  static int** f_matrix(UINT rows, UINT cols) { return alloc_matrix<int>(rows, cols); }
  static LONG** n_matrix(UINT rows, UINT cols) { return alloc_matrix<LONG>(rows, cols); }
  static float** g_matrix(UINT rows, UINT cols) { return alloc_matrix<float>(rows, cols); }
  static double** d_matrix(UINT rows, UINT cols) { return alloc_matrix<double>(rows, cols); }

  // A new row table over the caller's block (nothing copied); the block stays the caller's.
  template <class T>
  static T** convert_matrix(T* block, UINT rows, UINT cols);

  // Frees the block (entry 0) and the table; nothing for null.
  template <class T>
  static void free_matrix(T** m);
  // Frees only the table (of convert_matrix, or of SafeArray::vCreate); nothing for null.
  template <class T>
  static void free_convert_matrix(T** m);
};

// The instances live in this library, for the element types listed above. ZK_DYNC_ARRAY_INSTANCES
// names them once, for the declarations here and the definitions in the library.
#define ZK_DYNC_ARRAY_INSTANCES(Kind)                                                       \
  ZK_DYNC_ARRAY_MATRIX(Kind, BYTE)                                                          \
  ZK_DYNC_ARRAY_MATRIX(Kind, SHORT)                                                         \
  ZK_DYNC_ARRAY_MATRIX(Kind, int)                                                           \
  ZK_DYNC_ARRAY_MATRIX(Kind, float)                                                         \
  ZK_DYNC_ARRAY_MATRIX(Kind, double)                                                        \
  Kind VARIANT** zkDynCArray::convert_matrix<VARIANT>(VARIANT*, UINT, UINT);                \
  Kind void zkDynCArray::free_convert_matrix<VARIANT>(VARIANT**);
#define ZK_DYNC_ARRAY_MATRIX(Kind, T)                                                       \
  Kind T** zkDynCArray::alloc_matrix<T>(UINT, UINT, T);                                     \
  Kind T** zkDynCArray::convert_matrix<T>(T*, UINT, UINT);                                  \
  Kind void zkDynCArray::free_matrix<T>(T**);                                               \
  Kind void zkDynCArray::free_convert_matrix<T>(T**);
ZK_DYNC_ARRAY_INSTANCES(extern template)
