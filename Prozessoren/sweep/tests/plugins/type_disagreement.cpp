// A processor library made for the sweep's own test: its one export copies its BYTE or float
// pictures and adds a quarter to every element of a float picture, as a body whose float instance
// computes another rule does, and it carries an integer parameter that no range row describes.
// The sweep reports both.
#include "zkInterface.h"
#include "zkPlugin.h"

namespace {

constexpr intptr_t kTypes = (1 << zkBYTE) | (1 << zkFLOAT);
const PinRecord kImageIn[] = {{"Bilddaten", 1, kTypes, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kImageOut[] = {{"Bilddaten", 1, kTypes, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};
const ParamRecord kParams[] = {{"Modus", zkLONG, "0"}, {nullptr, 0, nullptr}};
const ProcessorRecord kTypeFault = {"_TypeFault",    "Typfehler", "0C4D5E6F-7A8B-49C0-8D1E-2F3A4B5C6D7E",
                                    "Test\\Sweep\\", zkOutNone,   nullptr,
                                    kParams,         kImageIn,    kImageOut,
                                    nullptr};
const ProcessorRecord* const kProcessors[] = {&kTypeFault, nullptr};
const ProcessorList kList = {kProcessors, 0};
const LibraryRecord kLibrary = {4, "", 1, nullptr};

template <class TIn, class TOut>
void copyPictures() {
  const LONG count = zkInterface::zkGetMCount();
  for (LONG m = 0; m < count; ++m) {
    zkInterface::zkSetMatrix(m);
    zkMInfo info = zkInterface::zkGetMInfo();
    const auto in = zkInterface::zkGetIView<TIn>();
    const auto out = zkInterface::zkGetOView<TOut>(&info);
    for (int32_t y = 0; y < in.height; ++y)
      for (ptrdiff_t k = 0; k < in.rowLength(); ++k)
        out.data[y * out.stride + k] =
            static_cast<TOut>(in.data[y * in.stride + k] + (zkTypeCode<TIn>::value == zkFLOAT ? 0.25 : 0.0));
  }
}

template <class TIn>
void copyInto() {
  if (zkInterface::zkGetOPinType() == zkFLOAT)
    copyPictures<TIn, float>();
  else
    copyPictures<TIn, BYTE>();
}

}  // namespace

ZK_PLUGIN_EXPORT const LibraryRecord* zkGetInfos_Dll() { return &kLibrary; }

ZK_PLUGIN_EXPORT const ProcessorList* zkGetInfos_Procs() { return &kList; }

// The symbol "_TypeFault", under a C++ name clear of the names reserved to the compiler.
ZK_PLUGIN_EXPORT int typeFault() __asm__("_TypeFault");
ZK_PLUGIN_EXPORT int typeFault() {
  zkInterface::zkSetPin(0);
  if (zkInterface::zkGetIPinType() == zkFLOAT)
    copyInto<float>();
  else
    copyInto<BYTE>();
  return 1;
}
