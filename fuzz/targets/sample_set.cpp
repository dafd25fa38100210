// The sample-set file (.zks) loaded into the sample-set editor's state, then written again and
// loaded back, and read by the set model class.
#include <cstdio>

#include "fuzz_support.h"
#include "platform/automation_error.h"
#include "sampleeditor/editor_state.h"
#include "sampleeditor/sample_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceMessageBoxes();
  std::string path = fuzz::writeInput(data, size, "input.zks");
  try {
    zkSalSampleSet model;
    model.Load(path);
  } catch (const plat::AutomationError&) {
  }

  stich::EditorState state(fuzz::scratchFolder());
  state.LoadFile(path);
  for (const stich::ItemClasses& item : state.Items())
    if (item.ClassPerROI.size() != static_cast<size_t>(state.RegionCount()))
      fuzz::finding("a picture's classes do not cover every region");
  if (state.ClassCount() < 1 || state.StdClass() < 0 || state.StdClass() >= state.ClassCount())
    fuzz::finding("the loaded set has no valid standard class");
  const std::string written = fuzz::scratchFolder() + "/written.zks";
  std::remove(written.c_str());
  // A set holding a value its file cannot keep (a NUL, blanks at a name's ends) is refused at the
  // write, naming it, and nothing is written.
  try {
    state.WriteSetFile(written);
  } catch (const plat::AutomationError&) {
    if (FILE* f = std::fopen(written.c_str(), "rb")) {
      std::fclose(f);
      fuzz::finding("a refused set write left a file");
    }
    return 0;
  }
  stich::EditorState again(fuzz::scratchFolder());
  again.LoadFile(written);
  if (again.ClassCount() != state.ClassCount() || again.RegionCount() != state.RegionCount())
    fuzz::finding("a written set does not load back with its classes and regions");
  return 0;
}
