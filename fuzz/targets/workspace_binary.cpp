// Workspace files (.zkp) as the workbench opens them (binary 2.0, or text), and the same bytes as
// clipboard content.
#include "workspace_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::readWorkspace(data, size, fuzz::WorkspaceForm::Binary);
  return 0;
}
