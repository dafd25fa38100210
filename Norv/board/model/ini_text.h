#pragma once
// The ini-like text of the text workspace format: a reader with the lookup rules of the
// program's own ini reader, and a writer that builds the file in memory in the order the
// private-profile writer would (a section is added at the end when first written, a key at the
// end of its section, a key written again keeps its place). Text is UTF-8 here; in the file it is
// Windows-1252, or UTF-8 or UTF-16 after its mark (a file of UTF-32 is not read).
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/text_lines.h"

namespace board::detail {

// The reason a value of a text workspace in that form is not held, as the kTxt*HasValue texts end:
// in Windows-1252 a character outside it (kTxtHoldsCharacters), in the other forms bytes that are
// no UTF-8 (kTxtHoldsBytesNoUtf8, naming the form).
std::string HoldsUnheld(plat::TextForm form);

class IniReader {
 public:
  // The file's bytes. A file of UTF-32 reads as an empty one, and ReadRefusal names its form.
  explicit IniReader(std::string_view bytes);

  // Why the file is not read (plat::FileText::readRefusal); empty when it is.
  const std::string& ReadRefusal() const { return readRefusal_; }

  // The value of the key in the first section of that name: the section is found by its line
  // "[NAME]" compared in upper case; within it the first line whose text before "=" equals the
  // key (blanks around both removed, letter case ignored) gives the text after "=" without
  // surrounding blanks. A line "[...]" ends the section. Missing or empty gives `def`.
  std::string Get(std::string_view section, std::string_view key, std::string_view def) const;
  bool HasSection(std::string_view section) const;
  const std::string& FirstLine() const;
  // The form a save over the file keeps, with its refusal (plat::FileText::writtenForm).
  const plat::FileForm& Form() const { return form_; }

  // Where the text ends, which tells a file that stops early: the name of the section whose
  // line "[NAME]" is the last such line (empty when there is none), and the keys of that
  // section's lines "key=value" in file order, blanks around them removed. A last line without
  // its line break and with nothing after "=" holds no key: its value may be cut off.
  const std::string& LastSection() const { return lastSection_; }
  std::vector<std::string> LastSectionKeys() const;
  // The key and value of the file's last line when the text ends without a line break after it
  // and that line is a "key=value" line of the last section (blanks around both removed): a value
  // that may be cut off. None otherwise.
  std::optional<std::pair<std::string, std::string>> UnfinishedLastEntry() const;
  // Whether the name is that of the last section, without regard to case.
  bool IsLastSection(std::string_view section) const;
  // The keys of the first section of that name, in file order.
  std::vector<std::string> Keys(std::string_view section) const;

 private:
  std::vector<std::string> keysFrom(size_t headerLine) const;

  std::vector<std::string> lines_;
  plat::FileForm form_;
  std::string readRefusal_;
  std::string lastSection_;
  size_t lastSectionLine_ = 0;
  bool finished_ = true;  // the text ends with a line break
  std::unordered_map<std::string, size_t> sections_;  // "[NAME]" in upper case -> line index
};

class IniWriter {
 public:
  IniWriter(std::string firstLine, plat::FileForm form) : firstLine_(std::move(firstLine)), form_(std::move(form)) {}
  // Raises an automation error for a text with a line break, or a value with characters the form
  // cannot hold (outside Windows-1252 in that form; bytes that are no UTF-8 in the others), which
  // would not read back.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // The whole file in its form, after the form's mark, CR LF line ends. A form that refuses every
  // save (the workspace was read from a file whose bytes were not of the form its mark says)
  // raises an automation error with that refusal, naming the line and the form.
  std::string Bytes() const;

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  std::string firstLine_;
  plat::FileForm form_;
  std::vector<Section> sections_;
  std::unordered_map<std::string, size_t> index_;  // upper-case name -> position
};

}  // namespace board::detail
