#pragma once
// The sample-set file (".zks"), one set per file: an ini text in Windows-1252 with CR LF line
// ends, kept in the sets folder ("TestSets" in the data folder) under the set's name.
//
//   [Common]      Classes (C), StdClass (from 1), ROIs (R, region 0 included), Items (N),
//                 DoubleSelection (1: a picture may occur more than once, 0: not)
//   [Class<c>]    c = 1..C: Name, Description
//   [ROI<r>]      r = 0..R-1: Name, Description, X, Y, dX, dY (the rectangle in picture pixels,
//                 -1 for region 0), Z (-1), then key k = 1..N: class of picture k (from 1, 0 none)
//   [Items]       key k: the picture's location, relative to the data folder where it can be
//   [ItemDescr]   key k: a description of picture k
//
// Numbers are decimal whole numbers. Section and key names are matched without regard to letter
// case when read; readers follow the rules of zkPPs2File (the first section and key of a name
// count, values are trimmed, an empty value reads as missing). A value is one line: a CR LF in
// names and descriptions (the Name and Description keys and [ItemDescr]) is stored as "|n" (the
// system's placeholder for a line break) and turned back when read, a "|" that would otherwise be
// followed by "n" or "|" as "||", and every other character as it is, so files of every earlier
// writer read as they did ("Ampel|rot" is itself). A name or description with a CR or LF outside
// a CR LF, which this form cannot give back, is refused (ValueFault). Every other value, the
// picture locations of [Items] among them, is stored as it is: the processors and the workbench
// read locations as they stand.
//
// Every reader of the format trims the values it reads and ends them at a NUL; the editor's own
// reader trims blanks only and keeps quotes, the model's trims tabs as well, and the processors'
// profile reader also takes a pair of quotes off. A value that the reader it is written for
// cannot read back as written (ReadBy) is refused (ValueFault) rather than written; what that
// reader keeps, such as a description in quotes or ending in a tab that a set of an earlier build
// holds, is written again as it stands.
//
// Relative locations are written with "\" as their separator, as the Windows system writes
// them: ".\Picture\a.bmp" for a picture of the data folder's picture folder, "..\..." for one
// beside the data folder. A location that starts with a single "\" is also relative to the data
// folder; any other is taken as a path of its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "Ostrakit/zkFreeText.h"
#include "Ostrakit/zkPPs2File.h"

namespace stich {

inline constexpr const char* kSetExtension = ".zks";

// Section and key names.
namespace zks {
inline constexpr const char* Common = "Common";
inline constexpr const char* Classes = "Classes";
inline constexpr const char* StdClass = "StdClass";
inline constexpr const char* ROIs = "ROIs";
inline constexpr const char* Items = "Items";
inline constexpr const char* DoubleSelection = "DoubleSelection";
inline constexpr const char* ItemDescr = "ItemDescr";
inline constexpr const char* Name = "Name";
inline constexpr const char* Description = "Description";
inline constexpr const char* X = "X";
inline constexpr const char* Y = "Y";
inline constexpr const char* dX = "dX";
inline constexpr const char* dY = "dY";
inline constexpr const char* Z = "Z";
// "Class" + c and "ROI" + r.
std::string ClassSection(int32_t c);
std::string RoiSection(int32_t r);
}  // namespace zks

// Why a text cannot be one value of a set file of that form that reads back as written: the first
// fault found (a line break, a character the form cannot hold: in Windows-1252 one outside its
// code page, in any form a byte that is no UTF-8; a NUL, blanks, or for a reader that trims them
// tabs, at its ends; in a name or description a lone CR or LF; for the processors a pair of
// equal quotes round it, which they take off), or None.
enum class ValueFault { None, LineBreak, CodePage, Nul, EndBlank, Separator, LoneBreak, Quotes };
// Who must read a value back as it was written: the editor's reader (SampleSetReader), the
// model's (zkSalSampleSet::Load), or every reader, the processors' among them: a name the user
// types, which the processors show, or the location of a picture, which they open.
enum class ReadBy { Editor, Model, Everyone };
// The fault of a value stored as it is.
ValueFault FaultOfValue(std::string_view value, plat::TextForm form = plat::TextForm::Cp1252,
                        ReadBy reader = ReadBy::Everyone);
// The fault of a name or description, stored with its line breaks encoded (never LineBreak):
// LoneBreak where the encoding cannot give it back, else that of its stored form.
ValueFault FaultOfFreeText(std::string_view text, plat::TextForm form = plat::TextForm::Cp1252,
                           ReadBy reader = ReadBy::Everyone);
// The fault of a picture's full path: a "\" in it (a file name may hold one here) is read as a
// separator by every reader of locations, which then names another file (Separator). A location
// kept as stored (not a full path) has none.
ValueFault FaultOfPicturePath(std::string_view path);

// A whole number as a set file stores it: blanks or tabs around an optional sign and decimal
// digits. Anything else raises the type-mismatch error (13), a number outside 32 bits the
// overflow error (6).
int32_t ParseWholeNumber(std::string_view text);

// The counts of [Common] against the file that holds them, before anything is made for them: a
// set file names every picture, region and class and gives every picture's class in every region
// (region 0 when the set has none), so a count that the file cannot hold even at one byte per
// entry is not the file's. Raises error 5 naming the count. A missing file holds nothing.
void CheckSetCounts(const std::string& path, int32_t pictures, int32_t regions, int32_t classes);

// Line breaks (CR LF, CR or LF) to "|n" and a "|" before "n", "|" or a break to "||"; and back,
// "|n" to CR LF and "||" to "|": the object library's codec, which the processors that read sets
// share.
using ostrakit::DecodeLineBreaks;
using ostrakit::EncodeLineBreaks;

// One set file, read once. A missing file reads as an empty one, so every lookup gives its
// default; a file that cannot be read raises error 75.
class SampleSetReader {
 public:
  explicit SampleSetReader(const std::string& path);

  // The stored text, or def when it is missing or empty.
  std::string Text(std::string_view section, std::string_view key, const std::string& def = {}) const;
  // A name or description: the stored text with its line breaks restored, or def.
  std::string FreeText(std::string_view section, std::string_view key,
                       const std::string& def = {}) const;
  // The stored number (ParseWholeNumber), or def when nothing is stored.
  int32_t Number(std::string_view section, std::string_view key, int32_t def) const;
  // The form a save over the file keeps, with its refusal (zkPPs2File::Form).
  const plat::FileForm& Form() const { return file_.Form(); }
  // Whether the file can be a set: it is missing (an empty set) or holds the section [Common],
  // which every set file has. Any other file (a picture, random bytes) is no set.
  bool IsSampleSet() const { return !found_ || file_.HasSection(zks::Common); }

 private:
  zkPPs2File file_;
  bool found_;
};

// Builds a set file key by key, in the order written, and writes it whole. The text is the one
// that the same keys written one by one through the private-profile writer would leave in a new
// file: "[name]" lines, "key=value" lines, an empty line before every section but the first; a
// section without keys is not written.
class SampleSetWriter {
 public:
  // A writer of a file in that form: the one of the file the set was read from (whose refusal,
  // where its bytes were not of the form its mark said, Bytes and Save raise).
  explicit SampleSetWriter(plat::FileForm form = plat::TextForm::Cp1252) : form_(std::move(form)) {}
  // Starts a section; keys that follow belong to it.
  void Section(std::string_view name);
  // Adds a key with the value as it is; a value with a fault (FaultOfValue in the writer's form,
  // for the editor's reader: it could not be one line of the file, or would read back as another)
  // raises error 5 naming the key and the value.
  void Key(std::string_view key, std::string_view value);
  void Key(std::string_view key, int32_t value);
  // Adds a name or description: CR LF stored as "|n", a "|" before "n" or "|" as "||"
  // (EncodeLineBreaks); a text with a fault (FaultOfFreeText for the editor's reader) raises
  // error 5 naming the key and the text.
  void FreeText(std::string_view key, std::string_view value);

  // The file's bytes in its form (its mark first), with CR LF. A writer whose form refuses every
  // save (the set was read from a file whose bytes were not of the form its mark says) raises
  // error 5 with that refusal, naming the line and the form.
  std::string Bytes() const;
  // Creates the file's folder with every missing level and writes the file through the file
  // replacement, which replaces the old one (found without regard to letter case) only when the
  // new one is complete. A folder that cannot be made raises its error; a write that fails raises
  // plat::FileWriteFailure with the file and the cause, and leaves the old file as it was.
  void Save(const std::string& path) const;

 private:
  plat::FileForm form_;
  std::string text_;  // UTF-8
  std::string pending_;  // a section whose header waits for its first key
};

// The set file's bytes without picture `key` (from 1) of `count` (the file's Items): its lines in
// [Items], [ItemDescr] and every [ROI<r>] section are dropped, the lines of the pictures after it
// take the key before theirs, and the Items of [Common] becomes count - 1. Every other line, its
// line end and its bytes stay as they were: keys no reader knows, the form of the other pictures'
// locations, a set without regions. A key is a line's text before its "=", blanks around it
// removed, and names a picture when it is the decimal number without leading zeros.
std::string RemovePictureFromSet(std::string_view bytes, int32_t key, int32_t count);

// The full path of the picture a location names, resolved against the data folder (see above),
// when such a file exists; else the empty text.
std::string ResolveLocation(std::string_view location, std::string_view dataFolder);
// The location to store for a picture's full path: relative to the data folder with "\" as its
// separator, or the path unchanged where no relative path can be formed. A path that is not a
// full path (a location kept as stored because its picture was not found) stays unchanged.
std::string RelativeLocation(std::string_view path, std::string_view dataFolder);

}  // namespace stich
