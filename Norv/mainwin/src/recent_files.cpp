#include "mainwin/recent_files.h"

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
  for (int i = 0; i <= Last(); ++i)
    if (tags_[static_cast<size_t>(i)]) store.WriteS("File" + std::to_string(i), *tags_[static_cast<size_t>(i)]);
  // Keys beyond the list (left by a stored list with gaps) would come back at the next start.
  for (int i = Last() + 1; i < kMaxEntries; ++i)
    if (!store.ReadS("File" + std::to_string(i), "").empty()) store.WriteS("File" + std::to_string(i), "");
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
