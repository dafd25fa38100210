// A processor library made for the sweep's own test: its one export hands out, as its output, a
// scratch buffer it never wrote, as a processor that forgets part of its work does, in the block an
// earlier buffer of the call gave back. Under two fill patterns of fresh memory its output
// differs, which the sweep reports.
#include <cstring>
#include <memory>
#include <vector>

#include "zkInterface.h"
#include "zkPlugin.h"

namespace {

const PinRecord kNoPins[] = {{nullptr, 0, 0, 0, 0}};
const PinRecord kImageOut[] = {{"Bilddaten", 1, 1 << zkBYTE, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};
const ParamRecord kNoParams[] = {{nullptr, 0, nullptr}};
const ProcessorRecord kUnwritten = {
    "_Unwritten", "Ungeschrieben", "6B1D2F88-3C4E-4F60-91A2-B3C4D5E6F708", "Test\\Sweep\\", zkOutNone,
    nullptr, kNoParams, kNoPins, kImageOut, nullptr};
const ProcessorRecord* const kProcessors[] = {&kUnwritten, nullptr};
const ProcessorList kList = {kProcessors, 0};
const LibraryRecord kLibrary = {4, "", 1, nullptr};

}  // namespace

ZK_PLUGIN_EXPORT const LibraryRecord* zkGetInfos_Dll() { return &kLibrary; }

ZK_PLUGIN_EXPORT const ProcessorList* zkGetInfos_Procs() { return &kList; }

// The symbol "_Unwritten", under a C++ name clear of the names reserved to the compiler.
ZK_PLUGIN_EXPORT int unwritten() __asm__("_Unwritten");
ZK_PLUGIN_EXPORT int unwritten() {
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  zkMInfo info;
  info.x = 4;
  info.y = 3;
  info.planes = 1;
  const auto out = zkInterface::zkGetOView<BYTE>(&info);
  {
    // An earlier step's buffer of the same size, given back before the scratch is taken.
    std::vector<BYTE> earlier(out.size(), 7);
    asm volatile("" : : "r"(earlier.data()) : "memory");
  }
  const std::unique_ptr<BYTE[]> scratch(new BYTE[out.size()]);  // left as the heap gives it
  std::memcpy(out.data, scratch.get(), out.size());
  return 1;
}
