// The NIF text file.
#include <algorithm>
#include <cmath>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile_Nif.h"
#include "fileio.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/text_lines.h"
#include "text.h"

using namespace ostrakit;

namespace {

[[noreturn]] void formatError() {
  throw plat::AutomationError(zkFile_Nif::kFormatError, "Nif-File",
                              "Fehler beim einlesen. Datei entspricht nicht dem NIF-Format.");
}

// A whole line as a decimal integer (blanks around it allowed).
int32_t integerLine(std::string_view line) {
  std::string_view t = trimBlanks(line);
  size_t i = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size() || t.find_first_not_of("0123456789", i) != std::string_view::npos) formatError();
  int64_t v = 0;
  for (size_t k = i; k < t.size(); ++k) {
    v = v * 10 + (t[k] - '0');
    if (v > INT32_MAX) formatError();
  }
  return static_cast<int32_t>(t[0] == '-' ? -v : v);
}

// A value in the shortest form that reads back as the same double; the format has no form for
// NaN or an infinity, which are refused naming the object and the feature.
std::string nifNumber(double v, int32_t i = 0, int32_t j = 0) {
  if (!std::isfinite(v)) {
    const char* said = std::isnan(v) ? "NaN" : v > 0 ? "+unendlich" : "-unendlich";
    throw plat::AutomationError(errInvalidCall, "Nif-File",
                                std::string("Der Wert ") + said + " (Objekt " + std::to_string(i) + ", Merkmal " +
                                    std::to_string(j) + ") kann im NIF-Format nicht geschrieben werden.");
  }
  return numberText(v, 0, '.', false);
}

// A text line of the file: a line break would end it early, and is refused naming the text.
std::string nifLine(const std::string& text) {
  if (text.find_first_of("\r\n") != std::string::npos)
    throw plat::AutomationError(errInvalidCall, "Nif-File",
                                "Der Zeilenumbruch in \"" + text + "\" kann im NIF-Format nicht geschrieben werden.");
  return text + "\r\n";
}

void settle(std::string& sFile, std::string& fileName) {
  if (!sFile.empty())
    fileName = sFile;
  else
    sFile = fileName;
}

}  // namespace

void zkFile_Nif::SetSize(int32_t m, int32_t n) {
  zkArray values = zkArray::of<double>({{1, m}, {1, n}});
  zkArray names = zkArray::of<std::string>({{1, m}});
  m_ = m;
  n_ = n;
  values_ = std::move(values);
  names_ = std::move(names);
}

double zkFile_Nif::Value(int32_t i, int32_t j) const { return values_.get({i, j}).toDouble(); }
void zkFile_Nif::Value(int32_t i, int32_t j, double v) { values_.set({i, j}, v); }
std::string zkFile_Nif::Name(int32_t i) const { return names_.get({i}).toText(); }
void zkFile_Nif::Name(int32_t i, const std::string& v) { names_.set({i}, v); }

bool zkFile_Nif::Load() {
  std::string none;
  return Load(none);
}

bool zkFile_Nif::Load(std::string& sFile) {
  settle(sFile, FileName);
  if (FileName.empty() || plat::findPathNoCase(FileName).empty()) return false;
  // The file is held once and read in place line by line: a line costs only while it is read.
  std::string content;
  try {
    content = readFile(FileName);
  } catch (const plat::AutomationError&) {
    formatError();
  }
  // Windows-1252, or the form an editor saved it in after its mark (UTF-8, UTF-16); a file of
  // UTF-32 is not read, and is named with its form.
  const plat::FileText text(content);
  if (!text.readable())
    throw plat::AutomationError(kFormatError, "Nif-File", "Fehler beim einlesen. " + text.readRefusal());
  plat::LineCursor lines(text.raw());
  auto line = [&]() -> std::string {
    std::string_view raw;
    if (!lines.next(raw)) formatError();
    return text.utf8(raw);
  };
  std::string sizes = line();
  size_t comma = sizes.find(',');
  if (comma == std::string::npos) formatError();
  int32_t n = integerLine(std::string_view(sizes).substr(0, comma));
  int32_t m = integerLine(std::string_view(sizes).substr(comma + 1));
  line();
  std::string description = line();
  line();
  line();
  int32_t k = integerLine(line());
  if (k < 0 || m < 0 || n < 0) formatError();
  for (int32_t i = 0; i < k; ++i) line();
  // A table that could not fit into the rest of the file even at one byte a line is refused
  // before anything changes; one that merely ends early is read up to where it ends.
  int64_t bytesLeft = 0;
  plat::LineCursor rest = lines;
  for (std::string_view raw; rest.next(raw);) bytesLeft += static_cast<int64_t>(raw.size()) + 1;
  if (static_cast<int64_t>(m) * (static_cast<int64_t>(n) + 1) > bytesLeft) formatError();
  // The table is read aside and takes the object's place only once it is whole: a file that ends
  // early is refused and leaves the table the object held, rather than half of the new one.
  zkArray newValues = zkArray::of<double>({{1, m}, {1, n}});
  zkArray newNames = zkArray::of<std::string>({{1, m}});
  std::vector<double>& values = newValues.data<double>();
  std::vector<std::string>& names = newNames.data<std::string>();
  for (size_t i = 0; i < static_cast<size_t>(m); ++i) {
    names[i] = line();
    for (size_t j = 0; j < static_cast<size_t>(n); ++j) {
      std::string text = line();
      std::replace(text.begin(), text.end(), ',', '.');
      // A number beyond the range of a double (its overflow) is a failure of the read like any.
      try {
        values[i + j * static_cast<size_t>(m)] = valNumber(text);
      } catch (const plat::AutomationError&) {
        formatError();
      }
    }
  }
  m_ = m;
  n_ = n;
  values_ = std::move(newValues);
  names_ = std::move(newNames);
  Description = std::move(description);
  form_ = text.writtenForm();
  return true;
}

bool zkFile_Nif::Save() {
  std::string none;
  return Save(none);
}

bool zkFile_Nif::Save(std::string& sFile) {
  settle(sFile, FileName);
  if (FileName.empty()) return false;
  try {
    zkCommon common;
    std::string text;
    auto line = [&](const std::string& s) { text += nifLine(s); };
    line(std::to_string(n_) + "," + std::to_string(m_));
    // The values are checked before the second line takes their greatest and least.
    for (int32_t i = 1; i <= m_; ++i)
      for (int32_t j = 1; j <= n_; ++j) nifNumber(Value(i, j), i, j);
    if (values_.size() == 0)
      line("0,0");
    else
      line(nifNumber(common.max(values_).toDouble()) + "," + nifNumber(common.Min(values_).toDouble()));
    line(Description);
    line("ASCII");
    line("");
    line("0");
    for (int32_t i = 1; i <= m_; ++i) {
      line(Name(i));
      for (int32_t j = 1; j <= n_; ++j) line(nifNumber(Value(i, j)));
    }
    // A character the file's form cannot hold (in Windows-1252 one the code page lacks) would read
    // back as another: refused naming its line. A table read from a file whose bytes were not of
    // the form its mark said is refused naming that line and the form.
    const plat::FileInForm bytes = plat::fileInForm(form_, text);
    if (!bytes.ok()) throw plat::AutomationError(errInvalidCall, "Nif-File", bytes.refusal);
    AtomicFile file(FileName);
    file.write(bytes.bytes);
    file.commit();
  } catch (const plat::AutomationError& e) {
    // The writer passes its failure on with the number and text it had, but not its source.
    throw plat::AutomationError(e.number(), "", e.description());
  }
  return true;
}
