// A processor library made for the kernel's tests: the "Binarisation" record with its dialog,
// parameters and pins, a second processor with unusual lists, and the numbered texts; the
// binarisation compute and dialog exports, written as processor libraries write them, and exports
// that fail in each way a processor can.
#include <new>

#include "platform/cexception.h"
#include "platform/numeric.h"
#include "zkDispatch.h"
#include "zkInterface.h"
#include "zkPlugin.h"

namespace {

const InfoPair kInfos[] = {
    {"Version", "2.0"}, {"Author", "Norvalis"}, {"Compiled", "16.12.2024 12:00"}, {nullptr, nullptr}};

const DialogRef kBinDialog = {"L", "", "DlgBin", " "};

const ParamRecord kBinParams[] = {
    {"above", zkDOUBLE, "255"}, {"below", zkDOUBLE, "0"}, {"threshold", zkDOUBLE, "128"}, {nullptr, 0, nullptr}};

const PinRecord kImagePin[] = {{"Bilddaten", 1, 0x1d, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};

const ProcessorRecord kBinarisation = {
    "_BinImage", "Binarisation", "6F1C2A30-8E4B-4D7A-9C21-3B5E7F901A42",
    "Bildverarbeitung\\Segmentierung\\", zkOutNone, &kBinDialog, kBinParams, kImagePin, kImagePin,
    kInfos};

// No dialog, no parameters, a pin whose Required word is neither 0 nor 1, no output pins.
const PinRecord kOddPin[] = {{"Daten", 2, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kNoPins[] = {{nullptr, 0, 0, 0, 0}};

const ProcessorRecord kIdle = {
    "_Idle", "Leerlauf", "0B7D44E2-51C9-4F3E-A8B6-2D90C4E1F357", "Test\\", zkOutText, nullptr,
    nullptr, kOddPin, kNoPins, nullptr};

const ProcessorRecord* const kProcessors[] = {&kBinarisation, &kIdle, nullptr};
const ProcessorList kList = {kProcessors, 0};
const LibraryRecord kLibrary = {4, "zkTestBinLib.so", 1, kInfos};

}  // namespace

ZK_PLUGIN_EXPORT const LibraryRecord* zkGetInfos_Dll() { return &kLibrary; }

ZK_PLUGIN_EXPORT const ProcessorList* zkGetInfos_Procs() { return &kList; }

ZK_PLUGIN_EXPORT const char* zkGetString(UINT id) {
  switch (id) {
    case 1: return "Binarisierung";
    case 2: return "Schwellwert für Grauwerte";
    default: return nullptr;
  }
}

// --- binarisation ----------------------------------------------------------------------------

namespace {

// Accepted element types of both pins: the record's TypeMask 0x1d.
using BinTypes = zkTypeSet<BYTE, LONG, float, double>;
static_assert(BinTypes::mask == 0x1d);

// Elements at or above the threshold become `above`, the others `below`.
template <class T>
void binarise(zkMatrixView<const T> in, zkMatrixView<T> out, double threshold, double above, double below) {
  const T high = plat::storeAs<T>(above);
  const T low = plat::storeAs<T>(below);
  for (int32_t y = 0; y < in.height; ++y) {
    const T* src = in.row(y);
    T* dst = out.row(y);
    for (ptrdiff_t i = 0; i < in.rowLength(); ++i) dst[i] = src[i] >= threshold ? high : low;
  }
}

}  // namespace

ZK_PLUGIN_EXPORT int _BinImage() {
  double above = 0, below = 0, threshold = 0;
  Parameter::zkGetParameter(0, &above);
  Parameter::zkGetParameter(1, &below);
  Parameter::zkGetParameter(2, &threshold);
  zkInterface::zkSetPin(0);
  const LONG n = zkInterface::zkGetMCount();
  zkDispatch<BinTypes>(zkPinSide::Input, 0, zkPin::zkGetIPinType(), [&](auto tag) {
    using T = typename decltype(tag)::type;
    if (zkPin::zkGetOPinType() != zkTypeOf<T>) zkThrowUnsupported(zkPinSide::Output, 0);
    for (LONG m = 0; m < n; ++m) {
      zkInterface::zkSetMatrix(m);
      zkMInfo info;
      zkInfo::zkGetMInfo(&info);
      binarise<T>(zkInterface::zkGetIView<T>(), zkInterface::zkGetOView<T>(&info), threshold, above, below);
    }
  });
  zkMInfo meta;
  zkInfo::zkGetMetaInfo(&meta);
  zkInfo::zkSetMetaInfo(&meta);
  zkNMessages::zkWriteProtocol("Binarisierung: %d Bilder\r\n", n);
  return 1;
}

// Without parameters the dialog makes them from the record's defaults; otherwise it raises the
// threshold by one, as if the user had changed it.
ZK_PLUGIN_EXPORT int DlgBin() {
  if (!Parameter::zkExistPar()) {
    Parameter::zkSetPCount(3);
    const double defaults[] = {255.0, 0.0, 128.0};
    for (LONG i = 0; i < 3; ++i) {
      Parameter::zkSetPType(i, zkDOUBLE);
      Parameter::zkSetParameter(i, defaults[i]);
    }
    return 1;
  }
  double threshold = 0;
  Parameter::zkGetParameter(2, &threshold);
  Parameter::zkSetParameter(2, threshold + 1);
  return 1;
}

// --- failures --------------------------------------------------------------------------------

ZK_PLUGIN_EXPORT int _FailProc() { throw new zkProcEx("Schwelle %s", "100% erreicht"); }
ZK_PLUGIN_EXPORT int _FailKernel() {
  zkInterface::zkSetPin(5);
  return zkPin::zkGetIPinType();
}
ZK_PLUGIN_EXPORT int _FailInt() { throw 42; }
ZK_PLUGIN_EXPORT int _FailCException() { throw new CException("Die Datei ist gesperrt."); }
ZK_PLUGIN_EXPORT int _FailAlloc() { throw std::bad_alloc(); }

// Returns 0 without an error text, after registering a message procedure.
ZK_PLUGIN_EXPORT int _ReturnZero() {
  zkNM::RegisterNMessageProc([](LONG, void*, void*) { return 0; });
  return 0;
}
