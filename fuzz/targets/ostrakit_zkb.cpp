// The object library's matrix file (zkFile_zkb), read whole as a value and as each element type.
#include "Ostrakit/zkFile_zkb.h"
#include "fuzz_support.h"
#include "platform/automation_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zkFile_zkb file;
  file.File = fuzz::writeInput(data, size, "input.zkb");
  try {
    zkValue value;
    // The typed readers share the generic one's body; one of them per input, by its length.
    switch (size % 3) {
      case 0: file.ReadFile(value); break;
      case 1: {
        zkArray a;
        file.ReadFile_Dbl(a);
        break;
      }
      default: {
        zkArray a;
        file.ReadFile_Byte(a);
        break;
      }
    }
  } catch (const plat::AutomationError&) {
  }
  return 0;
}
