#pragma once
// Advisory locks on folders, one open descriptor each (flock), by which running programs tell one
// another that they write their output pictures there. A lock is held until it is given up or the
// object goes; a program that ends, or dies, gives up its locks with its descriptors.
#include <map>
#include <string>

namespace engine {

class FolderLocks {
 public:
  FolderLocks() = default;
  ~FolderLocks() { ReleaseAll(); }
  FolderLocks(const FolderLocks&) = delete;
  FolderLocks& operator=(const FolderLocks&) = delete;

  // Locks the folder for this object (a lock it holds already counts): false when another holder,
  // in this process or another, has it. A folder that cannot be opened or locked at all (a file
  // system without locks) counts as free: nobody can be told apart there.
  bool Take(const std::string& folder);
  void ReleaseAll();

 private:
  std::map<std::string, int> held_;  // folder and its open descriptor
};

}  // namespace engine
