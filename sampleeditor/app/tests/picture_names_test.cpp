// Picture file names, a region and a class named with the set file's escape characters, "|n" and
// "||": one set saved by the editor reads back in the editor, in the processor "Stichprobe
// (Input)" and in the workbench's project tree.
#include <filesystem>

#include "procdb/testing/fake_catalogue.h"
#include "procdb/toolboxes.h"
#include "test_support.h"
#include "tree/project_tree.h"
#include "zkTestHarness.h"

namespace stich::app::testing {
namespace {

using PictureNames = Editor;

struct QuietTreeHost : tree::TreeHost {
  void SendMessageString(UINT, const std::string&) override {}
  void ReportUnexpectedError(const std::string& description, int32_t, const std::string& where) override {
    ADD_FAILURE() << where << ": " << description;
  }
  void RemovePicture(const std::string&, const std::string&, int32_t) override {}
};

// The kernel's data folders for a processor call: both the project and the program folder.
void setKernelFolders(const std::string& folder) {
  for (int32_t (*entry)(BSTR*) : {vbSetProjectPath, vbSetAppPath}) {
    BSTR b = SysAllocString(folder.c_str());
    entry(&b);
    SysFreeString(b);
  }
}

TEST_F(PictureNames, NamesWithBarsReadBackInTheEditorTheProcessorAndTheTree) {
  bitmap(pictures() + "a|nb.bmp", 40, 30);
  bitmap(pictures() + "c||d.bmp", 20, 10);
  ASSERT_TRUE(start());
  addAllPictures();
  tab(2);
  form->btnROINew->click();
  form->lvROIs->topLevelItem(0)->setText(0, "R|nS");
  tab(3);
  form->lvCClasses->topLevelItem(0)->setText(0, "K|nL");
  typeSetName("Striche");
  form->btnSave->click();
  EXPECT_TRUE(messages.texts().empty());
  const std::string file = sets() + "Striche.zks";
  const std::string text = readFile(file);
  EXPECT_NE(text.find("[Items]\r\n1=.\\Picture\\a|nb.bmp\r\n2=.\\Picture\\c||d.bmp\r\n"), std::string::npos) << text;
  form->close();
  form.reset();

  // The editor: started on the set, it finds both pictures.
  {
    MissingFilesGuard missing;
    ASSERT_TRUE(start(file));
    EXPECT_EQ(missing.shown, 0);
  }
  EXPECT_EQ(column(form->ListView2), (std::vector<std::string>{"a|nb.bmp", "c||d.bmp"}));
  EXPECT_EQ(form->State().Region(1).Name, "R|nS");
  EXPECT_EQ(form->State().Class(1).Name, "K|nL");
  EXPECT_TRUE(form->State().m_Saved);

  // The processor: both pictures, whole under region 0; every picture named by its file name and
  // the region's name, every class by the class's name, as the editor shows them.
  {
    korvund::testing::Harness fundor(std::string(std::getenv("NORVALIS_BIN_DIR")) + "/Fundor.so");
    setKernelFolders(data());
    using korvund::testing::out;
    for (const auto& [roi, region] : {std::pair{LONG{0}, "(gesamtes Bild)"}, std::pair{LONG{1}, "R|nS"}}) {
      SCOPED_TRACE(region);
      const auto r = fundor.call("_InStichProbe", {}, {out(zkBYTE), out(zkLONG), out(zkFLOAT)},
                                 {korvund::testing::par(("rfile://" + file).c_str()),
                                  korvund::testing::par(roi), korvund::testing::par(LONG{-1})});
      EXPECT_EQ(r.error, "");
      ASSERT_EQ(r.outputs.size(), 3u);
      ASSERT_EQ(r.outputs[0].size(), 2u);
      ASSERT_EQ(r.outputs[1].size(), 2u);
      if (roi == 0) {
        EXPECT_EQ(std::pair(r.outputs[0][0].x, r.outputs[0][0].y), std::pair(40, 30));
        EXPECT_EQ(std::pair(r.outputs[0][1].x, r.outputs[0][1].y), std::pair(20, 10));
      }
      EXPECT_EQ(r.outputs[0][0].name, std::string("a|nb.bmp, ") + region);
      EXPECT_EQ(r.outputs[0][1].name, std::string("c||d.bmp, ") + region);
      EXPECT_EQ(r.outputs[1][0].name, "K|nL");
      EXPECT_EQ(r.outputs[1][1].name, "K|nL");
    }
    korvund::testing::resetKernel();
    vbFree();
    vbVarNull();
  }

  // The project tree: the set's pictures by their names, each naming its file.
  QuietTreeHost host;
  tree::ProjectTree projects(host, program());
  const auto catalogue = procdb::testing::smallTestingCatalogue();
  auto boxes = std::make_shared<procdb::zkToolBoxes>();
  boxes->AddFromProcessorDataBase(*catalogue);
  projects.SetCatalogue(catalogue, boxes);
  projects.Tree_ini(data());
  projects.SetExpanded(projects.TestSetsNode(), true);
  tree::TreeNode* set = nullptr;
  for (const auto& node : projects.TestSetsNode()->Children)
    if (node->Text == "Striche") set = node.get();
  ASSERT_NE(set, nullptr);
  projects.SetExpanded(set, true);
  ASSERT_EQ(set->ChildCount(), 2);
  EXPECT_EQ(set->Child(0)->Text, "a|nb.bmp");
  EXPECT_EQ(set->Child(1)->Text, "c||d.bmp");
  for (int32_t k = 0; k < 2; ++k)
    EXPECT_TRUE(std::filesystem::exists(projects.NodeFilePath(set->Child(k)))) << projects.NodeFilePath(set->Child(k));
}

}  // namespace
}  // namespace stich::app::testing
