#pragma once
// The lines of a text file as the profile and ini readers take them: CR LF, CR alone and LF alone
// each end a line, and a file that begins with a UTF-8 byte-order mark holds UTF-8 after it.
// The lines are views into the text, so that reading a file costs what the file holds and no
// record per line.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/api.h"

namespace plat {

// Whether bytes are well-formed UTF-8 (no overlong form, surrogate or code point past U+10FFFF).
PLATFORM_API bool isUtf8(std::string_view bytes);

// The text of a file's bytes as it is read line by line: after a UTF-8 byte-order mark the rest
// as it stands where it is well-formed UTF-8; otherwise Windows-1252, converted line by line.
class PLATFORM_API FileText {
 public:
  explicit FileText(std::string_view bytes);
  // The text of the file after its mark, in its own encoding.
  std::string_view raw() const { return raw_; }
  // One line of raw() as UTF-8.
  std::string utf8(std::string_view line) const;
  // Whether the file holds UTF-8 after a mark (otherwise it is Windows-1252).
  bool holdsUtf8() const { return utf8_; }

 private:
  std::string_view raw_;
  bool utf8_ = false;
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
