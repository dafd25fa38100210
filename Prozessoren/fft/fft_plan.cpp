#include "fft_plan.hpp"

#include "fft_kernels.hpp"

#include <algorithm>
#include <cmath>

namespace fftlib {

FftPlan::FftPlan(int32_t n) : n_(n) {
  // Radix 8, and one radix-4 or radix-2 stage last for the bits left over: fewer passes over
  // the data than radix 4.
  size_t bits = 0;
  while ((size_t{1} << bits) < static_cast<size_t>(n)) ++bits;
  std::vector<size_t> radices(bits / 3, 8);
  if (bits % 3) radices.push_back(size_t{1} << (bits % 3));
  const double pi = 3.141592653589793;
  size_t length = static_cast<size_t>(n);
  for (size_t radix : radices) {
    stages_.push_back({radix, twiddles_.size()});
    // exp(-2 pi i t / length) for t = r p, p < length / radix, 0 < r < radix; quarter turns exact.
    for (size_t p = 0; p < length / radix; ++p)
      for (size_t r = 1; r < radix; ++r) {
        const size_t t = r * p;
        double c, s;
        if (t == 0)
          c = 1.0, s = 0.0;
        else if (4 * t == length)
          c = 0.0, s = 1.0;
        else if (2 * t == length)
          c = -1.0, s = 0.0;
        else if (4 * t == 3 * length)
          c = 0.0, s = -1.0;
        else {
          const double angle = 2 * pi * static_cast<double>(t) / static_cast<double>(length);
          c = std::cos(angle), s = std::sin(angle);
        }
        twiddles_.push_back(c);
        twiddles_.push_back(-s);
      }
    length /= radix;
  }
  inverseTwiddles_ = twiddles_;
  for (size_t i = 1; i < inverseTwiddles_.size(); i += 2) inverseTwiddles_[i] = -inverseTwiddles_[i];
}

bool FftPlan::transform(double* re, double* im, size_t lanes, Direction d, double* workRe, double* workIm) const {
  const kernels::Run run{stages_.data(), stages_.size(), twiddles_.data(), inverseTwiddles_.data(),
                         static_cast<size_t>(n_), lanes, d == Direction::Inverse};
  kernels::runStages(run, re, im, workRe, workIm);
  return stages_.size() % 2 == 1;
}

void FftPlan::columns(double* re, double* im, size_t lanes, Direction d, double* workRe, double* workIm) const {
  if (transform(re, im, lanes, d, workRe, workIm)) {
    const size_t count = static_cast<size_t>(n_) * lanes;
    std::copy_n(workRe, count, re);
    std::copy_n(workIm, count, im);
  }
}

}  // namespace fftlib
