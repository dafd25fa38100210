// The sorted index: the element nearest to any point against a brute-force search, and the
// nearest-first walk over float and byte vectors.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <random>
#include <vector>

#include "sort.hpp"

namespace {

using namespace gitterel;

MeshNode at(float x, float y) {
  MeshNode n;
  n.x = x;
  n.y = y;
  return n;
}

// The first of the nearest nodes in the sorted index's order met downwards from the pick's
// place, then upwards: for the brute force, any node at the least distance will do.
TEST(Sorter, NearestIsANodeAtTheLeastDistance) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> u(0, 20);  // repeated keys and ties
  std::vector<MeshNode> nodes(200);
  for (MeshNode& n : nodes) n = at(float(u(rng)), float(u(rng)) * 0.5f);
  for (int axis : {0, 1}) {
    Sorter s;
    s.sort(nodes.data(), static_cast<int>(nodes.size()), axis);
    for (int k = 0; k < 300; ++k) {
      const MeshNode pick = at(float(u(rng)) - 0.3f, float(u(rng)) * 0.7f);
      double least = DBL_MAX;
      for (const MeshNode& n : nodes) least = std::min(least, NodeSpace{}.dist(n, pick));
      const int q = s.nearest(pick);
      ASSERT_GE(q, 0);
      EXPECT_EQ(NodeSpace{}.dist(nodes[static_cast<size_t>(q)], pick), least) << "axis " << axis << " pick " << k;
    }
  }
  Sorter empty;
  EXPECT_EQ(empty.nearest(at(0, 0)), -1);
}

TEST(Sorter, NearestTakesTheFirstMetBelowThePicksPlace) {
  // Keys 0, 2, 2, 4 on x; the pick at x 3 is as near to node 1 (2, 0) as to node 3 (4, 0).
  const std::vector<MeshNode> nodes = {at(0, 0), at(2, 0), at(2, 5), at(4, 0)};
  Sorter s;
  s.sort(nodes.data(), 4, 0);
  EXPECT_EQ(s.nearest(at(3, 0)), 1);
  EXPECT_EQ(s.nearest(at(2, 4)), 2);
  EXPECT_EQ(s.nearest(at(-9, 0)), 0);
}

TEST(Sorter, VectorWalksComeNearestFirstForFloatsAndBytes) {
  // Four vectors of three planes, sorted on plane 1; around vector 0 the distances are 0, 27, 3
  // and 12.
  const std::vector<float> floats = {1, 1, 1, 4, 4, 4, 2, 2, 2, 3, 3, 3};
  const std::vector<uint8_t> bytes(floats.begin(), floats.end());
  for (bool byte : {false, true}) {
    VectorSorter s;
    const void* data = byte ? static_cast<const void*>(bytes.data()) : static_cast<const void*>(floats.data());
    s.sort(VectorSpace{data, 3, 1, byte}, 4);
    s.set_center(0);
    std::vector<int> order;
    for (int q = s.next_nearest(); q >= 0; q = s.next_nearest()) order.push_back(q);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1})) << (byte ? "bytes" : "floats");
    const float pick_f[] = {3.9f, 4, 4};
    const uint8_t pick_b[] = {4, 4, 3};
    EXPECT_EQ(s.nearest(byte ? static_cast<const void*>(pick_b) : static_cast<const void*>(pick_f)), 1);
  }
  VectorSorter one;
  one.sort(VectorSpace{floats.data(), 3, 0, false}, 1);
  one.set_center(0);
  EXPECT_EQ(one.next_nearest(), -1) << "the only element is the centre";
}

}  // namespace
