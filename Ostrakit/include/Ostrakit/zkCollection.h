#pragma once
// zkCollection: the keyed collection of the forms run time. Items keep their insertion order and
// count from 1; a key is optional, unique, and compared without regard to case.
//
// Errors (plat::AutomationError, source "Ostrakit"): Add with a key already in use raises 457;
// an index outside 1..Count raises 9; a key that is not there raises 5.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Ostrakit/Ostrakit.h"

template <class T>
class zkCollection {
 public:
  void Add(T item, std::string_view key = {}) {
    if (!key.empty() && find(key) != 0) ostrakit::raiseRuntimeError(ostrakit::errDuplicateKey);
    items_.push_back({std::string(key), std::move(item)});
  }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  T& Item(int32_t index) { return items_[checked(index)].second; }
  const T& Item(int32_t index) const { return items_[checked(index)].second; }
  T& Item(std::string_view key) { return items_[keyed(key)].second; }
  const T& Item(std::string_view key) const { return items_[keyed(key)].second; }
  bool Exists(std::string_view key) const { return find(key) != 0; }
  void Remove(int32_t index) { items_.erase(items_.begin() + static_cast<ptrdiff_t>(checked(index))); }
  void Remove(std::string_view key) { items_.erase(items_.begin() + static_cast<ptrdiff_t>(keyed(key))); }

  auto begin() const { return Values{items_.begin()}; }
  auto end() const { return Values{items_.end()}; }

 private:
  using Entry = std::pair<std::string, T>;
  struct Values {
    typename std::vector<Entry>::const_iterator it;
    const T& operator*() const { return it->second; }
    Values& operator++() {
      ++it;
      return *this;
    }
    bool operator!=(const Values& o) const { return it != o.it; }
  };

  static bool same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
      if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
  }
  // 1-based position of the key, 0 when absent.
  size_t find(std::string_view key) const {
    for (size_t i = 0; i < items_.size(); ++i)
      if (!items_[i].first.empty() && same(items_[i].first, key)) return i + 1;
    return 0;
  }
  size_t checked(int32_t index) const {
    if (index < 1 || index > Count()) ostrakit::raiseRuntimeError(ostrakit::errSubscript);
    return static_cast<size_t>(index - 1);
  }
  size_t keyed(std::string_view key) const {
    size_t i = key.empty() ? 0 : find(key);
    if (i == 0) ostrakit::raiseRuntimeError(ostrakit::errInvalidCall);
    return i - 1;
  }

  std::vector<Entry> items_;
};
