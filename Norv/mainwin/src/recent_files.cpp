#include "mainwin/recent_files.h"

#include <string_view>
#include <vector>

#include "Ostrakit/zkSave.h"
#include "platform/paths.h"

namespace mainwin {

bool RecentFiles::Visible(int i) const {
  return i == 0 ? firstVisible_ : tags_[static_cast<size_t>(i)].has_value();
}

int RecentFiles::Last() const {
  int last = 0;
  for (int i = 0; i < kMaxEntries; ++i)
    if (tags_[static_cast<size_t>(i)]) last = i;
  return last;
}

void RecentFiles::store(const zkSave& store) const {
  for (int i = 0; i <= Last(); ++i)
    if (tags_[static_cast<size_t>(i)]) store.WriteS("File" + std::to_string(i), *tags_[static_cast<size_t>(i)]);
  // Keys beyond the list (left by a stored list with gaps) would come back at the next start.
  for (int i = Last() + 1; i < kMaxEntries; ++i)
    if (!store.ReadS("File" + std::to_string(i), "").empty()) store.WriteS("File" + std::to_string(i), "");
}

void RecentFiles::Remove(const std::string& path, const zkSave& store) {
  const bool folder = path.ends_with('/');
  const auto gone = [&](const std::string& entry) {
    if (!folder) return plat::iequals(entry, path);
    return entry.size() > path.size() && plat::iequals(std::string_view(entry).substr(0, path.size()), path);
  };
  std::vector<std::string> kept;
  for (int i = 0; i <= Last(); ++i)
    if (const auto& e = tags_[static_cast<size_t>(i)]; e && !e->empty() && !gone(*e)) kept.push_back(*e);
  if (firstVisible_ && kept.size() == static_cast<size_t>(Last() + 1)) return;
  tags_.fill(std::nullopt);
  tags_[0] = kept.empty() ? std::string() : kept[0];
  for (size_t i = 1; i < kept.size(); ++i) tags_[i] = kept[i];
  firstVisible_ = !kept.empty();
  this->store(store);
  if (kept.empty()) store.WriteS("File0", "");
}

void RecentFiles::Add(const std::string& path, const zkSave& store) {
  int found = -1;
  for (int i = 0; i <= Last() && found < 0; ++i)
    if (tags_[static_cast<size_t>(i)] && plat::iequals(*tags_[static_cast<size_t>(i)], path)) found = i;
  int top = found;
  if (found < 0) {
    if (Last() < kMaxEntries - 1 && firstVisible_) {
      tags_[static_cast<size_t>(Last() + 1)] = std::string();
    } else if (Last() == 0 && !firstVisible_) {
      firstVisible_ = true;
    }
    top = Last();
  }
  for (int k = top; k >= 1; --k)
    if (tags_[static_cast<size_t>(k)]) tags_[static_cast<size_t>(k)] = tags_[static_cast<size_t>(k - 1)].value_or("");
  tags_[0] = path;
  this->store(store);
}

void RecentFiles::Restore(const zkSave& store) {
  // The stored paths close up in their order: an empty key leaves no hole in the list, so a new
  // path never pushes out a real entry while places are free.
  int next = 0;
  for (int n = 0; n < kMaxEntries; ++n) {
    const std::string path = store.ReadS("File" + std::to_string(n), "");
    if (path.empty()) continue;
    if (next == 0) firstVisible_ = true;
    tags_[static_cast<size_t>(next++)] = path;
  }
}

}  // namespace mainwin
