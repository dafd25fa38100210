// The object library's NIF text file (zkFile_Nif). A refused file must leave the object as it
// was; a file read whole must have arrays of the sizes it announced.
#include "Ostrakit/zkFile_Nif.h"
#include "fuzz_support.h"
#include "platform/automation_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zkFile_Nif nif;
  std::string path = fuzz::writeInput(data, size, "input.nif");
  try {
    if (!nif.Load(path)) fuzz::finding("an existing file was not read");
  } catch (const plat::AutomationError&) {
    return 0;
  }
  zkArray values;
  zkArray names;
  nif.GetValues(values);
  nif.GetNames(names);
  if (values.size() != static_cast<size_t>(nif.m()) * static_cast<size_t>(nif.n()) ||
      names.size() != static_cast<size_t>(nif.m()))
    fuzz::finding("the arrays do not have the sizes the file announced");
  return 0;
}
