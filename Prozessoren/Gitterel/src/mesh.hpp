#pragma once
// The mesh: a set of two-dimensional points (nodes) with optional annotations (weight, radius,
// comment, class, reference mark), optionally arranged as a grid of rows and columns and
// optionally paired with feature vectors; around them a sorted index for nearest-first searches,
// the bounding windows, the nearest-neighbour distance statistics, the twin lists (nodes that
// coincide within a tolerance) and the Voronoi cell of every node.
//
// vbVoronoi uses one mesh per computation: load_points, then build_polygons, then polygons().
// The other members serve the mesh's owner, a subclass: it fills weights, comments, reference
// marks, vectors and classes through the protected fields, hears about long steps (busy) and
// newly loaded points (points_loaded), walks the nodes in grid or nearest-first order and looks
// them up. Operations that get an index outside 0 to vecnum - 1, or run on a mesh without the
// data they need, return false (or an empty result) and change nothing.
//
// The mesh allocates through the standard containers: out of memory surfaces as std::bad_alloc,
// and nothing the mesh does ends the process (unlike the allocators of base.hpp).
#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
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
    kPoints = 1u << 0,       // node coordinates are loaded
    kOnlyX = 1u << 1,        // one-dimensional points
    kTwins = 1u << 2,        // some node has a twin list
    kStatistics = 1u << 3,   // the distance statistics are valid
    kWeightPlane = 1u << 4,  // the nodes carry weights
    kComments = 1u << 5,     // the nodes carry comments
    kRefVectors = 1u << 6,   // some nodes are reference nodes
    kRceRadii = 1u << 7,     // the nodes carry radii
    kByteVectors = 1u << 8,  // the vectors hold bytes, not 32-bit floats
    kClassIds = 1u << 9,     // some node has a class
  };
  enum TraversalMode { kNoTraversal = 0, kGridOrder = 1, kNearestNodes = 2, kNearestVectors = 3 };

  // One entry of the class table.
  struct ClassEntry {
    std::string text;
    int32_t id = 0;
  };

  // Progress lines ("Creating polygons", "Twins of node ...") go to `messages`; null is silent.
  explicit Mesh(SearchKind search = SearchKind::Index, std::FILE* messages = stdout);
  virtual ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // --- life cycle and clearing -------------------------------------------------------------
  // Every field empty: no data, flags 0, counts 0, no traversal, statistics 0, poly_seconds -1.
  virtual void init();
  // Frees the file names, the nodes with their texts and twin lists, the vectors with their
  // extremes, the class table, the grid rows and both cell tables, and empties both sorters;
  // the flags, counts and traversal that described them go with them. Owner values (current
  // plane, value ranges, cfile mode) stay.
  virtual void clear();
  // clear, then init.
  virtual void reset();
  // Called with 1 before a long step (loading, twins, statistics, cells) and 0 after it; does
  // nothing here.
  virtual void busy(int on);
  // Drops the points: the flags points, only_x, statistics and twins, the node sorter, both cell
  // tables (poly_seconds -1) and the twin lists. The nodes stay while weights or classes need
  // them; without nodes and vectors the grid and vecnum become 0.
  virtual void clear_points();
  // Drops the weights and radii, and the comments and reference marks (with ref_vecnum and the
  // reference cells). The nodes stay while points or classes need them; without vectors planes
  // becomes 0; without nodes and vectors the grid and vecnum become 0.
  virtual void clear_weights();
  // Drops the vectors, their extremes and the vector sorter; without weights planes becomes 0;
  // without nodes and vectors the grid and vecnum become 0.
  virtual void clear_vectors();
  // Drops the class table (cfile mode 0) and every node's class and class comment. The nodes stay
  // while points or weights need them; without nodes and vectors the grid and vecnum become 0.
  virtual void clear_classes();
  // Called at the end of load_points; does nothing here.
  virtual void points_loaded();
  // Further points where a subclass may hook in; they do nothing here.
  virtual void reserved_hook1();
  virtual void reserved_hook2();
  virtual void reserved_hook3();

  // --- queries ---------------------------------------------------------------------------------
  uint32_t flags() const { return flags_; }
  bool has_points() const { return (flags_ & kPoints) != 0; }
  bool has_twins() const { return (flags_ & kTwins) != 0; }
  bool has_weight_plane() const { return (flags_ & kWeightPlane) != 0; }
  bool has_comments() const { return (flags_ & kComments) != 0; }
  bool has_ref_vectors() const { return (flags_ & kRefVectors) != 0; }
  bool has_byte_vectors() const { return (flags_ & kByteVectors) != 0; }
  bool has_class_ids() const { return (flags_ & kClassIds) != 0; }
  // Nodes or vectors exist.
  bool has_nodes() const { return !nodes_.empty() || has_vectors(); }
  bool has_vectors() const { return !vectors_.empty() || !byte_vectors_.empty(); }
  bool has_class_table() const { return !class_tbl_.empty(); }

  // --- loading and derived data ------------------------------------------------------------------
  // Loads the points as the nodes: node i gets point i narrowed to single precision and the
  // number i + 1, the grid is n rows of one column, the windows are (0, 0) to (n - 1, 0) and the
  // points' bounding box. Nodes kept for weights or classes keep those and take the new
  // coordinates; when their count differs, the list is cut or grown (new nodes blank) and linked
  // again in array order. Then sorts the nodes on the axis of the larger spread (x when equal),
  // finds the twins, computes the statistics and calls points_loaded. Returns false, and changes
  // nothing, when a coordinate is not a finite single precision value.
  bool load_points(std::span<const InputPoint> points);
  // Minimum, maximum, mean and deviation of the distances from each node to its nearest
  // neighbour; a node that was already an earlier node's nearest neighbour is not counted again.
  // "Computing statistics..." while verbose.
  void compute_statistics();
  // Gives every node that has twins the list of them (itself first, then nearest-first); nodes
  // exactly equal to the list's first node share its list. Writes one line per list made;
  // "Searching for twin points..." while verbose.
  void find_twins();
  // The twin list of one node; empty when it has no twin.
  std::vector<int> twins_of(int node);
  // Builds the Voronoi cell of every node (polygons()[i] belongs to node i), or with only_ref of
  // every reference node among the reference nodes alone (ref_polygons()[k] belongs to the k-th
  // reference node in node order, its center naming the node). Writes "Creating polygons", or
  // with verbose "Creating polygons..." while the verbose switch is on. Returns the whole seconds
  // it took; 0, and nothing built, without points (or, with only_ref, without reference nodes).
  int build_polygons(bool only_ref = false, bool verbose = false);

  // --- file names, held for the owner --------------------------------------------------------
  // Replace the name by a copy; an empty text leaves none.
  void set_pfile_name(std::string_view name) { pfile_name_ = std::string(name); }
  void set_wfile_name(std::string_view name) { wfile_name_ = std::string(name); }
  void set_cfile_name(std::string_view name) { cfile_name_ = std::string(name); }
  const std::string& pfile_name() const { return pfile_name_; }
  const std::string& wfile_name() const { return wfile_name_; }
  const std::string& cfile_name() const { return cfile_name_; }

  // --- lookups and changes -------------------------------------------------------------------
  // The text of the first class table entry with that id; null when there is none.
  const std::string* class_comment(int32_t id) const;
  // A copy of the node with prev, next and twins cleared.
  bool get_node(int index, MeshNode& node) const;
  // The node's vector as `planes` 32-bit floats (bytes widened); empty without one.
  std::vector<float> get_vector(int index) const;
  // The node at grid coordinates (i, j): i clamped to 0..rows - 1 and j to 0..columns - 1, each
  // rounded by adding 0.5 and truncating; index = i x columns + j. Needs the grid's nodes.
  bool node_at(double i, double j, int& index, MeshNode* node = nullptr) const;
  // The node nearest to (x, y), narrowed to single precision; ties go to the first met from the
  // point's place in the node sorter downwards, then upwards. Needs points.
  bool nearest_node(double x, double y, int& index, MeshNode* node = nullptr) const;
  // Sets the node's class; an id other than -1 also sets the flag class_ids.
  bool set_class_id(int index, int32_t id);
  // Takes the node out of the node order list (the base node hands that role to its successor)
  // and appends it after the top node; the top node stays where it is.
  bool move_to_top(int index);

  // --- traversals ------------------------------------------------------------------------------
  // Mode 0 ends any traversal (true). Mode 1 (grid order) clears every node's visited mark and
  // marks the start; mode 2 (nearest nodes) needs points and centres the node sorter on the
  // start; mode 3 (nearest vectors) needs sorted vectors and centres the vector sorter on the
  // start vector. False for any other mode, a start outside 0..vecnum - 1 or missing data.
  bool start_traversal(int mode, int start);
  // Mode 1: the unvisited node nearest to the start in grid distance (rows and columns),
  // which is then marked; so the nodes come in rings of growing grid distance. Of nodes at the
  // same distance, the first met wins: columns from the start's left neighbour leftwards, then
  // from the start's column rightwards, rows from 0 down. False when none is left.
  bool next_in_grid(int& index, MeshNode* node = nullptr);
  // Mode 2 and 3: the next node or vector of the sorter's nearest-first walk around the start.
  bool next_nearest_node(int& index, MeshNode* node = nullptr);
  bool next_nearest_vector(int& index, std::vector<float>* vector = nullptr);

  // --- text forms ------------------------------------------------------------------------------
  // The mesh's fields as text: "{\n   flags:{points, twins, \b\b}, ..." with texts, numbers in
  // their shortest exact form, and node and array references as addresses or NULL.
  void dump(std::ostream& out) const;
  // One node: "{\n   x:..., y:..., weight:..., radius:...,\n   prev:..., ...\n}".
  void dump(std::ostream& out, const MeshNode& node) const;
  // One cell with its corners "{x:..., y:..., neighbor:...}".
  void dump(std::ostream& out, const MeshPolygon& cell) const;

  // --- fields ----------------------------------------------------------------------------------
  int vecnum() const { return vecnum_; }
  int ref_vecnum() const { return ref_vecnum_; }
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  int planes() const { return planes_; }
  int n_class_tbl() const { return static_cast<int>(class_tbl_.size()); }
  int trav_mode() const { return trav_mode_; }
  int trav_index() const { return trav_index_; }
  int base_node() const { return base_node_; }
  int top_node() const { return top_node_; }
  const std::vector<MeshNode>& nodes() const { return nodes_; }
  const std::vector<MeshPolygon>& polygons() const { return polygons_; }
  const std::vector<MeshPolygon>& ref_polygons() const { return ref_polygons_; }
  // The twin list with that index (MeshNode::twins).
  const std::vector<int>& twin_list(int index) const {
    return twin_lists_[static_cast<size_t>(index)];
  }
  const Rect& ij_window() const { return ij_window_; }
  const Rect& xy_window() const { return xy_window_; }
  int sort_axis() const { return sort_axis_; }
  float min_dist() const { return min_dist_; }
  float max_dist() const { return max_dist_; }
  float mean_dist() const { return mean_dist_; }
  float deviaton() const { return deviaton_; }
  int poly_seconds() const { return poly_seconds_; }

 protected:
  // n blank nodes (class -1) linked in array order as the node order list, with vecnum n; the
  // former nodes go.
  void make_nodes(int n);
  // The grid's rows again: row r starts at node r x columns.
  void build_matrix();
  bool valid_index(int index) const { return index >= 0 && index < vecnum_; }
  bool valid_node(int index) const { return valid_index(index) && index < static_cast<int>(nodes_.size()); }

  // Owner values: the library only keeps, clears and prints them.
  uint32_t flags_ = 0;
  std::string pfile_name_, wfile_name_, cfile_name_;
  int cur_plane_ = 0;
  std::vector<MeshNode> nodes_;
  std::vector<float> vectors_;         // vecnum x planes, unless byte_vectors
  std::vector<uint8_t> byte_vectors_;  // vecnum x planes, with the flag byte_vectors
  std::vector<ClassEntry> class_tbl_;
  std::vector<float> min_vector_, max_vector_;  // per plane
  float plane_min_ = 0.0f, plane_max_ = 0.0f, overall_min_ = 0.0f, overall_max_ = 0.0f;
  int vecnum_ = 0, ref_vecnum_ = 0, rows_ = 0, columns_ = 0, planes_ = 0, cfile_mode_ = 0;
  VectorSorter vector_sorter_;

 private:
  std::vector<int> twins_of(int node, double twin_tol);
  void free_nodes();
  // Without nodes and vectors the grid and vecnum become 0.
  void drop_counts_if_empty();
  void copy_node(int index, MeshNode* node) const;
  const void* ref(int node) const;

  SearchKind search_;
  std::FILE* out_;
  int trav_index_ = 0;
  int trav_mode_ = kNoTraversal;
  std::vector<std::vector<int>> twin_lists_;
  std::vector<int> matrix_;  // first node of each grid row
  int base_node_ = -1, top_node_ = -1;
  Sorter sorter_;
  NodeIndex index_;
  std::vector<MeshPolygon> polygons_, ref_polygons_;
  Rect ij_window_, xy_window_;
  float min_dist_ = 0.0f, max_dist_ = 0.0f, mean_dist_ = 0.0f, deviaton_ = 0.0f;
  int poly_seconds_ = -1;
  int sort_axis_ = 0;
};

}  // namespace gitterel
