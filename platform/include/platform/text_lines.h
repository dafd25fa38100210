#pragma once
// The text of a file a user may edit by hand, in each form an editor saves it in, and the lines of
// that text as the profile, ini, set, script, workspace and NIF readers take them: CR LF, CR alone
// and LF alone each end a line. The lines are views into the text, so that reading a file costs
// what the file holds and no record per line.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/api.h"

namespace plat {

// Whether bytes are well-formed UTF-8 (no overlong form, surrogate or code point past U+10FFFF).
PLATFORM_API bool isUtf8(std::string_view bytes);

// The number (from 1) of the line that holds the byte at `offset`, with the line ends LineCursor
// takes: CR LF is one end, CR alone and LF alone are one each.
PLATFORM_API size_t lineNumberAt(std::string_view text, size_t offset);

// The forms of a text file: Windows-1252 without a mark; UTF-8 after its byte-order mark
// EF BB BF; UTF-16 after its mark FF FE (little-endian) or FE FF (big-endian); UTF-32 after its
// mark FF FE 00 00 (little-endian) or 00 00 FE FF (big-endian), which no reader takes.
enum class TextForm { Cp1252, Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

// The mark that begins a file of that form (none for Windows-1252).
PLATFORM_API std::string_view textFormMark(TextForm form);
// The form as a message names it: "Windows-1252", "UTF-8", "UTF-16", "UTF-32".
PLATFORM_API std::string_view textFormName(TextForm form);
// Appends a UTF-8 text in that form (without the mark); false when the form cannot hold it: a
// character Windows-1252 has no byte for, or bytes that are no UTF-8 (which no form holds). No
// file is written in UTF-32 (its readers refuse it): false for every text.
PLATFORM_API bool appendInForm(TextForm form, std::string_view text, std::string& out);
// A whole file holding a UTF-8 text in that form: the form's mark, then the text. Where the form
// cannot hold the text (a character Windows-1252 lacks; a byte that is no UTF-8, which no form
// holds) `bytes` is empty and `refusal` names the character in the line that holds it, as
// cp1252RefusalText does, so that the writer refuses the save and leaves the file as it was.
struct FileInForm {
  std::string bytes;
  std::string refusal;
  bool ok() const { return refusal.empty(); }
};
PLATFORM_API FileInForm fileInForm(TextForm form, std::string_view text);

// What a writer that replaces a file with a document read from it keeps of that file: the form it
// was read in, and why no save of the document may be written (empty when one may). A new
// document has the form Windows-1252 and no refusal.
struct FileForm {
  TextForm form = TextForm::Cp1252;
  std::string refusal;
  FileForm() = default;
  // The form of a document read from no file, or of one read from a sound file.
  FileForm(TextForm f) : form(f) {}
};
// The whole file of a document in the form it keeps: fileInForm(form.form, text), or, where the
// file it was read from refuses every save (form.refusal), no bytes and that refusal.
PLATFORM_API FileInForm fileInForm(const FileForm& form, std::string_view text);

// The text of a file's bytes, its form told by its mark. A file of UTF-16 is held converted to
// UTF-8; the others are read in place. Where the bytes are not of the form the mark says (bytes
// that are no UTF-8 after a UTF-8 mark, a lone surrogate or a lone last byte after a UTF-16 mark),
// the text reads with U+FFFD there and flawedLine() names the first such line: what was read would
// not give the file's bytes back, so a writer that keeps the file refuses every save of what was
// read from it (writtenForm). A file of UTF-32 is not read: its text is empty, and readRefusal()
// names its form, so that it is never taken for UTF-16 or Windows-1252.
class PLATFORM_API FileText {
 public:
  explicit FileText(std::string_view bytes);
  // The text of the file after its mark: its bytes for Windows-1252, UTF-8 for every other form,
  // empty for UTF-32.
  std::string_view raw() const { return converted_ ? std::string_view(utf8Text_) : view_; }
  // One line of raw() as UTF-8.
  std::string utf8(std::string_view line) const;
  // Whether raw() is UTF-8 (otherwise it is Windows-1252).
  bool holdsUtf8() const { return form_ != TextForm::Cp1252; }
  TextForm form() const { return form_; }
  // Whether raw() is the text converted (UTF-16), held by this object rather than viewing the bytes.
  bool holdsItsText() const { return converted_; }
  // Whether the file is read: false for UTF-32.
  bool readable() const { return form_ != TextForm::Utf32LE && form_ != TextForm::Utf32BE; }
  // Why the file is not read, naming its form and what the user can do; empty when it is read:
  // Die Datei ist in UTF-32 gespeichert (sie beginnt mit dessen Markierung), das sich nicht lesen
  // lässt. In einem Texteditor als UTF-8 oder UTF-16 gespeichert, wird sie gelesen.
  std::string readRefusal() const;
  // What a writer that replaces the file with a document read from it keeps: the form it was read
  // in with its mark, and, where the bytes were not of that form (flawedLine) or the file was not
  // read (UTF-32), the refusal of every save, naming the line and the form, so that the file stays
  // byte for byte: what was read would not give its bytes back.
  FileForm writtenForm() const;
  // The line (from 1) of the first place not of the form the mark says; 0 when there is none.
  size_t flawedLine() const { return flawedLine_; }
  // The line named: Zeile 3 ist kein gültiges UTF-8, obwohl die Datei mit der Markierung für
  // UTF-8 beginnt. Empty when there is no such line.
  std::string flawText() const;

 private:
  std::string_view view_;
  std::string utf8Text_;  // a UTF-16 file converted
  bool converted_ = false;
  TextForm form_ = TextForm::Cp1252;
  size_t flawedLine_ = 0;
};

// Walks the lines of a text: each next() gives the following line without its end.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}
  bool next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    const size_t end = text_.find_first_of("\r\n", pos_);
    if (end == std::string_view::npos) {
      line = text_.substr(pos_);
      pos_ = text_.size();
      return true;
    }
    line = text_.substr(pos_, end - pos_);
    pos_ = end + (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n' ? 2 : 1);
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace plat
