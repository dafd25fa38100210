#pragma once
// Which picture's region wrote each region file of a target folder, kept across runs in a hidden
// file of the folder (kOwnersFile), so that a cut never writes over a region file of another
// picture, whether this run, an earlier one or the user made it: a cut writes a file that is not
// there, or one that the record names as written by the same picture's region (picture path and
// region name compared without regard to case). Any other file under the name (a file made by
// hand, one of an earlier cut of another picture, one cut before the record was kept) is left as
// it is and the cut takes a numbered name.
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

  // Whether a region file (a path in the folder) may be written for the picture's region: no
  // regular file is there, or the record names this picture's region as its writer.
  bool MayWrite(const std::string& file, const std::string& picture, const std::string& region) const;
  // Records the picture's region as the file's writer and writes the record through the file
  // replacement: 0, or the error number of the write that failed.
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
};
