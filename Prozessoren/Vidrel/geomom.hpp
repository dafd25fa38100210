#pragma once
// Geometric moments of one grey image: central moments, size-normalised central moments and up
// to 52 rotation invariants built from complex moments.
//
// Coordinates: x is the column and y the row, both 0 at the first element. A moment array of
// order n holds momentCount(n) = (n+1)(n+2)/2 doubles, the moment of x-power p and y-power q at
// momentIndex(p, q) = (p+q)(p+q+1)/2 + q, so the orders follow each other and within order k the
// entries run (k,0), (k-1,1), ..., (0,k). Entries 0, 1 and 2 always hold the raw sums m00, m10
// and m01 (the central moments of order 1 are 0 and not kept). Arrays are sized by
// momentStorage(n), which leaves room for those three entries even at order 0.
//
//   std::vector<double> central = centralArray(n), normalised = normalisedArray(n);
//   centralMoments(view, n, central.data());
//   sizeNormalise(central.data(), n, normalised.data());      // eta_pq = mu_pq / m00^((p+q)/2+1)
//   std::vector<double> inv = invariants(normalised.data(), n);
//
// Nothing is tested here: a zero m00 gives NaN or infinite values from order 2 on; the caller
// decides what to do about it. A failed allocation ends the run with zkProcEx carrying the text of
// the routine that needed the memory (kCentralFault, kNormalisedFault, kInvariantsFault).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zkView.h"

namespace vidrel {

// The image the moments are taken from: columns (x), rows (y) and plane 0 of the elements.
template <class T>
using mom_image = zkMatrixView<const T>;
// The invariants of an image, numbered from 1 (element 0 is number 1); its size is their count.
using inv_list = std::vector<double>;

inline int64_t momentCount(int32_t order) { return (int64_t{order} + 1) * (order + 2) / 2; }
inline size_t momentStorage(int32_t order) { return static_cast<size_t>(momentCount(order) < 3 ? 3 : momentCount(order)); }
inline size_t momentIndex(int32_t p, int32_t q) { return static_cast<size_t>((p + q) * (p + q + 1) / 2 + q); }

inline constexpr char kCentralFault[] = "geomom (cmomn_cum()): malloc fault";
inline constexpr char kNormalisedFault[] = "geomom (size_inv()): malloc fault";
inline constexpr char kInvariantsFault[] = "geomom (invariants())";

// n zeroed doubles; when they cannot be had, throws zkProcEx with the text `fault`.
std::vector<double> allocDoubles(size_t n, const char* fault);
// The central and the normalised moment array of `order`: momentStorage(order) zeroed doubles,
// failing with kCentralFault and kNormalisedFault.
inline std::vector<double> centralArray(int32_t order) { return allocDoubles(momentStorage(order), kCentralFault); }
inline std::vector<double> normalisedArray(int32_t order) {
  return allocDoubles(momentStorage(order), kNormalisedFault);
}

// m00 = sum f, m10 = sum x f, m01 = sum y f over plane 0 of every pixel, in storage order.
template <class T>
double raw_mom(const mom_image<T>& img, double* m10, double* m01) {
  double s = 0.0, sx = 0.0, sy = 0.0;
  for (int32_t r = 0; r < img.height; ++r)
    for (int32_t c = 0; c < img.width; ++c) {
      const double f = static_cast<double>(img(c, r));
      s += f;
      sx += c * f;
      sy += r * f;
    }
  *m10 = sx;
  *m01 = sy;
  return s;
}

// central[0..2] := m00, m10, m01; the entries of orders 2 to n := the central moments
// mu_pq = sum f (x - xbar)^p (y - ybar)^q, each term built as f times dx p times, then times dy
// q times. central must hold momentStorage(order) doubles.
template <class T>
void centralMoments(const mom_image<T>& img, int32_t order, double* central) {
  const double m00 = raw_mom(img, &central[1], &central[2]);
  central[0] = m00;
  const double xbar = central[1] / m00, ybar = central[2] / m00;
  const size_t count = static_cast<size_t>(momentCount(order));
  for (size_t i = 3; i < count; ++i) central[i] = 0.0;
  if (order < 2) return;
  std::vector<double> term = allocDoubles(static_cast<size_t>(order) + 1, kCentralFault);
  for (int32_t r = 0; r < img.height; ++r) {
    const double dy = r - ybar;
    for (int32_t c = 0; c < img.width; ++c) {
      const double dx = c - xbar;
      term[0] = static_cast<double>(img(c, r));
      for (int32_t p = 1; p <= order; ++p) term[p] = term[p - 1] * dx;
      for (int32_t q = 0; q <= order; ++q) {
        for (int32_t p = q < 2 ? 2 - q : 0; p <= order - q; ++p) central[momentIndex(p, q)] += term[p];
        for (int32_t p = 0; p <= order - q - 1; ++p) term[p] *= dy;
      }
    }
  }
}

// normalised[0..2] := central[0..2]; every entry of order k from 2 to n := the central one
// divided by m00^(k/2+1) (m00^2 for order 2, m00^2 sqrt(m00) for 3, m00^3 for 4, ...).
void sizeNormalise(const double* central, int32_t order, double* normalised);

// Number of invariants of the orders up to `order`: 0 below 2, then 2, 7, 12, 18, 24, 33, 42 and
// 52 for order 9 and above.
int32_t inv_count(int32_t order);
// True for the invariant numbers (from 1) that the moment processor puts out: 1 to 52 except 21,
// 23, 24, 28, 36, 39, 40, 41 and 42.
bool inv_selected(int32_t number);
// The invariants of the orders 2 to min(order, 9), numbered from 1 (element 0 is number 1), from
// a normalised array of at least that order.
inv_list invariants(const double* normalised, int32_t order);

}  // namespace vidrel
