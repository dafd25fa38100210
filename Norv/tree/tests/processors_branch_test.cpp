// The processors branch: built one level at a time from the tool boxes, tool boxes before
// processors in alphabetical order, and the rows of the processor list.
#include "tree_support.h"

namespace tree::test {
namespace {

using ProcessorsBranch = ModelTest;

TEST_F(ProcessorsBranch, FillsLevelByLevelFromTheToolBoxes) {
  tree.Tree_ini(data.path());
  TreeNode* branch = tree.ProcessorsNode();
  ASSERT_NE(branch, nullptr);
  EXPECT_EQ(texts(tree.Root()), (std::vector<std::string>{"Projekte", "Stichproben", "Prozessoren"}));
  EXPECT_TRUE(branch->Expanded);
  EXPECT_EQ(branch->Tag, "\\");

  // The first level is read by Tree_ini; deeper levels wait behind their placeholder.
  ASSERT_EQ(texts(branch), (std::vector<std::string>{"Test"}));
  TreeNode* test = branch->Child(0);
  EXPECT_EQ(test->Tag, "\\Test\\");
  EXPECT_EQ(test->Image, kImgToolBoxClosed);
  EXPECT_TRUE(test->HasPlaceholder());

  tree.SetExpanded(test, true);
  EXPECT_EQ(test->Image, kImgToolBoxOpen);
  EXPECT_EQ(texts(test), (std::vector<std::string>{"Ausgabe", "Filter", "Quellen"}));
  TreeNode* filter = child(test, "Filter");
  tree.SetExpanded(filter, true);
  EXPECT_EQ(texts(filter), (std::vector<std::string>{"Negation", "Schwelle"}));
  EXPECT_EQ(child(filter, "Schwelle")->Tag, kThresholdId);
  EXPECT_EQ(child(filter, "Schwelle")->Image, kImgProcessor);

  // Collapsing and expanding again reads nothing twice.
  tree.SetExpanded(test, false);
  EXPECT_EQ(test->Image, kImgToolBoxClosed);
  tree.SetExpanded(test, true);
  EXPECT_EQ(texts(test), (std::vector<std::string>{"Ausgabe", "Filter", "Quellen"}));
  EXPECT_EQ(filter->ChildCount(), 2);
}

TEST_F(ProcessorsBranch, ToolBoxesComeFirstAndEachGroupIsSortedWithoutRegardToCase) {
  // Tool box "T" with the sub tool boxes b and A and the processors z and B.
  auto own = std::make_shared<procdb::zkProcessors>();
  const auto add = [&](const char* id, const char* caption, const char* box) {
    auto p = own->Add(id);
    p->Caption = caption;
    p->Toolbox = box;
  };
  add("22222222-0000-0000-0000-000000000001", "z", "T\\");
  add("22222222-0000-0000-0000-000000000002", "in b", "T\\b\\");
  add("22222222-0000-0000-0000-000000000003", "B", "T\\");
  add("22222222-0000-0000-0000-000000000004", "in A", "T\\A\\");
  tree.SetCatalogue(own, toolBoxesOf(*own));
  tree.Tree_ini(data.path());
  TreeNode* t = tree.ProcessorsNode()->Child(0);
  tree.SetExpanded(t, true);
  EXPECT_EQ(texts(t), (std::vector<std::string>{"A", "b", "B", "z"}));
  EXPECT_EQ(t->Child(1)->Tag, "\\T\\b\\");
}

TEST_F(ProcessorsBranch, ListRowsShowTheToolBoxPathWithoutItsClosingBackslash) {
  const std::vector<ProcessorRow> rows = tree.ProcessorListRows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].FunID, kThresholdId);
  EXPECT_EQ(rows[1].Caption, "Schwelle");
  EXPECT_EQ(rows[1].ToolBox, "Test\\Filter");
}

}  // namespace
}  // namespace tree::test
