#pragma once
// What the workspace readers and writers share; not part of the model's interface.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/board.h"
#include "platform/numeric.h"

namespace board::detail {

inline constexpr const char* kZkpTag = "Norvalis";
inline constexpr const char* kZkpType = "zkp";
inline constexpr int32_t kZkpKind = 101;
inline constexpr int32_t kEndMarker = 2147483647;
inline constexpr int32_t kHeaderSize = 48;
inline constexpr const char* kTextFirstLine = ";zkProjectFile";
// Keys of a box's section in the text form beside "Function": the library and compute export
// names of its processor, which tell processors of one identifier apart. Files without them
// read as before, by the identifier alone, and readers that do not know them pass over them.
inline constexpr const char* kTextDllKey = "DLLName";
inline constexpr const char* kTextFunctionKey = "FKTname";

// Type codes of the text form's parameter values beyond the element types 0 (byte) to 5 (text):
// kTextKindCode plus the value's automation type, for each of the other kinds a value can hold
// (empty 900, null 901, currency 906, date 907, error 910, Boolean 911), and 908 for a text that
// begins or ends with blanks or tabs, written in double quotes, which the reader takes off (the
// reader trims every value). A reader that knows only 0 to 5 stops at such a code as at any other,
// keeping the defaults from there on.
inline constexpr int32_t kTextKindCode = 900;
inline constexpr std::array<VARTYPE, 7> kTextOtherKinds{VT_EMPTY, VT_NULL, VT_CY, VT_DATE, VT_BSTR, VT_ERROR, VT_BOOL};
inline constexpr int32_t kTextQuotedCode = kTextKindCode + VT_BSTR;
// A currency is written as its exact decimal amount; a date as year|month|day|hour|minute|second
// (2001|7|23|14|5|0) where that form gives the same date back, otherwise (a fraction of a second, a
// date beyond the calendar's range, no finite number) as the shortest decimal text of its day
// number ("36730.50000578704", "1e+07", "nan"). The date of either form, or none; dateOfParts
// reads the first form alone (a value written without its type code is a date only in that form).
std::optional<double> textDate(std::string_view text);
std::optional<double> dateOfParts(std::string_view text);
// Key 0 of a box's value and type sections: element 0 of its parameters (the marker, which the
// reader sets itself) and its code, skipped by every reader. The writer writes it first in both
// sections; a type section that holds it holds a code for every value, so a value without its code
// there is one cut off, while in a section without it (older writers) a value without its code is
// read by its text.
inline constexpr const char* kTextElementZeroKey = "0";

// The keys of the text form's sections in the order the writer writes them: [Common], a box's
// section (with the library and export names, and as writers before them wrote it), a
// connection's section. A file whose last section holds the first of these keys but not all of
// them is a written file cut short.
inline constexpr std::array<const char*, 9> kTextCommonKeys{
    "Pinsize", "GridWidth", "GridStyle", "GridSnap", "ScrollH", "ScrollV", "ScriptFile", "Processors", "Connectors"};
inline constexpr std::array<const char*, 10> kTextBoxKeys{
    "Left", "Top", "Function", kTextDllKey, kTextFunctionKey, "Enabled", "Parameter", "TypPar", "IDataType", "ODataType"};
inline constexpr std::array<const char*, 8> kTextOlderBoxKeys{
    "Left", "Top", "Function", "Enabled", "Parameter", "TypPar", "IDataType", "ODataType"};
inline constexpr std::array<const char*, 10> kTextConnectionKeys{
    "ID", "ProzOut", "PinOut", "ProzIn", "PinIn", "KnickH", "KnickV", "OffB", "OffE", "DataType"};
// Key of a box's section after the others: the caption of its processor, which names the box in
// the finding when the catalogue does not hold its processor. Files without it read as before.
inline constexpr const char* kTextCaptionKey = "Caption";
// Key of a box's section after the caption: the box's comment, in double quotes (the reader trims
// every value, and takes one pair of quotes around it off), written when there is one.
inline constexpr const char* kTextCommentKey = "Comment";
// Pins given to a box whose processor is unknown come from the connections that use them; a pin
// number beyond this is taken as damage, and its connection is dropped.
inline constexpr int32_t kMaxUnknownPins = 1024;

// Positions and sizes as they enter the board from a file (workspace or clipboard content): box
// positions and view offsets within +-kMaxCoordinate, the pin size within 1 .. kMaxPinSize, so
// that the sums the board and its views form of a few of them stay inside 32 bits. A value
// beyond these is taken as the nearest one inside: such a value never came from a board, and
// the boxes stay usable.
inline constexpr int32_t kMaxCoordinate = 1 << 28;
inline constexpr int32_t kMaxPinSize = 1000;
inline int32_t fileCoordinate(int32_t v) { return std::clamp(v, -kMaxCoordinate, kMaxCoordinate); }
inline int32_t filePinSize(int32_t v) { return std::clamp(v, 1, kMaxPinSize); }
// A connection's data type as it enters the board from a file: the element type codes 0 to 4
// as they stand, any other value 4 (double), as the text form has always taken a negative one.
inline int32_t fileDataType(int64_t v) { return v >= 0 && v <= 4 ? static_cast<int32_t>(v) : 4; }

// How findings and refusals name a box, "<caption>, <instance>"; the readers' findings name it
// "<caption>, <instance> ->", and one of its parameters "<caption>, <instance> -> Parameter <i>:".
inline std::string boxName(const pbProcessor& box) {
  return box.Caption.Caption + ", " + std::to_string(box.InstanceNo);
}
inline std::string boxFinding(const pbProcessor& box) { return boxName(box) + " ->"; }
inline std::string parameterFinding(const pbProcessor& box, size_t i) {
  return boxFinding(box) + " Parameter " + std::to_string(i) + ":";
}

// Progress of a reader or writer: a box counts 1, a connection a fifth. Writers report one
// event per record while there are boxes; readers report while there is anything to read, the
// binary reader at most once per 200 ms between the first and the last event.
class Progress {
 public:
  enum Kind { Writer, Reader, ThrottledReader };
  Progress(const Board& board, int32_t boxes, int32_t connections, Kind kind)
      : board_(board),
        boxes_(boxes),
        weight_(static_cast<int32_t>(plat::roundHalfEven(connections / 5.0))),
        kind_(kind),
        last_(std::chrono::steady_clock::now()) {}

  void Start() { board_.RaiseLoadProgress(0); }
  void Done() { board_.RaiseLoadProgress(100); }
  void Box(int32_t i) { step(static_cast<double>(i)); }
  void Connection(int32_t j) { step(j / 5.0 + boxes_); }

 private:
  void step(double done) {
    const int32_t total = weight_ + boxes_;
    if (total <= 0 || (kind_ == Writer && boxes_ <= 0)) return;
    if (kind_ == ThrottledReader) {
      const auto now = std::chrono::steady_clock::now();
      if (now - last_ <= std::chrono::milliseconds(200)) return;
      last_ = now;
    }
    board_.RaiseLoadProgress(static_cast<int32_t>(plat::roundHalfEven(done / total * 100.0)));
  }

  const Board& board_;
  int32_t boxes_;
  int32_t weight_;
  Kind kind_;
  std::chrono::steady_clock::time_point last_;
};

// True when the path names an existing regular file.
bool isFile(const std::string& nativePath);

// The grid and view settings a reader takes from a file, kept so that a failed read can put the
// board's own back.
struct FileSettings {
  int32_t GridWidth, PinSize, ScrollH, ScrollV;
  bool GridSnap;
  std::string ScriptFile;

  static FileSettings Of(const Board& b) {
    return {b.GridWidth, b.PinSize, b.ScrollH, b.ScrollV, b.GridSnap, b.ScriptFile};
  }
  void ApplyTo(Board& b) const {
    b.GridWidth = GridWidth;
    b.PinSize = PinSize;
    b.ScrollH = ScrollH;
    b.ScrollV = ScrollV;
    b.GridSnap = GridSnap;
    b.ScriptFile = ScriptFile;
  }
};

// The connection-ratio form of a bend: the bend divided by the span, or by 0.5 for span 0.
inline double bendRatio(float bend, int32_t from, int32_t to) {
  const double span = static_cast<double>(to) - from;
  return bend / (span == 0 ? 0.5 : span);
}

}  // namespace board::detail
