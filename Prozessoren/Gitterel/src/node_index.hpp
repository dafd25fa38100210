#pragma once
// Spatial index over the mesh nodes for the cell builder, the twin search and the statistics.
//
// Nodes at exactly the same place form one location; a k-d tree over the locations answers the
// nearest-first questions that a scan of the sorted index (sort.hpp) answers, with the same
// result in every case, ties included: distances are computed the same way, from the same single
// precision coordinates, tree bounds never exceed a distance computed inside them, and ties are
// broken by sorted position as the scan meets them. Only the cost differs: the scan restarts at
// the centre for every question and walks through whatever lies in the key range, handed out or
// not; here each quadrant resumes its own best-first walk and skips subtrees already used up.
#include <cstdint>
#include <vector>

#include "node.hpp"
#include "sort.hpp"

namespace gitterel {

// A quadrant around a centre: x and y differences with the signs sx and sy (zero included), and
// the direction in which a scan of the sorted index meets its nodes (towards larger keys or not).
struct Quadrant {
  int sx;
  int sy;
  bool ascending;
};

class NodeIndex {
 public:
  // Builds the index over the sorter's nodes; ties are broken by the sorter's positions.
  void build(const Sorter& sorter);

  int location_of(int node) const { return loc_of_node_[static_cast<size_t>(node)]; }
  int location_size(int loc) const { return count_[static_cast<size_t>(loc)]; }
  // The node of the location that comes first in node order.
  int first_node_of(int loc) const { return first_node_[static_cast<size_t>(loc)]; }
  int location_count() const { return static_cast<int>(lx_.size()); }

  // --- handing out candidates around one centre -------------------------------------------
  // Starts a new centre: every node counts as available again except the nodes at the centre's
  // own place, which are all taken at once. quads are the four quadrants that take_nearest
  // serves from then on.
  void begin(int center_node, const Quadrant (&quads)[4]);
  // The available node in quadrant quads[w] nearest to the centre with squared distance below
  // r2 (ties: the first in the quadrant's scan direction), which is then taken; -1 when none.
  // Each quadrant keeps its own nearest-first walk through the tree between calls.
  int take_nearest(int w, double r2);
  // Whether some place with an available node satisfies place(x, y) (single precision
  // coordinates); subtrees whose bounding box fails box(x0, y0, x1, y1) are skipped, so box must
  // hold for every box that contains a place satisfying place.
  template <class Box, class Place>
  bool any_available(const Box& box, const Place& place) const;

  // --- questions without taking ---------------------------------------------------------
  // The node nearest to `node`, itself excluded; ties go to the first met when the sorted index
  // is walked downwards from the node's position and then upwards. -1 for a single node.
  int nearest_other(int node) const;
  // Every other node within squared distance r2 of `node`, ordered nearest-first with the same
  // tie rule as nearest_other.
  std::vector<int> nearest_within(int node, double r2) const;

  // Lower bound of the squared distance from (cx, cy) of every point in the box, computed so that
  // rounding never puts it above the distance computed for a point inside; and the squared
  // distance of the box's farthest corner.
  static double box_min_d2(float x0, float y0, float x1, float y1, double cx, double cy);
  static double box_max_d2(float x0, float y0, float x1, float y1, double cx, double cy);

 private:
  struct KdNode {
    float x0, y0, x1, y1;  // bounding box of the locations below
    int begin, end;        // locations [begin, end)
    int left, right;       // children, -1 for a leaf
    int parent;            // -1 for the root
  };
  struct Best {
    double d2;
    int64_t key;
    int loc;
  };
  // An entry of a quadrant's walk: a subtree at its lower distance bound, or a place at its
  // distance with the rank of its best member. Subtrees come before places at the same distance.
  struct Step {
    double d2;
    int64_t key;
    int id;
    bool subtree;
    // Heap order (the top is the smallest).
    bool operator<(const Step& o) const {
      if (d2 != o.d2) return d2 > o.d2;
      if (subtree != o.subtree) return o.subtree;
      return key > o.key;
    }
  };
  struct Walk {
    Quadrant q;
    std::vector<Step> heap;
  };

  int build_tree(int begin, int end, int parent);
  // Marks a location whose members are all taken, so searches skip subtrees without any left.
  void exhaust(int loc);
  static double box_d2(const KdNode& b, double cx, double cy);
  double loc_d2(int loc, double cx, double cy) const;
  // Rank of the location's best member under the downwards-then-upwards rule around sorted
  // position cpos (lower is better), the member itself excluded; false when it has no other.
  bool order_key(int loc, int cpos, int64_t& key, int& member) const;
  void nearest_other(int t, double cx, double cy, int cpos, Best& best) const;
  bool in_quadrant(const Quadrant& q, float x, float y) const;
  bool box_in_quadrant(const Quadrant& q, const KdNode& b) const;
  int64_t walk_key(const Quadrant& q, int loc) const;
  void push_subtree(Walk& walk, int t);
  template <class Box, class Place>
  bool any_in(int t, const Box& box, const Place& place) const;

  const Sorter* sorter_ = nullptr;
  // Locations in tree order.
  std::vector<float> lx_, ly_;
  std::vector<int> first_, count_;  // members_[first, first + count), ascending sorted position
  std::vector<int> first_node_;
  std::vector<int> members_;        // node indices
  std::vector<int> member_pos_;     // their sorted positions
  std::vector<int> loc_of_node_;
  std::vector<KdNode> tree_;
  std::vector<int> perm_;  // place order while the tree is built
  // Per-centre state: the members [lo, hi] of a location are still available.
  std::vector<int> lo_, hi_;
  std::vector<int> touched_;
  std::vector<int> avail_;       // per tree node: locations below with members left
  std::vector<int> leaf_of_;     // per location: its leaf
  std::vector<int> touched_tree_;
  Walk walks_[4];
  int center_ = -1;
  double cx_ = 0.0, cy_ = 0.0;
  float cxf_ = 0.0f, cyf_ = 0.0f;
};

template <class Box, class Place>
bool NodeIndex::any_available(const Box& box, const Place& place) const {
  return !tree_.empty() && any_in(0, box, place);
}

template <class Box, class Place>
bool NodeIndex::any_in(int t, const Box& box, const Place& place) const {
  const KdNode& nd = tree_[static_cast<size_t>(t)];
  if (avail_[static_cast<size_t>(t)] == 0 || !box(nd.x0, nd.y0, nd.x1, nd.y1)) return false;
  if (nd.left < 0) {
    for (int l = nd.begin; l < nd.end; ++l) {
      const size_t i = static_cast<size_t>(l);
      if (lo_[i] <= hi_[i] && place(lx_[i], ly_[i])) return true;
    }
    return false;
  }
  return any_in(nd.left, box, place) || any_in(nd.right, box, place);
}

}  // namespace gitterel
