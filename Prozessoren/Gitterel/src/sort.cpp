#include "sort.hpp"

#include <algorithm>
#include <cfloat>
#include <numeric>

namespace gitterel {

void Sorter::sort(const MeshNode* nodes, int n, int axis) {
  clear();
  nodes_ = nodes;
  axis_ = axis;
  index_.resize(static_cast<size_t>(n));
  std::iota(index_.begin(), index_.end(), 0);
  const int other = 1 - axis;
  std::sort(index_.begin(), index_.end(), [nodes, axis, other](int a, int b) {
    const float ka = coordinate(nodes[a], axis), kb = coordinate(nodes[b], axis);
    if (ka != kb) return ka < kb;
    const float oa = coordinate(nodes[a], other), ob = coordinate(nodes[b], other);
    if (oa != ob) return oa < ob;
    return a < b;
  });
  rank_.resize(static_cast<size_t>(n));
  for (int pos = 0; pos < n; ++pos) rank_[static_cast<size_t>(index_[pos])] = pos;
  picked_.assign(static_cast<size_t>(n), 0);
}

void Sorter::clear() {
  nodes_ = nullptr;
  index_.clear();
  rank_.clear();
  picked_.clear();
  picked_list_.clear();
  center_ = 0;
}

void Sorter::set_center(int node) {
  for (int pos : picked_list_) picked_[static_cast<size_t>(pos)] = 0;
  picked_list_.clear();
  center_ = position_of(node);
  picked_[static_cast<size_t>(center_)] = 1;
  picked_list_.push_back(center_);
}

int Sorter::next_nearest() {
  const MeshNode& c = nodes_[node_at(center_)];
  const double cx = c.x, cy = c.y;
  double best = DBL_MAX;
  int found = -1;
  // Looks at one position; false once the key difference alone exceeds the best distance.
  auto visit = [&](int pos) {
    if (picked_[static_cast<size_t>(pos)] != 0) return true;
    const MeshNode& e = nodes_[node_at(pos)];
    const double dx = e.x - cx, dy = e.y - cy;
    const double key = axis_ == 0 ? dx : dy;
    if (key * key > best) return false;
    const double d2 = dx * dx + dy * dy;
    if (d2 < best) {
      best = d2;
      found = pos;
    }
    return true;
  };
  for (int pos = center_ - 1; pos >= 0 && visit(pos); --pos) {
  }
  for (int pos = center_; pos < size() && visit(pos); ++pos) {
  }
  if (found < 0) return -1;
  picked_[static_cast<size_t>(found)] = 1;
  picked_list_.push_back(found);
  return node_at(found);
}

}  // namespace gitterel
