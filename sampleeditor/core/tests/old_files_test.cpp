// Sets that the build before the present writers wrote read as that build read them, through the
// editor's reader and the model's; what was read, written again, reads back equal, or the save is
// refused for a text the stored form cannot give back to that reader.
#include <gtest/gtest.h>

#include "norvalis/testing/old_files.h"
#include "platform/automation_error.h"
#include "sampleeditor/sample_set.h"
#include "sampleeditor/set_file.h"
#include "test_support.h"

namespace stich {
namespace {

using namespace stich::testing;
using norvalis::testing::oldFilesFolder;
using norvalis::testing::oldFileValues;
using Values = std::map<std::string, std::string>;

// The names and descriptions of a set as the editor's reader gives them.
Values editorValues(const std::string& path) {
  const SampleSetReader r(path);
  return {{"Class1.Name", r.FreeText("Class1", "Name", "Klasse1")},
          {"Class1.Description", r.FreeText("Class1", "Description")},
          {"ROI1.Name", r.FreeText("ROI1", "Name", "Bereich1")},
          {"ROI1.Description", r.FreeText("ROI1", "Description")},
          {"ItemDescr.1", r.FreeText("ItemDescr", "1")}};
}

// The same as the model reads them.
Values modelValues(std::string path) {
  zkSalSampleSet set;
  EXPECT_TRUE(set.Load(path)) << path;
  if (set.zksalClasses().Count() < 1 || set.zksalROIs().Count() < 2 || set.zksalSamples().Count() < 1) return {};
  return {{"Class1.Name", set.zksalClasses().Item(1).Name},
          {"Class1.Description", set.zksalClasses().Item(1).Description},
          {"ROI1.Name", set.zksalROIs().Item(2).Name},
          {"ROI1.Description", set.zksalROIs().Item(2).Description},
          {"ItemDescr.1", set.zksalSamples().Item(1).Description}};
}

// Writes the values read as the editor writes a set; true when written, false when refused.
bool writeAsEditor(const Values& v, const std::string& path) {
  try {
    SampleSetWriter w;
    w.Section("Common");
    w.Key("Classes", 1);
    w.Key("ROIs", 2);
    w.Key("Items", 1);
    w.Section("Class1");
    w.FreeText("Name", v.at("Class1.Name"));
    w.FreeText("Description", v.at("Class1.Description"));
    w.Section("ROI1");
    w.FreeText("Name", v.at("ROI1.Name"));
    w.FreeText("Description", v.at("ROI1.Description"));
    w.Section("Items");
    w.Key("1", "a.bmp");
    w.Section("ItemDescr");
    w.FreeText("1", v.at("ItemDescr.1"));
    w.Save(path);
    return true;
  } catch (const plat::AutomationError& e) {
    EXPECT_EQ(e.number(), 5) << e.description();
    return false;
  }
}

bool writeAsModel(const Values& v, std::string path) {
  zkSalSampleSet set;
  set.zksalClasses().Add(v.at("Class1.Name"))->Description = v.at("Class1.Description");
  set.zksalROIs().Add()->Name = "(gesamtes Bild)";
  const auto roi = set.zksalROIs().Add();
  roi->Name = v.at("ROI1.Name");
  roi->Description = v.at("ROI1.Description");
  set.zksalSamples().Add("/nirgends/a.bmp", v.at("ItemDescr.1"))->ClassPerROI = {"1", "1"};
  try {
    return set.Save(path);
  } catch (const plat::AutomationError& e) {
    EXPECT_EQ(e.number(), 5) << e.description();
    return false;
  }
}

// Whether every name and description can be stored so that the reader gives it back: else the
// save must refuse. What the reader keeps (quotes, a tab at the end for the editor) is stored as
// it stands.
bool holdsAll(const Values& v, ReadBy reader) {
  return std::all_of(v.begin(), v.end(),
                     [reader](const auto& e) { return FaultOfFreeText(e.second, plat::TextForm::Cp1252, reader) == ValueFault::None; });
}

TEST(OldSetFiles, ReadAsTheBuildBeforeReadThemAndWhatWasReadIsWrittenBackOrRefused) {
  const auto table = oldFileValues("sets");
  ASSERT_FALSE(table.empty());
  TempDir dir;
  for (const auto& [file, rows] : table) {
    SCOPED_TRACE(file);
    const bool editor = file.starts_with("editor");
    const std::string path = oldFilesFolder("sets") + "/" + file;
    const Values read = editor ? editorValues(path) : modelValues(path);
    norvalis::testing::expectOldValues(file, rows, read);
    if (read.size() != rows.size()) continue;

    const std::string again = dir / file;
    writeFile(again, "alt");
    const bool written = editor ? writeAsEditor(read, again) : writeAsModel(read, again);
    EXPECT_EQ(written, holdsAll(read, editor ? ReadBy::Editor : ReadBy::Model));
    if (written)
      EXPECT_EQ(editor ? editorValues(again) : modelValues(again), read);
    else
      EXPECT_EQ(readFile(again), "alt");
  }
}

}  // namespace
}  // namespace stich
