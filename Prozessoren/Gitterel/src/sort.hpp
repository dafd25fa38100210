#pragma once
// Sorted index of the mesh nodes along one coordinate (the sort key), with a walk that hands out
// the nodes nearest-first around a centre.
#include <cstdint>
#include <vector>

#include "node.hpp"

namespace gitterel {

class Sorter {
 public:
  // Sorts the n nodes on coordinate `axis` (0 x, 1 y). Nodes with equal keys are ordered by the
  // other coordinate, then by node index, so the order is total and the same on every run. The
  // nodes are not owned and must stay in place while the sorter is used.
  void sort(const MeshNode* nodes, int n, int axis);
  void clear();

  int size() const { return static_cast<int>(index_.size()); }
  int axis() const { return axis_; }
  const MeshNode* nodes() const { return nodes_; }
  int node_at(int pos) const { return index_[static_cast<size_t>(pos)]; }
  int position_of(int node) const { return rank_[static_cast<size_t>(node)]; }
  float key_at(int pos) const { return coordinate(nodes_[node_at(pos)], axis_); }

  // Starts a walk around `node`: forgets every node handed out so far and marks the centre.
  void set_center(int node);
  // The unmarked node nearest to the centre, which is then marked; -1 when none is left. Of
  // nodes at the same distance, the first met wins: positions below the centre downwards, then
  // the positions above upwards.
  int next_nearest();

 private:
  const MeshNode* nodes_ = nullptr;
  int axis_ = 0;
  std::vector<int> index_;  // node by sorted position
  std::vector<int> rank_;   // sorted position by node
  std::vector<uint8_t> picked_;
  std::vector<int> picked_list_;
  int center_ = 0;
};

}  // namespace gitterel
