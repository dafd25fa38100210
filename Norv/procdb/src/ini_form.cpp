// The ini form of the catalogue: the export the catalogue writes and the import that reads it
// (and every database file without the binary header), including the "Groups" section.
#include "Grundel.h"
#include "catalogue_io.h"
#include "ini_document.h"
#include "platform/codepage.h"
#include "platform/numeric.h"
#include "platform/paths.h"
#include "procdb/convert.h"
#include "procdb/errors.h"
#include "procdb/texts.h"

namespace procdb::detail {

namespace {

constexpr const char* kSource = "zkProcessors";

void readPins(const IniDocument& ini, const std::string& section, zkProcessor& p, zkPins& pins) {
  pins.Parent = p.weak_from_this();
  pins.Clear();
  const int32_t count = textToLong(ini.Get(section, "0", "0"));
  // Every pin takes lines of its own; a count beyond the file's lines is damage, not data.
  if (count > 0 && static_cast<size_t>(count) > ini.LineCount())
    raiseError(kErrDamagedDataBase, kSource,
               Text(kTxtNoSuchPosition, {std::to_string(count), std::to_string(ini.LineCount())}));
  for (int32_t k = 1; k <= count; ++k) {
    const auto pin = pins.Add();
    pin->TipText = ini.Get(section, std::to_string(3 * k - 2), "");
    pin->DataType = textToLong(ini.Get(section, std::to_string(3 * k - 1), "31"));
    pin->Required = textToBool(ini.Get(section, std::to_string(3 * k), "True")) ? -1 : 0;
    pin->DefaultType = zkDOUBLE;
  }
}

void ReadIniParameters(const IniDocument& ini, zkProcessor& p) {
  const std::string values = ini.Get(p.FunID, "Parameter", "");
  const std::string types = ini.Get(p.FunID, "TypPar", "");
  VariantArray field(1);
  for (int32_t i = 1;; ++i) {
    const std::string key = std::to_string(i);
    const std::string typeText = ini.Get(types, key, "");
    const std::string valueText = ini.Get(values, key, "");
    // An empty text is a value of its own: only a missing type, or a missing number, ends the
    // list.
    if (typeText.empty() || (valueText.empty() && trimBlanks(typeText) != "5")) break;
    const int32_t type = textToLong(typeText);
    if (type < zkBYTE || type > zkSTRING)
      raiseError(kErrParamType, kSource, Text(kTxtParamType, {typeText, types, key}));
    field.push_back(ParameterValue(type, valueText));
    p.Parameter()->Add(key, type, field.back());
  }
  if (field.size() == 1) field[0] = int16_t{-1};
  p.Param = std::move(field);
}

class IniWriter {
 public:
  void section(std::string_view name) { text_ += "[" + std::string(name) + "]\r\n"; }
  void line(std::string_view key, std::string_view value) {
    text_ += std::string(key) + "=" + std::string(value) + "\r\n";
  }
  void lineIf(std::string_view key, std::string_view value) {
    if (!value.empty()) line(key, value);
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

void writePins(IniWriter& w, const std::string& section, const zkPins& pins) {
  w.section(section);
  w.line("0", std::to_string(pins.Count()));
  int32_t k = 1;
  for (const auto& pin : pins) {
    w.line(std::to_string(3 * k - 2), pin->TipText);
    w.line(std::to_string(3 * k - 1), std::to_string(pin->DataType));
    w.line(std::to_string(3 * k), pin->Required != 0 ? "-1" : "0");
    ++k;
  }
}

}  // namespace

void ReadIniProcessor(const IniDocument& ini, zkProcessor& p, bool headerOnly,
                      bool withFunction) {
  const std::string& s = p.FunID;
  if (!p.FunctionLoaded() && !p.DetailsLoaded()) {
    p.Caption = ini.Get(s, "Caption", "#### !Fehler!");
    p.Toolbox = ini.Get(s, "Group", "0");
    p.Locked = textToBool(ini.Get(s, "Locked", "0")) ? -1 : 0;
  }
  // Each flag is set before its part is read, so the getters called here read nothing more.
  if (!headerOnly || withFunction) {
    p.SetFunctionLoaded(true);
    zkFunction& fn = *p.Funktion();
    fn.FKTname = ini.Get(s, "DLL_FktName", "");
    fn.DLLName = ini.Get(s, "Lib", "");
    fn.DllType = ini.Get(s, "Type", "L");
  }
  if (headerOnly) return;
  p.SetDetailsLoaded(true);
  zkConfig& cfg = *p.Config();
  cfg.DllType = ini.Get(s, "CfgDlgType", "");
  cfg.FKTname = ini.Get(s, "CfgDlgName", "");
  cfg.DLLName = ini.Get(s, "CfgDlgPos", "");
  cfg.Caption = ini.Get(s, "CfgDlgCaption", "");
  readPins(ini, ini.Get(s, "PinIn", "0"), p, *p.PinIn());
  readPins(ini, ini.Get(s, "PinOut", "0"), p, *p.PinOut());
  ReadIniParameters(ini, p);
  p.DefaultParam = p.Param;
  p.OutPutType = textToLong(ini.Get(s, "Output", "-1"));
}

IniRead ReadIniDataBase(const std::string& path) {
  const IniDocument ini = IniDocument::Load(path);
  IniRead read;
  for (const std::string& name : ini.SectionNames()) {
    if (utf8Length(name) != kFunIdLength) continue;  // list, pin, parameter and group sections
    auto p = std::make_shared<zkProcessor>();
    p->FunID = name;
    ReadIniProcessor(ini, *p, false, false);
    read.Processors.push_back(std::move(p));
  }
  for (int32_t g = 1;; ++g) {
    const std::string name = ini.Get("Groups", std::to_string(10 * g), "");
    if (name.empty()) break;
    read.Groups.push_back({name, textToDouble(ini.Get("Groups", std::to_string(10 * g + 1), "10"))});
  }
  return read;
}

std::optional<std::string> GroupPath(const std::string& groupValue,
                                     const std::vector<IniGroup>& groups, const std::string& path) {
  const std::optional<double> number = parseNumber(groupValue);
  if (!number) return std::nullopt;
  std::string result;
  int32_t c = toLong(*number / 10);
  size_t steps = 0;
  do {
    if (c < 1) break;  // no group: the processor names no place in the tool boxes
    if (static_cast<size_t>(c) > groups.size())
      raiseError(kErrSubscript, kSource, Text(kTxtGroupMissing, {std::to_string(c), path}));
    // A true chain visits each group once; one step more means it runs in a circle.
    if (++steps > groups.size())
      raiseError(kErrGroupCycle, kSource, Text(kTxtGroupCycle, {std::to_string(10 * c), path}));
    const IniGroup& group = groups[static_cast<size_t>(c - 1)];
    result = group.Name + "\\" + result;
    c = toLong(group.ParentKey / 10);
  } while (c > 1);
  return result;
}

void WriteIniExport(const zkProcessors& catalogue, const std::string& path, plat::FileReplacement::Kind kind) {
  IniWriter w;
  w.section("Prozessors");
  int32_t i = 0;
  for (const auto& p : catalogue) w.line(std::to_string(i++), p->FunID);
  i = 0;
  for (const auto& p : catalogue) {
    const std::string n = std::to_string(++i);
    const bool hasParams = p->Param.size() > 1;
    w.section(p->FunID);
    w.line("Caption", p->Caption);
    w.line("Group", p->Toolbox);
    w.line("Locked", p->Locked != 0 ? "-1" : "0");
    w.line("DLL_FktName", p->Funktion()->FKTname);
    w.line("Lib", p->Funktion()->DLLName);
    w.line("Type", p->Funktion()->DllType);
    w.line("PinIn", "PI" + n);
    w.line("PinOut", "PO" + n);
    if (hasParams) {
      w.line("Parameter", "Par" + n);
      w.line("TypPar", "TPar" + n);
    }
    if (p->OutPutType != -1) w.line("Output", std::to_string(p->OutPutType));
    const zkConfig& cfg = *p->Config();
    w.lineIf("CfgDlgType", cfg.DllType);
    w.lineIf("CfgDlgName", cfg.FKTname);
    w.lineIf("CfgDlgPos", cfg.DLLName);
    w.lineIf("CfgDlgCaption", cfg.Caption);
    writePins(w, "PI" + n, *p->PinIn());
    writePins(w, "PO" + n, *p->PinOut());
    w.section("Par" + n);
    for (size_t k = 1; k < p->Param.size(); ++k)
      w.line(std::to_string(k), variantToText(p->Param[k]));
    w.section("TPar" + n);
    for (size_t k = 1; k < p->Param.size(); ++k)
      if (const int32_t type = ParameterTypeCode(p->Param[k]); type >= 0)
        w.line(std::to_string(k), std::to_string(type));
  }
  // A character the code page cannot hold would read back as another: the file is refused
  // naming it, as a write that failed, and stays as it was.
  const plat::Cp1252Encoding encoded = plat::encodeCp1252(w.text());
  if (!encoded.ok()) throw FileWriteError(kSource, path, plat::cp1252RefusalText(w.text(), encoded));
  ReplaceWhole(path, kSource, encoded.bytes, kind);
}

}  // namespace procdb::detail
