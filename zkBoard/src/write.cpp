// The script writer: numbers the streams, plans their release and writes the script file.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "Brettwerk/brdScriptOld.h"
#include "Ostrakit/zkFile.h"
#include "board/boxes.h"
#include "platform/automation_error.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/replace_file.h"
#include "procdb/catalogue.h"
#include "procdb/convert.h"

namespace brettwerk {

namespace {

constexpr const char* kSource = "brdScriptOld";
constexpr int32_t kErrFileAccess = 75;
constexpr int32_t kErrNoObject = 91;
constexpr int32_t kErrInvalidArgument = 5;

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Puts the complete script in the file's place (plat::replaceFile), so that a write that fails
// leaves the old script as it was. A read-only script is made writable for its replacement, as
// the control always overwrote one; a failed replacement gives it its mode back. Where the mode
// cannot be changed (a file of another owner) the replacement is tried as the file stands and
// says why it failed. The folders of the script's path that are not there are made only here,
// once the script is complete, and removed again when it cannot be written: a refused write
// makes nothing.
void replaceScript(const std::string& path, const std::string& bytes) {
  const std::string native = plat::nativePath(path);
  const auto folderOf = [](const std::string& p) {
    const size_t slash = p.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string() : p.substr(0, slash);
  };
  // The folders of the path that are not there, the outermost first.
  std::vector<std::string> missing;
  for (std::string folder = folderOf(native); !folder.empty() && plat::findPathNoCase(folder).empty(); folder = folderOf(folder))
    missing.insert(missing.begin(), folder);
  const auto removeMade = [&] {
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
      if (const std::string made = plat::findPathNoCase(*it); !made.empty()) (void)::rmdir(made.c_str());
  };
  if (!missing.empty()) {
    try {
      zkFile().zkMkDirMulti(missing.back());
    } catch (...) {
      removeMade();
      throw;
    }
  }
  struct stat st {};
  const bool readOnly =
      ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
  const bool madeWritable = readOnly && ::chmod(native.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
  if (const int cause = plat::replaceFile(native, bytes); cause != 0) {
    if (madeWritable) (void)::chmod(native.c_str(), st.st_mode & 07777);
    removeMade();
    throw plat::AutomationError(kErrFileAccess, kSource, zkFile().WriteFailure(path, cause));
  }
}

// The warning that the boxes (box numbers) are left out of the script, naming each by its display
// name: no input processor reaches them. A name is shown as the script can hold it on one line
// (a character the code page lacks as "?"), so that the warning never stops the write. Empty
// for no box.
std::string unreachedWarning(const board::Board& board, const std::vector<int32_t>& boxes) {
  if (boxes.empty()) return {};
  std::string names;
  for (const int32_t k : boxes) {
    const std::string name = plat::cp1252ToUtf8(plat::cp1252ForDisplay(plat::messageText(board::brdProz::GetProcName(board, k))));
    names += (names.empty() ? "\"" : ", \"") + name + "\"";
  }
  return boxes.size() == 1
             ? "Den Prozessor " + names + " erreicht kein Inputprozessor: Er steht nicht im Script und wird nicht ausgeführt."
             : "Die Prozessoren " + names +
                   " erreicht kein Inputprozessor: Sie stehen nicht im Script und werden nicht ausgeführt.";
}

}  // namespace

// The script as it is written, line by line in Windows-1252 with CR LF; it goes to the file only
// once it is complete.
class brdScriptOld::Output {
 public:
  // A character the script's code page cannot hold would write another, non-existent path or
  // caption, and a line break would end the value early, the rest becoming a line of its own
  // (a text cut short, a key or section the board does not have); the write stops there with a
  // text naming the line's value and the character.
  void line(const std::string& text) {
    const size_t equals = text.find(" = ");
    const std::string value = equals == std::string::npos ? text : text.substr(equals + 3);
    if (text.find_first_of("\r\n") != std::string::npos)
      throw plat::AutomationError(kErrInvalidArgument, kSource,
                                  "Der Zeilenumbruch in \"" + value + "\" kann im Script nicht geschrieben werden.");
    // The kernel refuses a script that holds a NUL byte, and a processor's text would end there.
    if (const size_t nul = value.find('\0'); nul != std::string::npos)
      throw plat::AutomationError(kErrInvalidArgument, kSource,
                                  "Das Nullzeichen nach \"" + value.substr(0, nul) +
                                      "\" kann im Script nicht geschrieben werden.");
    // The reader trims blanks and tabs around a value: one at either end would not come back.
    if (equals != std::string::npos && !value.empty())
      for (const auto& [end, where] : {std::pair{value.front(), "am Anfang"}, std::pair{value.back(), "am Ende"}})
        if (end == ' ' || end == '\t')
          throw plat::AutomationError(kErrInvalidArgument, kSource,
                                      std::string(end == ' ' ? "Das Leerzeichen " : "Der Tabulator ") + where +
                                          " von \"" + value + "\" kann im Script nicht geschrieben werden.");
    const plat::Cp1252Encoding encoded = plat::encodeCp1252(text);
    if (!encoded.ok()) {
      throw plat::AutomationError(kErrInvalidArgument, kSource,
                                  "Das Zeichen \"" + encoded.unheld + "\" in \"" + plat::messageText(value) +
                                      "\" kann im Script (Windows-1252) nicht geschrieben werden.");
    }
    bytes_ += encoded.bytes;
    bytes_ += "\r\n";
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

int32_t brdScriptOld::FindStream(int32_t item, int32_t pin) const {
  if (item < 0 || item >= static_cast<int32_t>(StreamTable.size())) return -1;
  const auto& columns = StreamTable[static_cast<size_t>(item)];
  for (auto it = columns.rbegin(); it != columns.rend(); ++it)
    if (it->first == pin) return it->second;
  return -1;
}

bool brdScriptOld::HasNoStream(int32_t item, int32_t pin) const {
  if (item < 0 || item >= static_cast<int32_t>(StreamTable.size())) return true;
  const auto& columns = StreamTable[static_cast<size_t>(item)];
  return std::none_of(columns.begin(), columns.end(),
                      [pin](const auto& column) { return column.first == pin; });
}

bool brdScriptOld::WriteScript(const std::string& path, const std::string& flag) {
  StreamCounter = 0;
  ViewCounter = 0;
  ScriptPath = path;
  Flag = flag;
  ErrorText = TimeStamp() + "\r\n";

  if (CheckBoard(false) != 0) return false;
  const int32_t order = ResolveOrder();
  if (order == -2) {
    AddError("\r\nKann keinen Inputprozessor finden");
    return false;
  }
  if (order == -1) {
    AddError(
        "Der Arbeitsbereich kann nicht eindeutig aufgelöst werden. Bitte überprüfen Sie den "
        "Arbeitsbereich auf vorhandene Schleifen!");
    return false;
  }
  if (order != 1) {
    AddError(
        "Unbekannter Fehler bei der Auflösung des Arbeitsbereiches. Bitte informieren Sie den "
        "Hersteller!");
    return false;
  }

  const auto n = static_cast<int32_t>(RunOrder.size()) - 1;
  StreamTable.clear();
  WorkStreams.clear();
  const std::string leftOut = unreachedWarning(board_, UnreachedBoxes());
  Output out;
  out.line("[Common]");
  WriteCommon(out);
  if (!leftOut.empty()) WriteKey(out, "Warning", leftOut);
  out.line("[Run]");
  for (int32_t w = 1; w <= n; ++w) WriteRunEntry(out, w);
  for (int32_t w = 1; w <= n; ++w) {
    out.line("[Work" + std::to_string(w - 1) + "]");
    StreamTable.resize(static_cast<size_t>(w));
    WorkStreams.resize(static_cast<size_t>(w));
    WritePins(out, w);
    WritePinTypes(out, w);
    WriteOutputs(out, w);
    WriteCaption(out, w);
  }
  out.line("[Memory]");
  WriteMemory(out);
  for (int32_t w = 1; w <= n; ++w) {
    out.line("[" + board_.box(RunOrder[static_cast<size_t>(w)]).FunID + "]");
    WriteFunction(out, w);
  }
  for (int32_t w = 1; w <= n; ++w) {
    out.line("[TParameter" + std::to_string(w - 1) + "]");
    WriteParameterTypes(out, w);
  }
  for (int32_t w = 1; w <= n; ++w) {
    out.line("[Parameter" + std::to_string(w - 1) + "]");
    WriteParameters(out, w);
  }
  replaceScript(path, out.bytes());
  if (!leftOut.empty()) AddError("Warnung: " + leftOut);
  return true;
}

void brdScriptOld::WriteKey(Output& out, const std::string& key, const std::string& value) {
  out.line(key + " = " + value);
}

void brdScriptOld::WriteCommon(Output& out) {
  WriteKey(out, "Protocol", "1");
  WriteKey(out, "Workspacename",
           board_.FileName.empty() ? std::string("Project") : zkFile().GetFile(board_.FileName));
  ViewCounter = 1;
}

void brdScriptOld::WriteRunEntry(Output& out, int32_t w) {
  WriteKey(out, std::to_string(w - 1), board_.box(RunOrder[static_cast<size_t>(w)]).FunID);
}

void brdScriptOld::WritePins(Output& out, int32_t w) {
  const int32_t b = RunOrder[static_cast<size_t>(w)];
  const board::pbProcessor& box = board_.box(b);
  PinStreams& streams = WorkStreams[static_cast<size_t>(w - 1)];
  streams.In.assign(static_cast<size_t>(box.InPinCount()) + 1, -1);
  streams.Out.assign(static_cast<size_t>(box.OutPinCount()) + 1, -1);
  for (const board::pbConnector& c : board_.Connections) {
    if (c.ProzIn == b) {
      box.InPin(c.PinIn);  // a pin outside the box raises error 9
      const auto source = std::find(RunOrder.begin() + 1, RunOrder.end(), c.ProzOut);
      if (source != RunOrder.end()) {
        const auto j = static_cast<int32_t>(source - RunOrder.begin());
        const int32_t stream = FindStream(j - 1, c.PinOut - 1);
        if (stream >= 0) {
          WriteKey(out, "PinIn" + std::to_string(c.PinIn - 1), std::to_string(stream));
          streams.In[static_cast<size_t>(c.PinIn)] = stream;
        }
      }
    }
    if (c.ProzOut == b && HasNoStream(w - 1, c.PinOut - 1) && board_.box(c.ProzIn).Enabled()) {
      box.OutPin(c.PinOut);
      WriteKey(out, "PinOut" + std::to_string(c.PinOut - 1), std::to_string(StreamCounter));
      StreamTable[static_cast<size_t>(w - 1)].emplace_back(c.PinOut - 1, StreamCounter);
      streams.Out[static_cast<size_t>(c.PinOut)] = StreamCounter;
      ++StreamCounter;
    }
  }
  for (int32_t p = 1; p <= box.InPinCount(); ++p) {
    if (streams.In[static_cast<size_t>(p)] != -1) continue;
    if (box.InPin(p).Required)
      throw plat::AutomationError(
          kErrUnresolvedInput, kSource,
          "Compilerfehler 1001: Nicht alle Verknüpfungen konnten aufgelöst werden");
    WriteKey(out, "PinIn" + std::to_string(p - 1), "-1");
  }
  for (int32_t p = 1; p <= box.OutPinCount(); ++p) {
    if (streams.Out[static_cast<size_t>(p)] != -1) continue;
    if (box.OutPin(p).Required)
      throw plat::AutomationError(
          kErrUnresolvedOutput, kSource,
          "Compilerfehler 1002: Nicht alle Verknüpfungen konnten aufgelöst werden");
    WriteKey(out, "PinOut" + std::to_string(p - 1), "-1");
  }
}

void brdScriptOld::WritePinTypes(Output& out, int32_t w) {
  const int32_t b = RunOrder[static_cast<size_t>(w)];
  const board::pbProcessor& box = board_.box(b);
  for (int32_t p = 1; p <= box.InPinCount(); ++p)
    WriteKey(out, "TIn" + std::to_string(p - 1), std::to_string(GetInPinType(board_, b, p, false)));
  for (int32_t p = 1; p <= box.OutPinCount(); ++p)
    WriteKey(out, "TOut" + std::to_string(p - 1),
             std::to_string(GetOutPinType(board_, b, p, false)));
}

void brdScriptOld::WriteOutputs(Output& out, int32_t w) {
  const board::pbProcessor& box = board_.box(RunOrder[static_cast<size_t>(w)]);
  const auto processor =
      board_.ProcessorDatabase ? board_.ProcessorDatabase->Item(box.FunID) : nullptr;
  const auto view = [&](const char* key) {
    WriteKey(out, key, std::to_string(++ViewCounter));
  };
  switch (processor ? processor->OutPutType : 0) {
    case 2:
    case 3:
      view("TextOut");
      break;
    case 4:
    case 5:
      view("GraficOut");
      break;
    case 6:
      view("GraficOut");
      view("TextOut");
      break;
    case 7:
      view("NWatch");
      break;
    case 8:
      view("TxtOut");
      break;
    case 9:
      view("Chart");
      break;
    default:
      break;
  }
}

void brdScriptOld::WriteCaption(Output& out, int32_t w) {
  WriteKey(out, "Caption", board::brdProz::GetProcName(board_, RunOrder[static_cast<size_t>(w)]));
}

void brdScriptOld::WriteMemory(Output& out) {
  int32_t m = 0;
  for (const PinStreams& streams : WorkStreams)
    for (size_t p = 1; p < streams.In.size(); ++p) m = std::max(m, streams.In[p]);
  std::vector<int32_t> last(static_cast<size_t>(m) + 1, -1);
  for (auto x = static_cast<int32_t>(WorkStreams.size()) - 1; x >= 0; --x) {
    const PinStreams& streams = WorkStreams[static_cast<size_t>(x)];
    for (size_t p = 1; p < streams.In.size(); ++p) {
      const int32_t s = streams.In[p];
      if (s >= 0 && last[static_cast<size_t>(s)] == -1) last[static_cast<size_t>(s)] = x;
    }
  }
  for (int32_t s = 0; s <= m; ++s)
    WriteKey(out, std::to_string(s), std::to_string(last[static_cast<size_t>(s)]));
}

void brdScriptOld::WriteFunction(Output& out, int32_t w) {
  const board::pbProcessor& box = board_.box(RunOrder[static_cast<size_t>(w)]);
  const auto processor =
      board_.ProcessorDatabase ? board_.ProcessorDatabase->Item(box.FunID) : nullptr;
  if (!processor)
    throw plat::AutomationError(kErrNoObject, kSource,
                                "Der Prozessor " + box.FunID +
                                    " ist nicht in der Prozessordatenbank vorhanden.");
  const procdb::zkFunction& function = *processor->Funktion();
  WriteKey(out, function.DllType == "L" ? "Lib" : "COM", function.DLLName);
  WriteKey(out, "DLL_FktName", function.FKTname);
}

bool brdScriptOld::hasParameters(const board::pbProcessor& box) const {
  if (box.Param.empty()) return false;
  const procdb::Variant& marker = box.Param.front();
  switch (marker.vt()) {
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
      return marker.longVal() >= 0;
    case VT_R4:
    case VT_R8:
      return marker.doubleVal() >= 0;
    default:
      return true;
  }
}

void brdScriptOld::WriteParameterTypes(Output& out, int32_t w) {
  const board::pbProcessor& box = board_.box(RunOrder[static_cast<size_t>(w)]);
  if (!hasParameters(box)) return;
  for (size_t i = 1; i < box.Param.size(); ++i) {
    const int32_t code = procdb::ParameterTypeCode(box.Param[i]);
    if (code >= 0) WriteKey(out, std::to_string(i - 1), std::to_string(code));
  }
}

void brdScriptOld::WriteParameters(Output& out, int32_t w) {
  const board::pbProcessor& box = board_.box(RunOrder[static_cast<size_t>(w)]);
  if (!hasParameters(box)) return;
  for (size_t i = 1; i < box.Param.size(); ++i) {
    const procdb::Variant& v = box.Param[i];
    std::string text = procdb::variantToText(v);
    if (v.vt() == VT_BSTR) text = relativeToProgram(text);
    WriteKey(out, std::to_string(i - 1), text);
  }
}

std::string brdScriptOld::relativeToProgram(const std::string& value) const {
  if (value.size() <= 8) return value;
  const std::string prefix = value.substr(0, 8);
  if (prefix != "Rfile://" && prefix != "Wfile://" && prefix != "Rpath://" && prefix != "Wpath://")
    return value;
  std::string folder = board_.AppPath;
  while (folder.size() > 1 && isSeparator(folder.back())) folder.pop_back();
  const std::string path = value.substr(8);
  // Only the program folder itself is cut, at the start of the path and up to a separator, so
  // that a folder whose name merely begins like it ("/opt/Norv" in "/opt/Norvalis/...") keeps
  // its full path.
  if (folder.empty() || path.size() <= folder.size() ||
      !plat::iequals(path.substr(0, folder.size()), folder) || !isSeparator(path[folder.size()]))
    return value;
  std::string rest = path.substr(folder.size());
  std::replace(rest.begin(), rest.end(), '/', '\\');
  return prefix + rest;
}

}  // namespace brettwerk
