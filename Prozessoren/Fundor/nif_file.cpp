#include "nif_file.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "file_paths.hpp"
#include "platform/c_numbers.h"
#include "platform/codepage.h"
#include "platform/file_size.h"
#include "platform/text_lines.h"
#include "zkCheck.h"
#include "zkConvert.h"

namespace fundor {

namespace {

[[noreturn]] void fail(const char* format, const zkString& path) {
  throw new zkProcEx(format, static_cast<const char*>(path));
}

constexpr const char* kNotNif = "Die Datei \"%s\" liegt nicht im Nif-Format vor.";

// The file's bytes as lines: each ends at CR LF, LF or CR alone, as the object library's reader
// of the format takes them.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}

  // Bytes not yet read.
  int64_t left() const { return static_cast<int64_t>(text_.size() - at_); }

  // The next line; false when no line end is left.
  bool next(std::string_view* line) {
    const size_t end = text_.find_first_of("\r\n", at_);
    if (end == std::string_view::npos) return false;
    *line = text_.substr(at_, end - at_);
    at_ = end + (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n' ? 2 : 1);
    return true;
  }
  // The text up to the next `c` (not included); the position moves past it.
  bool until(char c, std::string_view* part) {
    const size_t end = text_.find(c, at_);
    if (end == std::string_view::npos) return false;
    *part = text_.substr(at_, end - at_);
    at_ = end + 1;
    return true;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

// A number as the reader takes it; besides the forms IsNumeric knows, a mantissa with an exponent
// of any length ("1e+300", "5e-324"), as the writer writes the values at the ends of the range.
bool isNumber(std::string_view t) {
  if (zkCheck::IsNumeric(std::string(t).c_str())) return true;
  const size_t b = t.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return false;
  t = t.substr(b, t.find_last_not_of(" \t\r") - b + 1);
  const size_t e = t.find_first_of("eE");
  if (e == std::string_view::npos || e == 0 || e + 1 == t.size()) return false;
  const std::string_view mantissa = t.substr(0, e);
  std::string_view exponent = t.substr(e + 1);
  if (exponent[0] == '+' || exponent[0] == '-') exponent.remove_prefix(1);
  return !exponent.empty() && exponent.find_first_not_of("0123456789") == std::string_view::npos &&
         zkCheck::IsNumeric(std::string(mantissa).c_str());
}

// A value in the shortest form that reads back as the same double, with a point whatever the
// locale (six fixed decimals wrote 1e-7 as 0.000000 and cut 1/3 short). A float is written as
// the double it is, so that a reader of doubles gets the float's own value.
std::string valueText(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general);
  return std::string(buf, r.ptr);
}

// A whole number of at least 1, read as the C library's whole-number conversion of 32 bits reads
// it: beyond that range it saturates, it never wraps into a small count.
bool count(std::string_view t, int32_t* n) {
  if (!isNumber(t)) return false;
  *n = static_cast<LONG>(zkString(std::string(t)));
  return *n >= 1;
}

// A value line: a number that is not empty, with a decimal comma read as a point.
bool value(std::string_view t, double* v) {
  if (t.find_first_not_of(" \r") == std::string_view::npos || !isNumber(t)) return false;
  std::string s(t);
  for (char& c : s)
    if (c == ',') c = '.';
  *v = plat::strtodC(s.c_str(), nullptr);
  return true;
}

}  // namespace

int zkIOnif::Read(zkString& path) {
  LoadPins::dispatch([&](auto out) { ReadAs<zk::TypeOf<decltype(out)>>(path); });
  return 1;
}

template <class T>
void zkIOnif::ReadAs(const zkString& path) {
  std::ifstream file(fileSystemName(static_cast<const char*>(path)), std::ios::binary);
  if (!file.is_open()) fail("Die Datei \"%s\" konnte nicht geöffnet werden.", path);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  file.close();
  zkSetPin(0);
  if (text.empty()) fail("Die Datei \"%s\" ist leer.", path);

  // Windows-1252, or the form an editor saved it in after its mark (UTF-8, UTF-16); a file of
  // UTF-32 is not read, and is named with its form.
  const plat::FileText decoded(text);
  if (!decoded.readable())
    throw new zkProcEx("Die Datei \"%s\" kann nicht gelesen werden: %s", static_cast<const char*>(path),
                       decoded.readRefusal().c_str());
  Lines lines(decoded.raw());
  std::string_view part;
  int32_t n = 0, m = 0;
  if (!lines.until(',', &part) || !count(part, &n) || !lines.next(&part) || !count(part, &m)) fail(kNotNif, path);
  // Line 2 holds a comma; lines 3 to 6 are not read.
  if (!lines.until(',', &part) || !lines.next(&part)) fail(kNotNif, path);
  for (int i = 0; i < 4; ++i)
    if (!lines.next(&part)) fail(kNotNif, path);

  // Every value takes a line of at least a digit and its line feed: a count the rest of the file
  // cannot hold is refused before anything is made. The values of an object are read before its
  // vector is made, so that a broken line leaves only whole vectors behind.
  if (!plat::FileSize(n).times(2).fitsIn(lines.left())) fail(kNotNif, path);
  std::vector<double> values(static_cast<size_t>(n));
  for (int32_t k = 0; k < m; ++k) {
    if (!lines.next(&part)) fail(kNotNif, path);
    // Each object has its own name line; an empty one is an object without a name, as the writer
    // writes it and the object library reads it (it did not take the name of the object before).
    const std::string name = decoded.utf8(part);
    for (double& v : values)
      if (!lines.next(&part) || !value(part, &v)) fail(kNotNif, path);
    zkSetMatrix(k);
    zkMInfo info;
    info.x = n;
    info.y = 1;
    info.planes = 1;
    info.zkSetName("%s", name.c_str());
    zk::convertRow(values.data(), zkGetOView<T>(&info).data, values.size());
  }
}

int zkIOnif::Write(zkString& path) {
  SavePins::dispatch([&](auto in) { WriteFrom<zk::TypeOf<decltype(in)>>(path); });
  return 1;
}

template <class T>
void zkIOnif::WriteFrom(const zkString& path) {
  zkSetPin(0);
  zkSetMatrix(0);
  const LONG m = zkGetMCount();
  if (m < 1) fail("Der Datenstrom enthält keine Matrizen; die Datei \"%s\" wurde nicht geschrieben.", path);
  const LONG n = zkGetVecLength();
  if (n < 1)
    fail("Die 1. Matrix des Datenstroms enthält keine Elemente; die Datei \"%s\" wurde nicht geschrieben.", path);
  double least = 0, greatest = 0;
  // Each object's name is a line of the file in Windows-1252: a line break would end it early,
  // a character the code page cannot hold would read back as another; both are refused naming
  // the name, before the file is touched.
  std::vector<std::string> names(static_cast<size_t>(m));
  for (LONG r = 0; r < m; ++r) {
    zkSetMatrix(r);
    if (zkGetVecLength() != n)
      fail("Die Matrizen des Datenstroms sind nicht gleich groß; die Datei \"%s\" wurde nicht geschrieben.", path);
    zkMInfo info;
    zkGetMInfo(&info);
    const std::string name = static_cast<const char*>(info.name);
    if (name.find_first_of("\r\n") != std::string::npos)
      throw new zkProcEx("Der Zeilenumbruch im Namen \"%s\" kann in der Datei \"%s\" nicht geschrieben werden.",
                         name.c_str(), static_cast<const char*>(path));
    plat::Cp1252Encoding encoded = plat::encodeCp1252(name);
    if (!encoded.ok()) throw new zkProcEx("%s", plat::cp1252RefusalText(name, encoded).c_str());
    names[static_cast<size_t>(r)] = std::move(encoded.bytes);
    // The reader takes only numbers: a NaN or an infinity would write a file it refuses.
    if constexpr (std::is_floating_point_v<T>) {
      const T* values = zkGetIView<T>().data;
      for (LONG l = 0; l < n; ++l)
        if (!std::isfinite(values[l]))
          throw new zkProcEx(
              "Der Wert %s (Matrix %d, Element %d) kann im Nif-Format nicht geschrieben werden; die Datei \"%s\" "
              "wurde nicht geschrieben.",
              std::isnan(values[l]) ? "NaN" : values[l] > 0 ? "+unendlich" : "-unendlich", static_cast<int>(r + 1),
              static_cast<int>(l + 1), static_cast<const char*>(path));
    }
    double lo = 0, hi = 0;
    zkGetMinMax(&lo, &hi);
    least = r == 0 || lo < least ? lo : least;
    greatest = r == 0 || hi > greatest ? hi : greatest;
  }

  OutputFile file(static_cast<const char*>(path));
  std::ofstream& out = file.stream();
  if (!file.isOpen())
    fail("Die Datei \"%s\" kann nicht geschrieben werden (Das Verzeichnis existiert eventuell nicht.).", path);
  char line[512];
  auto put = [&](int length) { out.write(line, length); };
  put(plat::formatC(line, sizeof line, "%d, %d\r\n", n, m));
  const std::string range = valueText(greatest) + ", " + valueText(least) + "\r\n\r\nASCII\r\n\r\n0\r\n";
  out.write(range.data(), static_cast<std::streamsize>(range.size()));
  for (LONG r = 0; r < m; ++r) {
    zkSetMatrix(r);
    const std::string& name = names[static_cast<size_t>(r)];
    out.write(name.data(), static_cast<std::streamsize>(name.size())).write("\r\n", 2);
    const T* values = zkGetIView<T>().data;
    for (LONG l = 0; l < n; ++l) {
      if constexpr (std::is_floating_point_v<T>) {
        const std::string text = valueText(static_cast<double>(values[l])) + "\r\n";
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
      } else
        put(plat::formatC(line, sizeof line, "%d\r\n", static_cast<int>(values[l])));
    }
  }
  if (!file.commit()) fail("Die Datei \"%s\" konnte nicht ordnungsgemäß geschrieben werden.", path);
}

}  // namespace fundor
