#pragma once
// The fast Fourier transform of this library: radix 8 (one radix-4 or radix-2 stage for the rest),
// self-sorting, on split real and imaginary arrays of doubles.
//
//   FftPlan plan(n);                                   // n a power of two, 1 included
//   plan.columns(re, im, lanes, d, workRe, workIm);    // `lanes` lines side by side, in place
//
// Forward:  X[k] = sum_t x[t] exp(-2 pi i k t / n);  inverse: x[t] = sum_k X[k] exp(+2 pi i k t / n),
// unscaled. The lines lie side by side: n rows of `lanes` doubles, row t holding element t of
// every line, so every butterfly runs along contiguous memory and the vector units work on several
// lines at once without shuffles. Each stage reads one buffer and writes the other, in an order
// that leaves the result in natural order, so no bit-reversal pass is needed.
//
// A plan holds what does not depend on the data: the twiddle factors of every stage, contiguous,
// so that a transform allocates nothing and calls no trigonometric function. The butterflies and
// the kernels of Fft2D are built for every instruction set the processor may have, without fused
// multiply-add, so all give the same bits; the widest one the processor runs is chosen once.
//
// Fft2D is the two-dimensional transform of one real plane and its inverse. It uses the symmetry
// of real data twice: two image rows travel as one complex line (real and imaginary part), and
// only the columns 0 .. W/2 of the spectrum are transformed; the others follow as complex
// conjugates. Images and spectra enter and leave whole rows at a time, so the caller's matrices
// are read and written along their rows; it keeps its plans and its half spectrum between planes
// of equal size. The row transforms, the column strips and the spectrum rows run in bands over the
// program's threads (zkRowBands.h), each band with lines of its own from the library's scratch
// memory; every line is transformed alone, so the bits do not depend on the bands.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zkRowBands.h"
#include "zkScratch.h"

namespace fftlib {

enum class Direction { Forward, Inverse };

// True for 1, 2, 4, ...; false for 0 and negatives.
inline bool isPowerOfTwo(int64_t v) { return v > 0 && (v & (v - 1)) == 0; }

// Spectrum rows and cells of two doubles (real, imaginary part), as a one-plane image's spectrum
// stores them: out[2u] = re[u] * scale, out[2u + 1] = im[u] * scale for u < n, and back unscaled.
void toCells(const double* re, const double* im, double scale, double* out, size_t n);
void fromCells(const double* cells, double* re, double* im, size_t n);

class FftPlan {
 public:
  // n must be a power of two.
  explicit FftPlan(int32_t n = 1);
  int32_t size() const { return n_; }

  // `lanes` lines side by side (n rows of `lanes` doubles), in place. workRe and workIm hold
  // n * lanes doubles each; their contents are overwritten.
  void columns(double* re, double* im, size_t lanes, Direction d, double* workRe, double* workIm) const;

  // As columns(), but the result stays where the last stage wrote it: in (re, im) when false is
  // returned, in (workRe, workIm) when true.
  bool transform(double* re, double* im, size_t lanes, Direction d, double* workRe, double* workIm) const;

  struct Stage {
    size_t radix;    // 8, 4 or 2
    size_t twiddle;  // offset of its factors in twiddles_: per p, (re, im) of w^(r p), 0 < r < radix
  };

 private:
  int32_t n_ = 1;
  std::vector<Stage> stages_;
  std::vector<double> twiddles_;         // forward factors, stage after stage
  std::vector<double> inverseTwiddles_;  // their conjugates
};

class Fft2D {
 public:
  // Lines transformed side by side: 2 * kLanes image rows, or kLanes spectrum columns, at once.
  static constexpr size_t kLanes = 4;

  // Prepares plans and buffers for width x height (powers of two); keeps them when unchanged.
  void resize(int32_t width, int32_t height);
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }

  // The unscaled spectrum of a real plane: loadRow(r, dst, step) writes the W values of row r
  // to dst[c * step]; putRow(v, re, im) receives row v of the spectrum, W cells, every row once.
  // Both are called from several threads at once, for different rows.
  template <class LoadRow, class PutRow>
  void forward(LoadRow&& loadRow, PutRow&& putRow) {
    const size_t w = static_cast<size_t>(width_);
    forEachBlock([&](size_t r0, size_t rows, Lines& lines) {
      // Lane l carries row r0 + 2l as real and row r0 + 2l + 1 as imaginary part; lanes past
      // the last row are 0.
      for (size_t i = 0; i < 2 * kLanes; ++i) {
        double* dst = ((i & 1) ? lines.im : lines.re) + i / 2;
        if (i < rows)
          loadRow(r0 + i, dst, kLanes);
        else
          for (size_t c = 0; c < w; ++c) dst[c * kLanes] = 0.0;
      }
      forwardRows(r0, rows, lines);
    });
    transformStrips(Direction::Forward);
    forEachRowPair([&](size_t v, size_t mirrorRow, double* re, double* im) {
      spectrumRows(v, re, im);
      putRow(v, static_cast<const double*>(re), static_cast<const double*>(im));
      if (mirrorRow != v) putRow(mirrorRow, static_cast<const double*>(re + w), static_cast<const double*>(im + w));
    });
  }

  // The real part of the unscaled inverse transform of a spectrum: getRow(v, re, im) writes the
  // W cells of row v of the spectrum; putRow(r, src, step) receives row r of the result as
  // src[c * step], c < W. Every row is asked for and delivered once, from several threads at once.
  template <class GetRow, class PutRow>
  void inverse(GetRow&& getRow, PutRow&& putRow) {
    const size_t w = static_cast<size_t>(width_);
    forEachRowPair([&](size_t v, size_t mirrorRow, double* re, double* im) {
      getRow(v, re, im);
      if (mirrorRow != v) getRow(mirrorRow, re + w, im + w);
      hermitianRows(v, re, im);
    });
    transformStrips(Direction::Inverse);
    forEachBlock([&](size_t r0, size_t rows, Lines& lines) {
      const bool inWork = inverseRows(r0, rows, lines);
      const double* zr = inWork ? lines.workRe : lines.re;
      const double* zi = inWork ? lines.workIm : lines.im;
      for (size_t i = 0; i < rows; ++i) putRow(r0 + i, ((i & 1) ? zi : zr) + i / 2, kLanes);
    });
  }

 private:
  // The lines of one band: kLanes doubles per element, and the other buffer of each stage.
  struct Lines {
    explicit Lines(size_t n) : block(4 * n), re(block.get()), im(re + n), workRe(im + n), workIm(workRe + n) {}
    zk::Scratch<double> block;
    double *re, *im, *workRe, *workIm;
  };
  size_t lineLength() const { return static_cast<size_t>(width_ > height_ ? width_ : height_) * kLanes; }
  // f(r0, rows, lines) for the blocks of 2 * kLanes image rows (fewer in the last), in bands.
  template <class F>
  void forEachBlock(F&& f) {
    const size_t h = static_cast<size_t>(height_), block = 2 * kLanes;
    zk::forRowBands(0, static_cast<ptrdiff_t>((h + block - 1) / block), 6.0 * block * static_cast<double>(width_) * log2Of(width_),
                    [&](ptrdiff_t b0, ptrdiff_t b1) {
                      Lines lines(lineLength());
                      for (auto r0 = static_cast<size_t>(b0) * block; r0 < h && r0 < static_cast<size_t>(b1) * block; r0 += block)
                        f(r0, h - r0 < block ? h - r0 : block, lines);
                    });
  }
  // f(v, -v, re, im) for the spectrum rows v from 0 to H/2 with their mirrors, in bands; re and im
  // hold two rows of W cells.
  template <class F>
  void forEachRowPair(F&& f) {
    const size_t w = static_cast<size_t>(width_), h = static_cast<size_t>(height_);
    zk::forRowBands(0, static_cast<ptrdiff_t>(h / 2 + 1), 8.0 * static_cast<double>(w), [&](ptrdiff_t v0, ptrdiff_t v1) {
      const zk::Scratch<double> rows(4 * w);
      for (auto v = static_cast<size_t>(v0); v < static_cast<size_t>(v1); ++v)
        f(v, (h - v) & (h - 1), rows.get(), rows.get() + 2 * w);
    });
  }
  // 1 + log2 n: the passes over a line of n, roughly.
  static double log2Of(int32_t n) {
    double l = 1;
    for (int32_t m = n; m > 1; m /= 2) ++l;
    return l;
  }

  // Forward: rows r0 .. r0 + rows - 1 from the lines through the row transform into the strips.
  void forwardRows(size_t r0, size_t rows, Lines& lines);
  // The column transform of every strip, the result left in the strip.
  void transformStrips(Direction d);
  // Forward: rows v and -v of the spectrum into re, im (row -v after row v unless the same).
  void spectrumRows(size_t v, double* re, double* im);
  // Inverse: rows v and -v of the Hermitian part (S(v, u) + conj S(-v, -u)) / 2 of the spectrum
  // in re, im (row v first, row -v after it unless the same) into the strips.
  void hermitianRows(size_t v, const double* re, const double* im);
  // Inverse: rows r0 .. r0 + rows - 1 from the strips through the row transform; true when the
  // result is in the work buffers, lane l holding row r0 + 2l (real) and r0 + 2l + 1 (imaginary).
  bool inverseRows(size_t r0, size_t rows, Lines& lines);

  const FftPlan& columnPlan() const { return height_ == width_ ? rows_ : cols_; }
  // The columns 0 .. W/2 that the symmetry of real data leaves to transform.
  size_t half() const { return static_cast<size_t>(width_) / 2 + 1; }
  // Strip s of the half spectrum: height rows of kLanes columns, columns s * kLanes onwards.
  double* stripRe(size_t s) { return halfRe_.data() + s * stripSize_; }
  double* stripIm(size_t s) { return halfIm_.data() + s * stripSize_; }

  int32_t width_ = 0, height_ = 0;
  FftPlan rows_;
  FftPlan cols_;                         // unused when height == width
  size_t strips_ = 0;                    // half() / kLanes, rounded up
  size_t stripSize_ = 0;                 // doubles from one strip to the next
  std::vector<double> halfRe_, halfIm_;  // the columns 0 .. W/2 of a spectrum, strip after strip
  double zeros_[kLanes] = {};            // a strip row of zeros in place of the rows past the last
};

}  // namespace fftlib
