#include "sort.hpp"

#include <algorithm>
#include <numeric>

namespace gitterel {

template <class Space>
void BasicSorter<Space>::sort(const Space& space, int n) {
  clear();
  space_ = space;
  index_.resize(static_cast<size_t>(n));
  std::iota(index_.begin(), index_.end(), 0);
  std::sort(index_.begin(), index_.end(), [this](int a, int b) { return space_.sorts_before(a, b); });
  rank_.resize(static_cast<size_t>(n));
  for (int pos = 0; pos < n; ++pos) rank_[static_cast<size_t>(index_[static_cast<size_t>(pos)])] = pos;
  picked_.assign(static_cast<size_t>(n), 0);
}

template <class Space>
void BasicSorter<Space>::clear() {
  space_ = Space{};
  index_.clear();
  rank_.clear();
  picked_.clear();
  picked_list_.clear();
  center_ = 0;
}

template <class Space>
int BasicSorter<Space>::nearest(const typename Space::Pick& pick) const {
  const double pick_key = space_.key(pick);
  bool found;
  const int k = bin_search(size(), [&](int pos) {
    const double key = key_at(pos);
    return pick_key < key ? -1 : (pick_key > key ? 1 : 0);
  }, found);
  double best = DBL_MAX;
  int result = -1;
  // Looks at one position; false once the key difference alone exceeds the best distance.
  auto visit = [&](int pos) {
    const double dk = key_at(pos) - pick_key;
    if (dk * dk > best) return false;
    const double d = space_.dist(space_.element(index_at(pos)), pick);
    if (d < best) {
      best = d;
      result = index_at(pos);
    }
    return true;
  };
  for (int pos = k - 1; pos >= 0 && visit(pos); --pos) {
  }
  for (int pos = k; pos < size() && visit(pos); ++pos) {
  }
  return result;
}

template <class Space>
void BasicSorter<Space>::set_center(int index) {
  for (int pos : picked_list_) picked_[static_cast<size_t>(pos)] = 0;
  picked_list_.clear();
  center_ = position_of(index);
  picked_[static_cast<size_t>(center_)] = 1;
  picked_list_.push_back(center_);
}

template <class Space>
int BasicSorter<Space>::next_nearest() {
  const auto& c = space_.element(index_at(center_));
  const double ckey = space_.key(c);
  double best = DBL_MAX;
  int found = -1;
  // Looks at one position; false once the key difference alone exceeds the best distance.
  auto visit = [&](int pos) {
    if (picked_[static_cast<size_t>(pos)] != 0) return true;
    const auto& e = space_.element(index_at(pos));
    const double dk = space_.key(e) - ckey;
    if (dk * dk > best) return false;
    const double d = space_.dist(e, c);
    if (d < best) {
      best = d;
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
  return index_at(found);
}

template class BasicSorter<NodeSpace>;
template class BasicSorter<VectorSpace>;

}  // namespace gitterel
