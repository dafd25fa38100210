#pragma once
// Which picture's region wrote each region file of a target folder, kept across runs in a hidden
// file of the folder (kOwnersFile), so that a cut never writes over a region file of another
// picture, whether this run, an earlier one or the user made it: a cut writes a file that is not
// there, or a regular file of one name that the record names as written by the same picture's
// region (file name, picture path and region name compared byte for byte, as the file system
// compares names). Anything else under the name (a file made by hand, one of an earlier cut of
// another picture, one cut before the record was kept, a symbolic link, dangling or not, a
// folder, a pipe, a file with a second name) is left as it is and the cut takes a numbered name,
// so that a cut never writes outside its target folder.
//
// The record is the program's own file (plat::readOwnFile, plat::replaceOwnFile): read and
// written only as a regular file at its name, never through a link. A record that cannot be read
// (a link, a folder or a pipe in its place, a file this user may not read, one that is no such
// record) is said (ReadFailure) and not written over, so that no entry it holds is lost; the cut
// then goes on without it.
//
// The record is a text file in UTF-8: a first line kOwnersHeader, then one line per file: its
// name, the picture's full path and the region's name, separated by tabs; a backslash, tab, CR or
// LF inside a field is written "\\", "\t", "\r" or "\n". Lines that are not three fields are
// passed over.
#include <string>
#include <vector>

inline constexpr const char* kOwnersFile = ".Ausschnitte";
inline constexpr const char* kOwnersHeader = "Norvalis Ausschnitte 1";

class RegionFileOwners {
 public:
  // The record of the folder (a path ending in its separator, or empty for the current folder);
  // an empty record when the folder has none or it cannot be read.
  explicit RegionFileOwners(std::string folder);
  // Why the record could not be read, naming it; empty when it was read or is not there.
  const std::string& ReadFailure() const { return readFailure_; }

  // Whether a region file (a path in the folder) may be written for the picture's region: no
  // regular file is there, or the record names this picture's region as its writer.
  bool MayWrite(const std::string& file, const std::string& picture, const std::string& region) const;
  // Records the picture's region as the file's writer and writes the record through the file
  // replacement: 0, or the error number of the write that failed. A record that could not be
  // read keeps the entry for this cut only and is not written.
  int Record(const std::string& file, const std::string& picture, const std::string& region);
  // The record's own path.
  std::string Path() const { return folder_ + kOwnersFile; }

 private:
  struct Owner {
    std::string File;  // the name within the folder
    std::string Picture;
    std::string Region;
  };
  const Owner* find(const std::string& name) const;

  std::string folder_;
  std::vector<Owner> owners_;
  std::string readFailure_;
};

// One cut at a time per target folder, across the editors of every process: a cut holds an
// exclusive lock (flock) on the folder itself while it reads the record, writes region files and
// writes the record, so that the record loses no entry and no two pictures get one file. (The
// record is replaced whole on every write, so a lock on the record's own file would go with it.)
// The lock goes with the object.
class CutFolderLock {
 public:
  // Opens the folder (a path ending in its separator, or empty for the current folder); takes
  // nothing yet.
  explicit CutFolderLock(const std::string& folder);
  ~CutFolderLock();
  CutFolderLock(const CutFolderLock&) = delete;
  CutFolderLock& operator=(const CutFolderLock&) = delete;

  // Takes the lock without waiting: Held, Busy while another cut holds it, or Failed where the
  // folder cannot be opened or locked (Failure() says why).
  enum class Take { Held, Busy, Failed };
  Take TryTake();
  // The system's error number of the failure to open or lock the folder; 0 while there is none.
  int Failure() const { return failure_; }

 private:
  int fd_ = -1;
  int failure_ = 0;
};
