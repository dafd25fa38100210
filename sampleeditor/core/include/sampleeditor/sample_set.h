#pragma once
// The object model of one sample set, independent of the editor's window: the set
// (zkSalSampleSet) with its samples (zksalSamples of zkSalSample), regions of interest (zksalROIs
// of zkSalROI) and classes (zksalClasses of zkSalClass). The set reads and writes the set file
// (set_file.h) through the hierarchical ini file, and can build itself from a folder with one
// subfolder of pictures per class. It is the programmatic access to a set; the editor keeps its
// own state (editor_state.h).
//
// Objects are shared: a collection holds its members, the set its collections, and whoever
// keeps a member or a collection keeps it alive. Errors are automation errors (Ostrakit.h).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Ostrakit/Ostrakit.h"
#include "platform/text_lines.h"

// One picture of the set.
class zkSalSample {
 public:
  std::string Description;  // the file's "ItemDescr" entry
  // The sample's class in each region, region 0 first: the class number from 1 as the file
  // stores it (the stored text; empty where the file has none).
  std::vector<std::string> ClassPerROI;

  // True when a file of the name FileName exists.
  bool FileFound() const;
  // The part of FileName after its last separator (extension kept).
  std::string File() const;
  // The part before its last separator, without it; empty when there is none.
  std::string Path() const;
  const std::string& FileName() const { return fileName_; }
  void FileName(std::string sFileName) { fileName_ = std::move(sFileName); }

 private:
  std::string fileName_;
};

// One region of interest: left edge, top edge, depth in colour planes (-1 all planes), width and
// height, in pixels of the picture.
class zkSalROI {
 public:
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Z = 0;
  int32_t dX = 0;
  int32_t dY = 0;
  std::string Description;
  std::string Name;
};

class zkSalClass {
 public:
  std::string Name;
  std::string Description;
  int32_t ID = 0;  // the class's number from 1
};

// An ordered collection of shared members, positions from 1, with optional keys that compare
// without regard to letter case.
template <class T>
class zksalCollection {
 public:
  // The member at a position (error 9 outside 1..Count) or under a key (error 5 when missing).
  T& Item(int32_t index) const;
  T& Item(std::string_view key) const;
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  void Remove(int32_t index);
  void Remove(std::string_view key);
  // Drops every member.
  void Clear();
  // The members in order, for enumeration; begin and end give the same.
  const std::vector<std::shared_ptr<T>>& NewEnum() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 protected:
  // Appends a new member, under sKey when that is not empty (error 457 when the key is taken).
  std::shared_ptr<T> Append(std::string_view sKey);

 private:
  std::vector<std::shared_ptr<T>> items_;
  std::vector<std::string> keys_;  // per member; empty for none
  std::map<std::string, T*> index_;
};

class zksalSamples : public zksalCollection<zkSalSample> {
 public:
  // A new sample at the end with that file name and description.
  std::shared_ptr<zkSalSample> Add(const std::string& sFileName, const std::string& sDescription,
                                   std::string_view sKey = {});
};

class zksalROIs : public zksalCollection<zkSalROI> {
 public:
  // A new region at the end, every field 0 or empty.
  std::shared_ptr<zkSalROI> Add(std::string_view sKey = {});
};

class zksalClasses : public zksalCollection<zkSalClass> {
 public:
  // A new class at the end named sName, its ID its position.
  std::shared_ptr<zkSalClass> Add(const std::string& sName, std::string_view sKey = {});
};

class zkSalSampleSet {
 public:
  zkSalSampleSet();

  std::string AppPath;          // folder that Save cuts out of picture paths
  std::string Name;             // name of the set (not stored in the file)
  int32_t StdClass = 0;         // number (from 1) of the standard class
  bool DoubleSelection = false; // pictures may occur more than once
  std::string FileName;         // the set's file

  // The collections; reading one that was assigned none gives a new empty one.
  ::zksalROIs& zksalROIs();
  ::zksalClasses& zksalClasses();
  ::zksalSamples& zksalSamples();
  void zksalROIs(std::shared_ptr<::zksalROIs> rois) { rois_ = std::move(rois); }
  void zksalClasses(std::shared_ptr<::zksalClasses> classes) { classes_ = std::move(classes); }
  void zksalSamples(std::shared_ptr<::zksalSamples> samples) { samples_ = std::move(samples); }

  // Replaces the three collections by new empty ones.
  void Clear();

  // Reads the set file: a non-empty sFile becomes FileName, an empty one receives FileName.
  // False when no such file exists (only FileName changed). Picture locations are resolved
  // against the data folder (folders.h); a picture that is not found keeps the stored text.
  // "Items", "ROIs", "Classes" and "DoubleSelection" must be there and readable (a whole number;
  // for "DoubleSelection" also True or False), otherwise the conversion error is raised and the
  // set stays as it was, FileName included; so too for a file of UTF-32, which raises error 75
  // naming its form. A set without regions gets the whole-picture region.
  bool Load(std::string& sFile);
  // Writes the set file, sFile as in Load; false without a file name. The folder is made as
  // needed and the file replaced only when written completely (an old file is never deleted
  // first). Picture paths are written with AppPath cut out (relative ones with "\" as their
  // separator). A set without regions gets the whole-picture region first. Raises error 9 when a
  // sample has fewer ClassPerROI entries than there are regions, error 75 when the file cannot
  // be written. The file is written in the form of the file the set was loaded from (UTF-16 of
  // its order or UTF-8, each after its mark), Windows-1252 for a set not loaded from one; a set
  // loaded from a file whose bytes were not of the form its mark says is never saved, under any
  // name: error 5 names the line and the form, and no file is touched.
  bool Save(std::string& sFile);
  // Builds the set from a folder: one class per subfolder, one sample per file in it (of any
  // kind), in the order of the folder listing (sorted without regard to case), and the
  // whole-picture region. False, and the set unchanged, when the folder does not exist.
  bool CreateFromDirectory(const std::string& sPath);

 private:
  // Appends the region "(gesamtes Bild)" with -1 for every coordinate.
  void AddWholePicture();

  std::shared_ptr<::zksalROIs> rois_;
  std::shared_ptr<::zksalClasses> classes_;
  std::shared_ptr<::zksalSamples> samples_;
  // The form of the file the set was loaded from, which Save keeps (Windows-1252 for a new set),
  // with its refusal.
  plat::FileForm form_;
};
