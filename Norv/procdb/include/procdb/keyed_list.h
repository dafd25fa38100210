#pragma once
// The 1-based collection behind the catalogue's keyed lists: shared entries in insertion order,
// found by a text member compared without regard to case. An entry with an empty key has no key
// and is reached by position only. Missing positions and keys raise error 9 naming `Source`.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"

namespace procdb {

[[noreturn]] void raiseNoSuchPosition(const char* source, int32_t position, int32_t count);
[[noreturn]] void raiseNoSuchKey(const char* source, std::string_view key);
[[noreturn]] void raiseDuplicateKey(const char* source, std::string_view key);

template <class T, std::string T::*Key>
class KeyedList {
 public:
  explicit KeyedList(const char* source) : source_(source) {}

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // 0-based index of the entry with that key, or -1.
  int32_t IndexOf(std::string_view key) const {
    if (key.empty()) return -1;
    for (size_t i = 0; i < items_.size(); ++i)
      if (plat::iequals((*items_[i]).*Key, key)) return static_cast<int32_t>(i);
    return -1;
  }
  bool Contains(std::string_view key) const { return IndexOf(key) >= 0; }
  // Appends; a key already present raises error 457.
  const std::shared_ptr<T>& Append(std::shared_ptr<T> item) {
    if (Contains((*item).*Key)) raiseDuplicateKey(source_, (*item).*Key);
    items_.push_back(std::move(item));
    return items_.back();
  }
  const std::shared_ptr<T>& Item(int32_t position) const {
    return items_[checked(position)];
  }
  const std::shared_ptr<T>& Item(std::string_view key) const {
    const int32_t i = IndexOf(key);
    if (i < 0) raiseNoSuchKey(source_, key);
    return items_[static_cast<size_t>(i)];
  }
  void Remove(int32_t position) { items_.erase(items_.begin() + checked(position)); }
  void Remove(std::string_view key) {
    const int32_t i = IndexOf(key);
    if (i < 0) raiseNoSuchKey(source_, key);
    items_.erase(items_.begin() + i);
  }
  void Clear() { items_.clear(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  size_t checked(int32_t position) const {
    if (position < 1 || position > Count()) raiseNoSuchPosition(source_, position, Count());
    return static_cast<size_t>(position - 1);
  }
  const char* source_;
  std::vector<std::shared_ptr<T>> items_;
};

}  // namespace procdb
