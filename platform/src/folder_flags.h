#pragma once
// What a folder's own flags allow besides its permission bits: an immutable folder takes no new
// name and gives up none, an append-only one takes new names but never gives one up (no removal,
// no rename over an existing file). Both refuse the superuser too.
#include <string>

namespace plat::detail {

struct FolderFlags {
  bool immutable = false;
  bool appendOnly = false;
  // Whether no name in the folder can be replaced or removed.
  bool keepsItsNames() const { return immutable || appendOnly; }
};

// The flags of `folder`, read without the right to read the folder where its file system tells
// them so; none where the folder cannot be looked at or its file system keeps no such flags.
FolderFlags folderFlags(const std::string& folder);

}  // namespace plat::detail
