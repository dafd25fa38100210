#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <string>
#include <string_view>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkIniFile.h"
#include "Zentrov/Kernel.h"
#include "Zentrov/knlScriptOld.h"
#include "kernel_client/file_prefix.h"
#include "numbers.h"
#include "platform/numeric.h"

namespace zentrov::knlScriptOld {

namespace {

// The last element type a data stream holds, and so a pin: 0 byte ... 4 double, 5 text.
constexpr int32_t kTextType = 5;

std::string value(zkIniFile& ini, const std::string& section, const std::string& key,
                  const std::string& fallback = {}) {
  return ini[section][key].Value(fallback);
}

std::string work(int32_t i) { return "Work" + std::to_string(i); }

// Notes where the read was refused, when the caller asked, and answers false.
bool refuse(Refusal* refusal, const std::string& section, const std::string& key, const std::string& found) {
  if (refusal != nullptr) *refusal = {section, key, found, {}};
  return false;
}

// The key's value as an integer in [lo, hi]; a value that is none is noted as the refusal before
// its error goes on.
int32_t integer(zkIniFile& ini, Refusal* refusal, const std::string& section, const std::string& key,
                const std::string& fallback = {}, int32_t lo = INT32_MIN, int32_t hi = INT32_MAX) {
  const std::string v = value(ini, section, key, fallback);
  try {
    return TextToInteger(v, lo, hi);
  } catch (...) {
    refuse(refusal, section, key, v);
    throw;
  }
}

// The key's value v as a real number and how it was read; a number beyond the doubles is noted
// as the refusal before its error goes on.
RealParameter real(Refusal* refusal, const std::string& section, const std::string& key, const std::string& v) {
  try {
    return ParameterReal(v);
  } catch (...) {
    refuse(refusal, section, key, v);
    throw;
  }
}

// The shortest text that reads back as the number, with a point in any locale.
template <class T>
std::string numberText(T number) {
  char buffer[64];
  return {buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr};
}

// Says, when the caller asked, what a real value that is not in a form the writers write was
// read as: its leading number (`held`, as the parameter holds it), or 0 when it starts with none.
template <class T>
void sayRead(std::vector<std::string>* warnings, const std::string& section, const std::string& key,
             const std::string& v, RealParameter::Form form, T held) {
  if (warnings == nullptr || form == RealParameter::Form::Written) return;
  const std::string where = "Abschnitt [" + section + "]: Der Wert \"" + v + "\" im Schlüssel \"" + key + "\" ";
  warnings->push_back(form == RealParameter::Form::Leading
                          ? where + "ist keine Zahl; gelesen wird die Zahl an seinem Anfang, " + numberText(held) + "."
                          : where + "beginnt mit keiner Zahl; gelesen wird 0.");
}

// Runs a reader; a failure raised inside answers false, unless the Debug setting wants it to
// reach the caller.
template <class F>
bool guarded(F&& read) {
  if (Kernel::g_fDebug()) return read();
  try {
    return read();
  } catch (const std::exception&) {
    return false;
  }
}

// Reads PinIn k / PinOut k of the item up to the first missing or empty key.
std::vector<int32_t> pinList(zkIniFile& ini, int32_t i, const char* key, Refusal* refusal) {
  std::vector<int32_t> list;
  for (int32_t k = 0;; ++k) {
    const std::string name = key + std::to_string(k);
    if (value(ini, work(i), name).empty()) return list;
    list.push_back(integer(ini, refusal, work(i), name));
  }
}

// Stream numbers name the streams that the script's outputs make, numbered from 0 as the board
// control writes them, so each lies below the number of output pins in the script. A larger one,
// taken as written, would have the kernel library grow its table of streams up to it when the
// item runs (2000000000 in a damaged or hand-made script takes all memory): it is refused.
bool streamsInRange(const std::vector<WorkItem>& workTable, zkIniFile& ini, Refusal* refusal) {
  int64_t outputs = 0;
  for (const WorkItem& item : workTable)
    if (const std::vector<int32_t> pins = item.PinList(); pins.size() >= 2) outputs += pins[1];
  for (size_t i = 0; i < workTable.size(); ++i) {
    const std::vector<int32_t> pins = workTable[i].PinList();
    if (pins.size() < 2) continue;
    for (size_t p = 0; 3 + 2 * p < pins.size(); ++p) {
      if (pins[2 + 2 * p] < outputs) continue;
      const auto inputs = static_cast<size_t>(pins[0]);
      const std::string key = p < inputs ? "PinIn" + std::to_string(p) : "PinOut" + std::to_string(p - inputs);
      const auto item = static_cast<int32_t>(i);
      return refuse(refusal, work(item), key, value(ini, work(item), key));
    }
  }
  return true;
}


// The number of a pin key of the given stem ("PinIn7" of "PinIn" gives 7, letter case ignored),
// or -1 when the name is no such key. A number too large for an int counts as the largest.
int64_t pinKeyNumber(const std::string& name, std::string_view stem) {
  if (name.size() <= stem.size() || ostrakit::iniKey(name.substr(0, stem.size())) != ostrakit::iniKey(stem)) return -1;
  int64_t number = 0;
  for (size_t c = stem.size(); c < name.size(); ++c) {
    if (name[c] < '0' || name[c] > '9') return -1;
    number = std::min<int64_t>(number * 10 + (name[c] - '0'), INT32_MAX);
  }
  return number;
}

// Whether [Work i] holds a pin key of either stem numbered `from` or higher that is not empty.
bool pinKeyFrom(zkIniFile& ini, int32_t i, std::string_view pinStem, std::string_view typeStem, int32_t from) {
  for (const zkIniParameter& key : ini[work(i)].Parameter())
    if (!key.Value().empty() &&
        (pinKeyNumber(key.Name, pinStem) >= from || pinKeyNumber(key.Name, typeStem) >= from))
      return true;
  return false;
}

}  // namespace

bool ReadCommon(CommonInfo& common, zkIniFile& ini, Refusal* refusal) {
  common.Protocol = integer(ini, refusal, "Common", "Protocol", "-1");
  common.Workspacename = value(ini, "Common", "Workspacename", "Project");
  return common.Protocol != -1 || refuse(refusal, "Common", "Protocol", value(ini, "Common", "Protocol"));
}

bool ReadParameters(std::vector<WorkItem>& workTable, zkIniFile& ini, int32_t i, Refusal* refusal,
                    std::vector<std::string>* warnings) {
  return guarded([&] {
    WorkItem& item = workTable.at(static_cast<size_t>(i));
    const std::string types = "TParameter" + std::to_string(i);
    const std::string values = "Parameter" + std::to_string(i);
    const int32_t n = ini[types].Parameter().Count();
    std::vector<int32_t> parType;
    std::vector<VARIANT> parValue;
    std::vector<std::pair<bool, std::string>> parString;
    const zkCommon common;
    bool ok = true;
    for (int32_t k = 0; k < n && ok; ++k) {
      const std::string key = std::to_string(k);
      parType.push_back(integer(ini, refusal, types, key));
      const int32_t code = parType.back();
      std::string v = value(ini, values, key);
      // A code that is no element type at any key: the processor would get a parameter without a
      // value, which no writer writes.
      if (code < 0 || code > kTextType) {
        if (k == 0) parType[0] = -1;
        ok = refuse(refusal, types, key, value(ini, types, key));
        continue;
      }
      parValue.resize(static_cast<size_t>(k) + 1);
      VARIANT& var = parValue.back();
      VariantInit(&var);
      switch (code) {
        case 0:
          var.vt = VT_UI1;
          var.bVal = static_cast<uint8_t>(integer(ini, refusal, values, key, {}, 0, 255));
          break;
        case 1:
          var.vt = VT_I2;
          var.iVal = static_cast<int16_t>(integer(ini, refusal, values, key, {}, INT16_MIN, INT16_MAX));
          break;
        case 2:
          var.vt = VT_I4;
          var.lVal = integer(ini, refusal, values, key);
          break;
        case 3: {
          const RealParameter d = real(refusal, values, key, v);
          // Beyond the singles, or so small that it would be read as 0: the writer writes neither.
          if (plat::singleOverflows(d.value) || plat::singleUnderflows(d.value)) {
            refuse(refusal, values, key, v);
            ostrakit::raiseRuntimeError(ostrakit::errOverflow, v);
          }
          var.vt = VT_R4;
          var.fltVal = static_cast<float>(d.value);
          sayRead(warnings, values, key, v, d.form, var.fltVal);
          break;
        }
        case 4: {
          const RealParameter d = real(refusal, values, key, v);
          var.vt = VT_R8;
          var.dblVal = d.value;
          sayRead(warnings, values, key, v, d.form, var.dblVal);
          break;
        }
        default: {
          // A relative file or folder (prefix, then one backslash) lies under the working folder.
          if (const char* prefix = kernel_client::FilePrefix(v);
              prefix != nullptr && v.size() > 8 && v[8] == '\\' && !(v.size() > 9 && v[9] == '\\'))
            v = prefix + Kernel::g_sDir() + common.StringCut(v, prefix, 0);
          parString.resize(static_cast<size_t>(k) + 1);
          parString.back() = {true, v};
          break;
        }
      }
    }
    item.Par.Assign(parType, parValue, parString);
    return ok;
  });
}

bool ReadPinTable(std::vector<WorkItem>& workTable, zkIniFile& ini, int32_t i, Refusal* refusal) {
  return guarded([&] {
    WorkItem& item = workTable.at(static_cast<size_t>(i));
    std::vector<int32_t> pins{0, 0};
    int32_t counted = 0;
    std::string firstMissing;  // the key where the inputs end, named when there is no pin at all
    for (const auto& [pinKey, typeKey, slot] :
         {std::tuple{"PinIn", "TIn", 0}, std::tuple{"PinOut", "TOut", 1}}) {
      int32_t k = 0;
      for (;; ++k) {
        const std::string stream = pinKey + std::to_string(k);
        const std::string type = typeKey + std::to_string(k);
        if (value(ini, work(i), stream).empty()) break;
        // A stream number is a stream the script makes, or -1 for a pin without one.
        const int32_t s = integer(ini, refusal, work(i), stream, {}, -1);
        // The board control writes every pin's type beside its stream.
        if (value(ini, work(i), type).empty()) return refuse(refusal, work(i), type, {});
        const int32_t t = integer(ini, refusal, work(i), type, {}, 0, kTextType);
        pins.push_back(s);
        pins.push_back(t);
        ++pins[static_cast<size_t>(slot)];
        ++counted;
      }
      // The pins end at the first missing stream key. A pin key beyond it (a type without its
      // stream, a stream after a gap) would be a pin the run drops: the missing key is named.
      const std::string end = pinKey + std::to_string(k);
      if (pinKeyFrom(ini, i, pinKey, typeKey, k)) return refuse(refusal, work(i), end, {});
      if (firstMissing.empty()) firstMissing = end;
    }
    item.SetPins(pins);
    return counted > 0 || refuse(refusal, work(i), firstMissing, {});
  });
}

bool ReadPinIn(std::vector<WorkItem>& workTable, zkIniFile& ini, int32_t i, Refusal* refusal) {
  workTable.at(static_cast<size_t>(i)).PinIn = pinList(ini, i, "PinIn", refusal);
  return true;
}

bool ReadPinOut(std::vector<WorkItem>& workTable, zkIniFile& ini, int32_t i, Refusal* refusal) {
  workTable.at(static_cast<size_t>(i)).PinOut = pinList(ini, i, "PinOut", refusal);
  return true;
}

bool ReadOutputs(std::vector<WorkItem>& workTable, zkIniFile& ini, int32_t i, Refusal* refusal) {
  WorkItem& item = workTable.at(static_cast<size_t>(i));
  for (auto [key, field] : {std::pair{"TextOut", &WorkItem::TextOut}, std::pair{"GraficOut", &WorkItem::GraficOut},
                            std::pair{"NWatch", &WorkItem::NWatch}, std::pair{"TxtOut", &WorkItem::TxtOut},
                            std::pair{"Chart", &WorkItem::Chart}})
    item.*field = integer(ini, refusal, work(i), key, "-1");
  return true;
}

bool ReadCaption(std::vector<WorkItem>& workTable, zkIniFile& ini, int32_t i, Refusal* refusal) {
  WorkItem& item = workTable.at(static_cast<size_t>(i));
  item.Caption = value(ini, work(i), "Caption", "-1");
  return item.Caption != "-1" || refuse(refusal, work(i), "Caption", value(ini, work(i), "Caption"));
}

bool ReadMemory(std::vector<WorkItem>& workTable, zkIniFile& ini, Refusal* refusal) {
  return guarded([&] {
    for (WorkItem& item : workTable) item.Mem = {0};
    const int32_t n = ini["Memory"].Parameter().Count();
    for (int32_t k = 0; k < n; ++k) {
      const std::string key = std::to_string(k);
      const int32_t x = integer(ini, refusal, "Memory", key);
      // -1: no work item reads stream k, so none releases it; the end of the run frees it.
      if (x == -1) continue;
      if (x < 0 || static_cast<size_t>(x) >= workTable.size()) {
        refuse(refusal, "Memory", key, value(ini, "Memory", key));
        ostrakit::raiseRuntimeError(ostrakit::errSubscript);
      }
      workTable[static_cast<size_t>(x)].Mem.push_back(k);
    }
    return true;
  });
}

bool ReadScript(std::vector<WorkItem>& workTable, CommonInfo& common, zkIniFile& ini, Refusal* refusal,
                std::vector<std::string>* warnings) {
  return guarded([&] {
    if (!ReadCommon(common, ini, refusal)) return false;
    const auto n = static_cast<int32_t>(workTable.size());
    for (int32_t i = 0; i < n; ++i)
      if (!ReadParameters(workTable, ini, i, refusal, warnings) || !ReadPinTable(workTable, ini, i, refusal) ||
          !ReadPinIn(workTable, ini, i, refusal) || !ReadPinOut(workTable, ini, i, refusal) ||
          !ReadOutputs(workTable, ini, i, refusal) || !ReadCaption(workTable, ini, i, refusal))
        return false;
    return streamsInRange(workTable, ini, refusal) && ReadMemory(workTable, ini, refusal);
  });
}

}  // namespace zentrov::knlScriptOld
