// Descriptions from processor libraries: the kernel library describes a library by its full
// path, and every processor record becomes a description of the catalogue.
#include <stdexcept>

#include "Grundel.h"

#include "procdb/catalogue.h"
#include "procdb/convert.h"
#include "procdb/date.h"
#include "procdb/errors.h"
#include "procdb/kernel_port.h"
#include "procdb/texts.h"

namespace procdb {

namespace {

constexpr const char* kSource = "zkProcessors";
const std::string kLibraryFunctionType = "L";  // a compute export of a processor library

std::string fileNamePart(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void AddParameters(zkProcessor& p, const std::vector<ParamRecordHost>& records,
                   int32_t parameterAccess) {
  VariantArray field(records.size() + 1);
  const std::string& caption = p.Caption;
  const std::string& dll = p.Funktion()->DLLName;
  for (size_t i = 0; i < records.size(); ++i) {
    const ParamRecordHost& r = records[i];
    const std::string name = trimBlanks(r.Name);
    if (parameterAccess == 1 && name.empty())
      raiseError(kErrParamWithoutName, kSource, Text(kTxtParamWithoutName, {caption, dll}));
    if (parameterAccess == 1 && p.Parameter()->Exist(name))
      raiseError(kErrParamDuplicate, kSource, Text(kTxtParamDuplicate, {caption, dll, name}));
    if (r.Type >= zkBYTE && r.Type <= zkDOUBLE && !isNumeric(r.DefaultValue))
      raiseError(kErrParamNotNumeric, kSource,
                 Text(kTxtParamNotNumeric,
                      {caption, dll, name, DataTypeName(r.Type), r.DefaultValue}));
    // The check above lets only whole numbers (point or comma) through to the conversion.
    field[i + 1] = ParameterValue(r.Type, r.DefaultValue);
    p.Parameter()->Add(name, r.Type, field[i + 1]);
  }
  p.Param = field;
  p.DefaultParam = std::move(field);
}

void fillPins(zkProcessor& p, zkPins& pins, const std::vector<PinRecordHost>& records) {
  pins.Parent = p.weak_from_this();
  pins.Clear();
  for (const PinRecordHost& r : records) {
    const auto pin = pins.Add();
    pin->DataType = r.DataType;
    pin->DefaultType = r.DefaultType;
    pin->Required = static_cast<VARIANT_BOOL>(r.Required);
    pin->TipText = trimBlanks(r.Name);
  }
}

}  // namespace

std::string DataTypeName(int32_t type) {
  switch (type) {
    case zkBYTE: return "BYTE";
    case zkSHORT: return "short";
    case zkLONG: return "long";
    case zkFLOAT: return "float";
    case zkDOUBLE: return "double";
    default: return {};
  }
}

int32_t zkProcessors::AddFromDLL(const std::string& libraryPath) {
  if (libraryPath.empty()) return 0;
  if (!port_) throw std::logic_error("zkProcessors::AddFromDLL needs a kernel port");
  if (!port_->getInfosDll(libraryPath)) return 0;
  const std::optional<std::vector<ProcessorRecordHost>> records =
      port_->getInfosProcs(libraryPath);
  if (!records) return 0;

  // A library whose records fail part way contributes nothing: the catalogue is put back as it
  // was, with the descriptions that moved aside for one of its processors under their own
  // identifiers again.
  struct Held {
    std::shared_ptr<zkProcessor> description;
    std::string funId;
    int32_t index;
  };
  std::vector<Held> before;
  before.reserve(items_.size());
  for (const auto& p : items_) before.push_back({p, p->FunID, p->Index});
  try {
    describe(libraryPath, *records);
  } catch (...) {
    items_.clear();
    for (Held& held : before) {
      held.description->FunID = std::move(held.funId);
      held.description->Index = held.index;
      items_.push_back(std::move(held.description));
    }
    throw;
  }
  return static_cast<int32_t>(records->size());
}

void zkProcessors::describe(const std::string& libraryPath, const std::vector<ProcessorRecordHost>& records) {
  const std::optional<double> modified = fileModificationDate(libraryPath);
  const Variant lastUpdated = modified ? Variant::Date(*modified) : Variant();
  const std::string dllName = fileNamePart(libraryPath);
  for (const ProcessorRecordHost& r : records) {
    const auto p = Add(identifierFor(toUpperAscii(r.FunctionId), dllName, trimBlanks(r.ComputeExport)));
    p->SetDetailsLoaded(true);  // built whole here: nothing to read from a database file
    p->Toolbox = trimBlanks(r.CategoryPath);
    p->Caption = trimBlanks(r.Caption);
    p->LastUpdated = lastUpdated;
    zkFunction& fn = *p->Funktion();
    fn.FKTname = trimBlanks(r.ComputeExport);
    fn.DLLName = dllName;
    fn.DllType = kLibraryFunctionType;
    // Probed by the full path: a bare name would be looked for in whatever folder is current.
    p->FunctionInDLL = port_->checkLibFn(libraryPath, fn.FKTname) ? 1 : 0;
    zkConfig& cfg = *p->Config();
    cfg.Caption = trimBlanks(r.DialogCaption);
    cfg.FKTname = trimBlanks(r.DialogFunction);
    cfg.DLLName = trimBlanks(r.DialogLibrary);
    if (cfg.DLLName.empty()) cfg.DLLName = dllName;
    cfg.DllType = trimBlanks(r.DialogDllType);
    AddParameters(*p, r.Params, ParameterAccess);
    p->OutPutType = r.OutPutType < 0 ? 0 : r.OutPutType;
    fillPins(*p, *p->PinIn(), r.PinsIn);
    fillPins(*p, *p->PinOut(), r.PinsOut);
  }
}

}  // namespace procdb
