// The board check and the run order of the script writer, and the board helpers they share.
#include <algorithm>
#include <cctype>
#include <ctime>
#include <set>

#include "Brettwerk/brdScriptOld.h"
#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "board/boxes.h"
#include "procdb/catalogue.h"

namespace brettwerk {

namespace {

constexpr const char* kCrLf = "\r\n";

std::string lowerAscii(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

bool containsNoCase(const std::string& s, const std::string& part) {
  return lowerAscii(s).find(lowerAscii(part)) != std::string::npos;
}

bool validBox(const board::Board& board, int32_t k) { return k >= 1 && k <= board.BoxCount(); }

int32_t pinType(const board::Board& board, int32_t box, int32_t pin, bool connectedOnly,
                bool input) {
  for (const board::pbConnector& c : board.Connections) {
    if (input ? (c.ProzIn == box && c.PinIn == pin) : (c.ProzOut == box && c.PinOut == pin))
      return c.DataType;
  }
  return connectedOnly ? 0 : 4;
}

std::string defaultTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[64] = {};
  char time[64] = {};
  std::strftime(date, sizeof date, "%x", &local);
  std::strftime(time, sizeof time, "%X", &local);
  return std::string(date) + ", " + time;
}

}  // namespace

int32_t GetInPinType(const board::Board& board, int32_t box, int32_t pin, bool connectedOnly) {
  return pinType(board, box, pin, connectedOnly, true);
}

int32_t GetOutPinType(const board::Board& board, int32_t box, int32_t pin, bool connectedOnly) {
  return pinType(board, box, pin, connectedOnly, false);
}

std::string ResolveParamPath(const board::Board& board, const std::string& value) {
  const zkCommon common;
  const zkFile file;
  for (const char* prefix : {"Rfile://", "Wfile://"}) {
    if (value.size() > 8 && containsNoCase(value, prefix)) {
      const std::string found = file.zkDir(common.StringCut(value, prefix, 0), board.AppPath);
      return found.empty() ? value : prefix + found;
    }
  }
  for (const char* prefix : {"Rpath://", "Wpath://"}) {
    if (value.size() > 8 && containsNoCase(value, prefix)) {
      const std::string rest = common.StringCut(value, prefix, 0);
      if (rest.size() >= 1 && rest[0] == '\\' && (rest.size() < 2 || rest[1] != '\\')) {
        const std::string folder = board.AppPath + rest;
        if (file.CheckPath(folder, "", false)) return prefix + folder;
      }
      return value;
    }
  }
  return value;
}

brdScriptOld::brdScriptOld(const board::Board& board)
    : TimeStamp(defaultTimeStamp), board_(board) {}

void brdScriptOld::AddError(const std::string& text) { ErrorText += text + kCrLf; }

std::vector<int32_t> brdScriptOld::NextLevel(const std::vector<int32_t>& level, bool first) const {
  std::vector<int32_t> next;
  if (first) {
    for (int32_t k = 1; k <= board_.BoxCount(); ++k) {
      const board::pbProcessor& box = board_.box(k);
      if (box.Enabled() &&
          std::none_of(box.InPins.begin(), box.InPins.end(),
                       [](const board::pbPin& p) { return p.Required; }))
        next.push_back(k);
    }
    return next;
  }
  for (int32_t source : level) {
    for (const board::pbConnector& c : board_.Connections) {
      if (c.ProzOut == source && validBox(board_, c.ProzIn) && board_.box(c.ProzIn).Enabled())
        next.push_back(c.ProzIn);
    }
  }
  // A repeat is replaced by the list's last entry, and the same position is scanned again.
  for (size_t i = 0; i < next.size();) {
    const auto repeat = std::find(next.begin() + static_cast<std::ptrdiff_t>(i) + 1, next.end(),
                                  next[i]);
    if (repeat == next.end()) {
      ++i;
      continue;
    }
    *repeat = next.back();
    next.pop_back();
  }
  return next;
}

int32_t brdScriptOld::ResolveOrder() {
  RunOrder.assign(1, 0);
  std::vector<std::vector<int32_t>> levels{NextLevel({}, true)};
  if (levels.front().empty()) return -2;
  RunOrder.insert(RunOrder.end(), levels.front().begin(), levels.front().end());
  for (;;) {
    std::vector<int32_t> next = NextLevel(levels.back(), false);
    if (std::find(levels.begin(), levels.end(), next) != levels.end()) return -1;
    // Without a loop a box's level is at most the number of boxes; beyond that the levels can
    // only go round, so the loop is reported without waiting for an exact repeat.
    if (!next.empty() && static_cast<int32_t>(levels.size()) >= board_.BoxCount()) return -1;
    RunOrder.insert(RunOrder.end(), next.begin(), next.end());
    if (next.empty()) break;
    levels.push_back(std::move(next));
  }
  // Every box keeps only its last place.
  std::vector<int32_t> kept;
  std::set<int32_t> seen;
  for (auto it = RunOrder.rbegin(); it + 1 != RunOrder.rend(); ++it) {
    if (seen.insert(*it).second) kept.push_back(*it);
  }
  RunOrder.assign(1, 0);
  RunOrder.insert(RunOrder.end(), kept.rbegin(), kept.rend());
  // The levels see only loops that an input processor reaches: a loop among boxes that none
  // reaches is no loop of the run order, its boxes are not in it (UnreachedBoxes).
  return 1;
}

std::vector<int32_t> brdScriptOld::UnreachedBoxes() const {
  std::vector<int32_t> left;
  for (int32_t k = 1; k <= board_.BoxCount(); ++k)
    if (board_.box(k).Enabled() && std::find(RunOrder.begin() + 1, RunOrder.end(), k) == RunOrder.end())
      left.push_back(k);
  return left;
}

int32_t brdScriptOld::CheckBoard(bool full) {
  const zkCommon common;
  bool failed = false;
  if (board_.BoxCount() == 0) {
    AddError("Keine Prozessoren im aktuellen Arbeitsbereich");
    failed = true;
  } else {
    if (full) {
      const int32_t order = ResolveOrder();
      if (order == -2) {
        AddError(std::string(kCrLf) + "Kann keinen Inputprozessor finden");
      } else if (order == -1) {
        AddError(std::string(kCrLf) +
                 "Der Arbeitsbereich kann nicht eindeutig aufgelöst werden. Bitte überprüfen Sie "
                 "den Arbeitsbereich auf vorhandene Schleifen!");
      } else if (order != 1) {
        AddError(std::string(kCrLf) +
                 "Unbekannter Fehler bei der Auflösung des Arbeitsbereiches. Bitte informieren "
                 "Sie den Hersteller!");
      }
      failed = order != 1;
    }
    for (int32_t k = 1; k <= board_.BoxCount(); ++k) {
      const board::pbProcessor& box = board_.box(k);
      const std::string name = board::brdProz::GetProcName(board_, k);
      if (!box.FunctionInDLL) {
        const auto processor =
            board_.ProcessorDatabase ? board_.ProcessorDatabase->Item(box.FunID) : nullptr;
        if (!processor) {
          AddError(common.Insert("|1: Der Prozessor konnte nicht gefunden werden.", name));
        } else {
          AddError(common.Insert("|1 : Funktion konnte nicht gefunden werden: |2, |3", name,
                                 processor->Funktion()->DLLName,
                                 processor->Funktion()->FKTname));
        }
        failed = true;
        continue;
      }
      if (!box.Enabled()) continue;
      const std::string files = CheckFileParameters(k);
      if (!files.empty()) {
        AddError(name + files);
        failed = true;
      }
      const auto fedFromEnabled = [&](bool input, int32_t pin) {
        return std::any_of(
            board_.Connections.begin(), board_.Connections.end(),
            [&](const board::pbConnector& c) {
              const int32_t other = input ? c.ProzOut : c.ProzIn;
              return (input ? (c.ProzIn == k && c.PinIn == pin)
                            : (c.ProzOut == k && c.PinOut == pin)) &&
                     validBox(board_, other) && board_.box(other).Enabled();
            });
      };
      for (int32_t p = 1; p <= box.InPinCount(); ++p) {
        if (box.InPin(p).Required && !fedFromEnabled(true, p)) {
          AddError(common.Insert("|1: InputPin |2 nicht belegt", name, p));
          failed = true;
        }
      }
      for (int32_t p = 1; p <= box.OutPinCount(); ++p) {
        if (box.OutPin(p).Required && !fedFromEnabled(false, p)) {
          AddError(common.Insert("|1: OutputPin |2 nicht belegt", name, p));
          failed = true;
        }
      }
    }
  }
  if (full && !failed) AddError(common.Insert("|nkeine Fehler"));
  return failed ? 4 : 0;
}

std::string brdScriptOld::CheckFileParameters(int32_t k) const {
  const board::pbProcessor& box = board_.box(k);
  const zkFile file;
  std::string problem;
  for (size_t i = 1; i < box.Param.size(); ++i) {
    if (box.Param[i].vt() != VT_BSTR) continue;
    // The prefixes are told apart in lower case; the path keeps the letter case the box holds,
    // so that a finding names a file that exists on a disk that tells case apart.
    const std::string resolved = ResolveParamPath(board_, box.Param[i].text());
    const std::string value = lowerAscii(resolved);
    const std::string path = resolved.size() > 8 ? resolved.substr(8) : std::string();
    // A path below the program folder (one leading backslash, as the script keeps such paths)
    // that ResolveParamPath left as it was names nothing there yet: it is judged there, not as a
    // path from the root folder, which found "\tmp" or "\etc\passwd" of the system, refused
    // every new file to write of an ordinary user and passed read-only subfolders.
    const bool belowProgram = path.size() > 1 && path[0] == '\\' && path[1] != '\\';
    const std::string tested = belowProgram ? board_.AppPath + path : path;
    if (value.find("file://") != std::string::npos &&
        (value == "wfile://" || value == "rfile://")) {
      problem = " -> Datei(en) noch nicht ausgewählt";
    } else if (startsWith(value, "rfile://")) {
      if (!file.CheckFile(tested, "", false)) problem = " -> Datei(en) nicht gefunden: " + path;
    } else if (startsWith(value, "wfile://")) {
      if (!file.CheckForWrite(tested, "", false)) problem = " -> Datei ist schreibgeschützt: " + path;
    } else if (value.find("path://") != std::string::npos &&
               (value == "wpath://" || value == "rpath://")) {
      problem = " -> Pfad noch nicht ausgewählt";
    } else if (startsWith(value, "rpath://")) {
      if (!file.CheckPath(tested, "", false)) problem = " -> Pfad nicht gefunden: " + path;
    }
  }
  return problem;
}

}  // namespace brettwerk
