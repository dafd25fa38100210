#pragma once
// The bytes of a script file as the kernel reads them. What makes a file no script text is named
// before the ini reader sees it, so that the load says so instead of reporting a key, a section
// or a processor missing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrov {

struct ScriptText {
  std::string bytes;    // the Windows-1252 text for the ini reader
  std::string refusal;  // why the file is no script text; empty when it is one
};

// A file saved after a byte-order mark of UTF-8 or UTF-16 (either byte order) is read as that
// text, refused at the first character Windows-1252 cannot hold (naming the file's form), and
// refused naming the line where its bytes are not of the form its mark says. A file of UTF-32
// (either order) is refused naming its form. Refused too: a NUL anywhere, a file without a line
// that holds anything.
ScriptText ScriptTextOf(std::string fileBytes);

// The first line (numbered from 1, with its text) that holds no "=" and ends in "{" or "}": the
// ini reader opens or closes a block there, and a "}" at the top ends its reading, so that every
// line after it is missing from the script. None when there is no such line.
struct BraceLine {
  size_t number = 0;
  std::string text;
  bool opens = false;
};
std::optional<BraceLine> FirstBraceLine(std::string_view bytes);

// Every key that the script gives more than once in one section (a section met again is the same
// section, names compared as the ini reader compares them: blanks cut, letter case ignored) with
// another value than the one it keeps: the ini reader keeps the last value given. Comment lines
// (";") and lines before the first section are passed over. Each with its section and key as
// written the last time, the value kept and the line that gives it, and the value given before
// it with its line; in the order the keys were first met. A key given again with the value it
// had is no change: the board control writes a processor's section once for every work item of
// that processor.
struct ChangedKey {
  std::string section, key, value, before;
  size_t line = 0, beforeLine = 0;
};
std::vector<ChangedKey> ChangedKeys(std::string_view bytes);
// The one warning of a load for those keys, a line for each; empty when there is none.
std::string ChangedKeysWarning(const std::vector<ChangedKey>& keys);

}  // namespace zentrov
