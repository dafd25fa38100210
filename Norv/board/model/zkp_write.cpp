// The workspace writers (binary 2.0 and text 1.0) and the model's half of the "save" command.
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <type_traits>

#include "board/connections.h"
#include "board/texts.h"
#include "board/zkp_file.h"
#include "detail.h"
#include "ini_text.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/replace_file.h"
#include "procdb/bin_file.h"
#include "procdb/catalogue.h"
#include "procdb/convert.h"
#include "procdb/date.h"
#include "procdb/errors.h"
#include "procdb/texts.h"
#include "zkp_common.h"

namespace board::brdSave {

namespace {

namespace fs = std::filesystem;
using detail::Progress;

constexpr const char* kSource = "brdSave";

// `cause` is the system's error number of the failure (0 when none is known).
[[noreturn]] void cannotWrite(const std::string& path, int cause) { throw procdb::FileWriteError(kSource, path, cause); }

// Writes a workspace beside the file and puts it in the file's place once it is complete and on
// the disk (through a symbolic link, in place of the file it names): `write` fills the
// replacement it is given. The file that was there stays as it was until the new one replaces it
// whole, and a write that fails leaves no temporary file behind.
template <class Write>
void replaceWhole(const std::string& native, Write&& write) {
  plat::FileReplacement file(native);
  if (file.error() != 0) cannotWrite(native, file.error());
  write(file);
  if (!file.commit()) cannotWrite(native, file.error());
}

// The catalogue's library and compute function names of a known box; the stored ones otherwise.
std::pair<std::string, std::string> functionNames(const Board& board, const pbProcessor& box) {
  if (box.Known && board.ProcessorDatabase) {
    if (const auto p = board.ProcessorDatabase->Item(std::string_view(box.FunID)))
      return {p->Funktion()->DLLName, p->Funktion()->FKTname};
  }
  return {box.DLLName, box.FKTname};
}

// The records of the binary workspace, written through `f`; answers the file's length.
int32_t writeBinaryRecords(Board& board, procdb::zkBinFile& f, Progress& progress) {
  const int32_t nBoxes = board.BoxCount();
  const int32_t nConn = board.ConnCount();
  procdb::zkFileHeader header{detail::kZkpTag, detail::kZkpType, detail::kZkpKind, 0, 2, 0, 0, 0};
  header.Write(f);
  const int32_t entries = nBoxes + nConn;
  f.PutLng(entries);
  const int32_t table = f.Position();
  f.SetPosition(table + 8 * entries);

  f.PutLng(nBoxes);
  f.PutLng(nConn);
  f.PutLng(board.GridWidth);
  f.PutLng(board.GridStyle);
  f.PutBool(board.GridSnap);
  f.PutLng(board.PinSize);
  f.PutLng(board.ScrollH);
  f.PutLng(board.ScrollV);
  f.PutStr(board.ScriptFile);

  std::vector<int32_t> position(static_cast<size_t>(entries));
  for (int32_t i = 1; i <= nBoxes; ++i) {
    progress.Box(i);
    const pbProcessor& box = board.box(i);
    position[static_cast<size_t>(i - 1)] = f.Position();
    f.PutStr(box.FunID);
    f.PutBool(box.Enabled());
    f.PutVarField(box.Param);
    f.PutLng(box.Frame.X1);
    f.PutLng(box.Frame.Y1);
    // Boxes of unknown processors keep the caption and names they were loaded with.
    const auto [dll, fkt] = functionNames(board, box);
    f.PutStr(box.Caption.Caption);
    f.PutStr(dll);
    f.PutStr(fkt);
    f.PutStr(box.Comment);
  }
  for (int32_t j = 1; j <= nConn; ++j) {
    progress.Connection(j);
    brdConn::Route(board, j, true);
    const pbConnector& c = board.conn(j);
    position[static_cast<size_t>(nBoxes + j - 1)] = f.Position();
    f.PutLng(c.ProzIn);
    f.PutLng(c.ProzOut);
    f.PutLng(c.PinIn);
    f.PutLng(c.PinOut);
    f.PutSng(static_cast<float>(detail::bendRatio(c.KnickH, c.X1, c.X2)));
    f.PutSng(static_cast<float>(detail::bendRatio(c.KnickV, c.Y1, c.Y2)));
    f.PutLng(c.OffB);
    f.PutLng(c.OffE);
    f.PutLng(c.DataType);
  }
  f.PutLng(detail::kEndMarker);
  header.Length = f.Position() - 1;
  f.SetPosition(1);
  header.Write(f);
  f.SetPosition(table);
  for (int32_t k = 1; k <= entries; ++k) {
    f.PutLng(k <= nBoxes ? 1 : 2);
    f.PutLng(position[static_cast<size_t>(k - 1)]);
  }
  return header.Length;
}

// Writes the binary workspace into `file` (an empty file); failures name `native`, the file it
// is meant for.
void writeBinary(Board& board, const std::string& file, const std::string& native) {
  const int32_t nBoxes = board.BoxCount();
  const int32_t nConn = board.ConnCount();
  Progress progress(board, nBoxes, nConn, Progress::Writer);
  progress.Start();

  procdb::zkBinFile f;
  f.SetFileName(file);
  if (!f.IsOpen()) cannotWrite(native, errno);
  int32_t length = 0;
  try {
    length = writeBinaryRecords(board, f, progress);
  } catch (const plat::AutomationError&) {
    if (f.WriteError() != 0) cannotWrite(native, f.WriteError());
    throw;
  }
  if (!f.Commit()) cannotWrite(native, f.WriteError());
  // The file layer reports write errors, not a failed final flush; the length tells.
  std::error_code ec;
  if (fs::file_size(file, ec) != static_cast<uintmax_t>(length) || ec) cannotWrite(native, ec.value());
  progress.Done();
}

// The path relative to the base folder when both are absolute ("./a/b.bmp", "../c.bmp", the form
// the file and folder choosers store); otherwise the path unchanged.
std::string relativePath(const std::string& base, const std::string& path) {
  const std::string b = plat::nativePath(base);
  const std::string v = plat::nativePath(path);
  if (b.empty() || v.empty() || b.front() != '/' || v.front() != '/') return path;
  const auto parts = [](const std::string& p) {
    std::vector<std::string> out;
    for (const auto& e : fs::path(p)) {
      const std::string s = e.string();
      if (!s.empty() && s != "/" && s != ".") out.push_back(s);
    }
    return out;
  };
  const std::vector<std::string> from = parts(b);
  const std::vector<std::string> to = parts(v);
  size_t common = 0;
  while (common < from.size() && common < to.size() && from[common] == to[common]) ++common;
  std::string out = common == from.size() ? "." : "";
  for (size_t i = common; i < from.size(); ++i) out += out.empty() ? ".." : "/..";
  for (size_t i = common; i < to.size(); ++i) out += "/" + to[i];
  return out;
}

// A parameter text is a path only when it names a file or folder by a prefix at its start
// ("rfile://", "wfile://", "rpath://", "wpath://", any case): an absolute name after it ("/...") is
// stored relative to the project folder, the prefix kept. Every other text comes back as given: a
// text without a prefix (one that begins with "/" or "\" too), and a name after the prefix that
// is relative already, a backslash first among them (the form relative to the project folder).
std::string relativeToProject(const std::string& base, const std::string& value) {
  static constexpr std::array<std::string_view, 4> kPrefixes{"rfile://", "wfile://", "rpath://", "wpath://"};
  for (const std::string_view prefix : kPrefixes) {
    if (value.size() <= prefix.size() || !plat::iequals(std::string_view(value).substr(0, prefix.size()), prefix)) continue;
    const std::string name = value.substr(prefix.size());
    return name.front() == '/' ? value.substr(0, prefix.size()) + relativePath(base, name) : value;
  }
  return value;
}

// The type code of a parameter value in the text format: its element type 0 to 5, or
// kTextKindCode plus its automation type for a value of any other kind.
int32_t textTypeCode(const procdb::Variant& v) {
  switch (v.vt()) {
    case VT_UI1: return 0;
    case VT_I2: return 1;
    case VT_I4: return 2;
    case VT_R4: return 3;
    case VT_R8: return 4;
    case VT_BSTR: return 5;
    default: return detail::kTextKindCode + v.vt();
  }
}

std::string boolWord(bool v) { return v ? "True" : "False"; }

// The date as the reader reads it back: its parts where they give this very date, otherwise its
// day number.
std::string dateText(double date) {
  const std::string parts = procdb::formatDate(date);
  const std::optional<double> read = detail::dateOfParts(parts);
  if (read && std::memcmp(&*read, &date, sizeof date) == 0) return parts;
  return procdb::formatDouble(date);
}

// A value the format cannot hold refuses the save: `kind` names the format's refusal, `what` the
// value (a kTxt*HasValue text). The file that was there stays as it was.
[[noreturn]] void notKept(int32_t kind, const std::string& what) {
  throw procdb::ValueNotKept(kSource, Text(kind, {what}), what);
}

// Why the text form cannot hold a text: a character the file's form lacks (outside Windows-1252 in
// that form, bytes that are no UTF-8 in the others) or a line break (the form is one line per
// value); empty when it holds it.
std::string textFormCannotHold(std::string_view text, plat::TextForm form) {
  if (!plat::fileInForm(form, text).ok()) return detail::HoldsUnheld(form);
  if (text.find_first_of("\r\n") != std::string_view::npos) return Text(kTxtHoldsLineBreak);
  return {};
}

// Parameter e of a box as the text form holds it: its text and type code, in a form the reader
// gives back as the same value. A value the file cannot hold (a text with characters outside
// Windows-1252 or a line break) refuses the save, naming box, parameter and value, before anything
// is written.
std::pair<std::string, int32_t> parameterEntry(const Board& board, const pbProcessor& box, size_t e) {
  const procdb::Variant& v = box.Param[e];
  switch (v.vt()) {
    case VT_BSTR: {
      const std::string text = relativeToProject(board.ProjPath, v.text());
      if (const std::string why = textFormCannotHold(text, board.TextFileForm.form); !why.empty())
        notKept(kTxtTextFormatRefused,
                Text(kTxtParameterHasValue, {detail::boxName(box), std::to_string(e), v.text(), why}));
      // The reader trims every value: blanks or tabs at the ends are kept inside quotes.
      if (procdb::trimBlanks(text) != text) return {"\"" + text + "\"", detail::kTextQuotedCode};
      return {text, 5};
    }
    case VT_R4:
    case VT_R8: {
      // The reader takes a single or double that is no finite number for damage and keeps the
      // catalogue's default (files written by hand carry "nan" or "1e999"): one cannot be saved.
      const std::string text = procdb::variantToText(v);
      if (!std::isfinite(v.vt() == VT_R4 ? v.floatVal() : v.doubleVal()))
        notKept(kTxtTextFormatRefused,
                Text(kTxtParameterHasValue, {detail::boxName(box), std::to_string(e), text, Text(kTxtHoldsNoFiniteNumber)}));
      return {text, textTypeCode(v)};
    }
    case VT_CY: return {procdb::currencyText(v.currencyVal()), textTypeCode(v)};
    case VT_DATE: return {dateText(v.dateVal()), textTypeCode(v)};
    default: return {procdb::variantToText(v), textTypeCode(v)};
  }
}

// The comment of a box as the text form holds it: in quotes, which keep blanks at its ends; empty
// for none. One the file cannot hold refuses the save, naming the box and the comment.
std::string commentEntry(const pbProcessor& box, plat::TextForm form) {
  if (box.Comment.empty()) return {};
  if (const std::string why = textFormCannotHold(box.Comment, form); !why.empty())
    notKept(kTxtTextFormatRefused, Text(kTxtCommentHasValue, {detail::boxName(box), box.Comment, why}));
  return "\"" + box.Comment + "\"";
}

// Refuses a binary save before anything is written when a text of the board is one that the
// file's Windows-1252 cannot hold: the script path, a box's text parameters and its comment, each
// named with its box.
void checkBinaryTexts(const Board& board) {
  const auto cannotHold = [](std::string_view text) {
    return plat::encodeCp1252(text).ok() ? std::string() : Text(kTxtHoldsCharacters);
  };
  if (const std::string why = cannotHold(board.ScriptFile); !why.empty())
    notKept(kTxtBinaryFormatRefused, Text(kTxtScriptPathHasValue, {board.ScriptFile, why}));
  for (const pbProcessor& box : board.Boxes) {
    for (size_t e = 1; e < box.Param.size(); ++e)
      if (box.Param[e].vt() == VT_BSTR)
        if (const std::string why = cannotHold(box.Param[e].text()); !why.empty())
          notKept(kTxtBinaryFormatRefused,
                  Text(kTxtParameterHasValue, {detail::boxName(box), std::to_string(e), box.Param[e].text(), why}));
    if (const std::string why = cannotHold(box.Comment); !why.empty())
      notKept(kTxtBinaryFormatRefused, Text(kTxtCommentHasValue, {detail::boxName(box), box.Comment, why}));
  }
}

void writeText(Board& board, const std::string& native) {
  const int32_t nBoxes = board.BoxCount();
  const int32_t nConn = board.ConnCount();
  Progress progress(board, nBoxes, nConn, Progress::Writer);
  detail::IniWriter ini(detail::kTextFirstLine, board.TextFileForm);
  const auto put = [&ini](const std::string& section, const std::string& key, auto value) {
    if constexpr (std::is_arithmetic_v<decltype(value)>)
      ini.Set(section, key, std::to_string(value));
    else
      ini.Set(section, key, value);
  };

  // The reader trims every value, and a script path has no form that keeps blanks at its ends.
  if (procdb::trimBlanks(board.ScriptFile) != board.ScriptFile)
    notKept(kTxtTextFormatRefused,
            Text(kTxtEntryHasValue, {"Common", "ScriptFile", board.ScriptFile, Text(kTxtHoldsBlanksAtEnds)}));
  progress.Start();
  // Each section's keys in the one order the reader knows a cut file by.
  const auto putSection = [&ini](const std::string& section, const auto& keys, const auto& values) {
    static_assert(std::tuple_size_v<std::decay_t<decltype(keys)>> == std::tuple_size_v<std::decay_t<decltype(values)>>);
    for (size_t k = 0; k < keys.size(); ++k) ini.Set(section, keys[k], values[k]);
  };
  putSection("Common", detail::kTextCommonKeys,
             std::array<std::string, detail::kTextCommonKeys.size()>{std::to_string(board.PinSize), std::to_string(board.GridWidth), std::to_string(board.GridStyle),
              boolWord(board.GridSnap), std::to_string(board.ScrollH), std::to_string(board.ScrollV),
              board.ScriptFile, std::to_string(nBoxes), std::to_string(nConn)});

  for (int32_t i = 1; i <= nBoxes; ++i) {
    progress.Box(i);
    const pbProcessor& box = board.box(i);
    const std::string n = std::to_string(i);
    const std::string section = "Prozessor" + n;
    put("Prozessors", n, section);
    const auto [dll, fkt] = functionNames(board, box);
    putSection(section, detail::kTextBoxKeys,
               std::array<std::string, detail::kTextBoxKeys.size()>{std::to_string(box.Frame.X1), std::to_string(box.Frame.Y1), box.FunID, dll, fkt,
                boolWord(box.Enabled()), "Parameter" + n, "TParameter" + n, "TIn" + n, "TOut" + n});
    if (!detail::markerNegative(box.Param) && box.Param.size() > 1) {
      // Element 0 first (key 0), then every value with its code.
      for (size_t e = 0; e < box.Param.size(); ++e) {
        const auto [text, code] = parameterEntry(board, box, e);
        const std::string key = std::to_string(e);
        put("Parameter" + n, key, text);
        put("TParameter" + n, key, code);
      }
    }
    for (int32_t j = 1; j <= box.InPinCount(); ++j)
      put("TIn" + n, std::to_string(j), box.InPin(j).DataType);
    for (int32_t j = 1; j <= box.OutPinCount(); ++j)
      put("TOut" + n, std::to_string(j), box.OutPin(j).DataType);
    put(section, detail::kTextCaptionKey, box.Caption.Caption);
    if (const std::string comment = commentEntry(box, board.TextFileForm.form); !comment.empty()) put(section, detail::kTextCommentKey, comment);
  }
  for (int32_t j = 1; j <= nConn; ++j) {
    progress.Connection(j);
    brdConn::Route(board, j, true);
    const pbConnector& c = board.conn(j);
    const std::string n = std::to_string(j);
    const std::string section = "Connector" + n;
    put("Connections", n, section);
    putSection(section, detail::kTextConnectionKeys,
               std::array<std::string, detail::kTextConnectionKeys.size()>{n, std::to_string(c.ProzOut), std::to_string(c.PinOut), std::to_string(c.ProzIn),
                std::to_string(c.PinIn), procdb::formatDouble(detail::bendRatio(c.KnickH, c.X1, c.X2)),
                procdb::formatDouble(detail::bendRatio(c.KnickV, c.Y1, c.Y2)), std::to_string(c.OffB),
                std::to_string(c.OffE), std::to_string(int64_t{c.DataType} + 1)});
  }

  const fs::path target(native);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // A file standing where the folder should be is as good as no folder.
  if (ec) cannotWrite(native, ec == std::errc::file_exists ? ENOTDIR : ec.value());
  const std::string bytes = ini.Bytes();
  replaceWhole(native, [&](plat::FileReplacement& file) { file.write(bytes); });
  progress.Done();
}

}  // namespace

std::string BackupPath(const std::string& path) {
  const fs::path p(plat::nativePath(path));
  return (p.parent_path() / ("~" + p.stem().string() + ".tmp")).string();
}

void SaveBin_20(Board& board, const std::string& path) {
  if (path.empty()) return;
  checkBinaryTexts(board);
  const std::string native = plat::nativePath(path);
  replaceWhole(native, [&](plat::FileReplacement& file) { writeBinary(board, file.temporaryPath(), native); });
}

void SaveASCII_10(Board& board, const std::string& path) {
  if (path.empty()) return;
  writeText(board, plat::nativePath(path));
}

bool SaveWorkspace(Board& board, const std::string& path) {
  const std::string target = path.empty() ? board.FileName : path;
  if (target.empty()) return false;
  const uint32_t attributes = plat::GetFileAttributes(plat::nativePath(target));
  if (attributes != plat::INVALID_FILE_ATTRIBUTES &&
      (attributes & (plat::FILE_ATTRIBUTE_DIRECTORY | plat::FILE_ATTRIBUTE_READONLY)))
    return false;
  switch (board.FileVersion) {
    case ZKP_ASCII_10: SaveASCII_10(board, target); break;
    case ZKP_BIN_20: SaveBin_20(board, target); break;
    default:
      procdb::raiseError(1001, "zkBoard", GetResString(kTxtUnknownFileVersion));
  }
  board.Snapshots.MarkNewestSaved();
  board.Saved = true;
  board.FileName = target;
  return true;
}

}  // namespace board::brdSave
