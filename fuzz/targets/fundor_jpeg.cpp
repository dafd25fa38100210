// JPEG pictures (.jpg) read by the base processor library's reading processor.
#include "processor_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::readThroughFileInput(data, size, ".jpg", fuzz::Matrices::One);
  return 0;
}
