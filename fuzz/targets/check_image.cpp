// The basic library's bitmap check CheckImage, on the input as a .bmp file.
#include "GrundelEntry.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceMessageBoxes();
  const int ok = CheckImage(fuzz::writeInput(data, size, "input.bmp").c_str());
  if (ok != 0 && ok != 1) fuzz::finding("CheckImage answered " + std::to_string(ok));
  return 0;
}
