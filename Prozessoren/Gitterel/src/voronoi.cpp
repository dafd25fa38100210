// The library's entry point: Voronoi cells for the scatter view's points.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "Gitterel.h"
#include "SafeArray.h"
#include "mesh.hpp"

namespace {

thread_local char t_error[256];

constexpr const char* kCheckData = "Bitte überprüfen Sie Ihre Daten!";
constexpr const char* kNoCell = "SaCreate auf struct nicht möglich";
constexpr const char* kNoMemory = "Not enough memory";

[[noreturn]] void bad_data() { throw new zkKnlEx("%s", kCheckData); }

LONG fail(const char* text) {
  std::snprintf(t_error, sizeof t_error, "%s", text);
  std::fprintf(stderr, "%s\n", text);
  return 0;
}

// A one-dimensional array of records of exactly `size` bytes, or bad data.
void check_records(SAFEARRAY* sa, size_t size) {
  if (SafeArrayGetDim(sa) != 1 || SafeArrayGetElemsize(sa) != size) bad_data();
}

WatchPoint& point_at(SAFEARRAY* points, LONG i) {
  void* p = nullptr;
  const int32_t index = i;
  if (FAILED(SafeArrayPtrOfIndex(points, &index, &p))) bad_data();
  return *static_cast<WatchPoint*>(p);
}

// One corner of a cell as written: the start of an edge and the node across it (-1 for the
// enclosing rectangle), in the mesh's coordinates.
struct Corner {
  double x, y;
  int neighbor;
};

// Cuts a convex cell (corners clockwise with y up, each starting its edge) to |x|, |y| <= bound:
// the pieces of the box's sides that close it have no neighbour.
void clip_to_box(std::vector<Corner>& cell, double bound) {
  // Sides x <= bound, x >= -bound, y <= bound, y >= -bound: a value that is >= 0 inside.
  const auto inside = [bound](const Corner& c, int side) {
    switch (side) {
      case 0: return bound - c.x;
      case 1: return c.x + bound;
      case 2: return bound - c.y;
      default: return c.y + bound;
    }
  };
  std::vector<Corner> out;
  for (int side = 0; side < 4 && !cell.empty(); ++side) {
    out.clear();
    for (size_t j = 0; j < cell.size(); ++j) {
      const Corner& a = cell[j];
      const Corner& b = cell[(j + 1) % cell.size()];
      const double da = inside(a, side), db = inside(b, side);
      // The point where edge a -> b crosses the side.
      const auto cross = [&](int neighbor) {
        const double t = da / (da - db);
        return Corner{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), neighbor};
      };
      if (da >= 0) {
        out.push_back(a);
        if (db < 0) out.push_back(cross(-1));  // the box's side runs from here to where it enters
      } else if (db >= 0) {
        out.push_back(cross(a.neighbor));
      }
    }
    cell.swap(out);
  }
}

// The points that take part in the mesh and the scale they take part at.
struct MeshInput {
  std::vector<gitterel::InputPoint> xy;  // scaled by 2^-shift
  std::vector<LONG> element;              // the element of each, 1-based
  int shift = 0;
};

// Every cell lies inside the enclosing rectangle, which reaches 10 x the larger side of the
// points' box beyond it: at most 21 x their largest magnitude from 0. The mesh narrows to single
// precision, so points whose rectangle would pass that range are scaled down by a power of two
// first, which keeps every cell's shape (and, below the limit, every bit).
constexpr double kScaleLimit = FLT_MAX / 32;

MeshInput mesh_input(SAFEARRAY* points, LONG n) {
  MeshInput in;
  double largest = 0;
  for (LONG i = 1; i <= n; ++i) {
    const WatchPoint& p = point_at(points, i);
    // A point without a place takes no part: it gets no cell and is nobody's neighbour.
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) continue;
    in.xy.push_back({p.X, p.Y});
    in.element.push_back(i);
    largest = std::max({largest, std::fabs(p.X), std::fabs(p.Y)});
  }
  if (largest > kScaleLimit) {
    int e_largest = 0, e_limit = 0;
    std::frexp(largest, &e_largest);
    std::frexp(kScaleLimit, &e_limit);
    in.shift = e_largest - e_limit + 1;
    for (gitterel::InputPoint& p : in.xy) p = {std::ldexp(p.x, -in.shift), std::ldexp(p.y, -in.shift)};
  }
  return in;
}

void write_cell(WatchPoint& point, const gitterel::MeshPolygon* cell, const std::vector<gitterel::MeshNode>& nodes,
                const MeshInput& in) {
  check_records(point.Cell, sizeof(CellVertex));
  std::vector<Corner> corners;
  if (cell != nullptr)
    for (const gitterel::PolygonVertex& v : cell->vertices) corners.push_back({v.x, v.y, v.neighbor});
  // Scaled back, the rectangle of points near the end of the double range would pass it: the
  // cells end at that range instead.
  const double bound = std::ldexp(DBL_MAX, -in.shift);
  if (in.shift > 0 && std::any_of(corners.begin(), corners.end(), [bound](const Corner& c) {
        return std::fabs(c.x) > bound || std::fabs(c.y) > bound;
      }))
    clip_to_box(corners, bound);
  SafeArray::ReDim(&point.Cell, static_cast<unsigned>(corners.size()) + 1);
  CellVertex* out = static_cast<CellVertex*>(point.Cell->pvData);
  const auto unscale = [&in](double v) { return std::clamp(std::ldexp(v, in.shift), -DBL_MAX, DBL_MAX); };
  for (size_t j = 0; j < corners.size(); ++j) {
    const Corner& c = corners[j];
    CellVertex& cv = out[j + 1];
    cv.X = unscale(c.x);
    cv.Y = unscale(c.y);
    if (c.neighbor >= 0) {
      const gitterel::MeshNode& k = nodes[static_cast<size_t>(c.neighbor)];
      cv.NeighbourX = unscale(k.x);
      cv.NeighbourY = unscale(k.y);
      cv.Neighbour = in.element[static_cast<size_t>(c.neighbor)];
    } else {
      cv.NeighbourX = 0.0;
      cv.NeighbourY = 0.0;
      cv.Neighbour = 0;
    }
  }
}

LONG voronoi(SAFEARRAY** points) {
  if (points == nullptr) bad_data();
  const LONG n = SafeArray::UBound(points, 1);
  check_records(*points, sizeof(WatchPoint));
  if (n < 1) return -1;

  const MeshInput in = mesh_input(*points, n);
  gitterel::Mesh mesh;
  if (!mesh.load_points(in.xy)) bad_data();
  mesh.build_polygons();

  size_t taking = 0;  // the mesh node of the next point that takes part
  for (LONG i = 1; i <= n; ++i) {
    WatchPoint& p = point_at(*points, i);
    if (p.Cell == nullptr) return fail(kNoCell);
    const bool part = taking < in.element.size() && in.element[taking] == i;
    write_cell(p, part ? &mesh.polygons()[taking] : nullptr, mesh.nodes(), in);
    if (part) ++taking;
  }
  return -1;
}

}  // namespace

GITTEREL_C LONG vbVoronoi(SAFEARRAY** points) {
  t_error[0] = '\0';
  try {
    return voronoi(points);
  } catch (zkEx* e) {
    // A null pointer here means not even the exception object could be had.
    char text[sizeof t_error];
    std::snprintf(text, sizeof text, "%s", e != nullptr ? e->GetInfoTxt() : kNoMemory);
    delete e;
    return fail(text);
  } catch (const std::bad_alloc&) {
    return fail(kNoMemory);
  } catch (...) {
    return fail("Unerwarteter Prozessorfehler!");
  }
}

GITTEREL_C const char* vbVoronoiError() { return t_error; }
