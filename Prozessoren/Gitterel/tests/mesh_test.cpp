// The mesh behind vbVoronoi: the spatial index gives exactly the cells, twin lists and statistics
// of the plain sorted-index walk; statistics, sort axis and twin lines by hand. The members that
// serve the mesh's owner: clearing, lookups, the node order, traversals, reference cells, hooks and
// the text form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "gitterel_testing.h"
#include "mesh.hpp"

namespace {

using gitterel::InputPoint;
using gitterel::Mesh;
using gitterel::MeshNode;
using gitterel::MeshPolygon;
using gitterel::PolygonVertex;
using gitterel::VectorSpace;
using gitterel::SearchKind;

using gitterel::testing::captured;

struct PointSet {
  const char* name;
  std::function<std::vector<InputPoint>(std::mt19937&)> make;
};

// Sets that stress the search: equal sort keys, duplicates at many places, strips, ties in
// distance (grids, circles), twins that are not exactly equal.
const std::vector<PointSet> kSets = {
    {"Uniform",
     [](std::mt19937& r) {
       std::uniform_real_distribution<double> u(-50, 50);
       std::vector<InputPoint> p(1500);
       for (auto& q : p) q = {u(r), u(r)};
       return p;
     }},
    {"ThinBand",
     [](std::mt19937& r) {
       std::uniform_real_distribution<double> u(0, 100), v(0, 0.05);
       std::vector<InputPoint> p(400);
       for (auto& q : p) q = {u(r), v(r)};
       return p;
     }},
    {"SlantedLine",  // every bisector parallel: the hardest case for ending a cell early
     [](std::mt19937& r) {
       std::uniform_real_distribution<double> u(0, 10);
       std::vector<InputPoint> p(200);
       for (auto& q : p) {
         const double t = u(r);
         q = {t * 0.8, t * 0.6};
       }
       return p;
     }},
    {"LineWithRepeats",
     [](std::mt19937& r) {
       std::uniform_int_distribution<int> u(0, 60);
       std::vector<InputPoint> p(150);
       for (auto& q : p) q = {u(r) * 0.5, 3.0};
       return p;
     }},
    {"GridWithRepeats",
     [](std::mt19937& r) {
       std::uniform_int_distribution<int> u(0, 5);
       std::vector<InputPoint> p(300);
       for (auto& q : p) q = {double(u(r)), double(u(r))};
       return p;
     }},
    {"TwoColumns",
     [](std::mt19937& r) {
       std::uniform_real_distribution<double> v(0, 0.5);
       std::bernoulli_distribution side;
       std::vector<InputPoint> p(300);
       for (auto& q : p) q = {side(r) ? 1.0 : 0.0, v(r)};
       return p;
     }},
    {"CircleAroundRepeatedCentre",
     [](std::mt19937&) {
       std::vector<InputPoint> p;
       for (int k = 0; k < 12; ++k) p.push_back({std::cos(k * M_PI / 6), std::sin(k * M_PI / 6)});
       for (int k = 0; k < 7; ++k) p.push_back({0, 0});
       return p;
     }},
    {"NearTwinClusters",
     [](std::mt19937& r) {
       std::uniform_real_distribution<double> u(0, 10), jitter(0, 1e-7);
       std::vector<InputPoint> p;
       for (int c = 0; c < 40; ++c) {
         const double x = u(r), y = u(r);
         for (int k = 0; k < 4; ++k) p.push_back({x + (k % 2) * jitter(r), y + (k / 2) * jitter(r)});
       }
       return p;
     }},
    {"OnePlace", [](std::mt19937&) { return std::vector<InputPoint>(25, InputPoint{3, -2}); }},
};

class SearchKinds : public ::testing::TestWithParam<PointSet> {};

TEST_P(SearchKinds, IndexGivesExactlyTheResultsOfTheScan) {
  std::mt19937 rng(11);
  const std::vector<InputPoint> points = GetParam().make(rng);
  Mesh index(SearchKind::Index, nullptr), scan(SearchKind::Scan, nullptr);
  ASSERT_TRUE(index.load_points(points));
  ASSERT_TRUE(scan.load_points(points));
  index.build_polygons();
  scan.build_polygons();

  EXPECT_EQ(index.min_dist(), scan.min_dist());
  EXPECT_EQ(index.max_dist(), scan.max_dist());
  EXPECT_EQ(index.mean_dist(), scan.mean_dist());
  EXPECT_EQ(index.deviaton(), scan.deviaton());
  EXPECT_EQ(index.has_twins(), scan.has_twins());
  for (int i = 0; i < index.vecnum(); ++i) {
    const auto& a = index.nodes()[static_cast<size_t>(i)];
    const auto& b = scan.nodes()[static_cast<size_t>(i)];
    ASSERT_EQ(a.twins < 0, b.twins < 0) << "node " << i;
    if (a.twins >= 0) {
      EXPECT_EQ(index.twin_list(a.twins), scan.twin_list(b.twins)) << "node " << i;
    }

    const auto& pa = index.polygons()[static_cast<size_t>(i)];
    const auto& pb = scan.polygons()[static_cast<size_t>(i)];
    EXPECT_EQ(pa.center, i);
    ASSERT_EQ(pa.n_pts(), pb.n_pts()) << "node " << i;
    for (int j = 0; j < pa.n_pts(); ++j) {
      const auto& va = pa.vertices[static_cast<size_t>(j)];
      const auto& vb = pb.vertices[static_cast<size_t>(j)];
      EXPECT_TRUE(va.x == vb.x && va.y == vb.y && va.neighbor == vb.neighbor)
          << "node " << i << " corner " << j;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Gitterel, SearchKinds, ::testing::ValuesIn(kSets),
                         [](const auto& info) { return std::string(info.param.name); });

struct Stats {
  const char* name;
  std::vector<InputPoint> points;
  float min, max, mean;
};

TEST(Mesh, StatisticsCountEachNearestPairOnce) {
  const std::vector<Stats> cases = {
      {"one point", {{4, 4}}, 0, 0, 0},
      {"two points", {{0, 0}, {3, 4}}, 5, 5, 5},
      // 0 counts 1 and marks its neighbour 1; 3 counts 2.
      {"row 0 1 3", {{0, 0}, {1, 0}, {3, 0}}, 1, 2, 1.5f},
  };
  for (SearchKind kind : {SearchKind::Index, SearchKind::Scan}) {
    for (const Stats& c : cases) {
      Mesh m(kind, nullptr);
      ASSERT_TRUE(m.load_points(c.points));
      EXPECT_TRUE(m.flags() & Mesh::kStatistics) << c.name;
      EXPECT_EQ(m.min_dist(), c.min) << c.name;
      EXPECT_EQ(m.max_dist(), c.max) << c.name;
      EXPECT_EQ(m.mean_dist(), c.mean) << c.name;
      EXPECT_EQ(m.deviaton(), c.name == std::string("row 0 1 3") ? std::sqrt(0.5f) : 0.0f) << c.name;
    }
  }
}

TEST(Mesh, SortsOnTheAxisOfTheLargerSpread) {
  Mesh tall(SearchKind::Index, nullptr), even(SearchKind::Index, nullptr);
  ASSERT_TRUE(tall.load_points(std::vector<InputPoint>{{0, 0}, {1, 3}}));
  ASSERT_TRUE(even.load_points(std::vector<InputPoint>{{0, 0}, {2, 2}}));
  EXPECT_EQ(tall.sort_axis(), 1);
  EXPECT_EQ(even.sort_axis(), 0);
  EXPECT_EQ(tall.xy_window().width, 1.0);
  EXPECT_EQ(tall.xy_window().height, 3.0);
}

TEST(Mesh, TwinListsAndTheirLines) {
  for (SearchKind kind : {SearchKind::Index, SearchKind::Scan}) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    Mesh m(kind, out);
    // Nodes 0 and 2 coincide; node 3 is within the twin tolerance of them but not equal.
    ASSERT_TRUE(m.load_points(std::vector<InputPoint>{{0, 0}, {5, 5}, {0, 0}, {0, 1e-8}}));
    m.build_polygons();
    EXPECT_TRUE(m.has_twins());
    const auto& n = m.nodes();
    EXPECT_EQ(n[0].twins, n[2].twins);
    EXPECT_EQ(m.twin_list(n[0].twins), (std::vector<int>{0, 2, 3}));
    // 0 and 2 are equally far from 3: the first met walking down the sorted index wins, and
    // equal keys are ordered by y, then by node, so 2 sits just below 3.
    EXPECT_EQ(m.twin_list(n[3].twins), (std::vector<int>{3, 2, 0}));
    EXPECT_EQ(n[1].twins, -1);
    EXPECT_EQ(captured(out),
              "Twins of node 0: 0 2 3 NUL\n"
              "Twins of node 3: 3 2 0 NUL\n"
              "Creating polygons\n");
    std::fclose(out);
  }
}

TEST(Mesh, RefusesCoordinatesOutsideSinglePrecision) {
  Mesh m(SearchKind::Index, nullptr);
  ASSERT_TRUE(m.load_points(std::vector<InputPoint>{{0, 0}, {1, 1}}));
  EXPECT_FALSE(m.load_points(std::vector<InputPoint>{{0, 0}, {1e39, 1}}));
  EXPECT_EQ(m.vecnum(), 2) << "a refused load changes nothing";
}

// An owner of the mesh: fills weights, marks, vectors and classes as the library's users do, and
// counts the hooks.
class Owner : public Mesh {
 public:
  explicit Owner(SearchKind kind = SearchKind::Index) : Mesh(kind, nullptr) {}
  std::vector<int> busy_calls;
  int loaded = 0;
  void busy(int on) override { busy_calls.push_back(on); }
  void points_loaded() override { ++loaded; }

  // A grid of rows x columns nodes whose weights are their indices.
  void weight_grid(int rows, int columns) {
    make_nodes(rows * columns);
    rows_ = rows;
    columns_ = columns;
    build_matrix();
    for (int i = 0; i < vecnum_; ++i) nodes_[static_cast<size_t>(i)].weight = float(i);
    flags_ |= kWeightPlane;
  }
  void vectors(std::vector<float> v, int planes, int plane) {
    vectors_ = std::move(v);
    planes_ = planes;
    vecnum_ = static_cast<int>(vectors_.size()) / planes;
    vector_sorter_.sort(VectorSpace{vectors_.data(), planes, plane, false}, vecnum_);
  }
  void byte_vectors(std::vector<uint8_t> v, int planes) {
    byte_vectors_ = std::move(v);
    planes_ = planes;
    vecnum_ = static_cast<int>(byte_vectors_.size()) / planes;
    flags_ |= kByteVectors;
  }
  void reference(int i, const std::string& comment) {
    nodes_[static_cast<size_t>(i)].reference = true;
    nodes_[static_cast<size_t>(i)].comment = comment;
    flags_ |= kRefVectors | kComments;
    ++ref_vecnum_;
  }
  void classes(std::vector<ClassEntry> table) { class_tbl_ = std::move(table); }
};

std::vector<InputPoint> row_of(int n) {
  std::vector<InputPoint> p;
  for (int i = 0; i < n; ++i) p.push_back({double(i), 0.0});
  return p;
}

TEST(MeshOwner, ClearingKeepsTheNodesWhileAnotherKindNeedsThem) {
  Owner m;
  ASSERT_TRUE(m.load_points(row_of(3)));
  m.set_class_id(1, 4);
  m.clear_points();
  EXPECT_FALSE(m.has_points());
  EXPECT_TRUE(m.polygons().empty());
  ASSERT_EQ(m.nodes().size(), 3u) << "the class keeps the nodes";
  EXPECT_EQ(m.nodes()[1].class_id, 4);
  EXPECT_EQ(m.vecnum(), 3);
  m.clear_classes();
  EXPECT_FALSE(m.has_class_ids());
  EXPECT_TRUE(m.nodes().empty());
  EXPECT_EQ(std::vector<int>({m.vecnum(), m.rows(), m.columns()}), std::vector<int>({0, 0, 0}));

  // Points and classes: dropping the classes keeps the nodes and forgets every class.
  ASSERT_TRUE(m.load_points(row_of(2)));
  m.set_class_id(0, 2);
  m.clear_classes();
  ASSERT_EQ(m.nodes().size(), 2u);
  EXPECT_EQ(m.nodes()[0].class_id, -1);

  // Weights with comments and reference marks; the vectors count the grid too.
  m.reset();
  m.weight_grid(2, 2);
  m.reference(3, "Muster");
  m.vectors({1, 2, 3, 4, 5, 6, 7, 8}, 2, 0);
  m.clear_weights();
  EXPECT_FALSE(m.has_weight_plane() || m.has_ref_vectors() || m.has_comments());
  EXPECT_TRUE(m.nodes().empty()) << "nothing else needed the nodes";
  EXPECT_EQ(m.ref_vecnum(), 0);
  EXPECT_EQ(m.vecnum(), 4) << "the vectors remain";
  EXPECT_EQ(m.planes(), 2);
  m.clear_vectors();
  EXPECT_FALSE(m.has_nodes());
  EXPECT_EQ(std::vector<int>({m.vecnum(), m.rows(), m.planes()}), std::vector<int>({0, 0, 0}));
}

TEST(MeshOwner, LoadingPointsKeepsTheWeightsOfKeptNodes) {
  Owner m;
  m.weight_grid(3, 1);
  ASSERT_TRUE(m.load_points(std::vector<InputPoint>{{5, 5}, {6, 5}, {7, 5}}));
  EXPECT_EQ(m.nodes()[2].weight, 2.0f);
  EXPECT_EQ(m.nodes()[2].x, 7.0f);
  EXPECT_EQ(m.loaded, 1);
  // Another count: the first nodes keep theirs, the list is cut and linked anew.
  ASSERT_TRUE(m.load_points(std::vector<InputPoint>{{1, 1}, {2, 2}}));
  ASSERT_EQ(m.nodes().size(), 2u);
  EXPECT_EQ(m.nodes()[1].weight, 1.0f);
  EXPECT_EQ(std::vector<int>({m.base_node(), m.top_node(), m.nodes()[1].next}), std::vector<int>({0, 1, -1}));
  EXPECT_EQ(m.rows(), 2);
}

TEST(MeshOwner, WindowsStatisticsAndHooksOfOnePoint) {
  Owner m;
  ASSERT_TRUE(m.load_points(std::vector<InputPoint>{{2, 3}}));
  EXPECT_EQ(m.xy_window().text(), "{x:2, y:3, width:0, height:0}");
  EXPECT_EQ(m.ij_window().text(), "{x:0, y:0, width:0, height:0}");
  EXPECT_TRUE(m.flags() & Mesh::kStatistics);
  EXPECT_EQ(m.loaded, 1);
  m.busy_calls.clear();
  m.build_polygons();
  EXPECT_EQ(m.busy_calls, (std::vector<int>{1, 0}));
}

TEST(MeshOwner, LookupsAndTheNodeOrder) {
  Owner m;
  m.weight_grid(2, 3);
  int index = -1;
  MeshNode copy;
  ASSERT_TRUE(m.node_at(-3.2, 0.6, index, &copy));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(copy.weight, 1.0f);
  EXPECT_EQ(std::vector<int>({copy.prev, copy.next, copy.twins}), std::vector<int>({-1, -1, -1})) << "a copy is unlinked";
  ASSERT_TRUE(m.node_at(7.0, 1.5, index));
  EXPECT_EQ(index, 5);
  EXPECT_FALSE(m.node_at(NAN, 0, index));

  EXPECT_TRUE(m.set_class_id(2, -1));
  EXPECT_FALSE(m.has_class_ids()) << "-1 is no class";
  EXPECT_TRUE(m.set_class_id(2, 3));
  EXPECT_TRUE(m.has_class_ids());
  EXPECT_FALSE(m.set_class_id(6, 3));
  EXPECT_FALSE(m.get_node(-1, copy));

  EXPECT_TRUE(m.move_to_top(0));
  EXPECT_EQ(m.base_node(), 1) << "the first node hands its place to its successor";
  EXPECT_EQ(m.top_node(), 0);
  EXPECT_TRUE(m.move_to_top(3));
  std::vector<int> order;
  for (int i = m.base_node(); i >= 0; i = m.nodes()[static_cast<size_t>(i)].next) order.push_back(i);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 5, 0, 3}));
  EXPECT_TRUE(m.move_to_top(3));
  EXPECT_EQ(m.top_node(), 3) << "the top node stays";

  m.classes({{"Kreis", 1}, {"Quadrat", 3}, {"Dreieck", 3}});
  ASSERT_NE(m.class_comment(3), nullptr);
  EXPECT_EQ(*m.class_comment(3), "Quadrat");
  EXPECT_EQ(m.class_comment(2), nullptr);

  m.set_pfile_name("punkte.txt");
  m.set_pfile_name(m.pfile_name());
  EXPECT_EQ(m.pfile_name(), "punkte.txt");
  m.set_pfile_name("");
  EXPECT_EQ(m.pfile_name(), "");
}

TEST(MeshOwner, NearestNodeAndVectors) {
  Owner m;
  ASSERT_TRUE(m.load_points(std::vector<InputPoint>{{0, 0}, {4, 0}, {4, 3}, {9, 9}}));
  int index = -1;
  ASSERT_TRUE(m.nearest_node(3.6, 2.0, index));
  EXPECT_EQ(index, 2);
  ASSERT_TRUE(m.nearest_node(-50, 1, index));
  EXPECT_EQ(index, 0);

  m.byte_vectors({1, 2, 250, 3, 0, 0, 7, 7}, 2);
  EXPECT_EQ(m.get_vector(1), (std::vector<float>{250, 3}));
  EXPECT_TRUE(m.get_vector(4).empty());
  Owner empty;
  EXPECT_FALSE(empty.nearest_node(0, 0, index));
}

TEST(MeshOwner, TraversalsInGridRingsAndNearestFirst) {
  Owner m;
  m.weight_grid(3, 3);
  ASSERT_TRUE(m.start_traversal(Mesh::kGridOrder, 4));  // the centre of the grid
  std::vector<int> order;
  int index;
  while (m.next_in_grid(index)) order.push_back(index);
  // Ring 1 (distance 1): left 3, up 1, down 7, right 5; ring 2: corners 0, 6, 2, 8.
  EXPECT_EQ(order, (std::vector<int>{3, 1, 7, 5, 0, 6, 2, 8}));
  EXPECT_FALSE(m.start_traversal(Mesh::kGridOrder, 9));
  EXPECT_FALSE(m.start_traversal(Mesh::kNearestNodes, 0)) << "no points";
  EXPECT_FALSE(m.start_traversal(7, 0));
  EXPECT_TRUE(m.start_traversal(Mesh::kNoTraversal, 0));
  EXPECT_FALSE(m.next_in_grid(index));

  Owner p;
  ASSERT_TRUE(p.load_points(std::vector<InputPoint>{{0, 0}, {5, 0}, {1, 0}, {3, 0}}));
  ASSERT_TRUE(p.start_traversal(Mesh::kNearestNodes, 0));
  order.clear();
  MeshNode node;
  while (p.next_nearest_node(index, &node)) order.push_back(index);
  EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));

  p.vectors({0, 0, 9, 9, 1, 1, 2, 2}, 2, 1);
  ASSERT_TRUE(p.start_traversal(Mesh::kNearestVectors, 1));
  std::vector<float> vector;
  order.clear();
  while (p.next_nearest_vector(index, &vector)) order.push_back(index);
  EXPECT_EQ(order, (std::vector<int>{3, 2, 0}));
  EXPECT_EQ(vector, (std::vector<float>{0, 0}));
}

TEST(MeshOwner, ReferenceCellsAreTheCellsOfTheReferenceNodesAlone) {
  std::mt19937 rng(21);
  std::uniform_real_distribution<double> u(0, 10);
  std::vector<InputPoint> points(60);
  for (auto& q : points) q = {u(rng), u(rng)};
  points.push_back({0, 0});  // the window spans the same rectangle in both meshes
  points.push_back({10, 10});
  for (SearchKind kind : {SearchKind::Index, SearchKind::Scan}) {
    Owner m(kind);
    ASSERT_TRUE(m.load_points(points));
    EXPECT_EQ(m.build_polygons(true), 0) << "no reference nodes yet";
    EXPECT_TRUE(m.ref_polygons().empty());
    std::vector<InputPoint> refs;
    std::vector<int> ref_nodes;
    for (int i = 0; i < static_cast<int>(points.size()); i += 3) {
      m.reference(i, "");
      refs.push_back(points[static_cast<size_t>(i)]);
      ref_nodes.push_back(i);
    }
    refs.push_back({10, 10});
    m.reference(static_cast<int>(points.size()) - 1, "");
    ref_nodes.push_back(static_cast<int>(points.size()) - 1);
    m.build_polygons(true);
    Mesh alone(kind, nullptr);
    ASSERT_TRUE(alone.load_points(refs));
    alone.build_polygons();
    ASSERT_EQ(m.ref_polygons().size(), alone.polygons().size());
    for (size_t k = 0; k < ref_nodes.size(); ++k) {
      const MeshPolygon& a = m.ref_polygons()[k];
      const MeshPolygon& b = alone.polygons()[k];
      EXPECT_EQ(a.center, ref_nodes[k]);
      ASSERT_EQ(a.n_pts(), b.n_pts()) << "cell " << k;
      for (int j = 0; j < a.n_pts(); ++j) {
        const PolygonVertex& va = a.vertices[static_cast<size_t>(j)];
        const PolygonVertex& vb = b.vertices[static_cast<size_t>(j)];
        EXPECT_TRUE(va.x == vb.x && va.y == vb.y) << "cell " << k << " corner " << j;
        EXPECT_EQ(va.neighbor, vb.neighbor < 0 ? -1 : ref_nodes[static_cast<size_t>(vb.neighbor)]);
      }
    }
    EXPECT_TRUE(m.polygons().empty()) << "the cells of all nodes were not asked for";
  }
}

TEST(MeshOwner, TextForms) {
  Owner m;
  ASSERT_TRUE(m.load_points(std::vector<InputPoint>{{0, 0}, {2, 0.5}}));
  m.set_class_id(1, 2);
  m.set_wfile_name("w.txt");
  m.build_polygons();
  std::ostringstream out;
  m.dump(out);
  const std::string masked = std::regex_replace(out.str(), std::regex("0x[0-9a-f]+"), "@");
  EXPECT_EQ(masked,
            "{\n   flags:{points, statistics, class_ids, \b\b},\n   pfile_name:NULL, wfile_name:w.txt, cfile_name:NULL,"
            "\n   cur_plane:0,\n   nodes:@, vectors:NULL, class_tbl:NULL,\n   min_vector:NULL,\n   max_vector:NULL,"
            "\n   plane_min:0, plane_max:0,\n   overall_min:0, overall_max:0,\n   vecnum:2, ref_vecnum:0,"
            "\n   rows:2, columns:1, planes:0,\n   n_class_tbl:0, cfile_mode:0, trav_mode:0,"
            "\n   base_node:@, top_node:@, matrix:@,\n   polygons:@, ref_polygons:NULL,"
            "\n   ij_window:{x:0, y:0, width:1, height:0},\n   xy_window:{x:0, y:0, width:2, height:0.5},"
            "\n   min_dist:2.0615528, max_dist:2.0615528,\n   mean_dist:2.0615528, deviaton:0\n}");

  std::ostringstream node;
  m.dump(node, m.nodes()[1]);
  EXPECT_EQ(std::regex_replace(node.str(), std::regex("0x[0-9a-f]+"), "@"),
            "{\n   x:2, y:0.5, weight:0, radius:0,\n   prev:@, next:NULL, twins:NULL,\n   comment:NULL, class_cmt:NULL,"
            "\n   class_id:2, reference:0\n}");

  std::ostringstream cell;
  m.dump(cell, m.polygons()[0]);
  const std::string c = std::regex_replace(cell.str(), std::regex("0x[0-9a-f]+"), "@");
  EXPECT_TRUE(c.starts_with("{\n   center:@,\n   vertices:{\n      {x:")) << c;
  EXPECT_NE(c.find("neighbor:@}"), std::string::npos) << c;
  EXPECT_NE(c.find("neighbor:NULL}"), std::string::npos) << c;
  EXPECT_TRUE(c.ends_with("\n   }" + std::string(",\n   n_pts:") + std::to_string(m.polygons()[0].n_pts()) + "\n}")) << c;
}

}  // namespace
