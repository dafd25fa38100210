// The library's entry point: Voronoi cells for the scatter view's points.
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

void write_cell(WatchPoint& point, const gitterel::MeshPolygon& cell,
                const std::vector<gitterel::MeshNode>& nodes) {
  check_records(point.Cell, sizeof(CellVertex));
  SafeArray::ReDim(&point.Cell, static_cast<unsigned>(cell.n_pts()) + 1);
  CellVertex* out = static_cast<CellVertex*>(point.Cell->pvData);
  for (int j = 0; j < cell.n_pts(); ++j) {
    const gitterel::PolygonVertex& v = cell.vertices[static_cast<size_t>(j)];
    CellVertex& cv = out[j + 1];
    cv.X = v.x;
    cv.Y = v.y;
    if (v.neighbor >= 0) {
      const gitterel::MeshNode& k = nodes[static_cast<size_t>(v.neighbor)];
      cv.NeighbourX = k.x;
      cv.NeighbourY = k.y;
      cv.Neighbour = k.number;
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

  std::vector<gitterel::InputPoint> xy(static_cast<size_t>(n));
  for (LONG i = 1; i <= n; ++i) {
    const WatchPoint& p = point_at(*points, i);
    xy[static_cast<size_t>(i - 1)] = {p.X, p.Y};
  }
  gitterel::Mesh mesh;
  if (!mesh.load_points(xy)) bad_data();
  mesh.build_polygons();

  for (LONG i = 1; i <= n; ++i) {
    WatchPoint& p = point_at(*points, i);
    if (p.Cell == nullptr) return fail(kNoCell);
    write_cell(p, mesh.polygons()[static_cast<size_t>(i - 1)], mesh.nodes());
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
