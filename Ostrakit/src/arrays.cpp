// zkCommon: dimensions, sorting, extreme values and the colour palette of arrays.
#include <cmath>
#include <type_traits>
#include <utility>

#include "Ostrakit/zkCommon.h"
#include "text.h"

using namespace ostrakit;

namespace {

template <class T>
int compareElems(const T& a, const T& b) {
  if constexpr (std::is_arithmetic_v<T>)
    return a < b ? -1 : (b < a ? 1 : 0);
  else if constexpr (std::is_same_v<T, std::string>)
    return icompareText(a, b);
  else
    return compareValues(a, b);
}

template <class T>
double magnitude(const T& v) {
  if constexpr (std::is_arithmetic_v<T>)
    return std::fabs(static_cast<double>(v));
  else
    return std::fabs(zkValue(v).toDouble());
}

// Stable insertion sort of n records through a comparison and a swap of two positions. Moving by
// swaps keeps the array whole when a comparison raises halfway.
template <class Cmp, class Swap>
void insertionSort(size_t n, Cmp cmp, Swap swp) {
  for (size_t i = 1; i < n; ++i)
    for (size_t j = i; j > 0 && cmp(j - 1, j) > 0; --j) swp(j - 1, j);
}

const zkArray& requireArray(const zkValue& v, int32_t dims) {
  const zkArray* a = v.array();
  if (a == nullptr) raiseRuntimeError(errTypeMismatch);
  if (a->dimCount() != dims) raiseRuntimeError(errSubscript);
  return *a;
}

zkArray& requireArray(zkValue& v, int32_t dims) {
  return const_cast<zkArray&>(requireArray(std::as_const(v), dims));
}

// Smallest or greatest element (of the absolute values with `absolute`) of a one- or
// two-dimensional array; two dimensions scan the first index in the outer loop.
zkValue extremeOf(const zkValue& V, bool wantMax, bool absolute) {
  const zkArray* a = V.array();
  int32_t dims = a != nullptr ? a->dimCount() : 0;
  if (dims == 0) return absolute ? zkValue(std::fabs(V.toDouble())) : V;
  if (dims > 2) return {};
  if (a->size() == 0) raiseRuntimeError(errSubscript);
  size_t n1 = static_cast<size_t>(a->bound(1).count);
  size_t n2 = dims == 2 ? static_cast<size_t>(a->bound(2).count) : 1;
  return a->visit([&](const auto& v) -> zkValue {
    size_t best = 0;
    double bestAbs = absolute ? magnitude(v[0]) : 0;
    for (size_t i = 0; i < n1; ++i) {
      for (size_t j = 0; j < n2; ++j) {
        size_t k = i + j * n1;
        if (absolute) {
          double m = magnitude(v[k]);
          if (wantMax ? bestAbs < m : bestAbs > m) bestAbs = m;
        } else {
          int c = compareElems(v[best], v[k]);
          if (wantMax ? c < 0 : c > 0) best = k;
        }
      }
    }
    return absolute ? zkValue(bestAbs) : zkValue(v[best]);
  });
}

}  // namespace

bool zkCommon::BoundTest(const zkValue& V) const { return ArrayDim(V) > 0; }

int32_t zkCommon::ArrayDim(const zkValue& vArray) const {
  const zkArray* a = vArray.array();
  return a != nullptr ? a->dimCount() : 0;
}

void zkCommon::Sort(zkValue& x) const {
  requireArray(x, 1).visit([](auto& v) {
    insertionSort(
        v.size(), [&](size_t i, size_t j) { return compareElems(v[i], v[j]); },
        [&](size_t i, size_t j) { std::swap(v[i], v[j]); });
  });
}

bool zkCommon::SortSpecial(zkValue& vData, int32_t Col, bool fSortTranposed) const {
  zkArray& a = requireArray(vData, 2);
  const zkBound& keyDim = a.bound(fSortTranposed ? 1 : 2);
  if (Col < keyDim.lBound || Col > keyDim.uBound()) raiseRuntimeError(errSubscript);
  size_t n1 = static_cast<size_t>(a.bound(1).count);
  size_t n2 = static_cast<size_t>(a.bound(2).count);
  // Rows: record r holds the offsets r + f * n1. Columns: record k holds k * n1 + f.
  size_t records = fSortTranposed ? n2 : n1;
  size_t fields = fSortTranposed ? n1 : n2;
  size_t recordStep = fSortTranposed ? n1 : 1;
  size_t fieldStep = fSortTranposed ? 1 : n1;
  size_t key = static_cast<size_t>(Col - keyDim.lBound) * fieldStep;
  a.visit([&](auto& v) {
    insertionSort(
        records,
        [&](size_t i, size_t j) { return compareElems(v[i * recordStep + key], v[j * recordStep + key]); },
        [&](size_t i, size_t j) {
          for (size_t f = 0; f < fields; ++f)
            std::swap(v[i * recordStep + f * fieldStep], v[j * recordStep + f * fieldStep]);
        });
  });
  return false;
}

zkValue zkCommon::MinMax(const zkValue& V, bool fTrnsps) const {
  const zkArray& a = requireArray(V, 2);
  size_t n1 = static_cast<size_t>(a.bound(1).count);
  size_t n2 = static_cast<size_t>(a.bound(2).count);
  size_t n = fTrnsps ? n2 : n1;
  size_t m = fTrnsps ? n1 : n2;
  if (n > 0 && m == 0) raiseRuntimeError(errSubscript);
  zkArray out = zkArray::of<zkValue>({{0, 2}, {0, static_cast<int32_t>(n)}});
  std::vector<zkValue>& o = out.data<zkValue>();
  a.visit([&](const auto& v) {
    for (size_t k = 0; k < n; ++k) {
      auto at = [&](size_t s) { return fTrnsps ? s + k * n1 : k + s * n1; };
      size_t lo = at(0);
      size_t hi = lo;
      for (size_t s = 1; s < m; ++s) {
        if (compareElems(v[at(s)], v[lo]) < 0) lo = at(s);
        if (compareElems(v[at(s)], v[hi]) > 0) hi = at(s);
      }
      o[2 * k + MINI] = zkValue(v[lo]);
      o[2 * k + MAXI] = zkValue(v[hi]);
    }
  });
  return out;
}

zkValue zkCommon::Min(const zkValue& V) const { return extremeOf(V, false, false); }
zkValue zkCommon::max(const zkValue& V) const { return extremeOf(V, true, false); }
zkValue zkCommon::AbsMin(const zkValue& V) const { return extremeOf(V, false, true); }
zkValue zkCommon::AbsMax(const zkValue& V) const { return extremeOf(V, true, true); }

zkValue zkCommon::GetPaletteColors(int32_t /*hDC*/, int32_t lCount) const {
  return GetPaletteColors([](int32_t value) { return value & 0xFFFFFF; }, lCount);
}

zkValue zkCommon::GetPaletteColors(const std::function<int32_t(int32_t)>& nearestColor,
                                   int32_t lCount) const {
  if (lCount < 0) raiseRuntimeError(errSubscript);
  zkArray out = zkArray::of<int32_t>({{0, lCount + 1}});
  std::vector<int32_t>& e = out.data<int32_t>();
  constexpr int32_t kLast = 0xFFFFFF;
  int32_t n = 0;
  int32_t c = 0;
  // Advances the sweep; false once every colour value has been tried.
  auto next = [&]() {
    if (n >= kLast) return false;
    c = nearestColor(++n);
    return true;
  };
  bool more = true;
  while (c == 0 && (more = next())) {
  }
  e[0] = c;
  int32_t filled = more ? 1 : 0;
  for (int32_t i = 1; i <= lCount && more; ++i) {
    bool distinct = false;
    while (more && !distinct) {
      for (int32_t j = i - 1; j >= 0 && more; --j) {
        if (e[static_cast<size_t>(j)] == c || c == 0) {
          more = next();
          j = i - 1;  // the loop's decrement goes on with i - 2
        }
      }
      if (!more) break;
      e[static_cast<size_t>(i)] = c;
      more = next();
      distinct = e[static_cast<size_t>(i)] != e[static_cast<size_t>(i - 1)] &&
                 e[static_cast<size_t>(i)] != e[0];
    }
    if (!distinct) break;
    filled = i + 1;
  }
  // A device with fewer colours than asked for: the colours found repeat.
  for (int32_t i = filled; i <= lCount && filled > 0; ++i)
    e[static_cast<size_t>(i)] = e[static_cast<size_t>(i - filled)];
  return out;
}
