#pragma once
// The NIF text file: m objects, each a name and n values.
//
// Lines (Windows-1252, or UTF-8 or UTF-16 after its mark; CR LF, any line end is read):
//   1  n "," m                      (the reader splits at the first comma and trims blanks)
//   2  largest "," smallest value   (ignored by the reader)
//   3  the description
//   4  "ASCII"
//   5  empty
//   6  k, the count of further header lines, which the reader skips ("0" as written)
//   then per object: its name, then its n values one per line
// Numbers are written with a point, up to 15 significant digits, without a leading zero
// (".25", "-.5"), in exponent form when very large or small ("1E+20", "1.5E-07"). On reading
// every comma becomes a point and the number at the start of the line is taken (blanks between
// digits skipped); a line without a number gives 0, and a number beyond the range of a double is
// no value of the format.
#include <cstdint>
#include <string>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkValue.h"
#include "platform/text_lines.h"

class OSTRAKIT_API zkFile_Nif : public zkObject {
 public:
  // Number and source of the reader's error.
  static constexpr int32_t kFormatError = plat::vbObjectError + 1;

  int32_t m() const { return m_; }
  int32_t n() const { return n_; }
  std::string Description;
  std::string FileName;

  // Sets m and n and makes new, empty value (1 To m, 1 To n) and name (1 To m) arrays.
  void SetSize(int32_t m, int32_t n);
  // One value or name; an index outside the arrays raises error 9.
  double Value(int32_t i, int32_t j) const;
  void Value(int32_t i, int32_t j, double v);
  std::string Name(int32_t i) const;
  void Name(int32_t i, const std::string& v);
  // Copies of the arrays, and copies into them (m and n stay as they were).
  void GetValues(zkArray& out) const { out = values_; }
  void GetNames(zkArray& out) const { out = names_; }
  void SetValues(const zkArray& values) { values_ = values; }
  void SetNames(const zkArray& names) { names_ = names; }

  // Reads the file named FileName; a non-empty sFile becomes FileName first, an empty one
  // receives FileName. False (nothing changed) when there is no such file or no name. A file not
  // in the format raises kFormatError with source "Nif-File" and "Fehler beim einlesen. Datei
  // entspricht nicht dem NIF-Format."; the table, the description and the form stay those the
  // object held. A file of UTF-32 raises kFormatError too, "Fehler beim einlesen. " and the text that
  // names its form (plat::FileText::readRefusal).
  bool Load();
  bool Load(std::string& sFile);
  // Writes the file in the form of the file last loaded (UTF-16 of its order or UTF-8, each after
  // its mark), Windows-1252 when none was; false (nothing written) without a file name. A failure
  // (arrays smaller than m x n, a character the form cannot hold, a disk error; a table loaded from
  // a file whose bytes were not of the form its mark says, error 5 naming the line and the form)
  // raises its error and leaves an existing file as it was.
  bool Save();
  bool Save(std::string& sFile);

 private:
  int32_t m_ = 0;
  int32_t n_ = 0;
  zkArray values_;
  zkArray names_;
  plat::FileForm form_;  // the form of the file last loaded
};
