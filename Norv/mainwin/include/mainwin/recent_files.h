#pragma once
// The list of recently used workspace files of the File menu: at most six entries, entry 0 the
// most recent, each holding the full path as it was opened or saved. Entry 0 always exists and
// is hidden until the list gets its first path; the others exist once loaded. The list lives in
// the layout store under "File0" to "File5".
#include <array>
#include <optional>
#include <string>

class zkSave;

namespace mainwin {

class RecentFiles {
 public:
  static constexpr int kMaxEntries = 6;

  // Puts the path at the top: an entry with the same path (compared without regard to case)
  // moves up, the ones above it one place down, and takes the path as now written; a new path
  // loads one more entry while fewer than six exist (or shows entry 0 when the list was empty) and
  // pushes every path one place down, so a full list loses its last path. Then stores every
  // entry's path under "File<index>" and empties the keys beyond the last entry.
  void Add(const std::string& path, const zkSave& store);
  // Restores the entries from "File0" to "File5" in their order; an empty key is passed over and
  // the later paths close up behind the ones before.
  void Restore(const zkSave& store);
  // Forgets the entries of a deleted workspace: those equal to `path` (compared without regard to
  // case) or, for a folder (a path ending in "/"), lying in it. The entries after them close up,
  // and every entry's path is stored again as Add stores it.
  void Remove(const std::string& path, const zkSave& store);

  // Entry i: its path when loaded, none when not.
  const std::optional<std::string>& Entry(int i) const { return tags_[static_cast<size_t>(i)]; }
  // Whether entry i is shown in the menu (entry 0 only once it holds a path).
  bool Visible(int i) const;
  // The index of the last loaded entry.
  int Last() const;

 private:
  // Stores every entry's path under "File<index>" and empties the keys beyond the last entry.
  void store(const zkSave& store) const;

  std::array<std::optional<std::string>, kMaxEntries> tags_{std::string()};
  bool firstVisible_ = false;
};

}  // namespace mainwin
