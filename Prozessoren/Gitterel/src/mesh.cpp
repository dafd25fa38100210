#include "mesh.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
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

Mesh::Mesh(SearchKind search, std::FILE* messages) : search_(search), out_(messages) {}

bool Mesh::load_points(std::span<const InputPoint> points) {
  auto representable = [](double v) { return std::isfinite(v) && std::fabs(v) <= FLT_MAX; };
  for (const InputPoint& p : points)
    if (!representable(p.x) || !representable(p.y)) return false;

  std::vector<MeshNode> nodes(points.size());
  double min_x = DBL_MAX, min_y = DBL_MAX, max_x = -DBL_MAX, max_y = -DBL_MAX;
  for (size_t i = 0; i < points.size(); ++i) {
    nodes[i].x = static_cast<float>(points[i].x);
    nodes[i].y = static_cast<float>(points[i].y);
    nodes[i].number = static_cast<int>(i) + 1;
    min_x = std::min(min_x, points[i].x);
    max_x = std::max(max_x, points[i].x);
    min_y = std::min(min_y, points[i].y);
    max_y = std::max(max_y, points[i].y);
  }

  flags_ = 0;
  polygons_.clear();
  twin_lists_.clear();
  sorter_.clear();
  poly_seconds_ = -1;
  nodes_ = std::move(nodes);
  xy_window_ = Rect{};
  if (nodes_.empty()) return true;

  flags_ |= kPoints;
  xy_window_.set_rect(min_x, min_y, max_x, max_y);
  sort_axis_ = (max_x - min_x) < (max_y - min_y) ? 1 : 0;
  sorter_.sort(nodes_.data(), vecnum(), sort_axis_);
  if (search_ == SearchKind::Index) index_.build(sorter_);
  find_twins();
  compute_statistics();
  return true;
}

void Mesh::compute_statistics() {
  if (!has_points()) return;
  min_dist_ = max_dist_ = mean_dist_ = deviaton_ = 0.0f;
  if (vecnum() < 2) {
    flags_ |= kStatistics;
    return;
  }
  for (MeshNode& n : nodes_) n.stat_mark = false;
  double lo = DBL_MAX, hi = 0.0, sum = 0.0, sum2 = 0.0;
  int count = 0;
  for (int p = 0; p < vecnum(); ++p) {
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
  flags_ |= kStatistics;
}

void Mesh::find_twins() {
  if (!has_points()) return;
  const double tol = enclosure_of(xy_window_).twin;
  twin_lists_.clear();
  for (MeshNode& n : nodes_) n.twins = -1;
  for (int p = 0; p < vecnum(); ++p) {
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
  if (twin_lists_.empty()) flags_ &= ~kTwins;
  else flags_ |= kTwins;
}

std::vector<int> Mesh::twins_of(int node) {
  if (!has_points() || node < 0 || node >= vecnum()) return {};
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

}  // namespace gitterel
