// The Text Out box's text: reading the stream through the kernel library and writing the table
// or the one-value-per-line view.
#include "docs/text_output.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <string_view>
#include <vector>

#include "KorvundEntry.h"
#include "Ostrakit/zkValue.h"
#include "docs/texts.h"
#include "host_stream.h"

namespace docs {

namespace {

constexpr const char* kCrLf = "\r\n";

[[noreturn]] void Fail(int32_t number) { host::Fail("frmDocTxtOut", number); }

using host::FlagParameter;
using host::NumberOf;
using host::WholeParameter;

struct Parameters {
  int32_t ObjCount, ElemCount;
  bool ObjInfos, ObjNames;
  int32_t Digits;
  bool Index;
  int32_t View;
};

Parameters ReadParameters() {
  return {WholeParameter(0, -1), WholeParameter(1, -1), FlagParameter(2, true), FlagParameter(3, true),
          WholeParameter(4, 3),  FlagParameter(5, true), WholeParameter(6, 0)};
}

// One object (matrix) of the input stream as the window reads it.
struct StreamObject {
  int32_t length = 0;
  int32_t x = 0, y = 0, planes = 0;
  std::string name;
};

StreamObject ReadObject(int32_t matrix) {
  vbSetMatrix(matrix);
  StreamObject o;
  o.length = vbGetVecLength();
  zkMInfoVB info{};
  vbGetMInfo(&info);
  o.x = info.x;
  o.y = info.y;
  o.planes = info.planes;
  SysFreeString(info.name);
  SysFreeString(info.path);
  BSTR name = nullptr;
  vbGetMName(&name);
  o.name = name ? std::string(name, SysStringByteLen(name)) : std::string();
  SysFreeString(name);
  return o;
}

// The elements of the current matrix that a row writes, each of the stream's own element type,
// read one at a time. A row writes a few values of what may be a picture of many millions of
// elements: the matrix is never copied whole (as variants, 16 bytes an element).
class Elements {
 public:
  explicit Elements(int32_t length) : length_(length) {}

  VARIANT operator[](int32_t k) const {
    if (k < 0 || k >= length_) Fail(9);
    const VARIANT v = vbGetElement(k);
    // A failed read answers a long -1 and leaves its reason in the kernel's error text (cleared
    // before the rows); a long -1 without one is the element's value.
    if (v.vt == VT_I4 && v.lVal == -1) {
      BSTR reason = nullptr;
      const bool failed = vbGetError(&reason) > 0;
      SysFreeString(reason);
      if (failed) Fail(5);
    }
    return v;
  }

 private:
  int32_t length_;
};

double ValueOf(const VARIANT& v) {
  const std::optional<double> n = NumberOf(v);
  if (!n) Fail(13);
  return *n;
}

// The largest finite magnitude among the current matrix's elements; none when the kernel gives
// no extremes. The kernel reports the element of largest magnitude with its sign; an infinity or
// a NaN there (a NaN as the first element is never passed by it) sends the search through the
// elements one by one, passing over those that are no finite number.
std::optional<double> LargestMagnitude(int32_t length) {
  double lo = 0, hi = 0;
  if (vbGetMinMaxAbs(&lo, &hi) == 0) return std::nullopt;
  if (std::isfinite(hi)) return std::fabs(hi);
  const Elements e(length);
  double most = 0;
  for (int32_t k = 0; k < length; ++k)
    if (const std::optional<double> v = NumberOf(e[k]); v && std::isfinite(*v)) most = std::max(most, std::fabs(*v));
  return most;
}

// The general text form: whole numbers as digits, floats and doubles as the object library
// writes them (7 and 15 significant digits, exponent form for extreme magnitudes).
std::string GeneralText(const VARIANT& v) {
  switch (v.vt) {
    case VT_UI1: return std::to_string(v.bVal);
    case VT_I2: return std::to_string(v.iVal);
    case VT_I4: return std::to_string(v.lVal);
    case VT_R4: return zkValue(v.fltVal).toText();
    case VT_R8: return zkValue(v.dblVal).toText();
    default: Fail(13);
  }
}

size_t Characters(std::string_view utf8) {
  size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The stop check's outcome: the warning with the object and element, then the output ends.
struct Stopped {};

class Writer {
 public:
  Writer(TextOutputSink& sink, const Parameters& p) : sink_(sink), p_(p) {}

  void Table(int32_t n);
  void DataVectors(int32_t n);

 private:
  void put(const std::string& piece) { sink_.AddText(piece, false); }
  int32_t count(const StreamObject& o) const {
    return p_.ElemCount != -1 && p_.ElemCount < o.length ? p_.ElemCount : o.length;
  }
  void check(int32_t object, int32_t element) {
    if (!sink_.StopRequested()) return;
    // In a continuous run the warning names its pass: the next pass writes the output whole.
    const int32_t pass = sink_.LoopPass();
    const std::string warning =
        pass > 0 ? Text(kTxtUserInterruptInPass, {std::to_string(object), std::to_string(element), std::to_string(pass)})
                 : Text(kTxtUserInterrupt, {std::to_string(object), std::to_string(element)});
    vbSetWarning(warning.c_str());
    sink_.EndedAtStop();
    throw Stopped{};
  }

  TextOutputSink& sink_;
  const Parameters& p_;
};

void Writer::Table(int32_t n) {
  // The scale follows the largest magnitude of the finite values: the values that are no finite
  // number are written as their text.
  vbSetMatrix(0);
  const double first = ValueOf(vbGetElement(0));
  double M = std::isfinite(first) ? first : 0;
  std::vector<std::string> labels;
  size_t L = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const StreamObject o = ReadObject(i - 1);
    if (const std::optional<double> most = LargestMagnitude(o.length); most && *most > M)
      M = *most;
    std::string label;
    if (p_.ObjNames) label = o.name.empty() ? GetResString(kTxtObject) + " " + std::to_string(i) : o.name;
    if (p_.ObjInfos)
      label += "{x=" + std::to_string(o.x) + ", y=" + std::to_string(o.y) + ", p=" + std::to_string(o.planes) + "}:";
    L = std::max(L, Characters(label));
    labels.push_back(std::move(label));
  }
  const TableScale scale = ChooseScale(M, p_.Digits);
  const int32_t W = p_.Digits + 2;
  const char separator = DecimalSeparator();
  put(scale.note + kCrLf);
  for (int32_t i = 1; i <= n; ++i) {
    const StreamObject o = ReadObject(i - 1);
    const Elements e(o.length);
    const int32_t c = count(o);
    put(kCrLf);
    if (p_.Index) put(std::to_string(i) + "\t");
    if (p_.ObjNames) {
      const std::string& label = labels[static_cast<size_t>(i - 1)];
      put(label + std::string(L - Characters(label), ' ') + "\t");
    }
    put(FormatElement(ValueOf(e[0]), scale, W, separator));
    int32_t k = 1;
    for (; k < c; ++k) {
      put("\t" + FormatElement(ValueOf(e[k]), scale, W, separator));
      check(i, k);
    }
    check(i, k);
  }
}

void Writer::DataVectors(int32_t n) {
  for (int32_t i = 1; i <= n; ++i) {
    const StreamObject o = ReadObject(i - 1);
    put(o.name.empty() ? std::to_string(i) + ". " + GetResString(kTxtObject) : std::to_string(i) + ": " + o.name);
    put(" {x=" + std::to_string(o.x) + ", y=" + std::to_string(o.y) + ", p=" + std::to_string(o.planes) + "}" +
        kCrLf);
    const Elements e(o.length);
    const int32_t c = count(o);
    int32_t k = 0;
    for (; k < c; ++k) {
      put(GeneralText(e[k]) + kCrLf);
      check(i, k);
    }
    check(i, k);
  }
}

}  // namespace

char DecimalSeparator() {
  const std::string half = zkValue(0.5).toText();
  return half.size() > 1 ? half[1] : '.';
}

TableScale ChooseScale(double largest, int32_t digits) {
  if (digits < 1 || digits > kMostDigits) Fail(5);
  TableScale s;
  if (largest != 0) {
    // Rounding to single precision first gives exact powers of ten their own exponent.
    const float q = static_cast<float>(std::log(largest) / std::log(10.0));
    if (!std::isfinite(q)) Fail(6);
    s.exponent = static_cast<int32_t>(std::floor(q));
  }
  const int32_t e = s.exponent;
  if (e > 0 && e < digits) {
    s.pattern = e == digits - 1 ? "0" : "0." + std::string(static_cast<size_t>(digits - e - 1), '0');
    s.note = "x * 1.0E+000";
  } else {
    s.divisor = std::pow(10.0, e);
    s.pattern = "0." + std::string(static_cast<size_t>(digits - 1), '0');
    char exp[16];
    std::snprintf(exp, sizeof exp, "%03d", e < 0 ? -e : e);
    s.note = std::string("x * 1.0E") + (e < 0 ? "-" : "+") + exp;
  }
  return s;
}

std::string FormatElement(double value, const TableScale& scale, int32_t width, char separator) {
  const size_t point = scale.pattern.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(scale.pattern.size() - point - 1);
  // A divisor below the normal doubles (a largest value under 1E-307) divides in long double,
  // which holds such powers of ten: as a double 10^-324 is 0.
  const double scaled = std::isnormal(scale.divisor)
                            ? value / scale.divisor
                            : static_cast<double>(value / std::pow(10.0L, static_cast<long double>(scale.exponent)));
  // Room for the sign, the 309 whole digits of the largest double, the point and every decimal.
  char buf[kMostDigits + 320];
  const auto r = std::to_chars(buf, buf + sizeof buf, scaled, std::chars_format::fixed, decimals);
  std::string text = r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("#");
  // A value that rounds to zero is written without its sign.
  if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  if (point != std::string::npos) {
    const size_t dot = text.find('.');
    if (dot != std::string::npos)
      text[dot] = separator;
    else if (text.find_first_not_of("-0123456789") == std::string::npos)
      text += separator;
  }
  const size_t length = text.size();
  if (length < static_cast<size_t>(width)) text.insert(0, static_cast<size_t>(width) - length, ' ');
  return text;
}

void WriteStreamText(TextOutputSink& sink) {
  vbSetPin(0);
  vbSetMatrix(0);
  int32_t n = vbGetMCount();
  if (n < 1) {
    sink.SetText(GetResString(kTxtNoDataObjects));
    return;
  }
  sink.Clear();
  const int32_t firstLength = vbGetVecLength();
  sink.AddText(Text(kTxtObjectsHeader, {std::to_string(n), std::to_string(firstLength)}), false);
  const Parameters p = ReadParameters();
  bool noted = false;
  if (p.ObjCount != -1 && p.ObjCount < n) {
    n = p.ObjCount;
    sink.AddText(Text(kTxtObjectsLimited, {std::to_string(n)}), false);
    noted = true;
  }
  if (p.ElemCount != -1 && p.ElemCount < firstLength) {
    sink.AddText(Text(kTxtElementsLimited, {std::to_string(p.ElemCount)}), false);
    noted = true;
  }
  if (noted) sink.AddText(kCrLf, false);
  // What failed parameter queries left in the kernel's error text goes now: an element read
  // tells its own failure by that text.
  vbDeleteErrorTxt();
  Writer writer(sink, p);
  try {
    if (p.View == 1)
      writer.DataVectors(n);
    else
      writer.Table(n);
  } catch (const Stopped&) {
  }
  sink.AddText({}, true);
}

}  // namespace docs
