// The processor interface: pins, input and output matrices, matrix information and paths.
#include "zkInterface.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kernel_state.h"
#include "platform/file_size.h"
#include "pins.h"
#include "zkDispatch.h"
#include "zkVariant.h"

using korvund::kernel;

namespace {

[[noreturn]] void noData() { throw new zkKnlEx("Es sind keine Daten vorhanden!"); }

template <class T>
T* checked(T* record) {
  if (record == nullptr) throw new zkKnlEx("Bitte überprüfen Sie Ihre Daten!");
  return record;
}

// planes x y x x in 32 bits, wrapping as the processors' integer product does.
LONG sizeOf(const zkMInfo& info) {
  return static_cast<LONG>(static_cast<uint32_t>(info.planes) * static_cast<uint32_t>(info.y) *
                           static_cast<uint32_t>(info.x));
}

// Output sizing steps shared by the matrix and stream forms: the pin check, the size written
// back and checked, the type check. Returns the pin's slot. The check looks at the dimensions and
// their true product, not at the wrapping one written back: two negative dimensions must not pass
// as a positive size, nor a product beyond 32 bits as a small one.
korvund::PinSlot prepareSizing(zkMInfo* info) {
  const korvund::PinSlot slot = korvund::outputPin(kernel().currentPin);
  checked(info)->size = sizeOf(*info);
  if (info->x < 1 || info->y < 1 || info->planes < 1)
    throw new zkKnlEx("Die Größenangabe im Infostruct darf nicht kleiner als 1 sein.");
  korvund::checkType(slot.type);
  if (!plat::FileSize(info->x).times(info->y).times(info->planes).atMost(INT32_MAX))
    throw new zkKnlEx("Allokation fehlgeschlagen!");
  return slot;
}

zkDataObject& sizeOutput(zkMInfo* info) {
  const korvund::PinSlot slot = prepareSizing(info);
  zkDataStream& s = korvund::outputStream(kernel().currentPin);
  const UINT before = s.Count();
  zkDataObject& m = korvund::currentOutputMatrix();
  // The elements are written in the pin's type, whatever type the stream was made with.
  m.SetDataType(slot.type);
  // The sizes go in a list kept for the next sizing, which then allocates nothing.
  thread_local std::vector<int32_t> dims(3);
  dims[0] = info->x;
  dims[1] = info->y;
  dims[2] = info->planes;
  try {
    m.Resize(nullptr, dims);
  } catch (zkEx*) {
    // A matrix made for this sizing goes again, with any made to reach its position.
    if (s.Count() > before) s.Resize(before, std::vector<int32_t>{});
    throw;
  }
  m.SetName(info->name);
  m.SetUserData(info->userdef);
  return m;
}

// The current output matrix as it is; the pin's type must be 0 to 4 and the matrix sized.
zkDataObject& sizedOutput() {
  korvund::checkType(korvund::outputPin(kernel().currentPin).type);
  zkDataObject& m = korvund::currentOutputMatrix();
  if (m.GetRawPointer() == nullptr) noData();
  return m;
}

zkRawView viewOf(const zkDataObject& m) {
  zkRawView v;
  if (m.Count() == 0 || m.GetRawPointer() == nullptr) return v;
  v.data = m.GetRawPointer();
  v.width = m.GetDimSize(0);
  v.planes = m.GetDimCount() > 2 ? m.GetDimSize(2) : 1;
  v.stride = static_cast<ptrdiff_t>(v.width) * v.planes;
  // Further dimensions fold into the rows, so that the view covers every element.
  v.height = static_cast<int32_t>(static_cast<ptrdiff_t>(m.Count()) / v.stride);
  return v;
}

zkString pathText(SAFEARRAY* buffer) {
  zkString text;
  if (buffer != nullptr) text = buffer;
  return text;
}

}  // namespace

// --- zkPin ---------------------------------------------------------------------------------

LONG zkPin::zkGetIPinType() { return korvund::inputPin(kernel().currentPin).type; }
LONG zkPin::zkGetOPinType() { return korvund::outputPin(kernel().currentPin).type; }
bool zkPin::zkGetIPinOccupied() { return korvund::inputPin(kernel().currentPin).stream >= 0; }
bool zkPin::zkGetOPinOccupied() { return korvund::outputPin(kernel().currentPin).stream >= 0; }

// --- zkInfo --------------------------------------------------------------------------------

void zkInfo::zkGetMInfo(zkMInfo* info) {
  const zkDataObject& m = korvund::currentInputMatrix();
  checked(info);
  info->x = m.GetDimSize(0);
  info->y = m.GetDimSize(1);
  info->planes = m.GetDimSize(2);
  info->size = sizeOf(*info);
  info->name = m.GetName();
  info->userdef = m.GetUserData();
}

zkMInfo zkInfo::zkGetMInfo() {
  zkMInfo info;
  zkGetMInfo(&info);
  return info;
}

void zkInfo::zkSetMInfo(zkMInfo* info) {
  zkDataObject& m = korvund::currentOutputMatrix();
  m.SetName(checked(info)->name);
  m.SetUserData(info->userdef);
}

void zkInfo::zkGetMetaInfo(zkMInfo* info) {
  const zkDataStream& s = korvund::inputStream(kernel().currentPin);
  checked(info)->name = s.GetName();
  info->userdef = s.GetUserData();
}

void zkInfo::zkSetMetaInfo(zkMInfo* info) {
  zkDataStream& s = korvund::outputStream(kernel().currentPin);
  s.SetName(checked(info)->name);
  s.SetUserData(info->userdef);
}

// --- zkInterface ---------------------------------------------------------------------------

zkInterface::zkInterface() = default;
zkInterface::zkInterface(const zkInterface&) : zkInterface() {}
zkInterface& zkInterface::operator=(const zkInterface&) { return *this; }
zkInterface::~zkInterface() = default;

void zkInterface::zkSetPin(LONG pin) { kernel().currentPin = pin; }
void zkInterface::zkSetMatrix(LONG matrix) { kernel().currentMatrix = matrix; }

LONG zkInterface::zkGetMCount() {
  return static_cast<LONG>(korvund::inputStream(kernel().currentPin).Count());
}

void zkInterface::zkGetMCount(LONG* count, int) { *checked(count) = zkGetMCount(); }

LONG zkInterface::zkGetVecLength() { return static_cast<LONG>(korvund::currentInputMatrix().Count()); }

void zkInterface::zkGetVecLength(LONG* length, int, int) { *checked(length) = zkGetVecLength(); }

LONG zkInterface::zkGetVecLength(zkMType*) { return 0; }

void** zkInterface::zkGetIMatrix() { return korvund::typedInputMatrix().GetXYPointer(); }

void* zkInterface::zkGetIVector() { return korvund::typedInputMatrix().GetRawPointer(); }

void zkInterface::zkGetIVector(zkVariant* v) {
  const LONG pin = kernel().currentPin;
  const int32_t type = korvund::inputPin(pin).type;
  zkDataObject& m = korvund::currentInputMatrix();
  if (m.GetRawPointer() == nullptr) noData();
  korvund::checkType(type);
  korvund::checkElementsMatch(m, type, pin);
  checked(v)->SetBlock(static_cast<zkType>(type), m.GetRawPointer());
}

void** zkInterface::zkGetIDS() {
  const LONG pin = kernel().currentPin;
  const int32_t type = korvund::inputPin(pin).type;
  zkDataStream& s = korvund::inputStream(pin);
  for (UINT i = 0; i < s.Count(); ++i) korvund::checkElementsMatch(s[i], type, pin);
  return s.GetRawPointer();
}

bool zkInterface::zkGetMinMax(double* min, double* max) {
  const zkDataObject& m = korvund::currentInputMatrix();
  return m.GetMinMax(*checked(min), *checked(max));
}

bool zkInterface::zkGetMinMaxAbs(double* min, double* max) {
  const zkDataObject& m = korvund::currentInputMatrix();
  return m.GetMinMaxAbs(*checked(min), *checked(max));
}

void** zkInterface::zkGetOMatrix(zkMInfo* info) { return sizeOutput(info).GetXYPointer(); }

void* zkInterface::zkGetOVector(zkMInfo* info) { return sizeOutput(info).GetRawPointer(); }

void zkInterface::zkGetOVector(zkVariant* v, zkMInfo* info) {
  checked(v);
  zkDataObject& m = sizeOutput(info);
  v->SetBlock(static_cast<zkType>(m.GetDataType()), m.GetRawPointer());
}

void** zkInterface::zkGetOMatrixP() { return sizedOutput().GetXYPointer(); }

void* zkInterface::zkGetOVectorP() { return sizedOutput().GetRawPointer(); }

void zkInterface::zkGetOVectorP(zkVariant* v) {
  checked(v);
  zkDataObject& m = sizedOutput();
  v->SetBlock(static_cast<zkType>(korvund::outputPin(kernel().currentPin).type), m.GetRawPointer());
}

void** zkInterface::zkGetODS(zkMInfo* info, LONG n) {
  const korvund::PinSlot slot = prepareSizing(info);
  if (n < 0) throw new zkKnlEx("Bitte überprüfen Sie Ihre Daten!");
  zkDataStream& s = korvund::outputStream(kernel().currentPin);
  s.SetDataType(slot.type);
  // Kept matrices of another type would be written past their buffers: they get the pin's type
  // and a fresh buffer of their own dimensions.
  const UINT kept = std::min(static_cast<UINT>(n), s.Count());
  for (UINT i = 0; i < kept; ++i) {
    zkDataObject& m = s[i];
    if (m.GetDataType() != slot.type) {
      m.SetDataType(slot.type);
      m.Resize();
    }
  }
  s.Resize(static_cast<UINT>(n), std::vector<int32_t>{info->x, info->y, info->planes});
  return s.GetRawPointer();
}

zkRawView zkInterface::zkGetIViewRaw(zkType type) {
  const LONG pin = kernel().currentPin;
  if (korvund::inputPin(pin).type != type) zkThrowUnsupported(zkPinSide::Input, pin);
  return viewOf(korvund::typedInputMatrix());
}

zkRawView zkInterface::zkGetOViewRaw(zkType type, zkMInfo* info) {
  const LONG pin = kernel().currentPin;
  if (korvund::outputPin(pin).type != type) zkThrowUnsupported(zkPinSide::Output, pin);
  return viewOf(info != nullptr ? sizeOutput(info) : sizedOutput());
}

zkString zkInterface::zkGetAppPath() { return pathText(kernel().appPath); }
zkString zkInterface::zkGetProjectPath() { return pathText(kernel().projectPath); }
HWND zkInterface::zkGetMainhWnd() { return kernel().mainWindow; }
void zkInterface::GetWork(SAFEARRAY** pinTable) { *checked(pinTable) = kernel().pinTable; }

const zkInterface::zkAbout* zkInterface::About() {
  static const zkAbout about[] = {{"Help", "Zentrov (Schnittstelle)"},
                                  {"Version", "2.1"},
                                  {"Compiled", __DATE__ " " __TIME__},
                                  {"Author", "Norvalis"},
                                  {nullptr, nullptr}};
  return about;
}

// --- type dispatch -------------------------------------------------------------------------

void zkThrowUnsupported(zkPinSide side, LONG pin) {
  throw new zkProcEx("Der am %d. %s-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt.", pin + 1,
                     side == zkPinSide::Input ? "Input" : "Output");
}

void zkInterface::zkGetIMatrix(zkVariant*&) {}
void zkInterface::zkGetIDS(zkVariant*&) {}
void zkInterface::zkGetOMatrix(zkVariant*&, zkMInfo*) {}
void zkInterface::zkGetOMatrixP(zkVariant*&) {}
void zkInterface::zkGetODS(zkVariant*&, zkMInfo*, LONG) {}
void zkInterface::GetDObject(zkDataObject*&) {}
