#include "geomom.hpp"

#include <cmath>
#include <complex>
#include <new>
#include <stdexcept>

#include "zkEx.h"

namespace vidrel {

namespace {

using Complex = std::complex<double>;

// One invariant: the real value c_pp, |c_pq|^2, or the real or imaginary part of
// c_pq * conj(c_rs)^m.
struct Invariant {
  enum Kind { Real, Abs2, ReProduct, ImProduct } kind;
  int p, q;
  int r = 0, s = 0, m = 0;
};

// In number order; the order of each group is the greatest p + q in it.
constexpr Invariant kInvariants[] = {
    // order 2: 1-2
    {Invariant::Real, 1, 1}, {Invariant::Abs2, 2, 0},
    // order 3: 3-7
    {Invariant::ReProduct, 2, 0, 2, 1, 2}, {Invariant::Abs2, 2, 1}, {Invariant::Abs2, 3, 0},
    {Invariant::ReProduct, 3, 0, 2, 1, 3}, {Invariant::ImProduct, 3, 0, 2, 1, 3},
    // order 4: 8-12
    {Invariant::Real, 2, 2}, {Invariant::Abs2, 3, 1}, {Invariant::Abs2, 4, 0},
    {Invariant::ReProduct, 4, 0, 3, 1, 2}, {Invariant::ImProduct, 4, 0, 3, 1, 2},
    // order 5: 13-18
    {Invariant::ReProduct, 3, 1, 3, 2, 2}, {Invariant::Abs2, 3, 2}, {Invariant::Abs2, 4, 1},
    {Invariant::Abs2, 5, 0}, {Invariant::ReProduct, 4, 1, 3, 2, 3}, {Invariant::ImProduct, 4, 1, 3, 2, 3},
    // order 6: 19-24
    {Invariant::Real, 3, 3}, {Invariant::Abs2, 4, 2}, {Invariant::Abs2, 5, 1}, {Invariant::Abs2, 6, 0},
    {Invariant::ReProduct, 5, 1, 4, 2, 2}, {Invariant::ImProduct, 5, 1, 4, 2, 2},
    // order 7: 25-33
    {Invariant::ReProduct, 4, 2, 4, 3, 2}, {Invariant::Abs2, 4, 3}, {Invariant::Abs2, 5, 2},
    {Invariant::Abs2, 6, 1}, {Invariant::Abs2, 7, 0}, {Invariant::ReProduct, 5, 2, 4, 3, 3},
    {Invariant::ImProduct, 5, 2, 4, 3, 3}, {Invariant::ReProduct, 6, 1, 4, 3, 5},
    {Invariant::ImProduct, 6, 1, 4, 3, 5},
    // order 8: 34-42
    {Invariant::Real, 4, 4}, {Invariant::Abs2, 5, 3}, {Invariant::Abs2, 6, 2}, {Invariant::Abs2, 7, 1},
    {Invariant::Abs2, 8, 0}, {Invariant::ReProduct, 6, 2, 5, 3, 2}, {Invariant::ImProduct, 6, 2, 5, 3, 2},
    {Invariant::ReProduct, 8, 0, 6, 2, 2}, {Invariant::ImProduct, 8, 0, 6, 2, 2},
    // order 9: 43-52
    {Invariant::ReProduct, 5, 3, 5, 4, 2}, {Invariant::Abs2, 5, 4}, {Invariant::Abs2, 6, 3},
    {Invariant::Abs2, 7, 2}, {Invariant::Abs2, 8, 1}, {Invariant::Abs2, 9, 0},
    {Invariant::ReProduct, 6, 3, 5, 4, 3}, {Invariant::ImProduct, 6, 3, 5, 4, 3},
    {Invariant::ReProduct, 7, 2, 5, 4, 5}, {Invariant::ImProduct, 7, 2, 5, 4, 5},
};
constexpr int32_t kCountUpTo[] = {0, 0, 2, 7, 12, 18, 24, 33, 42, 52};

double binomial(int n, int k) {
  double b = 1.0;
  for (int i = 1; i <= k; ++i) b = b * (n - k + i) / i;
  return b;
}

// c_pq: the normalised moment of (x + iy)^p (x - iy)^q,
// sum over k <= p, j <= q of C(p,k) C(q,j) (-1)^(q-j) i^(p-k+q-j) eta_{k+j, p+q-k-j}.
Complex complexMoment(const double* eta, int p, int q) {
  static const Complex kPowersOfI[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  Complex c = 0.0;
  for (int k = 0; k <= p; ++k)
    for (int j = 0; j <= q; ++j) {
      const double weight = binomial(p, k) * binomial(q, j) * ((q - j) % 2 == 0 ? 1.0 : -1.0);
      c += weight * kPowersOfI[(p - k + q - j) % 4] * eta[momentIndex(k + j, p + q - k - j)];
    }
  return c;
}

}  // namespace

std::vector<double> allocDoubles(size_t n, const char* fault) {
  try {
    return std::vector<double>(n);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  throw new zkProcEx("%s", fault);
}

void sizeNormalise(const double* central, int32_t order, double* normalised) {
  normalised[0] = central[0];
  normalised[1] = central[1];
  normalised[2] = central[2];
  const double m00 = central[0];
  const double root = std::sqrt(m00);
  double power = m00;
  for (int32_t k = 2; k <= order; ++k) {
    double divisor;
    if (k % 2 == 0) {
      power *= m00;
      divisor = power;
    } else {
      divisor = power * root;
    }
    for (int32_t q = 0; q <= k; ++q) normalised[momentIndex(k - q, q)] = central[momentIndex(k - q, q)] / divisor;
  }
}

int32_t inv_count(int32_t order) { return order < 1 ? 0 : kCountUpTo[order > 9 ? 9 : order]; }

bool inv_selected(int32_t number) {
  switch (number) {
    case 21: case 23: case 24: case 28: case 36: case 39: case 40: case 41: case 42:
      return false;
    default:
      return number >= 1 && number <= 52;
  }
}

inv_list invariants(const double* normalised, int32_t order) {
  const int32_t n = order < 1 ? 1 : (order > 9 ? 9 : order);
  Complex c[10][10];
  for (int p = 0; p <= n; ++p)
    for (int q = 0; p + q <= n; ++q) c[p][q] = complexMoment(normalised, p, q);
  std::vector<double> out = allocDoubles(static_cast<size_t>(inv_count(n)), kInvariantsFault);
  for (size_t i = 0; i < out.size(); ++i) {
    const Invariant& v = kInvariants[i];
    const Complex a = c[v.p][v.q];
    switch (v.kind) {
      case Invariant::Real: out[i] = a.real(); break;
      case Invariant::Abs2: out[i] = a.real() * a.real() + a.imag() * a.imag(); break;
      case Invariant::ReProduct:
      case Invariant::ImProduct: {
        Complex product = a;
        for (int k = 0; k < v.m; ++k) product *= std::conj(c[v.r][v.s]);
        out[i] = v.kind == Invariant::ReProduct ? product.real() : product.imag();
        break;
      }
    }
  }
  return out;
}

}  // namespace vidrel
