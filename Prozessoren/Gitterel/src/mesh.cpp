#include "mesh.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace gitterel {

Enclosure enclosure_of(const Rect& w) {
  double m = 10.0 * std::max(w.width, w.height);
  if (m == 0.0) m = 10.0;
  Enclosure e{};
  e.x0 = w.x - m;
  e.y0 = w.y - m;
  e.x1 = w.x + w.width + m;
  e.y1 = w.y + w.height + m;
  e.size = std::max(e.x1 - e.x0, e.y1 - e.y0);
  e.twin = 1e-8 * e.size;
  e.point = 1e-9 * e.size;
  e.parallel = 1e-12 * e.size;
  return e;
}

Mesh::Mesh(SearchKind search, std::FILE* messages) : search_(search), out_(messages) { init(); }

Mesh::~Mesh() { clear(); }

void Mesh::init() {
  flags_ = 0;
  pfile_name_.clear();
  wfile_name_.clear();
  cfile_name_.clear();
  cur_plane_ = 0;
  trav_index_ = 0;
  trav_mode_ = kNoTraversal;
  nodes_.clear();
  vectors_.clear();
  byte_vectors_.clear();
  class_tbl_.clear();
  min_vector_.clear();
  max_vector_.clear();
  plane_min_ = plane_max_ = overall_min_ = overall_max_ = 0.0f;
  vecnum_ = ref_vecnum_ = rows_ = columns_ = planes_ = cfile_mode_ = 0;
  twin_lists_.clear();
  matrix_.clear();
  base_node_ = top_node_ = -1;
  sorter_.clear();
  vector_sorter_.clear();
  index_ = NodeIndex();
  polygons_.clear();
  ref_polygons_.clear();
  ij_window_ = Rect{};
  xy_window_ = Rect{};
  min_dist_ = max_dist_ = mean_dist_ = deviaton_ = 0.0f;
  poly_seconds_ = -1;
  sort_axis_ = 0;
}

void Mesh::clear() {
  pfile_name_.clear();
  wfile_name_.clear();
  cfile_name_.clear();
  free_nodes();
  vectors_.clear();
  byte_vectors_.clear();
  min_vector_.clear();
  max_vector_.clear();
  vector_sorter_.clear();
  class_tbl_.clear();
  polygons_.clear();
  ref_polygons_.clear();
  sorter_.clear();
  index_ = NodeIndex();
  flags_ = 0;
  vecnum_ = ref_vecnum_ = rows_ = columns_ = planes_ = 0;
  trav_mode_ = kNoTraversal;
  trav_index_ = 0;
  poly_seconds_ = -1;
}

void Mesh::reset() {
  clear();
  init();
}

void Mesh::busy(int) {}
void Mesh::points_loaded() {}
void Mesh::reserved_hook1() {}
void Mesh::reserved_hook2() {}
void Mesh::reserved_hook3() {}

void Mesh::free_nodes() {
  nodes_.clear();
  twin_lists_.clear();
  matrix_.clear();
  base_node_ = top_node_ = -1;
}

void Mesh::drop_counts_if_empty() {
  if (nodes_.empty() && !has_vectors()) rows_ = columns_ = vecnum_ = 0;
}

void Mesh::clear_points() {
  flags_ &= ~(kStatistics | kOnlyX | kPoints);
  sorter_.clear();
  index_ = NodeIndex();
  polygons_.clear();
  ref_polygons_.clear();
  poly_seconds_ = -1;
  twin_lists_.clear();
  for (MeshNode& n : nodes_) n.twins = -1;
  flags_ &= ~kTwins;
  if ((flags_ & (kWeightPlane | kClassIds)) == 0) free_nodes();
  drop_counts_if_empty();
}

void Mesh::clear_weights() {
  flags_ &= ~(kRceRadii | kWeightPlane);
  if ((flags_ & (kPoints | kClassIds)) == 0) {
    free_nodes();
  } else {
    const bool marks = (flags_ & (kComments | kRefVectors)) != 0;
    for (MeshNode& n : nodes_) {
      n.weight = n.radius = 0.0f;
      if (marks) {
        n.comment.clear();
        n.reference = false;
      }
    }
  }
  flags_ &= ~(kRefVectors | kComments);
  ref_vecnum_ = 0;
  ref_polygons_.clear();
  if (!has_vectors()) planes_ = 0;
  drop_counts_if_empty();
}

void Mesh::clear_vectors() {
  vectors_.clear();
  byte_vectors_.clear();
  min_vector_.clear();
  max_vector_.clear();
  vector_sorter_.clear();
  if ((flags_ & kWeightPlane) == 0) planes_ = 0;
  drop_counts_if_empty();
  flags_ &= ~kByteVectors;
}

void Mesh::clear_classes() {
  class_tbl_.clear();
  cfile_mode_ = 0;
  if ((flags_ & (kPoints | kWeightPlane)) == 0) {
    free_nodes();
  } else if ((flags_ & kClassIds) != 0) {
    for (MeshNode& n : nodes_) {
      n.class_cmt.clear();
      n.class_id = -1;
    }
  }
  flags_ &= ~kClassIds;
  drop_counts_if_empty();
}

void Mesh::make_nodes(int n) {
  free_nodes();
  nodes_.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    nodes_[static_cast<size_t>(i)].prev = i - 1;
    nodes_[static_cast<size_t>(i)].next = i + 1 < n ? i + 1 : -1;
  }
  base_node_ = n > 0 ? 0 : -1;
  top_node_ = n - 1;
  vecnum_ = n;
}

void Mesh::build_matrix() {
  matrix_.resize(static_cast<size_t>(rows_));
  for (int r = 0; r < rows_; ++r) matrix_[static_cast<size_t>(r)] = r * columns_;
}

bool Mesh::load_points(std::span<const InputPoint> points) {
  auto representable = [](double v) { return std::isfinite(v) && std::fabs(v) <= FLT_MAX; };
  for (const InputPoint& p : points)
    if (!representable(p.x) || !representable(p.y)) return false;

  const int n = static_cast<int>(points.size());
  double min_x = DBL_MAX, min_y = DBL_MAX, max_x = -DBL_MAX, max_y = -DBL_MAX;
  for (const InputPoint& p : points) {
    min_x = std::min(min_x, p.x);
    max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y);
    max_y = std::max(max_y, p.y);
  }
  clear_points();
  xy_window_ = Rect{};
  if (n == 0) return true;

  flags_ |= kPoints;
  flags_ &= ~kOnlyX;
  const bool rows_changed = rows_ != n;
  const bool kept = !nodes_.empty();
  const int old_count = static_cast<int>(nodes_.size());
  vecnum_ = rows_ = n;
  columns_ = 1;
  ij_window_.set_rect(0, 0, rows_ - 1, columns_ - 1);
  xy_window_.set_rect(min_x, min_y, max_x, max_y);
  if (!kept) {
    make_nodes(n);
  } else if (old_count != n) {
    // Kept nodes keep their weights and classes as far as they go; the list is linked anew.
    nodes_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      nodes_[static_cast<size_t>(i)].prev = i - 1;
      nodes_[static_cast<size_t>(i)].next = i + 1 < n ? i + 1 : -1;
    }
    base_node_ = 0;
    top_node_ = n - 1;
  }
  for (int i = 0; i < n; ++i) {
    MeshNode& node = nodes_[static_cast<size_t>(i)];
    node.x = static_cast<float>(points[static_cast<size_t>(i)].x);
    node.y = static_cast<float>(points[static_cast<size_t>(i)].y);
    node.number = i + 1;
  }
  if (!kept || rows_changed || old_count != n) build_matrix();

  sort_axis_ = (max_x - min_x) < (max_y - min_y) ? 1 : 0;
  sorter_.sort(nodes_.data(), n, sort_axis_);
  if (search_ == SearchKind::Index) index_.build(sorter_);
  find_twins();
  compute_statistics();
  points_loaded();
  return true;
}

void Mesh::compute_statistics() {
  if (!has_points()) return;
  const int n = static_cast<int>(nodes_.size());
  min_dist_ = max_dist_ = mean_dist_ = deviaton_ = 0.0f;
  if (n < 2) {
    flags_ |= kStatistics;
    return;
  }
  busy(1);
  verbose_message(out_, "Computing statistics...");
  for (MeshNode& node : nodes_) node.stat_mark = false;
  double lo = DBL_MAX, hi = 0.0, sum = 0.0, sum2 = 0.0;
  int count = 0;
  for (int p = 0; p < n; ++p) {
    if (nodes_[static_cast<size_t>(p)].stat_mark) continue;
    int q;
    if (search_ == SearchKind::Index) {
      q = index_.nearest_other(p);
    } else {
      sorter_.set_center(p);
      q = sorter_.next_nearest();
    }
    MeshNode& nq = nodes_[static_cast<size_t>(q)];
    const MeshNode& np = nodes_[static_cast<size_t>(p)];
    nq.stat_mark = true;
    const double dx = double(nq.x) - np.x, dy = double(nq.y) - np.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
    sum += d;
    sum2 += d * d;
    ++count;
  }
  const double mean = sum / count;
  // One counted distance has no spread; rounding may also leave a tiny negative variance.
  const double var = count > 1 ? std::max(0.0, (sum2 - mean * sum) / (count - 1)) : 0.0;
  min_dist_ = static_cast<float>(lo);
  max_dist_ = static_cast<float>(hi);
  mean_dist_ = static_cast<float>(mean);
  deviaton_ = static_cast<float>(std::sqrt(var));
  busy(0);
  flags_ |= kStatistics;
}

void Mesh::find_twins() {
  if (!has_points()) return;
  busy(1);
  verbose_message(out_, "Searching for twin points...");
  const double tol = enclosure_of(xy_window_).twin;
  twin_lists_.clear();
  for (MeshNode& n : nodes_) n.twins = -1;
  for (int p = 0; p < static_cast<int>(nodes_.size()); ++p) {
    if (nodes_[static_cast<size_t>(p)].twins >= 0) continue;
    std::vector<int> list = twins_of(p, tol);
    if (list.empty()) continue;
    const int id = static_cast<int>(twin_lists_.size());
    const MeshNode& np = nodes_[static_cast<size_t>(p)];
    nodes_[static_cast<size_t>(p)].twins = id;
    for (size_t k = 1; k < list.size(); ++k) {
      MeshNode& t = nodes_[static_cast<size_t>(list[k])];
      if (t.x == np.x && t.y == np.y) t.twins = id;
    }
    twin_lists_.push_back(std::move(list));
  }
  busy(0);
  if (twin_lists_.empty()) flags_ &= ~kTwins;
  else flags_ |= kTwins;
}

std::vector<int> Mesh::twins_of(int node) {
  if (!has_points() || !valid_node(node)) return {};
  return twins_of(node, enclosure_of(xy_window_).twin);
}

std::vector<int> Mesh::twins_of(int node, double tol) {
  const MeshNode& p = nodes_[static_cast<size_t>(node)];
  auto is_twin = [&](int q) {
    const MeshNode& e = nodes_[static_cast<size_t>(q)];
    return std::fabs(double(e.x) - p.x) < tol && std::fabs(double(e.y) - p.y) < tol;
  };
  std::vector<int> list{node};
  if (search_ == SearchKind::Index) {
    // Every twin lies within this squared distance, so the nearest-first order of the nodes found
    // there is the order of the walk below, up to the first node that is not a twin.
    for (int q : index_.nearest_within(node, 2.0 * (tol * tol))) {
      if (!is_twin(q)) break;
      list.push_back(q);
    }
  } else {
    sorter_.set_center(node);
    for (int q = sorter_.next_nearest(); q >= 0 && is_twin(q); q = sorter_.next_nearest())
      list.push_back(q);
  }
  if (list.size() == 1) return {};
  std::string line = "Twins of node " + std::to_string(node) + ": ";
  for (int q : list) line += std::to_string(q) + " ";
  line += "NUL";
  message(out_, "%s", line.c_str());
  return list;
}

const std::string* Mesh::class_comment(int32_t id) const {
  for (const ClassEntry& e : class_tbl_)
    if (e.id == id) return &e.text;
  return nullptr;
}

void Mesh::copy_node(int index, MeshNode* node) const {
  if (node == nullptr) return;
  *node = nodes_[static_cast<size_t>(index)];
  node->prev = node->next = node->twins = -1;
}

bool Mesh::get_node(int index, MeshNode& node) const {
  if (!valid_node(index)) return false;
  copy_node(index, &node);
  return true;
}

std::vector<float> Mesh::get_vector(int index) const {
  if (!valid_index(index) || planes_ < 1) return {};
  const size_t planes = static_cast<size_t>(planes_);
  const size_t begin = static_cast<size_t>(index) * planes;
  if (has_byte_vectors()) {
    if (begin + planes > byte_vectors_.size()) return {};
    return std::vector<float>(byte_vectors_.begin() + static_cast<ptrdiff_t>(begin),
                              byte_vectors_.begin() + static_cast<ptrdiff_t>(begin + planes));
  }
  if (begin + planes > vectors_.size()) return {};
  return std::vector<float>(vectors_.begin() + static_cast<ptrdiff_t>(begin),
                            vectors_.begin() + static_cast<ptrdiff_t>(begin + planes));
}

bool Mesh::node_at(double i, double j, int& index, MeshNode* node) const {
  if (matrix_.empty() || rows_ < 1 || columns_ < 1 || std::isnan(i) || std::isnan(j)) return false;
  const int r = static_cast<int>(std::clamp(i, 0.0, double(rows_ - 1)) + 0.5);
  const int c = static_cast<int>(std::clamp(j, 0.0, double(columns_ - 1)) + 0.5);
  const int at = matrix_[static_cast<size_t>(r)] + c;
  if (!valid_node(at)) return false;
  index = at;
  copy_node(at, node);
  return true;
}

bool Mesh::nearest_node(double x, double y, int& index, MeshNode* node) const {
  if (!has_points() || sorter_.empty()) return false;
  MeshNode pick;
  pick.x = static_cast<float>(x);
  pick.y = static_cast<float>(y);
  const int q = sorter_.nearest(pick);
  if (q < 0) return false;
  index = q;
  copy_node(q, node);
  return true;
}

bool Mesh::set_class_id(int index, int32_t id) {
  if (!valid_node(index)) return false;
  nodes_[static_cast<size_t>(index)].class_id = id;
  if (id != -1) flags_ |= kClassIds;
  return true;
}

bool Mesh::move_to_top(int index) {
  if (!valid_node(index)) return false;
  if (index == top_node_) return true;
  MeshNode& n = nodes_[static_cast<size_t>(index)];
  if (n.prev >= 0) nodes_[static_cast<size_t>(n.prev)].next = n.next;
  else base_node_ = n.next;
  if (n.next >= 0) nodes_[static_cast<size_t>(n.next)].prev = n.prev;
  n.prev = top_node_;
  n.next = -1;
  if (top_node_ >= 0) nodes_[static_cast<size_t>(top_node_)].next = index;
  top_node_ = index;
  if (base_node_ < 0) base_node_ = index;
  return true;
}

bool Mesh::start_traversal(int mode, int start) {
  if (mode == kNoTraversal) {
    trav_mode_ = kNoTraversal;
    trav_index_ = 0;
    return true;
  }
  if (!has_nodes() || !valid_index(start)) return false;
  switch (mode) {
    case kGridOrder:
      if (!valid_node(start) || matrix_.empty() ||
          int64_t{rows_} * columns_ > static_cast<int64_t>(nodes_.size()))
        return false;
      for (MeshNode& n : nodes_) n.visited = false;
      nodes_[static_cast<size_t>(start)].visited = true;
      break;
    case kNearestNodes:
      if (!has_points() || !valid_node(start) || sorter_.empty()) return false;
      sorter_.set_center(start);
      break;
    case kNearestVectors:
      if (!has_vectors() || start >= vector_sorter_.size()) return false;
      vector_sorter_.set_center(start);
      break;
    default:
      return false;
  }
  trav_mode_ = mode;
  trav_index_ = start;
  return true;
}

bool Mesh::next_in_grid(int& index, MeshNode* node) {
  if (trav_mode_ != kGridOrder || matrix_.empty() || columns_ < 1) return false;
  const int r0 = trav_index_ / columns_, c0 = trav_index_ % columns_;
  int64_t best = std::numeric_limits<int64_t>::max();
  int found = -1;
  // One column; false once its distance alone is no longer below the best.
  auto scan = [&](int c) {
    const int64_t dc = int64_t{c - c0} * (c - c0);
    if (dc >= best) return false;
    for (int r = 0; r < rows_; ++r) {
      const int at = matrix_[static_cast<size_t>(r)] + c;
      if (nodes_[static_cast<size_t>(at)].visited) continue;
      const int64_t d = int64_t{r - r0} * (r - r0) + dc;
      if (d < best) {
        best = d;
        found = at;
      }
    }
    return true;
  };
  for (int c = c0 - 1; c >= 0 && scan(c); --c) {
  }
  for (int c = c0; c < columns_ && scan(c); ++c) {
  }
  if (found < 0) return false;
  nodes_[static_cast<size_t>(found)].visited = true;
  index = found;
  copy_node(found, node);
  return true;
}

bool Mesh::next_nearest_node(int& index, MeshNode* node) {
  if (trav_mode_ != kNearestNodes || sorter_.empty()) return false;
  const int q = sorter_.next_nearest();
  if (q < 0) return false;
  index = q;
  copy_node(q, node);
  return true;
}

bool Mesh::next_nearest_vector(int& index, std::vector<float>* vector) {
  if (trav_mode_ != kNearestVectors || vector_sorter_.empty()) return false;
  const int q = vector_sorter_.next_nearest();
  if (q < 0) return false;
  index = q;
  if (vector != nullptr) *vector = get_vector(q);
  return true;
}

}  // namespace gitterel
