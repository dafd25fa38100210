#pragma once
// zkPPs2File: a profile (ini) file read once and answered by the rules of zkAPI::GetPPs2, for
// readers that look up many keys of one file (GetPPs2 reads the whole file on every call).
//
// The rules: the section is the first line that equals "[" + section + "]" upper-cased (the line
// is not trimmed); in it, the first line holding "=" whose text before the first "=", trimmed of
// blanks and upper-cased, equals the trimmed, upper-cased key gives the value, the text after
// that "=" trimmed of blanks, quotes and all (text after a ";" too); the section
// ends at the next line that, trimmed, starts with "[" and ends with "]". An empty or missing
// value gives the default. Lines end with CR LF, LF or CR; the file is Windows-1252, or UTF-8 or
// UTF-16 after its mark, and the answers are UTF-8. A file of UTF-32 is not read.
#include <map>
#include <string>
#include <string_view>

#include "Ostrakit/Ostrakit.h"
#include "platform/text_lines.h"

class OSTRAKIT_API zkPPs2File : public zkObject {
 public:
  // An empty file: every lookup gives its default.
  zkPPs2File() = default;
  // Reads the file (found without regard to letter case). An empty name or a missing file reads
  // as an empty file; a file that exists but cannot be read raises error 75, as does one of
  // UTF-32, naming the file and its form (plat::FileText::readRefusal).
  explicit zkPPs2File(const std::string& sFile);

  // The value of the key in the section, or sDefault.
  std::string Value(std::string_view sSection, std::string_view sKey,
                    const std::string& sDefault = {}) const;
  // Whether the file holds a section of that name (letter case ignored), with or without keys.
  bool HasSection(std::string_view sSection) const;
  // The form a writer that replaces the file with what was read keeps (plat::FileText::writtenForm:
  // with the refusal of every save where the bytes were not of the form their mark says);
  // Windows-1252 for a missing file.
  const plat::FileForm& Form() const { return form_; }

 private:
  // Upper-cased section name -> upper-cased key -> value (first occurrences only).
  std::map<std::string, std::map<std::string, std::string>, std::less<>> sections_;
  plat::FileForm form_;
};
