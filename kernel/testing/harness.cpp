#include "zkTestHarness.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "SafeArray.h"
#include "call_record.h"
#include "platform/numeric.h"
#include "zkDispatch.h"
#include "zkInterface.h"

namespace korvund::testing {
namespace {

// Runs a kernel operation while preparing or reading a call; a kernel failure becomes
// std::runtime_error, since it is the harness's use that went wrong.
template <class F>
auto prepared(const char* step, F&& f) {
  try {
    return f();
  } catch (zkEx* e) {
    const std::string text = std::string(step) + ": " + (e != nullptr ? e->GetInfoTxt() : "");
    delete e;
    throw std::runtime_error(text);
  }
}

int freshMemoryFill = 0xa5;

// Fills the memory the heap hands out with a pattern while it lives (and freed memory with its
// complement), so that an output element nobody wrote reads as that pattern in every test, not
// as whatever an earlier test left in the heap. A process that set its own pattern keeps it.
class FreshMemoryFilled {
 public:
  FreshMemoryFilled() : own_(std::getenv("MALLOC_PERTURB_") == nullptr) {
    if (own_) ::mallopt(M_PERTURB, freshMemoryFill);
  }
  FreshMemoryFilled(const FreshMemoryFilled&) = delete;
  FreshMemoryFilled& operator=(const FreshMemoryFilled&) = delete;
  ~FreshMemoryFilled() {
    if (own_) ::mallopt(M_PERTURB, 0);
  }

 private:
  bool own_;
};

// Hands the pin table and parameter arrays to the kernel for as long as it lives, and takes the
// references back afterwards, so that the kernel never keeps arrays the harness has destroyed.
class Handover {
 public:
  Handover(ParameterArrays* params, const PinTable& table) { vbPutData(nullptr, params, table.get()); }
  Handover(const Handover&) = delete;
  Handover& operator=(const Handover&) = delete;
  ~Handover() { vbPutData(nullptr, nullptr, nullptr); }
};

SAFEARRAY* intArray(const std::vector<int32_t>& values) {
  SAFEARRAY* a = SafeArrayCreateVector(VT_I4, 0, static_cast<uint32_t>(values.size()));
  if (!values.empty()) std::memcpy(a->pvData, values.data(), values.size() * sizeof(int32_t));
  return a;
}

VARIANT variantOf(const Param& p) {
  VARIANT v;
  VariantInit(&v);
  v.ullVal = 0;
  switch (p.type) {
    case zkBYTE: v.vt = VT_UI1; v.bVal = plat::storeAs<BYTE>(p.value); break;
    case zkSHORT: v.vt = VT_I2; v.iVal = plat::storeAs<SHORT>(p.value); break;
    case zkLONG: v.vt = VT_I4; v.lVal = plat::storeAs<LONG>(p.value); break;
    case zkFLOAT: v.vt = VT_R4; v.fltVal = static_cast<float>(p.value); break;
    case zkDOUBLE: v.vt = VT_R8; v.dblVal = p.value; break;
    default: break;
  }
  return v;
}

double valueOf(const VARIANT& v) {
  switch (v.vt) {
    case VT_UI1: return v.bVal;
    case VT_I2: return v.iVal;
    case VT_I4: return v.lVal;
    case VT_R4: return v.fltVal;
    case VT_R8: return v.dblVal;
    default: return 0;
  }
}

// Writes the matrices into the streams of output pins, acting as a processor that produced them.
void fillStreams(const std::vector<InputPin>& inputs, const std::vector<int32_t>& streams) {
  std::vector<std::pair<int32_t, int32_t>> pins;
  for (size_t i = 0; i < inputs.size(); ++i) pins.emplace_back(streams[i], inputs[i].type);
  PinTable table({}, pins);
  Handover handover(nullptr, table);
  prepared("writing the inputs", [&] {
    for (size_t i = 0; i < inputs.size(); ++i) {
      if (!inputs[i].connected) continue;
      zkInterface::zkSetPin(static_cast<LONG>(i));
      zkMInfo meta;
      meta.zkSetName("%s", inputs[i].streamName.c_str());
      meta.userdef = inputs[i].streamUserdef;
      zkInfo::zkSetMetaInfo(&meta);
      for (size_t m = 0; m < inputs[i].matrices.size(); ++m) {
        const Matrix& mx = inputs[i].matrices[m];
        if (mx.values.size() != static_cast<size_t>(mx.x) * mx.y * mx.planes)
          throw std::runtime_error("matrix values do not fit x * y * planes");
        zkInterface::zkSetMatrix(static_cast<LONG>(m));
        zkMInfo info;
        info.x = mx.x;
        info.y = mx.y;
        info.planes = mx.planes;
        info.zkSetName("%s", mx.name.c_str());
        info.userdef = mx.userdef;
        if (!mx.path.empty()) info.zkSetsPath("%s", mx.path.c_str());
        void* buffer = zkInterface::zkGetOVector(&info);
        zkDispatch<zkNumericTypes>(zkPinSide::Output, static_cast<LONG>(i), inputs[i].type, [&](auto tag) {
          using T = typename decltype(tag)::type;
          T* out = static_cast<T*>(buffer);
          for (size_t k = 0; k < mx.values.size(); ++k) out[k] = plat::storeAs<T>(mx.values[k]);
        });
      }
    }
    return 0;
  });
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
}

// Reads the current input matrix back as the viewers do.
Matrix readMatrix(zkType type) {
  Matrix mx;
  mx.type = type;
  zkMInfoVB info{};
  if (vbGetMInfo(&info) == 0) throw std::runtime_error("vbGetMInfo failed: " + takeText(vbGetError));
  mx.x = info.x;
  mx.y = info.y;
  mx.planes = info.planes;
  mx.name = bstrText(info.name);
  mx.path = bstrText(info.path);
  SysFreeString(info.name);
  SysFreeString(info.path);
  zkMInfo full;
  prepared("reading the outputs", [&] { zkInfo::zkGetMInfo(&full); });
  mx.userdef = full.userdef;
  SAFEARRAY* values = nullptr;
  if (vbGetIVector_d(&values) == 0) throw std::runtime_error("vbGetIVector_d failed: " + takeText(vbGetError));
  const auto* data = static_cast<const double*>(values->pvData);
  mx.values.assign(data, data + SafeArrayElementCount(values));
  SafeArrayDestroy(values);
  return mx;
}

// Reads every connected output stream back: its matrices into r.outputs, its name and user data
// into r.streams.
void readStreams(const std::vector<OutputPin>& outputs, const std::vector<int32_t>& streams, Result& r) {
  std::vector<std::pair<int32_t, int32_t>> pins;
  for (size_t j = 0; j < outputs.size(); ++j) pins.emplace_back(streams[j], outputs[j].type);
  PinTable table(pins, {});
  Handover handover(nullptr, table);
  std::vector<std::vector<Matrix>>& result = r.outputs;
  result.assign(outputs.size(), {});
  r.streams.assign(outputs.size(), zkMInfo());
  for (size_t j = 0; j < outputs.size(); ++j) {
    if (!outputs[j].connected) continue;
    vbSetPin(static_cast<LONG>(j));
    prepared("reading the outputs", [&] { zkInfo::zkGetMetaInfo(&r.streams[j]); });
    const int32_t count = vbGetMCount();
    if (count < 0) throw std::runtime_error("vbGetMCount failed: " + takeText(vbGetError));
    for (int32_t m = 0; m < count; ++m) {
      vbSetMatrix(m);
      result[j].push_back(readMatrix(outputs[j].type));
    }
  }
}

// Stream numbers: the connected pins in order, inputs first; -1 for the others.
std::vector<int32_t> numberStreams(const std::vector<bool>& connected, int32_t& next) {
  std::vector<int32_t> streams;
  for (bool c : connected) streams.push_back(c ? next++ : -1);
  return streams;
}

}  // namespace

Matrix matrix(zkType type, int32_t x, int32_t y, std::vector<double> values, int32_t planes) {
  Matrix m;
  m.type = type;
  m.x = x;
  m.y = y;
  m.planes = planes;
  m.values = std::move(values);
  return m;
}

InputPin in(const Matrix& m) {
  InputPin p;
  p.type = m.type;
  p.matrices = {m};
  return p;
}
InputPin in(zkType type, std::vector<Matrix> matrices) {
  InputPin p;
  p.type = type;
  p.matrices = std::move(matrices);
  return p;
}
InputPin unconnectedIn(zkType type) {
  InputPin p;
  p.type = type;
  p.connected = false;
  return p;
}
OutputPin out(zkType type) { return {type, true}; }
OutputPin unconnectedOut(zkType type) { return {type, false}; }

Param par(double value) { return {zkDOUBLE, value, {}}; }
Param par(float value) { return {zkFLOAT, value, {}}; }
Param par(LONG value) { return {zkLONG, static_cast<double>(value), {}}; }
Param par(SHORT value) { return {zkSHORT, static_cast<double>(value), {}}; }
Param par(BYTE value) { return {zkBYTE, static_cast<double>(value), {}}; }
Param par(const char* text) { return {zkSTRING, 0, text != nullptr ? text : ""}; }
Param par(zkType type, double value) { return {type, value, {}}; }

PinTable::PinTable(const std::vector<std::pair<int32_t, int32_t>>& inputs,
                   const std::vector<std::pair<int32_t, int32_t>>& outputs) {
  std::vector<int32_t> values{static_cast<int32_t>(inputs.size()), static_cast<int32_t>(outputs.size())};
  for (const auto* side : {&inputs, &outputs})
    for (const auto& [stream, type] : *side) {
      values.push_back(stream);
      values.push_back(type);
    }
  table_ = intArray(values);
}

PinTable::~PinTable() { SafeArrayDestroy(table_); }

ParameterSet::ParameterSet(const std::vector<Param>& params) {
  if (params.empty()) return;
  const auto n = static_cast<uint32_t>(params.size());
  std::vector<int32_t> types;
  for (const Param& p : params) types.push_back(p.type);
  arrays_.Types = intArray(types);
  arrays_.Values = SafeArrayCreateVector(VT_VARIANT, 0, n);
  SafeArray::CreateS(&arrays_.Texts, n, sizeof(SAFEARRAY*));
  auto* values = static_cast<VARIANT*>(arrays_.Values->pvData);
  auto* texts = static_cast<SAFEARRAY**>(arrays_.Texts->pvData);
  for (uint32_t i = 0; i < n; ++i) {
    if (params[i].type == zkSTRING)
      zkString::CharToSa(params[i].text.c_str(), &texts[i], 0);
    else
      values[i] = variantOf(params[i]);
  }
}

ParameterSet::~ParameterSet() {
  if (arrays_.Texts != nullptr) {
    auto* texts = static_cast<SAFEARRAY**>(arrays_.Texts->pvData);
    for (uint32_t i = 0; i < SafeArrayElementCount(arrays_.Texts); ++i) SafeArrayDestroy(texts[i]);
  }
  for (SAFEARRAY* a : {arrays_.Types, arrays_.Values, arrays_.Texts})
    if (a != nullptr) SafeArrayDestroy(a);
}

std::vector<Param> ParameterSet::read() const {
  std::vector<Param> params;
  if (arrays_.Types == nullptr) return params;
  const auto* types = static_cast<const int32_t*>(arrays_.Types->pvData);
  for (uint32_t i = 0; i < SafeArrayElementCount(arrays_.Types); ++i) {
    Param p;
    p.type = static_cast<zkType>(types[i]);
    if (p.type == zkSTRING && arrays_.Texts != nullptr && i < SafeArrayElementCount(arrays_.Texts)) {
      SAFEARRAY* text = static_cast<SAFEARRAY* const*>(arrays_.Texts->pvData)[i];
      if (text != nullptr) p.text = static_cast<const char*>(text->pvData);
    } else if (arrays_.Values != nullptr && i < SafeArrayElementCount(arrays_.Values)) {
      p.value = valueOf(static_cast<const VARIANT*>(arrays_.Values->pvData)[i]);
    }
    params.push_back(p);
  }
  return params;
}

std::vector<int32_t> writeStreams(const std::vector<InputPin>& inputs, int32_t firstStream) {
  std::vector<bool> connected;
  for (const InputPin& p : inputs) connected.push_back(p.connected);
  const std::vector<int32_t> streams = numberStreams(connected, firstStream);
  fillStreams(inputs, streams);
  return streams;
}

void setFreshMemoryFill(int fill) { freshMemoryFill = fill; }

void resetKernel() {
  vbDeleteAll();
  takeText(vbGetError);
  takeText(vbGetWarning);
  takeText(vbGetProtocol);
  vbResetWarningCount();
}

std::string takeText(int32_t (*entry)(BSTR*)) {
  BSTR b = nullptr;
  entry(&b);
  std::string text = bstrText(b);
  SysFreeString(b);
  return text;
}

Harness::Harness(std::string libraryPath) : path_(std::move(libraryPath)) {
  vbFree();
  vbVarNull();
  // Keeps the library loaded between calls; the handle is written whenever the library loads.
  vbGetFnPtr(path_.c_str(), "zkGetInfos_Procs", &module_);
}

Harness::~Harness() {
  if (module_ != nullptr) vbFreeLib(&module_);
}

namespace {

// The texts and the warning count after a call.
void takeTexts(Result& r) {
  r.error = takeText(vbGetError);
  r.warning = takeText(vbGetWarning);
  r.protocol = takeText(vbGetProtocol);
  r.warningCount = vbGetWarningCount();
}

}  // namespace

Result Harness::call(const std::string& exportName, const std::vector<InputPin>& inputs,
                     const std::vector<OutputPin>& outputs, const std::vector<Param>& params) {
  resetKernel();
  const std::vector<int32_t> inStreams = writeStreams(inputs);
  std::vector<bool> outConnected;
  for (const OutputPin& p : outputs) outConnected.push_back(p.connected);
  auto next = static_cast<int32_t>(std::count_if(inStreams.begin(), inStreams.end(), [](int32_t s) { return s >= 0; }));
  const std::vector<int32_t> outStreams = numberStreams(outConnected, next);

  std::vector<std::pair<int32_t, int32_t>> inPins, outPins;
  for (size_t i = 0; i < inputs.size(); ++i) inPins.emplace_back(inStreams[i], inputs[i].type);
  for (size_t j = 0; j < outputs.size(); ++j) outPins.emplace_back(outStreams[j], outputs[j].type);
  PinTable table(inPins, outPins);
  ParameterSet set(params);

  Result r;
  plat::HMODULE module = nullptr;
  const zkProcFn fn = vbGetFnPtr(path_.c_str(), exportName.c_str(), &module);
  {
    Handover handover(set.arrays(), table);
    FreshMemoryFilled filled;
    r.returned = vbCallFnPtr(&fn, path_.c_str(), exportName.c_str());
    vbGetPar(set.arrays());
  }
  r.params = set.read();
  recordCall(path_, exportName, inputs, outputs, params, r.returned);
  if (module != nullptr) vbFreeLib(&module);
  takeTexts(r);
  readStreams(outputs, outStreams, r);
  return r;
}

Result Harness::dialog(const std::string& exportName, const std::vector<Param>& params) {
  resetKernel();
  ParameterSet set(params);
  Result r;
  vbPutPar(set.arrays());
  r.returned = vbCallFn(path_.c_str(), exportName.c_str());
  vbGetPar(set.arrays());
  vbPutData(nullptr, nullptr, nullptr);
  r.params = set.read();
  takeTexts(r);
  return r;
}

std::string bstrText(BSTR b) { return b != nullptr ? std::string(b, SysStringByteLen(b)) : std::string(); }

std::string procError(const std::string& text) { return "Prozessor-Fehler: " + text; }

std::string refusal(const char* side, int pin) {
  return procError("Der am " + std::to_string(pin) + ". " + side +
                   "-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt.");
}

HostRecords::HostRecords(const std::string& libraryPath) {
  if (vbGetInfos_Dll(libraryPath.c_str(), &library_) != -1 ||
      vbGetInfos_Procs(libraryPath.c_str(), &processors_) != -1)
    throw std::runtime_error("no description records in " + libraryPath + ": " + takeText(vbGetError));
}

HostRecords::~HostRecords() {
  vbReleaseInfos_Dll(&library_);
  vbReleaseInfos_Procs(&processors_);
}

size_t HostRecords::size() const { return count(processors_); }

const ProcessorRecordHost& HostRecords::operator[](size_t i) const {
  if (i >= size()) throw std::runtime_error("no processor record " + std::to_string(i));
  return entry<ProcessorRecordHost>(processors_, i);
}

size_t HostRecords::count(SAFEARRAY* list) {
  const uint32_t n = SafeArrayElementCount(list);
  return n == 0 ? 0 : n - 1;
}

}  // namespace korvund::testing
