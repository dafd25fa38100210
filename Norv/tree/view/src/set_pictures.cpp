// Removing one picture from a sample-set file, in place: the lines of the picture go and the
// pictures after it move up, every other line stays as it was.
#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "Ostrakit/zkFile.h"
#include "platform/automation_error.h"
#include "platform/paths.h"
#include "platform/replace_file.h"
#include "platform/text_lines.h"
#include "sampleeditor/folders.h"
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

  // The file is changed where the picture stands and nowhere else: a rewrite through the set
  // model dropped every key it does not know, changed the form of the other pictures' locations
  // and failed on a set without regions.
  const std::string target = plat::findPathNoCase(setFile);
  std::ifstream in(target, std::ios::binary);
  if (!in) throw plat::AutomationError(plat::vbObjectError + 1, "nTree", zkFile().ReadFailure(setFile, errno));
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The lines are changed in the text after the file's mark and written back in its form: a set an
  // editor saved as UTF-8 or UTF-16 stays so. One whose bytes are not of the form its mark says
  // would not give them back, and is named and left as it is. A set of Windows-1252 is changed in
  // its own bytes.
  const plat::FileText text(bytes);
  std::string written = stich::RemovePictureFromSet(text.raw(), key, count);
  if (text.form() != plat::TextForm::Cp1252) {
    plat::FileInForm file = plat::fileInForm(text.writtenForm(), written);
    if (!file.ok()) throw plat::AutomationError(plat::vbObjectError + 1, "nTree", "\"" + target + "\": " + file.refusal);
    written = std::move(file.bytes);
  }
  if (const int cause = plat::replaceFile(target, written); cause != 0) throw plat::FileWriteFailure(target, cause);
}

}  // namespace tree::view
