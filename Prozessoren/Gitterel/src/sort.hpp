#pragma once
// Sorted index of an array of elements along one coordinate (the sort key), with a search for the
// element nearest to any point and a walk that hands out the elements nearest-first around a
// centre. The mesh keeps one over its nodes (x or y) and one over its vectors (one plane of
// them); the elements are not owned and must stay in place while the sorter is used.
//
// A Space says what the elements are: `Pick`, the type of a point to search from; element(i);
// key(e), the coordinate sorted on; dist(a, b), the squared full distance; and sorts_before(i, j),
// a total order on the elements by key. Keys and distances are computed in double precision from
// the elements' own values.
#include <cfloat>
#include <cstdint>
#include <vector>

#include "base.hpp"
#include "node.hpp"

namespace gitterel {

// Mesh nodes on x (axis 0) or y (axis 1), with the two-dimensional distance. Nodes with equal keys
// are ordered by the other coordinate, then by node index, so the order is the same on every run.
struct NodeSpace {
  using Pick = MeshNode;
  const MeshNode* nodes = nullptr;
  int axis = 0;

  const MeshNode& element(int i) const { return nodes[i]; }
  double key(const MeshNode& e) const { return coordinate(e, axis); }
  double dist(const MeshNode& a, const MeshNode& b) const {
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
    return dx * dx + dy * dy;
  }
  bool sorts_before(int a, int b) const {
    const float ka = coordinate(nodes[a], axis), kb = coordinate(nodes[b], axis);
    if (ka != kb) return ka < kb;
    const float oa = coordinate(nodes[a], 1 - axis), ob = coordinate(nodes[b], 1 - axis);
    if (oa != ob) return oa < ob;
    return a < b;
  }
};

// Vectors of `planes` values each, 32-bit floats or bytes, one after the other in `data`, on plane
// `plane`, with the distance over all planes. Equal keys are ordered by vector index.
struct VectorSpace {
  using Pick = const void*;  // a vector of the same kind
  const void* data = nullptr;
  int planes = 1;
  int plane = 0;
  bool bytes = false;

  const void* element(int i) const {
    return bytes ? static_cast<const void*>(static_cast<const uint8_t*>(data) + static_cast<size_t>(i) * planes)
                 : static_cast<const void*>(static_cast<const float*>(data) + static_cast<size_t>(i) * planes);
  }
  double key(const void* v) const { return value(v, plane); }
  double dist(const void* a, const void* b) const {
    return bytes ? squares(static_cast<const uint8_t*>(a), static_cast<const uint8_t*>(b))
                 : squares(static_cast<const float*>(a), static_cast<const float*>(b));
  }
  bool sorts_before(int a, int b) const {
    const double ka = key(element(a)), kb = key(element(b));
    return ka != kb ? ka < kb : a < b;
  }

 private:
  double value(const void* v, int k) const {
    return bytes ? double(static_cast<const uint8_t*>(v)[k]) : double(static_cast<const float*>(v)[k]);
  }
  template <class T>
  double squares(const T* a, const T* b) const {
    double s = 0.0;
    for (int k = 0; k < planes; ++k) {
      const double d = double(a[k]) - double(b[k]);
      s += d * d;
    }
    return s;
  }
};

template <class Space>
class BasicSorter {
 public:
  // Sorts the n elements of the space on its key; forgets an earlier sort and every pick.
  void sort(const Space& space, int n);
  // Back to empty (no elements).
  void clear();

  bool empty() const { return index_.empty(); }
  int size() const { return static_cast<int>(index_.size()); }
  const Space& space() const { return space_; }
  int index_at(int pos) const { return index_[static_cast<size_t>(pos)]; }
  int position_of(int index) const { return rank_[static_cast<size_t>(index)]; }
  double key_at(int pos) const { return space_.key(space_.element(index_at(pos))); }

  // The element nearest to `pick` (any point, not only an element), picks aside; -1 when there
  // is none. Of elements at the same distance, the first met wins: from the pick's place in the
  // sorted index downwards, then upwards.
  int nearest(const typename Space::Pick& pick) const;
  // Starts a walk around element `index`: forgets every element handed out so far and marks the
  // centre.
  void set_center(int index);
  // The unmarked element nearest to the centre, which is then marked; -1 when none is left. Of
  // elements at the same distance, the first met wins: positions below the centre downwards, then
  // the positions above upwards.
  int next_nearest();

 private:
  Space space_{};
  std::vector<int> index_;  // element by sorted position
  std::vector<int> rank_;   // sorted position by element
  std::vector<uint8_t> picked_;
  std::vector<int> picked_list_;
  int center_ = 0;
};

// The mesh's node sorter.
class Sorter : public BasicSorter<NodeSpace> {
 public:
  using BasicSorter::sort;
  // Sorts the n nodes on coordinate `axis` (0 x, 1 y).
  void sort(const MeshNode* nodes, int n, int axis) { sort(NodeSpace{nodes, axis}, n); }
  const MeshNode* nodes() const { return space().nodes; }
  int axis() const { return space().axis; }
};

// The mesh's vector sorter.
using VectorSorter = BasicSorter<VectorSpace>;

extern template class BasicSorter<NodeSpace>;
extern template class BasicSorter<VectorSpace>;

}  // namespace gitterel
