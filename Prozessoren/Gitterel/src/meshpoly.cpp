// Voronoi cells: each cell starts as the enclosing rectangle and is cut by the perpendicular
// bisectors of its node and the nearest nodes found in each of the four quadrants around it,
// until no remaining node can reach the cell.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <ctime>

#include "mesh.hpp"

namespace gitterel {

namespace {

// The perpendicular bisector of p and q: a point on it and a unit direction with p on the right
// when facing along it, so that an edge made from it has its outer normal towards q.
struct BisectorLine {
  double px, py;
  double dx, dy;
};

// False for twins, which never cut each other.
bool bisector(const MeshNode& p, const MeshNode& q, double twin_tol, BisectorLine& line) {
  if (std::fabs(double(q.x) - p.x) < twin_tol && std::fabs(double(q.y) - p.y) < twin_tol)
    return false;
  line.px = (double(p.x) + q.x) * 0.5;
  line.py = (double(p.y) + q.y) * 0.5;
  const double dx = double(q.y) - p.y, dy = double(p.x) - q.x;
  const double len = std::hypot(dx, dy);
  line.dx = dx / len;
  line.dy = dy / len;
  return true;
}

// One edge: its start corner and its outer normal (the edge vector turned left by a right angle,
// as long as the edge), so its end corner is (sx + ny, sy - nx).
struct ClipEdge {
  double sx, sy;
  double nx, ny;
  int neighbor;  // node across the edge, -1 on the enclosing rectangle
  int next;      // following edge in the list, -1 after the last
  bool removed;  // shrunk to a point: still linked, skipped by every reader
};

struct CornerBox {
  double min_x, min_y, max_x, max_y;
};

// The convex polygon being cut, clockwise (y up) as a list of edges; edges cut away stay in the
// pool unlinked.
class ClipPolygon {
 public:
  void set_rect(double x0, double y0, double x1, double y1) {
    pool_.clear();
    add_edge(x0, y0, x0, y1, -1);
    add_edge(x0, y1, x1, y1, -1);
    add_edge(x1, y1, x1, y0, -1);
    add_edge(x1, y0, x0, y0, -1);
    for (int i = 0; i < 3; ++i) pool_[static_cast<size_t>(i)].next = i + 1;
    head_ = 0;
  }

  template <class F>
  void for_each_live(F f) const {
    for (int i = head_; i >= 0; i = pool_[static_cast<size_t>(i)].next)
      if (!pool_[static_cast<size_t>(i)].removed) f(pool_[static_cast<size_t>(i)]);
  }

  CornerBox corner_box() const {
    CornerBox b{DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX};
    for_each_live([&b](const ClipEdge& e) {
      b.min_x = std::min(b.min_x, e.sx);
      b.max_x = std::max(b.max_x, e.sx);
      b.min_y = std::min(b.min_y, e.sy);
      b.max_y = std::max(b.max_y, e.sy);
    });
    return b;
  }

  // Cuts away the part beyond the line (the side the line's left points to); the new edge gets
  // `neighbor`. Returns whether the polygon changed.
  bool cut(const BisectorLine& l, int neighbor, double point_tol, double parallel_tol) {
    double t_in = -DBL_MAX, t_out = DBL_MAX;
    int enter = -1, exit = -1;
    bool last_was_exit = false;
    for (int i = head_; i >= 0; i = pool_[static_cast<size_t>(i)].next) {
      const ClipEdge& e = pool_[static_cast<size_t>(i)];
      if (e.removed) continue;
      const double den = l.dx * e.nx + l.dy * e.ny;
      if (std::fabs(den) >= parallel_tol) {
        const double t = ((e.sx - l.px) * e.nx + (e.sy - l.py) * e.ny) / den;
        if (den >= 0.0) {  // the line leaves the polygon through e
          if (t < t_out) {
            if (t <= t_in) return false;
            t_out = t;
            exit = i;
            last_was_exit = true;
          }
        } else if (t > t_in) {  // the line enters through e
          if (t >= t_out) return false;
          t_in = t;
          enter = i;
          last_was_exit = false;
        }
      } else {
        // Parallel: the line misses the polygon when it lies beyond e. Of the vectors from the
        // line to e's start taken at two points of the line, the longer one decides.
        double vx = e.sx - l.px, vy = e.sy - l.py;
        const double wx = vx - l.dx, wy = vy - l.dy;
        if (wx * wx + wy * wy > vx * vx + vy * vy) {
          vx = wx;
          vy = wy;
        }
        if (vx * e.nx + vy * e.ny < 0.0) return false;
      }
    }
    if (enter < 0 || exit < 0) return false;
    const double in_x = l.px + t_in * l.dx, in_y = l.py + t_in * l.dy;
    const double out_x = l.px + t_out * l.dx, out_y = l.py + t_out * l.dy;
    if (std::fabs(out_x - in_x) < point_tol && std::fabs(out_y - in_y) < point_tol) return false;

    const int fresh = add_edge(in_x, in_y, out_x, out_y, neighbor);
    ClipEdge& en = pool_[static_cast<size_t>(enter)];
    set_end(en, in_x, in_y);
    ClipEdge& ex = pool_[static_cast<size_t>(exit)];
    set_start(ex, out_x, out_y);
    en.next = fresh;
    if (last_was_exit) {  // the exit edge comes after the enter edge in the list
      pool_[static_cast<size_t>(fresh)].next = exit;
    } else {
      head_ = exit;
      pool_[static_cast<size_t>(fresh)].next = -1;
    }
    drop_if_point(enter, point_tol);
    drop_if_point(exit, point_tol);
    return true;
  }

  // Stores the start corners of the live edges, narrowed to single precision.
  void store(MeshPolygon& cell) const {
    cell.vertices.clear();
    for_each_live([&cell](const ClipEdge& e) {
      cell.vertices.push_back(
          PolygonVertex{static_cast<float>(e.sx), static_cast<float>(e.sy), e.neighbor});
    });
  }

 private:
  int add_edge(double sx, double sy, double ex, double ey, int neighbor) {
    pool_.push_back(ClipEdge{sx, sy, sy - ey, ex - sx, neighbor, -1, false});
    return static_cast<int>(pool_.size()) - 1;
  }
  static void set_end(ClipEdge& e, double ex, double ey) {
    e.nx = e.sy - ey;
    e.ny = ex - e.sx;
  }
  static void set_start(ClipEdge& e, double sx, double sy) {
    const double ex = e.sx + e.ny, ey = e.sy - e.nx;
    e.sx = sx;
    e.sy = sy;
    set_end(e, ex, ey);
  }
  // An edge shorter than the point tolerance in both components is marked removed; the next live
  // edge (continuing at the head after the last) takes over its start corner.
  void drop_if_point(int i, double point_tol) {
    ClipEdge& e = pool_[static_cast<size_t>(i)];
    if (e.removed || std::fabs(e.nx) >= point_tol || std::fabs(e.ny) >= point_tol) return;
    int j = i;
    do {
      j = pool_[static_cast<size_t>(j)].next;
      if (j < 0) j = head_;
    } while (j != i && pool_[static_cast<size_t>(j)].removed);
    if (j == i) return;
    e.removed = true;
    set_start(pool_[static_cast<size_t>(j)], e.sx, e.sy);
  }

  std::vector<ClipEdge> pool_;
  int head_ = -1;
};

// The bound of a quadrant's search: a node farther from the centre than twice the distance to
// the corner of the polygon's corner box lying in that quadrant cannot cut the polygon.
double search_bound(const Quadrant& q, const CornerBox& b, double cx, double cy) {
  const double dx = cx - (q.sx > 0 ? b.max_x : b.min_x);
  const double dy = cy - (q.sy > 0 ? b.max_y : b.min_y);
  return 4.0 * (dx * dx + dy * dy);
}

// Candidates by walking the sorted index outwards from the centre, skipping picked nodes.
class ScanSearch {
 public:
  explicit ScanSearch(const Sorter& s) : s_(s), picked_(static_cast<size_t>(s.size()), 0) {}

  long begin(int center, const Quadrant (&)[4]) {
    for (int pos : picked_list_) picked_[static_cast<size_t>(pos)] = 0;
    picked_list_.clear();
    cpos_ = s_.position_of(center);
    pick(cpos_);
    return 0;
  }

  int take(int, const Quadrant& q, double r2) {
    const MeshNode* nodes = s_.nodes();
    const MeshNode& c = nodes[s_.index_at(cpos_)];
    const double cx = c.x, cy = c.y;
    const double ckey = s_.key_at(cpos_);
    const int n = s_.size();
    // Every node with the centre's key is met, whatever its place among the equal keys.
    int start = cpos_;
    if (q.ascending) {
      while (start > 0 && s_.key_at(start - 1) == ckey) --start;
    } else {
      while (start < n - 1 && s_.key_at(start + 1) == ckey) ++start;
    }
    const int step = q.ascending ? 1 : -1;
    const bool on_x = s_.axis() == 0;
    const int other_sign = on_x ? q.sy : q.sx;
    int best = -1;
    for (int pos = start; pos >= 0 && pos < n; pos += step) {
      if (picked_[static_cast<size_t>(pos)] != 0) continue;
      const MeshNode& e = nodes[s_.index_at(pos)];
      const double dx = e.x - cx, dy = e.y - cy;
      const double key = on_x ? dx : dy;
      if (key * key > r2) break;
      const double other = on_x ? dy : dx;
      if (other_sign > 0 ? other < 0.0 : other > 0.0) continue;
      const double d2 = dx * dx + dy * dy;
      if (d2 < r2) {
        r2 = d2;
        best = pos;
      }
    }
    if (best < 0) return -1;
    pick(best);
    return s_.index_at(best);
  }

  bool settled(const ClipPolygon&, const Quadrant*, const bool*, const double*, double) const {
    return false;
  }
  std::vector<int> centers() const {
    std::vector<int> order(static_cast<size_t>(s_.size()));
    for (int i = 0; i < s_.size(); ++i) order[static_cast<size_t>(i)] = i;
    return order;
  }
  int shared_cell(int) const { return -1; }

 private:
  void pick(int pos) {
    picked_[static_cast<size_t>(pos)] = 1;
    picked_list_.push_back(pos);
  }
  const Sorter& s_;
  std::vector<uint8_t> picked_;
  std::vector<int> picked_list_;
  int cpos_ = 0;
};

// Candidates from the spatial index. Nodes at the centre's own place are taken all at once and
// reported as a count, so the walk can use them up without a search each.
class IndexSearch {
 public:
  explicit IndexSearch(NodeIndex& index, const MeshNode* nodes) : index_(index), nodes_(nodes) {}

  long begin(int center, const Quadrant (&quads)[4]) {
    center_ = center;
    index_.begin(center, quads);
    return index_.location_size(index_.location_of(center)) - 1;
  }

  int take(int w, const Quadrant&, double r2) { return index_.take_nearest(w, r2); }

  // True when no node the active walkers could still hand out can change the polygon: each such
  // node's bisector passes beyond the polygon by more than `margin`, so its cut leaves the
  // polygon as it is, and the walkers would use them up without effect.
  bool settled(const ClipPolygon& poly, const Quadrant* quad, const bool* active,
               const double* r2, double margin) const {
    const MeshNode& c = nodes_[center_];
    const double cx = c.x, cy = c.y;
    const float cxf = c.x, cyf = c.y;
    double max_r2 = 0.0;
    for (int w = 0; w < 4; ++w)
      if (active[w]) max_r2 = std::max(max_r2, r2[w]);
    if (max_r2 <= 0.0) return true;
    auto reachable = [&](float x, float y) {
      const double dx = x - cx, dy = y - cy;
      const double d2 = dx * dx + dy * dy;
      for (int w = 0; w < 4; ++w) {
        if (!active[w] || d2 >= r2[w]) continue;
        const Quadrant& q = quad[w];
        if ((q.sx > 0 ? x >= cxf : x <= cxf) && (q.sy > 0 ? y >= cyf : y <= cyf)) return true;
      }
      return false;
    };
    // Node q is harmless when every corner v lies more than `margin` on the centre's side of
    // their bisector: |v - q|^2 - |v - p|^2 > 2 margin |q - p|. A small allowance covers the
    // rounding of this test itself.
    bool quiet = true;
    poly.for_each_live([&](const ClipEdge& e) {
      if (!quiet) return;
      const double dx = e.sx - cx, dy = e.sy - cy;
      const double rv2 = dx * dx + dy * dy;
      const double allowance = rv2 * 1e-12;
      auto box = [&](float x0, float y0, float x1, float y1) {
        if (NodeIndex::box_min_d2(x0, y0, x1, y1, cx, cy) >= max_r2) return false;
        const double far = std::sqrt(NodeIndex::box_max_d2(x0, y0, x1, y1, cx, cy));
        return NodeIndex::box_min_d2(x0, y0, x1, y1, e.sx, e.sy) - rv2 <=
               2.0 * margin * far + allowance;
      };
      auto place = [&](float x, float y) {
        const double qx = x - e.sx, qy = y - e.sy, px = x - cx, py = y - cy;
        return qx * qx + qy * qy - rv2 <= 2.0 * margin * std::sqrt(px * px + py * py) + allowance &&
               reachable(x, y);
      };
      if (index_.any_available(box, place)) quiet = false;
    });
    return quiet;
  }

  // One node per place, in the index's spatial order, which keeps the memory a cell touches
  // close to that of the cell before. Cells do not depend on each other, so order is free.
  std::vector<int> centers() const {
    std::vector<int> order(static_cast<size_t>(index_.location_count()));
    for (int l = 0; l < index_.location_count(); ++l) order[static_cast<size_t>(l)] = index_.first_node_of(l);
    return order;
  }

  // Nodes at one place get the same cell: it is built once, for the first of them.
  int shared_cell(int node) const {
    const int first = index_.first_node_of(index_.location_of(node));
    return first != node ? first : -1;
  }

 private:
  NodeIndex& index_;
  const MeshNode* nodes_;
  int center_ = -1;
};

constexpr int kFirstSettleCheck = 8;

template <class Search>
void build_cells(const std::vector<MeshNode>& nodes, int axis, const Enclosure& enc,
                 Search& search, std::vector<MeshPolygon>& cells) {
  // W1 to W4: dx >= 0 and dy >= 0, dx <= 0 and dy >= 0, dx <= 0 and dy <= 0, dx >= 0 and dy <= 0.
  Quadrant quad[4] = {{1, 1, false}, {-1, 1, false}, {-1, -1, false}, {1, -1, false}};
  for (Quadrant& q : quad) q.ascending = (axis == 0 ? q.sx : q.sy) > 0;
  ClipPolygon poly;
  for (int p : search.centers()) {
    MeshPolygon& cell = cells[static_cast<size_t>(p)];
    const MeshNode& c = nodes[static_cast<size_t>(p)];
    const double cx = c.x, cy = c.y;
    long same_place = search.begin(p, quad);  // nodes at p's place still to be used up, never cutting
    poly.set_rect(enc.x0, enc.y0, enc.x1, enc.y1);
    bool active[4] = {true, true, true, true};
    int idle = 0, next_check = kFirstSettleCheck;
    for (;;) {
      double r2[4] = {0.0, 0.0, 0.0, 0.0};
      int n_active = 0;
      bool all_reach = true;
      const CornerBox box = poly.corner_box();
      for (int w = 0; w < 4; ++w) {
        if (!active[w]) continue;
        ++n_active;
        r2[w] = search_bound(quad[w], box, cx, cy);
        all_reach = all_reach && r2[w] > 0.0;
      }
      if (n_active == 0) break;
      if (same_place > 0) {
        // Whole rounds that only use up nodes at p's place change nothing.
        if (all_reach) same_place %= n_active;
      } else if (idle >= next_check) {
        // Far beyond the rounding of the cut, which grows with the rectangle and the coordinates.
        const double margin = 1e-8 * (enc.size + std::fabs(cx) + std::fabs(cy));
        if (search.settled(poly, quad, active, r2, margin)) break;
        next_check = 2 * idle;
      }
      for (int w = 0; w < 4; ++w) {
        if (!active[w]) continue;
        const double bound = search_bound(quad[w], poly.corner_box(), cx, cy);
        if (same_place > 0 && bound > 0.0) {
          --same_place;
          continue;
        }
        const int q = search.take(w, quad[w], bound);
        if (q < 0) {
          active[w] = false;
          continue;
        }
        BisectorLine line;
        if (bisector(c, nodes[static_cast<size_t>(q)], enc.twin, line) &&
            poly.cut(line, q, enc.point, enc.parallel))
          idle = 0;
        else
          ++idle;
      }
    }
    poly.store(cell);
    cell.center = p;
  }
  for (int p = 0; p < static_cast<int>(nodes.size()); ++p) {
    const int shared = search.shared_cell(p);
    if (shared < 0) continue;
    cells[static_cast<size_t>(p)] = cells[static_cast<size_t>(shared)];
    cells[static_cast<size_t>(p)].center = p;
  }
}

// The cell of every node, in node order, with candidates from the index (built on the sorter)
// or from a scan of the sorter.
void build_all(const std::vector<MeshNode>& nodes, const Sorter& sorter, NodeIndex& index, SearchKind kind,
               const Enclosure& enc, std::vector<MeshPolygon>& cells) {
  cells.assign(nodes.size(), MeshPolygon{});
  if (kind == SearchKind::Index) {
    IndexSearch search(index, nodes.data());
    build_cells(nodes, sorter.axis(), enc, search, cells);
  } else {
    ScanSearch search(sorter);
    build_cells(nodes, sorter.axis(), enc, search, cells);
  }
}

}  // namespace

int Mesh::build_polygons(bool only_ref, bool verbose) {
  if (!has_points() || (only_ref && !has_ref_vectors())) return 0;
  busy(1);
  if (verbose)
    verbose_message(out_, "Creating polygons...");
  else
    message(out_, "Creating polygons");
  const std::time_t start = std::time(nullptr);
  // The rectangle and tolerances come from all points, also for the reference cells.
  const Enclosure enc = enclosure_of(xy_window_);
  if (!only_ref) {
    build_all(nodes_, sorter_, index_, search_, enc, polygons_);
  } else {
    // The reference nodes alone, as a mesh of their own in node order: only they cut each other.
    std::vector<int> refs;
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i)
      if (nodes_[static_cast<size_t>(i)].reference) refs.push_back(i);
    std::vector<MeshNode> sub(refs.size());
    for (size_t k = 0; k < refs.size(); ++k) {
      sub[k].x = nodes_[static_cast<size_t>(refs[k])].x;
      sub[k].y = nodes_[static_cast<size_t>(refs[k])].y;
    }
    Sorter sorter;
    sorter.sort(sub.data(), static_cast<int>(sub.size()), sort_axis_);
    NodeIndex index;
    if (search_ == SearchKind::Index && !sub.empty()) index.build(sorter);
    build_all(sub, sorter, index, search_, enc, ref_polygons_);
    for (MeshPolygon& cell : ref_polygons_) {
      cell.center = refs[static_cast<size_t>(cell.center)];
      for (PolygonVertex& v : cell.vertices)
        if (v.neighbor >= 0) v.neighbor = refs[static_cast<size_t>(v.neighbor)];
    }
  }
  poly_seconds_ = static_cast<int>(std::time(nullptr) - start);
  busy(0);
  return poly_seconds_;
}

}  // namespace gitterel
