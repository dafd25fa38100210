#pragma once
// The bytes of a script file as the kernel reads them. What makes a file no script text is named
// before the ini reader sees it, so that the load says so instead of reporting a key, a section
// or a processor missing.
#include <optional>
#include <string>
#include <string_view>

namespace zentrov {

struct ScriptText {
  std::string bytes;    // the Windows-1252 text for the ini reader
  std::string refusal;  // why the file is no script text; empty when it is one
};

// A file saved after a byte-order mark of UTF-8 or UTF-16 (either byte order) is read as that
// text, refused at the first character Windows-1252 cannot hold, and refused naming the line where
// its bytes are not of the form its mark says. Refused too: a NUL anywhere, a file without a line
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

// The first section line whose name (blanks cut, letter case ignored, as the ini reader compares
// them) an earlier section line already gave, with keys or values other than that one's: the ini
// reader makes the two one section, so that a key of the second takes the place of the first's in
// silence. A repeat that gives what the first gave is passed over: the board control writes a
// processor's section once for every work item of that processor. Its name as written the second
// time, and the lines (from 1) of both. None when there is no such repeat.
struct RepeatedSection {
  std::string name;
  size_t first = 0;
  size_t again = 0;
};
std::optional<RepeatedSection> FirstRepeatedSection(std::string_view bytes);

}  // namespace zentrov
