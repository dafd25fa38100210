#pragma once
// Plain views of matrix buffers, for the inner loops of processors.
//
// A view is a typed pointer to the first element, the distance in elements from one row to the
// next, and the sizes: width (x), height (y) and planes. The planes of a pixel lie next to each
// other, so a row holds width x planes elements. Views of kernel matrices are continuous
// (stride == width x planes); the stride is there so that the same loop bodies run over parts of
// a matrix or over buffers from elsewhere (tests, benchmarks).
//
// Views are taken once per matrix through zkInterface::zkGetIView / zkGetOView (zkInterface.h),
// which check the pin's element type once; element access through a view is plain pointer
// arithmetic, with no type switch, call or allocation.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Korvund.h"

// Element type code of the plain element types: BYTE 0, SHORT 1, LONG 2, float 3, double 4.
template <class T>
struct zkTypeCode;
template <> struct zkTypeCode<BYTE> { static constexpr zkType value = zkBYTE; };
template <> struct zkTypeCode<SHORT> { static constexpr zkType value = zkSHORT; };
template <> struct zkTypeCode<LONG> { static constexpr zkType value = zkLONG; };
template <> struct zkTypeCode<float> { static constexpr zkType value = zkFLOAT; };
template <> struct zkTypeCode<double> { static constexpr zkType value = zkDOUBLE; };
template <class T>
inline constexpr zkType zkTypeOf = zkTypeCode<std::remove_const_t<T>>::value;

// The untyped form the kernel hands out; zkMatrixView<T> is made from it.
struct zkRawView {
  void* data = nullptr;
  ptrdiff_t stride = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t planes = 0;
};

template <class T>
struct zkMatrixView {
  T* data = nullptr;     // element (0, 0), plane 0
  ptrdiff_t stride = 0;  // elements from the start of one row to the start of the next
  int32_t width = 0;     // x
  int32_t height = 0;    // y, the number of rows
  int32_t planes = 0;    // elements per pixel

  zkMatrixView() = default;
  zkMatrixView(T* d, ptrdiff_t s, int32_t w, int32_t h, int32_t p)
      : data(d), stride(s), width(w), height(h), planes(p) {}
  explicit zkMatrixView(const zkRawView& raw)
      : data(static_cast<T*>(raw.data)), stride(raw.stride), width(raw.width), height(raw.height),
        planes(raw.planes) {}
  // A view of mutable elements is also a view of constant ones.
  template <class U, class = std::enable_if_t<std::is_same_v<const U, T> && !std::is_same_v<U, T>>>
  zkMatrixView(const zkMatrixView<U>& other)  // NOLINT: implicit, as const views are expected
      : data(other.data), stride(other.stride), width(other.width), height(other.height),
        planes(other.planes) {}

  // Elements in one row: width x planes.
  ptrdiff_t rowLength() const { return static_cast<ptrdiff_t>(width) * planes; }
  size_t size() const { return static_cast<size_t>(rowLength()) * static_cast<size_t>(height); }
  bool empty() const { return size() == 0; }
  // True when the rows follow each other without gaps: the whole matrix is then one row of
  // size() elements, which point operations should use.
  bool continuous() const { return stride == rowLength() || height <= 1; }

  T* row(int32_t y) const { return data + static_cast<ptrdiff_t>(y) * stride; }
  T& operator()(int32_t x, int32_t y, int32_t plane = 0) const {
    return data[static_cast<ptrdiff_t>(y) * stride + static_cast<ptrdiff_t>(x) * planes + plane];
  }
};
