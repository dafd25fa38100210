// The workspace readers (binary 2.0 and text 1.0) and the model's half of the "load" command.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <span>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

#include "board/boxes.h"
#include "board/compat.h"
#include "board/connections.h"
#include "board/geometry.h"
#include "board/texts.h"
#include "board/zkp_file.h"
#include "ini_text.h"
#include "platform/automation_error.h"
#include "platform/c_numbers.h"
#include "platform/file_size.h"
#include "platform/numeric.h"
#include "platform/paths.h"
#include "platform/text_lines.h"
#include "procdb/bin_file.h"
#include "procdb/catalogue.h"
#include "procdb/convert.h"
#include "procdb/date.h"
#include "procdb/errors.h"
#include "procdb/texts.h"
#include "zkp_common.h"

namespace board {

namespace detail {

bool isFile(const std::string& nativePath) {
  struct stat st {};
  return ::stat(nativePath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A date in the form year|month|day|hour|minute|second (2001|7|23|14|5|0), or none.
std::optional<double> dateOfParts(std::string_view text) {
  std::array<int, 6> part{};
  for (size_t i = 0; i < part.size(); ++i) {
    const size_t end = i + 1 < part.size() ? text.find('|') : text.size();
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view field = text.substr(0, end);
    const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), part[i]);
    if (ec != std::errc() || ptr != field.data() + field.size() || field.empty() || part[i] < 0) return std::nullopt;
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  const procdb::DateParts p{part[0], part[1], part[2], part[3], part[4], part[5]};
  if (p.month < 1 || p.month > 12 || p.day < 1 || p.day > 31 || p.hour > 23 || p.minute > 59 || p.second > 59)
    return std::nullopt;
  // A day the month does not have (30 February) is no date, not the first days of the next month.
  const double date = procdb::oleDateFromParts(p);
  if (procdb::partsFromOleDate(date) != p) return std::nullopt;
  return date;
}

std::optional<double> textDate(std::string_view text) {
  if (const std::optional<double> date = dateOfParts(text)) return date;
  // The day number, written where the parts would not give the date back.
  double day = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), day);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return day;
}

}  // namespace detail

namespace brdSave {

namespace {

using detail::FileSettings;
using detail::Progress;

constexpr const char* kSource = "brdSave";

[[noreturn]] void damaged(const std::string& why) {
  procdb::raiseError(procdb::kErrInvalidCall, kSource, why);
}

// A file that ends before the workspace does; what() says what it lacks.
struct EndsEarly : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void endsEarly(const std::string& what) { throw EndsEarly(what); }

// A file larger than the machine's memory and swap: refused before it is read.
struct TooLarge {};

// A file in a form that is not read (UTF-32); what() names the form.
struct NotRead : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A failed read: the lists are emptied, the board's own settings come back, and the reason is
// reported as a load error, so that the caller never takes the result for an empty workspace.
LoadOutcome fail(Board& board, const FileSettings& settings, const std::string& path, int32_t headline,
                 const std::string& why) {
  board.RaiseLoadProgress(100);
  board.Boxes.clear();
  board.Connections.clear();
  settings.ApplyTo(board);
  board.RaiseLoadError(LE_ERROR, Text(headline, {path, why}));
  return LoadOutcome::Failed;
}

template <class Read>
LoadOutcome guarded(Board& board, const std::string& path, Read read) {
  if (path.empty() || !detail::isFile(plat::nativePath(path))) return LoadOutcome::Missing;
  const FileSettings settings = FileSettings::Of(board);
  try {
    const LoadOutcome outcome = read(plat::nativePath(path));
    if (outcome == LoadOutcome::Failed) settings.ApplyTo(board);
    return outcome;
  } catch (const EndsEarly& e) {
    return fail(board, settings, path, kTxtWorkspaceCutShort, e.what());
  } catch (const TooLarge&) {
    return fail(board, settings, path, kTxtWorkspaceTooLarge, "");
  } catch (const NotRead& e) {
    return fail(board, settings, path, kTxtWorkspaceNotRead, e.what());
  } catch (const std::bad_alloc&) {
    return fail(board, settings, path, kTxtWorkspaceTooLarge, "");
  } catch (const plat::AutomationError& e) {
    return fail(board, settings, path, kTxtWorkspaceDamaged, e.description());
  } catch (const std::exception& e) {
    return fail(board, settings, path, kTxtWorkspaceDamaged, e.what());
  }
}

// The identifier as exactly 36 characters: longer texts are cut, shorter ones padded.
std::string fixedFunId(std::string id) {
  id.resize(procdb::kFunIdLength, ' ');
  return id;
}

// Appends the box for an identifier read from a file (old identifiers mapped), with the library
// and compute export names stored beside it, which tell processors of one identifier apart. A box
// whose processor the catalogue does not know (its names naming none, whatever holds its
// identifier now) keeps its identifier and gets its instance number.
pbProcessor& addBoxFromFile(Board& board, const std::string& idInFile, const std::string& dllName,
                            const std::string& fktName, bool& known) {
  const std::string id = MapOldFunID(idInFile);
  // The names beside an identifier of an older processor are that processor's, not its successor's.
  const bool mapped = !plat::iequals(id, idInFile);
  const auto stored = board.ProcessorDatabase
                          ? board.ProcessorDatabase->ItemStored(id, mapped ? "" : dllName, mapped ? "" : fktName)
                          : nullptr;
  known = stored && brdProz::AddBox(board, stored->FunID);
  if (!stored) board.Boxes.emplace_back();
  pbProcessor& box = board.Boxes.back();
  if (!known) {
    box.FunID = id;
    box.InstanceNo = brdProz::CountFunction(board, id);
  }
  return box;
}

// How the finding of a box whose processor the catalogue does not hold names it: the caption,
// library and compute export the file stores for it (those it stores), then its identifier in
// brackets ("Bewertung, Projizierer.so, _Bewertung (E3E5...)"); the identifier alone when the
// file stores none of them.
std::string unknownProcessor(const std::string& caption, const std::string& dll, const std::string& fkt,
                             const std::string& funId) {
  std::string names;
  for (const std::string* name : {&caption, &dll, &fkt})
    if (!name->empty()) names += (names.empty() ? "" : ", ") + *name;
  return names.empty() ? funId : names + " (" + funId + ")";
}

// Appends a connection read from a file when the board can hold it; false when it was dropped.
bool keepConnection(Board& board, const pbConnector& c) {
  board.Connections.push_back(c);
  if (brdConn::IsUsable(board, board.ConnCount())) return true;
  board.Connections.pop_back();
  return false;
}

// A stored bend ratio as the offset over the span from `from` to `to`. A damaged ratio must not
// poison the route, undo and the next save: one that is no finite number, or whose offset a
// single cannot hold (it would be written back as an infinite ratio), reads as unset.
float fileBend(double ratio, int32_t from, int32_t to) {
  const double bend = ratio * (static_cast<double>(to) - from);
  return std::fabs(bend) <= std::numeric_limits<float>::max() ? static_cast<float>(bend) : 0.0F;
}

// Lays out the boxes, takes each connection's end points and turns its stored bend ratios back
// into offsets.
void finishConnections(Board& board, const std::vector<std::pair<double, double>>& ratios) {
  for (pbProcessor& box : board.Boxes) brdProz::LayoutBox(board, box);
  for (int32_t n = 1; n <= board.ConnCount(); ++n) {
    brdConn::Route(board, n, true);
    pbConnector& c = board.conn(n);
    const auto [h, v] = ratios[static_cast<size_t>(n - 1)];
    c.KnickV = fileBend(v, c.Y1, c.Y2);
    c.KnickH = fileBend(h, c.X1, c.X2);
  }
}

LoadOutcome readBinary(Board& board, const std::string& native) {
  procdb::zkBinFile f;
  f.SetFileName(native);
  if (!f.IsOpen())
    procdb::raiseError(procdb::kErrFileAccess, kSource,
                       procdb::Text(procdb::kTxtCannotOpen, {native}));
  if (f.Length() < detail::kHeaderSize)
    endsEarly(Text(kTxtShorterThanHeader, {std::to_string(f.Length()), std::to_string(detail::kHeaderSize)}));
  const procdb::zkFileHeader header = procdb::zkFileHeader::Read(f);
  const std::string lengths = Text(kTxtLengthMismatch, {std::to_string(f.Length()), std::to_string(header.Length)});
  if (f.Length() < header.Length) endsEarly(lengths);
  if (f.Length() != header.Length) damaged(lengths);

  f.SetPosition(detail::kHeaderSize + 1);
  const int32_t entries = f.GetLng();
  if (entries < 0 || int64_t{entries} * 8 > f.Length() - f.Position() + 1)
    damaged(Text(kTxtBadSectionTable, {std::to_string(entries), "?", "?"}));
  std::vector<int32_t> position(static_cast<size_t>(entries));
  for (int32_t& p : position) {
    f.GetLng();  // the record kind; records are found by entry number alone
    p = f.GetLng();
  }
  const int32_t nBoxes = f.GetLng();
  const int32_t nConn = f.GetLng();
  if (nBoxes < 0 || nConn < 0 || int64_t{nBoxes} + nConn > entries)
    damaged(Text(kTxtBadSectionTable, {std::to_string(entries), std::to_string(nBoxes),
                                       std::to_string(nConn)}));
  Progress progress(board, nBoxes, nConn, Progress::ThrottledReader);
  progress.Start();
  board.GridWidth = f.GetLng();
  f.GetLng();  // GridStyle: the board keeps its own
  board.GridSnap = f.GetBool() != 0;
  board.PinSize = detail::filePinSize(f.GetLng());
  board.ScrollH = detail::fileCoordinate(f.GetLng());
  board.ScrollV = detail::fileCoordinate(f.GetLng());
  board.ScriptFile = f.GetStr();

  board.Boxes.clear();
  board.Connections.clear();
  for (int32_t i = 1; i <= nBoxes; ++i) {
    progress.Box(i);
    f.SetPosition(position[static_cast<size_t>(i - 1)]);
    // The whole record is read first: its names choose the processor the box is made for.
    const std::string funId = fixedFunId(f.GetStr());
    const bool enabled = f.GetBool() != 0;
    procdb::VariantArray param = f.GetVarField();
    const int32_t left = detail::fileCoordinate(f.GetLng());
    const int32_t top = detail::fileCoordinate(f.GetLng());
    const int64_t end = i < entries ? position[static_cast<size_t>(i)] : header.Length - 3;
    const bool block = f.Position() < end;
    std::string caption, dll, fkt, comment;
    if (block) {
      caption = f.GetStr();
      dll = f.GetStr();
      fkt = f.GetStr();
      if (f.Position() < end) comment = f.GetStr();
    }
    bool known = false;
    pbProcessor& box = addBoxFromFile(board, funId, dll, fkt, known);
    box.EnableSwitch.Pressed = enabled;
    box.Param = MergeParams(board, box, std::move(param));
    box.Frame.X1 = left;
    box.Frame.Y1 = top;
    box.Comment = std::move(comment);
    if (!known) {
      board.RaiseLoadError(LE_PROC_NOFOUND + LE_ERROR, unknownProcessor(caption, dll, fkt, box.FunID));
      box.Caption.Caption = block ? std::move(caption) : "???";
      box.DLLName = std::move(dll);
      box.FKTname = std::move(fkt);
    }
    MigrateOldParams(board, box);
  }

  std::vector<pbConnector> read(static_cast<size_t>(nConn));
  std::vector<std::pair<double, double>> ratios(read.size());
  for (int32_t j = 1; j <= nConn; ++j) {
    progress.Connection(j);
    f.SetPosition(position[static_cast<size_t>(nBoxes + j - 1)]);
    pbConnector& c = read[static_cast<size_t>(j - 1)];
    c.ProzIn = f.GetLng();
    c.ProzOut = f.GetLng();
    c.PinIn = f.GetLng();
    c.PinOut = f.GetLng();
    ratios[static_cast<size_t>(j - 1)].first = f.GetSng();
    ratios[static_cast<size_t>(j - 1)].second = f.GetSng();
    c.OffB = f.GetLng();
    c.OffE = f.GetLng();
    c.DataType = detail::fileDataType(f.GetLng());
  }

  // A box of an unknown processor gets the pins its connections use.
  for (int32_t k = 1; k <= nBoxes; ++k) {
    pbProcessor& box = board.box(k);
    if (box.Known) continue;
    int32_t ins = 0;
    int32_t outs = 0;
    for (const pbConnector& c : read) {
      if (c.ProzIn == k) ins = std::max(ins, c.PinIn);
      if (c.ProzOut == k) outs = std::max(outs, c.PinOut);
    }
    box.InPins.resize(static_cast<size_t>(std::min(ins, detail::kMaxUnknownPins)));
    box.OutPins.resize(static_cast<size_t>(std::min(outs, detail::kMaxUnknownPins)));
  }

  // Every connection is kept as the file holds it (a second feed of an input or a ring is for the
  // pre-run checks to refuse); one that names a box or pin the file does not have is damage.
  for (size_t j = 0; j < read.size(); ++j) {
    board.Connections.push_back(read[j]);
    if (!brdConn::JoinsExistingPins(board, board.ConnCount()))
      damaged(Text(kTxtConnectionOutside, {std::to_string(j + 1), std::to_string(nBoxes)}));
  }
  finishConnections(board, ratios);
  progress.Done();
  return LoadOutcome::Loaded;
}

// The leading number of a text, the first comma taken as the decimal point; trailing characters
// are ignored (files written under a locale with a decimal comma read as those with a point). None
// for a text that starts with no number; a number beyond a double's range reads as 0.
std::optional<double> leadingNumber(std::string_view text) {
  std::string t(text);
  if (const size_t comma = t.find(','); comma != std::string::npos) t[comma] = '.';
  size_t i = t.find_first_not_of(" \t");
  if (i == std::string::npos) return std::nullopt;
  bool negative = false;
  if (t[i] == '+' || t[i] == '-') negative = t[i++] == '-';
  if (i == t.size() || !(std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == '.')) return std::nullopt;
  double v = 0;
  if (std::from_chars(t.data() + i, t.data() + t.size(), v).ec == std::errc::invalid_argument) return std::nullopt;
  return negative ? -v : v;
}

// The leading number of a text, 0 for a text that starts with none.
double strToNum(std::string_view text) { return leadingNumber(text).value_or(0); }

bool strToBool(std::string_view text) {
  std::string t(text);
  std::transform(t.begin(), t.end(), t.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return t == "true" || t == "wahr" || t == "1" || t == "-1";
}

// Whether a number's text, with its first comma taken as the decimal point, names a value that
// is no finite number: "nan" or "inf" (any case, with a sign) or digits beyond a double's range.
bool namesNonFinite(std::string_view text) {
  std::string t(text);
  if (const size_t comma = t.find(','); comma != std::string::npos) t[comma] = '.';
  return !std::isfinite(plat::strtodC(t.c_str(), nullptr));
}

// A value that no writer writes for its type: the whole file is refused, naming where it stands.
[[noreturn]] void damagedEntry(const std::string& section, const std::string& key, const std::string& text,
                               const char* type) {
  procdb::raiseError(procdb::kErrTypeMismatch, kSource, Text(kTxtValueOfNoType, {section, key, text, type}));
}

// The text inside one pair of double quotes around it (the form that keeps blanks at the ends),
// else the text as it stands.
std::string unquoted(const std::string& text) {
  return text.size() >= 2 && text.front() == '"' && text.back() == '"' ? text.substr(1, text.size() - 2) : text;
}

// Whether a text is a number in plain decimals: a sign, digits, a point or comma and digits.
bool plainDecimals(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  const size_t point = text.find_first_of(".,");
  const auto digits = [](std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return !text.empty() && point != 0 && point != std::string_view::npos && digits(text.substr(0, point)) &&
         digits(text.substr(point + 1));
}

// A value that older writers wrote without its type code (a Boolean, an empty value or a null, a
// date, a currency or an error), read by its text: empty, a Boolean word, a date, a number (as a
// double), else the text as it stands.
procdb::Variant uncodedValue(const std::string& text) {
  if (text.empty()) return {};
  for (const auto& [word, value] : {std::pair{"True", true}, {"Wahr", true}, {"False", false}, {"Falsch", false}})
    if (plat::iequals(text, word)) return procdb::Variant::Boolean(value);
  if (const std::optional<double> date = detail::dateOfParts(text)) return procdb::Variant::Date(*date);
  if (const std::optional<double> number = procdb::parseNumber(text)) return *number;
  return text;
}

// The parameters of one box from its value and type sections, into box.Param (which holds the
// catalogue's defaults and is extended as needed); they end where neither section has the next
// key. A value is read as its type code says, one without its code by its text. A single, double
// or currency that is no finite number would otherwise read as 0, and one beyond its type's range
// (a single also one other than 0 too small for it, which would read as 0) cannot be held: such
// a parameter keeps its default, and the finding names it.
void readTextParams(const Board& board, const detail::IniReader& ini, const std::string& section,
                    pbProcessor& box) {
  const std::string values = ini.Get(section, "Parameter", "");
  const std::string types = ini.Get(section, "TypPar", "");
  const std::vector<std::string> valueKeys = ini.Keys(values);
  procdb::VariantArray& p = box.Param;
  bool any = false;
  for (size_t e = 1;; ++e) {
    const std::string key = std::to_string(e);
    const std::string code = ini.Get(types, key, "");
    if (code.empty() && std::find(valueKeys.begin(), valueKeys.end(), key) == valueKeys.end()) break;
    any = true;
    const std::string text = ini.Get(values, key, "");
    if (p.size() <= e) p.resize(e + 1);
    if (code.empty()) {
      p[e] = uncodedValue(text);
      continue;
    }
    const auto kept = [&] {
      board.RaiseLoadError(LE_WARNING, detail::parameterFinding(box, e));
      board.RaiseLoadError(LE_PARAM_DEFAULT_USED, detail::parameterFinding(box, e));
    };
    // A value no writer writes for its type code refuses the whole file, naming where it stands.
    const auto damagedValue = [&](const char* type) { damagedEntry(values, key, text, type); };
    // The conversion of an integer or Boolean text, which refuses a text that is none; the refusal
    // names section, key and value.
    const auto converted = [&](const char* type, auto convert) {
      try {
        return convert(text);
      } catch (const plat::AutomationError&) {
        damagedEntry(values, key, text, type);
      }
    };
    const int32_t type = procdb::textToLong(code);
    switch (type) {
      case 0: p[e] = converted("Byte", procdb::textToByte); continue;
      case 1: p[e] = converted("Integer", procdb::textToShort); continue;
      case 2: p[e] = converted("Long", procdb::textToLong); continue;
      case 3:
      case 4: {
        // A text that starts with no number no writer writes (a slip of a hand or damage): it
        // would read as 0 without a word, as one that is no finite number would. The parameter
        // keeps the catalogue's default, and the finding names it.
        const double value = strToNum(text);
        if (namesNonFinite(text) || !leadingNumber(text) ||
            (type == 3 && (plat::singleOverflows(value) || plat::singleUnderflows(value))))
          kept();
        else if (type == 3)
          p[e] = procdb::toSingle(value);
        else
          p[e] = value;
        continue;
      }
      case 5: p[e] = text; continue;
      case detail::kTextKindCode + VT_EMPTY: p[e] = procdb::Variant(); continue;
      case detail::kTextKindCode + VT_NULL: p[e] = procdb::Variant::Null(); continue;
      case detail::kTextKindCode + VT_BOOL: p[e] = procdb::Variant::Boolean(converted("Boolean", procdb::textToBool)); continue;
      case detail::kTextKindCode + VT_ERROR: p[e] = procdb::Variant::Error(converted("Error", procdb::textToLong)); continue;
      case detail::kTextKindCode + VT_DATE: {
        const std::optional<double> date = detail::textDate(text);
        if (!date) damagedValue("Date");
        p[e] = procdb::Variant::Date(*date);
        continue;
      }
      case detail::kTextQuotedCode: p[e] = unquoted(text); continue;
      case detail::kTextKindCode + VT_CY: {
        // The exact amount as the writer writes it; any other number (older writers wrote the
        // amount as the shortest text of a double, "1e+15") times 10,000 within the range of 64
        // bits. A text that is no number, and plain decimals with more than four places, which
        // neither writes, are damage.
        if (const std::optional<int64_t> exact = procdb::parseCurrency(text)) {
          p[e] = procdb::Variant::Currency(*exact);
          continue;
        }
        if (!namesNonFinite(text) && (plainDecimals(text) || !procdb::parseNumber(text))) damagedValue("Currency");
        const double scaled = strToNum(text) * 10000.0;
        if (namesNonFinite(text) || !(std::fabs(scaled) < 9.2e18))
          kept();
        else
          p[e] = procdb::Variant::Currency(std::llround(scaled));
        continue;
      }
      default: p[0] = int16_t{-2}; break;
    }
    break;
  }
  if (!any) {
    if (p.empty()) p.resize(1);
    p[0] = int16_t{-1};
  }
}

// What a text workspace lacks of a list section ([Prozessors], [Connections]) and the sections
// it names: the first entry missing within the count that [Common] gives (none is missing when
// the count is 0: the list then ends where its entries do), or the first section named that the
// file does not hold. Empty when nothing is missing; anything missing is where a cut file ends.
std::string missingPart(const detail::IniReader& ini, const char* list, int32_t count) {
  for (int32_t i = 1; count <= 0 || i <= count; ++i) {
    const std::string section = ini.Get(list, std::to_string(i), "");
    if (section.empty()) return count > 0 ? Text(kTxtEntryMissing, {list, std::to_string(i)}) : "";
    if (!ini.HasSection(section)) return Text(kTxtSectionMissing, {section});
  }
  return {};
}

// Whether the keys begin with every key of the written order (`writtenWhole`), or are the first
// keys of it and fewer (`writtenCut`: a written section cut short); letter case ignored.
using KeyOrder = std::span<const char* const>;
bool beginsWith(const std::vector<std::string>& keys, KeyOrder order, size_t count) {
  if (keys.size() < count) return false;
  for (size_t k = 0; k < count; ++k)
    if (!plat::iequals(keys[k], order[k])) return false;
  return true;
}
bool writtenWhole(const std::vector<std::string>& keys, KeyOrder order) {
  return beginsWith(keys, order, order.size());
}
bool writtenCut(const std::vector<std::string>& keys, KeyOrder order) {
  return keys.size() < order.size() && beginsWith(keys, order, keys.size());
}

// Whether a section has the name the writer gives the i-th of its kind ("Prozessor3").
bool writtenName(std::string_view section, std::string_view kind, size_t i) {
  return plat::iequals(section, std::string(kind) + std::to_string(i));
}

// The sections a list section ([Prozessors], [Connections]) names, in order, up to its first
// empty entry.
std::vector<std::string> listed(const detail::IniReader& ini, const char* list) {
  std::vector<std::string> sections;
  for (int32_t i = 1;; ++i) {
    std::string section = ini.Get(list, std::to_string(i), "");
    if (section.empty()) return sections;
    sections.push_back(std::move(section));
  }
}

// Whether a type code is the start of one the writer writes, and not one itself: the first
// digits of a code of another kind (kTextKindCode and up), which a cut of its line leaves.
bool cutCode(std::string_view code) {
  for (const VARTYPE kind : detail::kTextOtherKinds) {
    const std::string whole = std::to_string(detail::kTextKindCode + kind);
    if (code.size() < whole.size() && whole.compare(0, code.size(), code) == 0) return true;
  }
  return false;
}

// What a text workspace that our writer wrote lacks where the file ends: the writer names the
// sections of the i-th box and connection "Prozessor<i>", "Parameter<i>", "TParameter<i>" and
// "Connector<i>", writes each section's keys in one order (the [Common] section, a box's, a
// connection's), a box's value section and type section together, each starting with key 0, and a
// type for each value. So such a file ends early when its last section holds the first keys of its
// written order but not all, when its last section is a box's value section of no entry or with
// key 0 whose type section is missing, a type section of no entry, or one with key 0 that lacks the
// type of a value or ends in the first digits of a code (older writers wrote no key 0 and no type
// for some values, so where key 0 is missing a value without its type is whole). A file of no
// section whose only line is the start
// of the first line is cut within it. A last line without its line break counts as whole where
// it completes its section: the writer's last value in a section is one character, or one that is
// never read. Files written by hand (other section names, other orders, keys left out elsewhere)
// are read as they stand. Empty when nothing is missing.
std::string missingAtEnd(const detail::IniReader& ini, std::string_view bytes) {
  const std::string first = detail::kTextFirstLine;
  if (ini.LastSection().empty() && !bytes.empty() && first.rfind(ini.FirstLine(), 0) == 0 && !ini.FirstLine().empty())
    return Text(kTxtSectionMissing, {"Common"});
  const std::string& last = ini.LastSection();
  const std::vector<std::string> keys = ini.LastSectionKeys();
  const auto lacks = [&](KeyOrder order) { return Text(kTxtEntryMissing, {last, order[keys.size()]}); };
  if (plat::iequals(last, "Common") && writtenCut(keys, detail::kTextCommonKeys)) return lacks(detail::kTextCommonKeys);
  const std::vector<std::string> boxes = listed(ini, "Prozessors");
  for (size_t i = 1; i <= boxes.size(); ++i) {
    const std::string& box = boxes[i - 1];
    if (!writtenName(box, "Prozessor", i)) continue;
    if (ini.IsLastSection(box)) {
      if (writtenCut(keys, detail::kTextOlderBoxKeys)) return lacks(detail::kTextOlderBoxKeys);
      if (writtenCut(keys, detail::kTextBoxKeys)) return lacks(detail::kTextBoxKeys);
    }
    const std::string values = ini.Get(box, "Parameter", "");
    const std::string types = ini.Get(box, "TypPar", "");
    if (!writtenName(values, "Parameter", i) || !writtenName(types, "TParameter", i)) continue;
    // Older writers wrote no code for some values, so their value section may be the last one,
    // or their type section may lack codes; a value section written with its key 0 is followed by
    // its type section, and a type section with its key 0 has every code.
    const std::vector<std::string> valueKeys = ini.Keys(values);
    const auto holdsKeyZero = [&](const std::vector<std::string>& keys) {
      return std::find(keys.begin(), keys.end(), detail::kTextElementZeroKey) != keys.end();
    };
    if (ini.IsLastSection(values) && !ini.HasSection(types) && (valueKeys.empty() || holdsKeyZero(valueKeys)))
      return Text(kTxtSectionMissing, {types});
    if (ini.IsLastSection(types)) {
      const std::vector<std::string> typeKeys = ini.Keys(types);
      if (typeKeys.empty() && !valueKeys.empty()) return Text(kTxtEntryMissing, {types, valueKeys.front()});
      if (!holdsKeyZero(typeKeys)) continue;
      for (const std::string& key : valueKeys)
        if (ini.Get(types, key, "").empty()) return Text(kTxtEntryMissing, {types, key});
      if (const auto lastLine = ini.UnfinishedLastEntry(); lastLine && cutCode(lastLine->second))
        return Text(kTxtEntryMissing, {types, lastLine->first});
    }
  }
  const std::vector<std::string> connections = listed(ini, "Connections");
  for (size_t j = 1; j <= connections.size(); ++j)
    if (writtenName(connections[j - 1], "Connector", j) && ini.IsLastSection(connections[j - 1]) &&
        writtenCut(keys, detail::kTextConnectionKeys))
      return lacks(detail::kTextConnectionKeys);
  return {};
}

LoadOutcome readText(Board& board, const std::string& native) {
  std::ifstream in(native, std::ios::binary);
  if (!in)
    procdb::raiseError(procdb::kErrFileAccess, kSource,
                       procdb::Text(procdb::kTxtCannotOpen, {native}));
  std::error_code ec;
  const auto size = std::filesystem::file_size(native, ec);
  if (!ec && !plat::canHold(static_cast<int64_t>(size))) throw TooLarge{};
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const detail::IniReader ini(bytes);
  if (!ini.ReadRefusal().empty()) throw NotRead(ini.ReadRefusal());
  const std::string cut = missingAtEnd(ini, bytes);
  if (ini.FirstLine() != detail::kTextFirstLine && !ini.HasSection("Common") && cut.empty())
    damaged(Text(kTxtNoWorkspace));

  const auto number = [&](const std::string& s, const char* key, const char* def) {
    return procdb::textToLong(ini.Get(s, key, def));
  };
  board.RaiseLoadProgress(0);
  board.GridWidth = number("Common", "GridWidth", "30");
  board.GridSnap = strToBool(ini.Get("Common", "GridSnap", "True"));
  board.PinSize = detail::filePinSize(number("Common", "PinSize", "11"));
  board.ScrollH = detail::fileCoordinate(number("Common", "ScrollH", "0"));
  board.ScrollV = detail::fileCoordinate(number("Common", "ScrollV", "0"));
  board.ScriptFile = ini.Get("Common", "ScriptFile", "");
  const int32_t h = number("Common", "Processors", "0");
  const int32_t c = number("Common", "Connectors", "0");
  for (const auto& [list, count] : {std::pair{"Prozessors", h}, std::pair{"Connections", c}})
    if (const std::string missing = missingPart(ini, list, count); !missing.empty()) endsEarly(missing);
  if (!cut.empty()) endsEarly(cut);
  Progress progress(board, h, c, Progress::Reader);

  board.Boxes.clear();
  board.Connections.clear();
  for (int32_t i = 1;; ++i) {
    const std::string section = ini.Get("Prozessors", std::to_string(i), "");
    if (section.empty()) break;
    progress.Box(i);
    bool known = false;
    pbProcessor& box = addBoxFromFile(board, ini.Get(section, "Function", "0"), ini.Get(section, detail::kTextDllKey, ""),
                                      ini.Get(section, detail::kTextFunctionKey, ""), known);
    if (!known) {
      // One unknown processor rejects the whole text workspace.
      board.RaiseLoadError(LE_PROC_NOFOUND + LE_ERROR,
                           unknownProcessor(ini.Get(section, detail::kTextCaptionKey, ""), ini.Get(section, detail::kTextDllKey, ""),
                                            ini.Get(section, detail::kTextFunctionKey, ""), box.FunID));
      board.RaiseLoadProgress(100);
      board.Boxes.clear();
      board.Connections.clear();
      return LoadOutcome::Failed;
    }
    // A box written whole as the file's last section, whose processor has parameters, ends
    // before its value section.
    if (const std::string values = ini.Get(section, "Parameter", "");
        writtenName(section, "Prozessor", static_cast<size_t>(i)) && ini.IsLastSection(section) &&
        box.Param.size() > 1 && !ini.HasSection(values) &&
        (writtenWhole(ini.LastSectionKeys(), detail::kTextBoxKeys) ||
         writtenWhole(ini.LastSectionKeys(), detail::kTextOlderBoxKeys)))
      endsEarly(Text(kTxtSectionMissing, {values}));
    box.Frame.X1 = detail::fileCoordinate(number(section, "Left", "10"));
    box.Frame.Y1 = detail::fileCoordinate(number(section, "Top", "10"));
    box.EnableSwitch.Pressed = strToBool(ini.Get(section, "Enabled", "True"));
    box.Comment = unquoted(ini.Get(section, detail::kTextCommentKey, ""));
    // The writer quotes every comment: one without its closing quote on a last line without its
    // line break is cut off.
    if (const auto last = ini.UnfinishedLastEntry(); last && ini.IsLastSection(section) &&
        plat::iequals(last->first, detail::kTextCommentKey) && last->second.starts_with('"') &&
        unquoted(last->second) == last->second)
      endsEarly(Text(kTxtEntryMissing, {section, detail::kTextCommentKey}));
    if (box.Param.empty()) box.Param.resize(1);
    box.Param[0] = int16_t{0};
    readTextParams(board, ini, section, box);
    box.Param = MergeParams(board, box, std::move(box.Param));
    MigrateOldParams(board, box);
    if (h > 0 && i == h) break;
  }

  bool dropped = false;
  std::vector<std::pair<double, double>> ratios;
  for (int32_t j = 1;; ++j) {
    const std::string section = ini.Get("Connections", std::to_string(j), "");
    if (section.empty()) break;
    progress.Connection(j);
    pbConnector conn;
    conn.ProzOut = number(section, "ProzOut", "1");
    conn.PinOut = number(section, "PinOut", "1");
    conn.ProzIn = number(section, "ProzIn", "200");
    conn.PinIn = number(section, "PinIn", "100");
    const double ratioH = strToNum(ini.Get(section, "KnickH", "0,5"));
    const double ratioV = strToNum(ini.Get(section, "KnickV", "0,5"));
    conn.OffB = number(section, "OffB", "20");
    conn.OffE = number(section, "OffE", "20");
    conn.DataType = detail::fileDataType(int64_t{number(section, "DataType", "4")} - 1);
    if (keepConnection(board, conn))
      ratios.emplace_back(ratioH, ratioV);
    else
      dropped = true;
    if (c > 0 && j == c) break;
  }
  finishConnections(board, ratios);
  board.TextFileForm = ini.Form();
  progress.Done();
  return dropped ? LoadOutcome::Repaired : LoadOutcome::Loaded;
}

}  // namespace

bool IsWorkspaceFile(const std::string& path) {
  if (ClassifyFile(path).Kind != HeaderKind::Text) return true;
  std::ifstream in(plat::nativePath(path), std::ios::binary);
  // The first line may follow a byte-order mark of UTF-8 or UTF-16, in the form the mark says, as
  // the reader reads it; the start read holds it in either form.
  const std::string first = detail::kTextFirstLine;
  std::string start(2 + 2 * first.size(), '\0');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<size_t>(in.gcount()));
  return plat::FileText(start).raw().starts_with(first);
}

HeaderCheck ClassifyFile(const std::string& path) {
  std::ifstream in(plat::nativePath(path), std::ios::binary);
  char h[detail::kHeaderSize];
  in.read(h, sizeof h);
  const auto held = static_cast<size_t>(in.gcount());
  if (held < sizeof h) {
    // The start of the header the writer writes (tag, file type, kind), the file ending before
    // the header does.
    std::string start = detail::kZkpTag;
    start.resize(16, ' ');
    start += detail::kZkpType;
    start.resize(24, ' ');
    start.append(reinterpret_cast<const char*>(&detail::kZkpKind), sizeof detail::kZkpKind);
    const size_t known = std::min(held, start.size());
    const bool cut = held > 0 && plat::iequals(std::string_view(h, known), std::string_view(start).substr(0, known));
    return {cut ? HeaderKind::BinaryCut : HeaderKind::Text};
  }
  const auto word = [&h](size_t offset) {
    int32_t v;
    std::memcpy(&v, h + offset, sizeof v);
    return v;
  };
  const bool binary = plat::iequals(procdb::trimBlanks(std::string_view(h, 16)), detail::kZkpTag) &&
                      plat::iequals(procdb::trimBlanks(std::string_view(h + 16, 8)),
                                    detail::kZkpType) &&
                      word(24) == detail::kZkpKind;
  if (!binary) return {};
  const int32_t major = word(32);
  const int32_t minor = word(36);
  if (major <= 1 || (major == 2 && minor < 0)) return {HeaderKind::VersionUnknown, major, minor};
  if (major == 2 && minor == 0) return {HeaderKind::Binary20, major, minor};
  return {HeaderKind::VersionTooNew, major, minor};
}

LoadOutcome LoadBin_20(Board& board, const std::string& path) {
  return guarded(board, path, [&](const std::string& native) { return readBinary(board, native); });
}

LoadOutcome LoadASCII_10(Board& board, const std::string& path) {
  return guarded(board, path, [&](const std::string& native) { return readText(board, native); });
}

LoadOutcome LoadWorkspace(Board& board, const std::string& path) {
  if (path.empty() || !detail::isFile(plat::nativePath(path))) return LoadOutcome::Missing;
  board.Boxes.clear();
  board.Connections.clear();
  board.Snapshots.Reset();
  board.TextFileForm = plat::TextForm::Cp1252;

  LoadOutcome outcome = LoadOutcome::Failed;
  const HeaderCheck header = ClassifyFile(path);
  const std::string major = std::to_string(header.Major);
  const std::string minor = std::to_string(header.Minor);
  switch (header.Kind) {
    case HeaderKind::Text: outcome = LoadASCII_10(board, path); break;
    case HeaderKind::Binary20:
    case HeaderKind::BinaryCut: outcome = LoadBin_20(board, path); break;
    case HeaderKind::VersionTooNew:
      board.RaiseLoadError(LE_VERSION_2NEW, Text(kTxtVersionTooNew, {path, major, minor}));
      break;
    case HeaderKind::VersionUnknown:
      board.RaiseLoadError(LE_VERSION_UNKNOWN, Text(kTxtVersionUnknown, {path, major, minor}));
      break;
  }
  if (outcome != LoadOutcome::Loaded && outcome != LoadOutcome::Repaired) {
    // Nothing usable was read: the board stays empty and untitled, so that no save can write an
    // empty workspace over the file.
    board.Boxes.clear();
    board.Connections.clear();
    board.FileName.clear();
    board.Saved = false;
    return outcome == LoadOutcome::Missing ? outcome : LoadOutcome::Failed;
  }
  brdCommFun::LayoutAll(board);
  const bool repaired = outcome == LoadOutcome::Repaired;
  board.FileName = path;
  // The snapshot taken here is the loaded state; an empty workspace takes none, and the empty
  // entry 0 is then the one that equals the file.
  board.Snapshots.TakeSnapshot(board);
  if (repaired)
    board.Snapshots.ForgetSaved();
  else
    board.Snapshots.MarkNewestSaved();
  board.Saved = !repaired;
  return outcome;
}

}  // namespace brdSave

}  // namespace board
