#pragma once
// Lists of owned objects that copy deeply.
#include <memory>
#include <vector>

namespace korvund {

// Independent copies of every entry; empty entries stay empty.
template <class T>
std::vector<std::unique_ptr<T>> deepCopy(const std::vector<std::unique_ptr<T>>& list) {
  std::vector<std::unique_ptr<T>> copies;
  copies.reserve(list.size());
  for (const auto& entry : list) copies.push_back(entry ? std::make_unique<T>(*entry) : nullptr);
  return copies;
}

}  // namespace korvund
