#pragma once
// The geometry library: the Voronoi cell and the Delaunay neighbours of every point of a
// two-dimensional point set, for the scatter view.
#include "ScatterPoint.h"

#define GITTEREL_API __attribute__((visibility("default")))
#define GITTEREL_C extern "C" GITTEREL_API

// Computes the Voronoi cell of every point of the caller's array and writes it into the point's
// Cell array.
//
// `points` points to the caller's one-dimensional SAFEARRAY of WatchPoint records (element size
// sizeof(WatchPoint)); elements 1 to the upper bound are the points, element 0 is never read. The
// coordinates are narrowed to single precision, and every cell is clipped to the points' bounding
// box grown by ten times its larger side on every side (by 10 when the points all coincide).
// Points whose grown box would pass the single-precision range (coordinates beyond about 1e37)
// are computed scaled down by a power of two, the same cells at their own scale; where the grown
// box passes the double range (coordinates beyond about 8e306), the cells end at that range.
// A point whose X or Y is not a finite number has no place: its cell has no corners, and it
// neither cuts another cell nor is named as a neighbour.
//
// Each point's Cell must be an existing one-dimensional SAFEARRAY of CellVertex records. It is
// resized in place to n + 1 elements, lower bound 0, for a cell of n corners: elements 1 to n
// receive the corners, clockwise when y grows upwards (counter-clockwise on a screen whose y grows
// downwards), starting at any corner; element 0 keeps what it held. The call keeps nothing; the
// arrays stay the caller's.
//
// Points closer than a hundred-millionth of the grown box's larger side in both coordinates are
// twins: they never cut each other's cells or name each other as neighbour, and points at
// exactly the same place get identical cells.
//
// Result: -1 when every cell was written (also for an array with upper bound 0, where nothing is
// written); 0 when not, with the reason in vbVoronoiError. The points before a failing one keep
// their new cells, the others their previous ones. Failures, whose texts also go to standard
// error:
//   "SaCreate auf struct nicht möglich"    a point has no Cell array
//   "Prozessor-Fehler: Bitte überprüfen Sie Ihre Daten!"   the points array or a Cell array is
//        not a one-dimensional array of the right records
//   "Prozessor-Fehler: Allokation fehlgeschlagen!"   a Cell array cannot be resized (it is locked,
//        say)
//   "Not enough memory"                    memory ran out while computing
// One call at a time per thread; calls on different threads do not share state.
GITTEREL_C LONG vbVoronoi(SAFEARRAY** points);

// The failure text of this thread's last vbVoronoi call, empty after a call that succeeded.
// UTF-8; valid until the thread's next vbVoronoi call.
GITTEREL_C const char* vbVoronoiError();
