// Voronoi cells of random point sets: loading (sort, twins, statistics) plus building the cells,
// with the spatial index the library uses and with the plain walk through the sorted index.
//   Uniform   points uniform in a square
//   Band      points spread along x: 1000 x 1
//   Line      points on one horizontal line (a degenerate but common case: a constant feature)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "mesh.hpp"

namespace {

using gitterel::InputPoint;
using gitterel::Mesh;
using gitterel::SearchKind;

enum Shape { kUniform, kBand, kLine };

std::vector<InputPoint> make_points(int n, int shape) {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<InputPoint> p(static_cast<size_t>(n));
  for (InputPoint& q : p) {
    switch (shape) {
      case kUniform: q = {u(rng), u(rng)}; break;
      case kBand: q = {1000.0 * u(rng), u(rng)}; break;
      default: q = {u(rng), 0.0}; break;
    }
  }
  return p;
}

void BM_Voronoi(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto kind = static_cast<SearchKind>(state.range(2));
  const std::vector<InputPoint> points = make_points(n, static_cast<int>(state.range(1)));
  {
    Mesh mesh(kind, nullptr);
    mesh.load_points(points);
    mesh.build_polygons();
    long corners = 0;
    for (const auto& cell : mesh.polygons()) {
      if (cell.n_pts() < 3) state.SkipWithError("a cell with fewer than 3 corners");
      corners += cell.n_pts();
    }
    state.counters["corners/cell"] = double(corners) / n;
  }
  for (auto _ : state) {
    Mesh mesh(kind, nullptr);
    mesh.load_points(points);
    mesh.build_polygons();
    benchmark::DoNotOptimize(mesh.polygons().data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void Args(benchmark::internal::Benchmark* b) {
  const int index = static_cast<int>(SearchKind::Index), scan = static_cast<int>(SearchKind::Scan);
  for (int shape : {kUniform, kBand, kLine})
    for (int n : {1000, 10000, 100000}) b->Args({n, shape, index});
  // The plain walk, kept to sizes that finish in seconds (about 13 s for 100000 uniform points):
  // about quadratic on the band (two minutes at 100000), so the band stops at 10000, and cubic
  // on the line (minutes from 10000), so the line stops at 3000.
  for (int n : {1000, 10000, 100000}) b->Args({n, kUniform, scan});
  for (int n : {1000, 10000}) b->Args({n, kBand, scan});
  for (int n : {1000, 3000}) b->Args({n, kLine, scan});
  b->ArgNames({"n", "shape", "scan"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Voronoi)->Apply(Args);

}  // namespace
