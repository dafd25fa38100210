#pragma once
// Work that grows with the picture, split into bands of rows over the program's one thread pool.
//
//   zk::forRowBands(0, height, width * 121.0, [&](ptrdiff_t y0, ptrdiff_t y1) {
//     for (ptrdiff_t y = y0; y < y1; ++y) filterRow(y);
//   });
//
// The body is called for bands [y0, y1) that cover [first, last) once each, possibly at the same
// time on several threads. Where the bands fall depends on the thread count and on the machine's
// load, so a body must give the same bytes for any split: each output row computed from the
// inputs alone, or per-band partial results that combine exactly (integer counts) in a fixed
// order. A body's working memory belongs to its band (zkScratch.h may be used from any thread).
//
// The pool is oneTBB's, one per process whichever library starts the work, so bands of several
// libraries share the machine's cores instead of each library keeping threads of its own. It and
// the split are the kernel library's (zkBandPool.h), so that no code of a processor library runs
// after the split has returned and the kernel may free the library. NORVALIS_THREADS=N (a whole
// number from 1 up, at most the machine's threads) limits the pool to N threads, and other values
// leave it every thread (zkBandPool.h); it is read once, at the first band split. With a limit of 1 every body runs once, over the whole range, on the
// calling thread: the single-threaded path. Work too small to pay for the split (less than
// kBandWork element operations per band) runs as one band on the calling thread too.
//
// Exceptions thrown by a body end the split and reach the caller (the first one, when several
// bands throw); the other bands stop at their next band boundary.
#include <cstddef>
#include <type_traits>

#include "zkBandPool.h"

namespace zk {

// The rough number of element operations below which a band is not worth a thread of its own
// (some tens of microseconds of work: a task switch and a cold cache cost a few).
inline constexpr double kBandWork = 65536.0;

// Calls body(y0, y1) over bands covering [first, last); workPerRow is the rough number of element
// operations one row costs (its elements times the operations per element). A band holds at
// least minRows rows (but for a range that is shorter), for bodies that pay a start per band.
template <class F>
void forRowBands(ptrdiff_t first, ptrdiff_t last, double workPerRow, F&& body, ptrdiff_t minRows = 1) {
  if (last <= first) return;
  const ptrdiff_t rows = last - first;
  const double perRow = workPerRow > 1.0 ? workPerRow : 1.0;
  const double grainRows = kBandWork / perRow;
  ptrdiff_t grain = grainRows >= static_cast<double>(rows) ? rows : grainRows < 1.0 ? 1 : static_cast<ptrdiff_t>(grainRows);
  if (grain < minRows) grain = minRows;
  if (rows < 2 * grain || rowBandThreads() <= 1) {
    body(first, last);
    return;
  }
  // The pool halves a range while it is longer than the grain it is given, so a grain of
  // 2 minRows - 1 keeps every band at minRows rows or more.
  if (grain < 2 * minRows - 1) grain = 2 * minRows - 1;
  using Body = std::remove_reference_t<F>;
  splitRowBands(
      first, last, grain, [](void* context, ptrdiff_t y0, ptrdiff_t y1) { (*static_cast<Body*>(context))(y0, y1); },
      const_cast<void*>(static_cast<const void*>(&body)));
}

}  // namespace zk
