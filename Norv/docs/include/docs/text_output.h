#pragma once
// The text of a Text Out box: the data stream on input pin 0 of the processor call that has just
// run, written as a table of numbers or one value per line, read through the kernel library's
// host entry points (the call's pin table and parameters must still be the kernel's current
// ones). No Qt: the text goes to a sink, which the text output window implements.
//
// The box's parameters, by position (a query that fails gives the fallback):
//   0 ObjCount  objects written, -1 all (fallback -1)
//   1 ElemCount elements written per object, -1 all (fallback -1)
//   2 ObjInfos  table view: "{x=.., y=.., p=..}:" after the label (fallback true)
//   3 ObjNames  table view: the label column, the object's name or "Objekt <i>" (fallback true)
//   4 Digits    table view: significant digits of the largest value (fallback 3)
//   5 Index     table view: the object number column (fallback true)
//   6 View      1 one value per line, else the table (fallback 0)
//
// Numbers: the table writes every value divided by one power of ten, with the decimals that give
// the largest magnitude among the finite values Digits significant digits, padded on the left to
// Digits + 2 characters (a value that is no finite number as its text, "inf" or "nan"); the
// one-per-line view writes each value's general form (whole numbers as digits, floats with up to
// 7 and doubles up to 15 significant digits). Both use the user's decimal separator as the object
// library writes numbers (a comma in German).
#include <cstdint>
#include <string>

namespace docs {

// Where the text goes, and how the stop request is seen.
class TextOutputSink {
 public:
  virtual ~TextOutputSink() = default;
  // Replace the whole text.
  virtual void SetText(const std::string& text) = 0;
  virtual void Clear() = 0;
  // Append a piece (UTF-8, CR LF line ends); with flush everything collected is written out.
  virtual void AddText(const std::string& text, bool flush) = 0;
  // The stop check: lets pending input through when there is any and reports whether a stop
  // was requested.
  virtual bool StopRequested() = 0;
  // The pass of the continuous run the output belongs to (from 1), named by the stop's warning;
  // 0 outside a continuous run.
  virtual int32_t LoopPass() { return 0; }
  // The output ended at a stop request, its warning handed to the kernel library.
  virtual void EndedAtStop() {}
};

// Writes the text (the "Start" steps up to the final flush). A stream without objects gives the
// one line of text 3061. A stop request ends the output with a warning handed to the kernel
// library (text 3066; in a continuous run the same words naming the pass); the text written so
// far stays. Throws (plat::AutomationError, or what a kernel
// call raised) when the output fails, for example for a Digits value below 1.
void WriteStreamText(TextOutputSink& sink);

// The table's scale for the largest value M and Digits: the exponent e, the divisor (1 or 10^e),
// the number pattern ("0", "0." or "0." and zeros) and the scale note ("x * 1.0E+003").
struct TableScale {
  int32_t exponent = 0;
  double divisor = 1;
  std::string pattern;
  std::string note;
};
// The most significant digits a table writes: a double's exact decimal form has no more than
// 1074 decimals, every further one would be 0.
inline constexpr int32_t kMostDigits = 1075;
// Raises error 5 for Digits below 1 or above kMostDigits and error 6 for a largest value that is
// not finite.
TableScale ChooseScale(double largest, int32_t digits);
// One table cell: value / divisor in the pattern with the separator, padded on the left with
// blanks to `width` characters (longer texts are not cut).
std::string FormatElement(double value, const TableScale& scale, int32_t width, char separator);
// The user's decimal separator as the object library writes numbers.
char DecimalSeparator();

}  // namespace docs
