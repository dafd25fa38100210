#pragma once
// The vector kernels of the transform, for fft_plan.cpp and fft_2d.cpp only: written once
// (fft_plan_kernels.cpp, fft_2d_kernels.cpp) for every instruction set the processor may have,
// the widest one it has chosen at the first call (zkHighway.h). They work on groups of adjacent
// lanes, and every lane sees the scalar rule's operations in the same order whatever the group's
// width (multiplies and adds stay separate operations), so every instruction set gives the same
// bits.
#include <cstddef>

#include "fft_plan.hpp"

namespace fftlib::kernels {

// What one transform of `lanes` lines of n elements runs: the plan's stages and factors.
struct Run {
  const FftPlan::Stage* stages;
  size_t stageCount;
  const double* twiddles;         // forward factors, as FftPlan keeps them
  const double* inverseTwiddles;  // their conjugates
  size_t n, lanes;
  bool inverse;
};

// Every stage of `run` on (re, im), each stage reading one buffer pair and writing the other; the
// result lies in (re, im) after an even number of stages, in (workRe, workIm) after an odd one.
void runStages(const Run& run, double* re, double* im, double* workRe, double* workIm);

// The strips of the half spectrum as Fft2D keeps them: strip s of `stripSize` doubles from
// (halfRe, halfIm) + s * stripSize, rows of Fft2D::kLanes columns, columns s * kLanes onwards.
struct Strips {
  double* re;
  double* im;
  size_t stripSize;
};

// The strip kernels take the strips first .. last - 1, all of whole columns of kLanes, and
// return the strip they reached (last, or first when last < first); the caller finishes the
// others with its scalar rule, whose operations they keep.
//
// Forward: the row spectra of the 2 * kLanes rows r0 .. carried by the lanes (zr, zi) of a
// row transform of width w, A[k] = (Z[k] + conj Z[w - k]) / 2 for the even row and
// B[k] = (Z[k] - conj Z[w - k]) / 2i for the odd one, into the strips' rows r0 .. r0 + 2 kLanes - 1.
// Strips from 1 on, columns below w / 2 + 1.
size_t splitStrips(const double* zr, const double* zi, size_t w, size_t r0, Strips strips, size_t first, size_t last);
// Forward: strip rows v (row) and mirror (its mirror row) into the columns of the two spectrum
// rows (ar, ai) and (br, bi) of w cells, and as conjugates into the mirrored columns w - u of
// the other row. Strips from 1 on, columns below w / 2.
size_t spectrumStrips(Strips strips, size_t row, size_t mirror, size_t w, double* ar, double* ai, double* br,
                      double* bi, size_t first, size_t last);
// Inverse: the Hermitian part (S(v, u) + conj S(-v, -u)) / 2 of the spectrum rows (ar, ai) and
// (br, bi) of w cells into strip rows `row` and `mirror`. Strips from 1 on, columns below
// w / 2 + 1.
size_t hermitianStrips(const double* ar, const double* ai, const double* br, const double* bi, size_t w, size_t row,
                       size_t mirror, Strips strips, size_t first, size_t last);
// Inverse: strip rows r0 .. r0 + 2 kLanes - 1 as two half spectra per lane, completed by
// conjugate symmetry, into elements k and w - k of the lanes (lr, li). Strips from 1 on,
// columns below w / 2.
size_t unsplitStrips(Strips strips, size_t r0, size_t w, double* lr, double* li, size_t first, size_t last);

// Cells of toCells and fromCells (fft_plan.hpp) from 0 on; they return how many they did.
size_t toCellsVector(const double* re, const double* im, double scale, double* out, size_t n);
size_t fromCellsVector(const double* cells, double* re, double* im, size_t n);

}  // namespace fftlib::kernels
