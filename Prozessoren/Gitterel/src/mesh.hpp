#pragma once
// The mesh: a set of two-dimensional points (nodes) with a sorted index for nearest-first
// searches, the bounding window of the points, the nearest-neighbour distance statistics, the
// twin lists (nodes that coincide within a tolerance) and the Voronoi cell of every node.
//
// One mesh serves one computation: load_points, then build_polygons, then read polygons().
// Out of memory surfaces as std::bad_alloc; nothing here ends the process.
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "base.hpp"
#include "node.hpp"
#include "node_index.hpp"
#include "sort.hpp"

namespace gitterel {

// How candidates are searched. Both give identical cells, twin lists and statistics.
// Index: a spatial index over the distinct places (the library's choice).
// Scan: a plain walk through the sorted index, kept as the reference the index is checked and
// measured against; it slows to about n^1.5 on uniform sets, n^2 on sets spread along one axis
// and n^3 on a line or at repeated places.
enum class SearchKind { Index, Scan };

// The rectangle every cell starts from and the tolerances derived from its larger side D.
struct Enclosure {
  double x0, y0, x1, y1;
  double size;      // D
  double twin;      // 1e-8 D: nodes closer than this in x and in y are twins and never cut
  double point;     // 1e-9 D: cut points closer than this are one; shorter edges are removed
  double parallel;  // 1e-12 D: a smaller |direction . normal| means parallel
};

// The window (x, y, width, height) grown by m = 10 x its larger side on every side (m = 10 when
// the window is a single point).
Enclosure enclosure_of(const Rect& xy_window);

class Mesh {
 public:
  enum Flags : uint32_t {
    kPoints = 1u << 0,      // nodes are loaded
    kTwins = 1u << 2,       // some node has a twin list
    kStatistics = 1u << 3,  // the distance statistics are valid
  };

  // Progress lines ("Creating polygons", "Twins of node ...") go to `messages`; null is silent.
  explicit Mesh(SearchKind search = SearchKind::Index, std::FILE* messages = stdout);

  // Replaces the nodes by the points: node i gets point i narrowed to single precision and the
  // number i + 1. Sorts them on the axis of the larger spread (x when equal), then finds the twins
  // and computes the statistics. Returns false, and changes nothing, when a coordinate is not a
  // finite single precision value.
  bool load_points(std::span<const InputPoint> points);
  // Minimum, maximum, mean and deviation of the distances from each node to its nearest
  // neighbour; a node that was already an earlier node's nearest neighbour is not counted again.
  void compute_statistics();
  // Gives every node that has twins the list of them (itself first, then nearest-first); nodes
  // exactly equal to the list's first node share its list. Writes one line per list made.
  void find_twins();
  // The twin list of one node; empty when it has no twin.
  std::vector<int> twins_of(int node);
  // Builds the Voronoi cell of every node (polygons()[i] belongs to node i) and returns the whole
  // seconds it took.
  int build_polygons();

  uint32_t flags() const { return flags_; }
  bool has_points() const { return (flags_ & kPoints) != 0; }
  bool has_twins() const { return (flags_ & kTwins) != 0; }
  int vecnum() const { return static_cast<int>(nodes_.size()); }
  const std::vector<MeshNode>& nodes() const { return nodes_; }
  const std::vector<MeshPolygon>& polygons() const { return polygons_; }
  // The twin list with that index (MeshNode::twins).
  const std::vector<int>& twin_list(int index) const {
    return twin_lists_[static_cast<size_t>(index)];
  }
  const Rect& xy_window() const { return xy_window_; }
  int sort_axis() const { return sort_axis_; }
  float min_dist() const { return min_dist_; }
  float max_dist() const { return max_dist_; }
  float mean_dist() const { return mean_dist_; }
  float deviaton() const { return deviaton_; }
  int poly_seconds() const { return poly_seconds_; }

 private:
  std::vector<int> twins_of(int node, double twin_tol);

  SearchKind search_;
  std::FILE* out_;
  uint32_t flags_ = 0;
  std::vector<MeshNode> nodes_;
  std::vector<std::vector<int>> twin_lists_;
  std::vector<MeshPolygon> polygons_;
  Sorter sorter_;
  NodeIndex index_;
  Rect xy_window_;
  int sort_axis_ = 0;
  float min_dist_ = 0.0f, max_dist_ = 0.0f, mean_dist_ = 0.0f, deviaton_ = 0.0f;
  int poly_seconds_ = -1;
};

}  // namespace gitterel
