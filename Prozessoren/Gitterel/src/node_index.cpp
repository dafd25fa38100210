#include "node_index.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <numeric>
#include <tuple>

namespace gitterel {

namespace {
constexpr int kLeafSize = 8;
}

void NodeIndex::build(const Sorter& sorter) {
  sorter_ = &sorter;
  const MeshNode* nodes = sorter.nodes();
  const int n = sorter.size();

  // Group the nodes by place; members of a place in ascending sorted position.
  std::vector<int> by_place(static_cast<size_t>(n));
  std::iota(by_place.begin(), by_place.end(), 0);
  std::sort(by_place.begin(), by_place.end(), [&](int a, int b) {
    if (nodes[a].x != nodes[b].x) return nodes[a].x < nodes[b].x;
    if (nodes[a].y != nodes[b].y) return nodes[a].y < nodes[b].y;
    return sorter.position_of(a) < sorter.position_of(b);
  });
  members_ = by_place;
  member_pos_.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) member_pos_[static_cast<size_t>(i)] = sorter.position_of(members_[static_cast<size_t>(i)]);

  std::vector<float> gx, gy;
  std::vector<int> gfirst, gcount;
  for (int i = 0; i < n;) {
    int j = i + 1;
    const MeshNode& a = nodes[members_[static_cast<size_t>(i)]];
    while (j < n && nodes[members_[static_cast<size_t>(j)]].x == a.x &&
           nodes[members_[static_cast<size_t>(j)]].y == a.y)
      ++j;
    gx.push_back(a.x);
    gy.push_back(a.y);
    gfirst.push_back(i);
    gcount.push_back(j - i);
    i = j;
  }

  // The tree is built over a permutation of the places; the arrays are then laid out in that order.
  const int m = static_cast<int>(gx.size());
  std::vector<int> perm(static_cast<size_t>(m));
  std::iota(perm.begin(), perm.end(), 0);
  lx_ = std::move(gx);
  ly_ = std::move(gy);
  tree_.clear();
  tree_.reserve(static_cast<size_t>(2 * (m / kLeafSize + 1)));
  perm_ = std::move(perm);
  if (m > 0) build_tree(0, m, -1);

  std::vector<float> tx(static_cast<size_t>(m)), ty(static_cast<size_t>(m));
  first_.resize(static_cast<size_t>(m));
  count_.resize(static_cast<size_t>(m));
  first_node_.resize(static_cast<size_t>(m));
  loc_of_node_.resize(static_cast<size_t>(n));
  for (int i = 0; i < m; ++i) {
    const size_t g = static_cast<size_t>(perm_[static_cast<size_t>(i)]);
    tx[static_cast<size_t>(i)] = lx_[g];
    ty[static_cast<size_t>(i)] = ly_[g];
    first_[static_cast<size_t>(i)] = gfirst[g];
    count_[static_cast<size_t>(i)] = gcount[g];
    int lowest = n;
    for (int k = gfirst[g]; k < gfirst[g] + gcount[g]; ++k) {
      const int node = members_[static_cast<size_t>(k)];
      loc_of_node_[static_cast<size_t>(node)] = i;
      lowest = std::min(lowest, node);
    }
    first_node_[static_cast<size_t>(i)] = lowest;
  }
  lx_ = std::move(tx);
  ly_ = std::move(ty);
  perm_.clear();
  perm_.shrink_to_fit();

  avail_.resize(tree_.size());
  leaf_of_.resize(static_cast<size_t>(m));
  for (size_t t = 0; t < tree_.size(); ++t) {
    avail_[t] = tree_[t].end - tree_[t].begin;
    if (tree_[t].left < 0)
      for (int l = tree_[t].begin; l < tree_[t].end; ++l) leaf_of_[static_cast<size_t>(l)] = static_cast<int>(t);
  }
  touched_tree_.clear();
  lo_.assign(static_cast<size_t>(m), 0);
  hi_.resize(static_cast<size_t>(m));
  for (int i = 0; i < m; ++i) hi_[static_cast<size_t>(i)] = count_[static_cast<size_t>(i)] - 1;
  touched_.clear();
  center_ = -1;
}

int NodeIndex::build_tree(int begin, int end, int parent) {
  KdNode nd{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX, begin, end, -1, -1, parent};
  for (int i = begin; i < end; ++i) {
    const size_t g = static_cast<size_t>(perm_[static_cast<size_t>(i)]);
    nd.x0 = std::min(nd.x0, lx_[g]);
    nd.x1 = std::max(nd.x1, lx_[g]);
    nd.y0 = std::min(nd.y0, ly_[g]);
    nd.y1 = std::max(nd.y1, ly_[g]);
  }
  const int t = static_cast<int>(tree_.size());
  tree_.push_back(nd);
  if (end - begin <= kLeafSize) return t;
  const bool split_x = double(nd.x1) - nd.x0 >= double(nd.y1) - nd.y0;
  const std::vector<float>& coord = split_x ? lx_ : ly_;
  const int mid = begin + (end - begin) / 2;
  std::nth_element(perm_.begin() + begin, perm_.begin() + mid, perm_.begin() + end,
                   [&coord](int a, int b) {
                     return coord[static_cast<size_t>(a)] < coord[static_cast<size_t>(b)];
                   });
  const int left = build_tree(begin, mid, t);
  const int right = build_tree(mid, end, t);
  tree_[static_cast<size_t>(t)].left = left;
  tree_[static_cast<size_t>(t)].right = right;
  return t;
}

double NodeIndex::box_min_d2(float x0, float y0, float x1, float y1, double cx, double cy) {
  double dx = 0.0, dy = 0.0;
  if (cx < x0) dx = x0 - cx;
  else if (cx > x1) dx = cx - x1;
  if (cy < y0) dy = y0 - cy;
  else if (cy > y1) dy = cy - y1;
  return dx * dx + dy * dy;
}

double NodeIndex::box_max_d2(float x0, float y0, float x1, float y1, double cx, double cy) {
  const double dx = std::max(std::fabs(x0 - cx), std::fabs(x1 - cx));
  const double dy = std::max(std::fabs(y0 - cy), std::fabs(y1 - cy));
  return dx * dx + dy * dy;
}

double NodeIndex::box_d2(const KdNode& b, double cx, double cy) {
  return box_min_d2(b.x0, b.y0, b.x1, b.y1, cx, cy);
}

double NodeIndex::loc_d2(int loc, double cx, double cy) const {
  const double dx = lx_[static_cast<size_t>(loc)] - cx, dy = ly_[static_cast<size_t>(loc)] - cy;
  return dx * dx + dy * dy;
}

void NodeIndex::begin(int center_node, const Quadrant (&quads)[4]) {
  for (int l : touched_) {
    lo_[static_cast<size_t>(l)] = 0;
    hi_[static_cast<size_t>(l)] = count_[static_cast<size_t>(l)] - 1;
  }
  touched_.clear();
  for (int t : touched_tree_)
    avail_[static_cast<size_t>(t)] = tree_[static_cast<size_t>(t)].end - tree_[static_cast<size_t>(t)].begin;
  touched_tree_.clear();
  center_ = center_node;
  const MeshNode& c = sorter_->nodes()[center_node];
  cx_ = c.x;
  cy_ = c.y;
  cxf_ = c.x;
  cyf_ = c.y;
  const int own = location_of(center_node);
  lo_[static_cast<size_t>(own)] = count_[static_cast<size_t>(own)];
  touched_.push_back(own);
  exhaust(own);
  for (int w = 0; w < 4; ++w) {
    walks_[w].q = quads[w];
    walks_[w].heap.clear();
    if (!tree_.empty()) push_subtree(walks_[w], 0);
  }
}

void NodeIndex::exhaust(int loc) {
  for (int t = leaf_of_[static_cast<size_t>(loc)]; t >= 0; t = tree_[static_cast<size_t>(t)].parent) {
    --avail_[static_cast<size_t>(t)];
    touched_tree_.push_back(t);
  }
}

bool NodeIndex::in_quadrant(const Quadrant& q, float x, float y) const {
  return (q.sx > 0 ? x >= cxf_ : x <= cxf_) && (q.sy > 0 ? y >= cyf_ : y <= cyf_);
}

bool NodeIndex::box_in_quadrant(const Quadrant& q, const KdNode& b) const {
  return (q.sx > 0 ? b.x1 >= cxf_ : b.x0 <= cxf_) && (q.sy > 0 ? b.y1 >= cyf_ : b.y0 <= cyf_);
}

// The rank of the member a quadrant's scan meets first: the lowest sorted position for scans
// towards larger keys, the highest otherwise. Taking members only ever raises it.
int64_t NodeIndex::walk_key(const Quadrant& q, int loc) const {
  const size_t i = static_cast<size_t>(loc);
  return q.ascending ? int64_t{member_pos_[static_cast<size_t>(first_[i] + lo_[i])]}
                     : -int64_t{member_pos_[static_cast<size_t>(first_[i] + hi_[i])]};
}

void NodeIndex::push_subtree(Walk& walk, int t) {
  const KdNode& nd = tree_[static_cast<size_t>(t)];
  if (avail_[static_cast<size_t>(t)] == 0 || !box_in_quadrant(walk.q, nd)) return;
  walk.heap.push_back(Step{box_d2(nd, cx_, cy_), 0, t, true});
  std::push_heap(walk.heap.begin(), walk.heap.end());
}

// Best-first: the top of the heap is never farther than anything not yet found, and a place's
// stored rank is never better than its current one, so the first place popped whose rank is
// still current is the quadrant's answer.
int NodeIndex::take_nearest(int w, double r2) {
  Walk& walk = walks_[w];
  std::vector<Step>& heap = walk.heap;
  while (!heap.empty() && heap.front().d2 < r2) {
    const Step top = heap.front();
    std::pop_heap(heap.begin(), heap.end());
    heap.pop_back();
    if (top.subtree) {
      const KdNode& nd = tree_[static_cast<size_t>(top.id)];
      if (avail_[static_cast<size_t>(top.id)] == 0) continue;
      if (nd.left >= 0) {
        push_subtree(walk, nd.left);
        push_subtree(walk, nd.right);
        continue;
      }
      for (int l = nd.begin; l < nd.end; ++l) {
        const size_t i = static_cast<size_t>(l);
        if (lo_[i] > hi_[i] || !in_quadrant(walk.q, lx_[i], ly_[i])) continue;
        heap.push_back(Step{loc_d2(l, cx_, cy_), walk_key(walk.q, l), l, false});
        std::push_heap(heap.begin(), heap.end());
      }
      continue;
    }
    const size_t l = static_cast<size_t>(top.id);
    if (lo_[l] > hi_[l]) continue;
    const int64_t key = walk_key(walk.q, top.id);
    if (key != top.key) {
      heap.push_back(Step{top.d2, key, top.id, false});
      std::push_heap(heap.begin(), heap.end());
      continue;
    }
    const int k = walk.q.ascending ? first_[l] + lo_[l]++ : first_[l] + hi_[l]--;
    touched_.push_back(top.id);
    if (lo_[l] > hi_[l]) exhaust(top.id);
    else {
      // The place may still hold members for this quadrant.
      heap.push_back(Step{top.d2, walk_key(walk.q, top.id), top.id, false});
      std::push_heap(heap.begin(), heap.end());
    }
    return members_[static_cast<size_t>(k)];
  }
  return -1;
}

bool NodeIndex::order_key(int loc, int cpos, int64_t& key, int& member) const {
  const size_t l = static_cast<size_t>(loc);
  const auto first = member_pos_.begin() + first_[l];
  const auto last = first + count_[l];
  auto it = std::lower_bound(first, last, cpos);
  if (it != first) {
    key = cpos - *(it - 1);
    member = static_cast<int>(it - 1 - member_pos_.begin());
    return true;
  }
  if (it != last && *it == cpos) ++it;
  if (it == last) return false;
  key = int64_t{sorter_->size()} + (*it - cpos);
  member = static_cast<int>(it - member_pos_.begin());
  return true;
}

// Depth-first, nearer child first; a subtree is skipped when even its bound is farther than the
// best so far (or equal to it with nothing found yet).
void NodeIndex::nearest_other(int t, double cx, double cy, int cpos, Best& best) const {
  const KdNode& nd = tree_[static_cast<size_t>(t)];
  const double bmin = box_d2(nd, cx, cy);
  if (best.loc < 0 ? bmin >= best.d2 : bmin > best.d2) return;
  if (nd.left < 0) {
    for (int l = nd.begin; l < nd.end; ++l) {
      int64_t key = 0;
      int member = 0;
      if (!order_key(l, cpos, key, member)) continue;
      const double d2 = loc_d2(l, cx, cy);
      const bool better =
          best.loc < 0 ? d2 < best.d2 : (d2 < best.d2 || (d2 == best.d2 && key < best.key));
      if (better) best = Best{d2, key, l};
    }
    return;
  }
  const bool left_first = box_d2(tree_[static_cast<size_t>(nd.left)], cx, cy) <=
                          box_d2(tree_[static_cast<size_t>(nd.right)], cx, cy);
  nearest_other(left_first ? nd.left : nd.right, cx, cy, cpos, best);
  nearest_other(left_first ? nd.right : nd.left, cx, cy, cpos, best);
}

int NodeIndex::nearest_other(int node) const {
  const MeshNode& c = sorter_->nodes()[node];
  const int cpos = sorter_->position_of(node);
  Best best{DBL_MAX, 0, -1};
  if (!tree_.empty()) nearest_other(0, c.x, c.y, cpos, best);
  if (best.loc < 0) return -1;
  int64_t key = 0;
  int member = 0;
  order_key(best.loc, cpos, key, member);
  return members_[static_cast<size_t>(member)];
}

std::vector<int> NodeIndex::nearest_within(int node, double r2) const {
  const MeshNode& c = sorter_->nodes()[node];
  const double cx = c.x, cy = c.y;
  const int cpos = sorter_->position_of(node);
  const int64_t n = sorter_->size();
  std::vector<std::tuple<double, int64_t, int>> found;
  std::vector<int> stack;
  if (!tree_.empty()) stack.push_back(0);
  while (!stack.empty()) {
    const KdNode& nd = tree_[static_cast<size_t>(stack.back())];
    stack.pop_back();
    if (box_d2(nd, cx, cy) > r2) continue;
    if (nd.left >= 0) {
      stack.push_back(nd.left);
      stack.push_back(nd.right);
      continue;
    }
    for (int l = nd.begin; l < nd.end; ++l) {
      const double d2 = loc_d2(l, cx, cy);
      if (d2 > r2) continue;
      const size_t i = static_cast<size_t>(l);
      for (int k = first_[i]; k < first_[i] + count_[i]; ++k) {
        const int pos = member_pos_[static_cast<size_t>(k)];
        if (pos == cpos) continue;
        const int64_t key = pos < cpos ? int64_t{cpos - pos} : n + (pos - cpos);
        found.emplace_back(d2, key, members_[static_cast<size_t>(k)]);
      }
    }
  }
  std::sort(found.begin(), found.end());
  std::vector<int> result;
  result.reserve(found.size());
  for (const auto& f : found) result.push_back(std::get<2>(f));
  return result;
}

}  // namespace gitterel
