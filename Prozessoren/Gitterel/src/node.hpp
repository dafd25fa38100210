#pragma once
// The records the geometry library computes with: mesh nodes and the cells built around them.
#include <cstddef>
#include <string>
#include <vector>

namespace gitterel {

// One point as the caller delivers it.
struct InputPoint {
  double x;
  double y;
};

// One point of the mesh. Coordinates are single precision: every computation starts from these.
// Node references are indices into the mesh's nodes, -1 for none.
struct MeshNode {
  float x = 0.0f;
  float y = 0.0f;
  float weight = 0.0f;  // set by the mesh's owner
  float radius = 0.0f;  // set by the mesh's owner
  int prev = -1;        // the node order list from the mesh's base node to its top node
  int next = -1;
  int twins = -1;           // index of the node's twin list in the mesh, -1 for none
  std::string comment;      // set by the owner; empty for none
  std::string class_cmt;    // set by the owner; empty for none
  int class_id = -1;        // -1 for none
  bool reference = false;   // a reference node (only these get reference cells)
  bool stat_mark = false;   // already counted as some node's nearest neighbour
  bool visited = false;     // handed out by the grid traversal
  int number = 0;           // 1-based number of the point in the caller's array
};

// One corner of a cell: the start of an edge and the node across that edge (-1 for an edge on
// the enclosing rectangle).
struct PolygonVertex {
  float x;
  float y;
  int neighbor;
};

// The Voronoi cell of one node: corners clockwise in a frame whose y grows upwards.
struct MeshPolygon {
  int center = -1;
  std::vector<PolygonVertex> vertices;
  int n_pts() const { return static_cast<int>(vertices.size()); }
};

// Coordinate 0 (x) or 1 (y) of a node.
inline float coordinate(const MeshNode& n, int axis) { return axis == 0 ? n.x : n.y; }

}  // namespace gitterel
