#pragma once
// The program's one thread pool for work split into bands of rows. Processors reach it through
// zk::forRowBands (zkRowBands.h of the processor frame), which says what a band body may do.
//
// The split is the kernel library's, not compiled into each processor library: the kernel frees
// a processor library as soon as its export returns, while the pool thread that ends the last
// band first releases the waiting caller and only then leaves the split's task code. That code
// is therefore here, in a library that stays loaded: at the first band work the kernel library
// marks itself and the pool library resident for the rest of the process. A processor library
// is entered only through `band`, which returns before the caller is released.
//
// NORVALIS_THREADS=N limits the pool to N threads, at most the machine's; it is read once per
// process, at the first band work. Zero, a negative number, an empty value and text that is not
// a whole number leave every thread to the pool. A value that is not used as written (more
// threads than the machine has, or not a whole number) is said once on standard error.
#include <cstddef>

#include "Korvund.h"

namespace zk {

// The number of threads band work may use now, from 1 up: the pool's limit, which
// NORVALIS_THREADS sets for the whole program and tbb::global_control narrows while it lives
// (tests, benchmarks).
KORVUND_API int rowBandThreads();

// band(context, y0, y1) for bands of at least `grain` rows covering [first, last) once each, on
// the pool's threads and the caller's. The first exception a band throws ends the split and
// reaches the caller. The pool library's headers stay out of this one, whose users include it
// beside Qt.
KORVUND_API void splitRowBands(ptrdiff_t first, ptrdiff_t last, ptrdiff_t grain,
                               void (*band)(void*, ptrdiff_t, ptrdiff_t), void* context);

}  // namespace zk
