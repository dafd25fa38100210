#include "procdb/descriptions.h"

#include "platform/paths.h"
#include "procdb/catalogue.h"
#include "procdb/errors.h"
#include "procdb/texts.h"

namespace procdb {

void raiseNoSuchPosition(const char* source, int32_t position, int32_t count) {
  raiseError(kErrSubscript, source,
             Text(kTxtNoSuchPosition, {std::to_string(position), std::to_string(count)}));
}

void raiseNoSuchKey(const char* source, std::string_view key) {
  raiseError(kErrSubscript, source, Text(kTxtNoSuchKey, {key}));
}

void raiseDuplicateKey(const char* source, std::string_view key) {
  raiseError(kErrDuplicateKey, source, Text(kTxtDuplicateKey, {key}));
}

namespace {

template <class T>
std::shared_ptr<T> orNew(std::shared_ptr<T> p) {
  return p ? std::move(p) : std::make_shared<T>();
}

}  // namespace

std::shared_ptr<zkProcPin> zkProcPin::Copy() const { return std::make_shared<zkProcPin>(*this); }

std::shared_ptr<zkProcPin> zkPins::Add() {
  pins_.push_back(std::make_shared<zkProcPin>());
  return pins_.back();
}

const std::shared_ptr<zkProcPin>& zkPins::Item(int32_t position) const {
  if (position < 1 || position > Count()) raiseNoSuchPosition("zkPins", position, Count());
  return pins_[static_cast<size_t>(position - 1)];
}

void zkPins::Remove(int32_t position) {
  if (position < 1 || position > Count()) raiseNoSuchPosition("zkPins", position, Count());
  pins_.erase(pins_.begin() + (position - 1));
}

std::shared_ptr<zkPins> zkPins::Copy() const {
  auto copy = std::make_shared<zkPins>();
  for (const auto& pin : pins_) copy->pins_.push_back(pin->Copy());
  copy->Parent = Parent;
  return copy;
}

std::shared_ptr<zkParameter> zkParameter::Copy() const {
  return std::make_shared<zkParameter>(*this);
}

std::shared_ptr<zkParameter> zkParameters::Add(const std::string& name, int32_t dataType,
                                                 const Variant& value) {
  auto p = std::make_shared<zkParameter>();
  p->ParName = name;
  p->DataType = dataType;
  p->Value = value;
  p->DefaultValue = value;
  return items_.Append(std::move(p));
}

bool zkParameters::Exist(std::string_view name) const {
  for (const auto& p : items_)
    if (plat::iequals(p->ParName, name)) return true;
  return false;
}

std::shared_ptr<zkParameters> zkParameters::Copy() const {
  auto copy = std::make_shared<zkParameters>();
  for (const auto& p : items_) copy->items_.Append(p->Copy());
  return copy;
}

std::shared_ptr<zkFunction> zkFunction::Copy() const {
  auto copy = std::make_shared<zkFunction>();
  copy->DllType = DllType;
  copy->DLLName = DLLName;
  copy->FKTname = FKTname;
  return copy;
}

std::shared_ptr<zkConfig> zkConfig::Copy() const { return std::make_shared<zkConfig>(*this); }

zkProcessor::zkProcessor()
    : pinIn_(std::make_shared<zkPins>()),
      pinOut_(std::make_shared<zkPins>()),
      config_(std::make_shared<zkConfig>()),
      funktion_(std::make_shared<zkFunction>()),
      parameter_(std::make_shared<zkParameters>()) {}

void zkProcessor::SetPinIn(std::shared_ptr<zkPins> pins) { pinIn_ = orNew(std::move(pins)); }
void zkProcessor::SetPinOut(std::shared_ptr<zkPins> pins) { pinOut_ = orNew(std::move(pins)); }
void zkProcessor::SetConfig(std::shared_ptr<zkConfig> config) { config_ = orNew(std::move(config)); }
void zkProcessor::SetFunktion(std::shared_ptr<zkFunction> function) {
  funktion_ = orNew(std::move(function));
}
void zkProcessor::SetParameter(std::shared_ptr<zkParameters> parameters) {
  parameter_ = orNew(std::move(parameters));
}

zkProcessors* zkProcessor::Parent() const { return parent_.lock().get(); }

void zkProcessor::SetParent(zkProcessors* catalogue) {
  parent_ = catalogue ? catalogue->anchor_ : std::weak_ptr<zkProcessors>();
}

void zkProcessor::SetDetailsLoaded(bool loaded) {
  detailsLoaded_ = loaded;
  if (loaded) functionLoaded_ = true;
}

void zkProcessor::loadPending(bool functionOnly) const {
  zkProcessors* catalogue = Parent();
  if (!catalogue) return;
  // Completing a pending part is logically const: the description only becomes what its
  // record says it is. Every description is created non-const (std::make_shared).
  auto& self = const_cast<zkProcessor&>(*this);
  if (functionOnly) {
    self.SetFunctionLoaded(true);
    catalogue->LoadProcessor(self, true, true);
  } else {
    self.SetDetailsLoaded(true);
    catalogue->LoadProcessor(self, false, false);
  }
}

std::shared_ptr<zkProcessor> zkProcessor::Copy() const {
  const auto& config = Config();  // completes a pending description before anything is copied
  auto copy = std::make_shared<zkProcessor>();
  copy->Index = Index;
  copy->FunID = FunID;
  copy->Caption = Caption;
  copy->Toolbox = Toolbox;
  copy->LastUpdated = LastUpdated;
  copy->FunctionInDLL = FunctionInDLL;
  copy->IsUnVisible = IsUnVisible;
  copy->Locked = Locked;
  copy->Param = Param;
  copy->DefaultParam = DefaultParam;
  copy->OutPutType = OutPutType;
  copy->FileOffset = FileOffset;
  copy->functionLoaded_ = functionLoaded_;
  copy->detailsLoaded_ = detailsLoaded_;
  copy->pinIn_ = pinIn_->Copy();
  copy->pinOut_ = pinOut_->Copy();
  copy->config_ = config->Copy();
  copy->funktion_ = funktion_->Copy();
  copy->parameter_ = parameter_;  // shared on purpose: a box's copy sees the same named values
  return copy;
}

}  // namespace procdb
