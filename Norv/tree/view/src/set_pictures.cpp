// Removing one picture from a sample-set file, through the sample-set editor's set model, so
// that the file keeps the form the editor reads and writes.
#include <string>

#include "platform/automation_error.h"
#include "sampleeditor/folders.h"
#include "sampleeditor/sample_set.h"
#include "sampleeditor/set_file.h"
#include "tree/texts.h"
#include "tree/view/nTree.h"

namespace tree::view {

void nTree::RemovePicture(const std::string& setFile, const std::string& location, int32_t occurrence) {
  // The set model numbers its pictures by their keys 1..Items; find the key of the entry.
  const stich::SampleSetReader reader(setFile);
  const int32_t count = reader.Number(stich::zks::Common, stich::zks::Items, 0);
  int32_t key = 0;
  for (int32_t k = 1, seen = 0; k <= count && key == 0; ++k)
    if (reader.Text(stich::zks::Items, std::to_string(k)) == location && ++seen == occurrence) key = k;
  if (key == 0)
    throw plat::AutomationError(plat::vbObjectError + 1, "nTree", Text(kTxtPictureNotInSet, {location, setFile}));

  zkSalSampleSet set;
  set.AppPath = stich::GetDataPath() + "/";
  std::string file = setFile;
  if (!set.Load(file))
    throw plat::AutomationError(plat::vbObjectError + 1, "nTree", Text(kTxtPictureNotInSet, {location, setFile}));
  set.zksalSamples().Remove(key);
  set.Save(file);
}

}  // namespace tree::view
