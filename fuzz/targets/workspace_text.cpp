// Text workspace files (version 1.0, first line ";zkProjectFile").
#include "workspace_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::readWorkspace(data, size, fuzz::WorkspaceForm::Text);
  return 0;
}
