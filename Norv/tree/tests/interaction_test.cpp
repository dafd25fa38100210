// What a node click and the context menu mean for each kind of node.
#include "tree_support.h"

namespace tree::test {
namespace {

class Interaction : public ModelTest {
 protected:
  void SetUp() override {
    tree.Tree_ini(data.path());
    tree.SetExpanded(tree.ProjectsNode(), true);
    tree.SetExpanded(tree.TestSetsNode(), true);
    autos = child(tree.TestSetsNode(), "Autos");
    tree.SetExpanded(autos, true);
    test = tree.ProcessorsNode()->Child(0);
    tree.SetExpanded(test, true);
    filter = child(test, "Filter");
    tree.SetExpanded(filter, true);
  }
  TreeNode* autos = nullptr;
  TreeNode* test = nullptr;
  TreeNode* filter = nullptr;
};

TEST_F(Interaction, EachKindOfNodeShowsItsMenuEntries) {
  const auto entries = [](std::initializer_list<int32_t> e) {
    uint32_t mask = 0;
    for (int32_t i : e) mask |= 1u << i;
    return mask;
  };
  const struct {
    const char* kind;
    TreeNode* node;
    uint32_t expected;
  } cases[] = {
      {"root", tree.Root(), 0},
      {"projects branch", tree.ProjectsNode(), 0},
      {"test-set branch", tree.TestSetsNode(), 0},
      {"processors branch", tree.ProcessorsNode(), 0},
      {"tool box", filter, 0},
      {"workspace", child(tree.ProjectsNode(), "Alpha.zkp"), entries({kMenuOpen, kMenuDelete})},
      {"project folder", child(tree.ProjectsNode(), "Beta"), entries({kMenuDelete})},
      {"test set", autos, entries({kMenuEdit, kMenuDelete})},
      {"picture", autos->Child(0), entries({kMenuOpen})},
      {"processor", child(filter, "Schwelle"), entries({kMenuAdd, kMenuInfo})},
  };
  for (const auto& c : cases) EXPECT_EQ(tree.ContextMenuEntries(c.node), c.expected) << c.kind;
}

TEST_F(Interaction, AClickRaisesTheNodesEventOrTogglesIt) {
  TreeAction a = tree.NodeClick(tree.Root(), 0);
  EXPECT_EQ(a.kind, TreeAction::ShowWorkspace);
  EXPECT_EQ(a.Text, "");

  a = tree.NodeClick(child(tree.ProjectsNode(), "Alpha.zkp"), 0);
  EXPECT_EQ(a.kind, TreeAction::LoadProject);
  EXPECT_EQ(a.Text, data.dir / "Projects/Alpha.zkp");

  // A click on a picture passes the set's name and the shift state; the path is made full.
  a = tree.NodeClick(autos->Child(1), 2);
  EXPECT_EQ(a.kind, TreeAction::ShowItem);
  EXPECT_EQ(a.Text, data.dir / "Picture/b.bmp");
  EXPECT_EQ(a.TestSet, "Autos");
  EXPECT_EQ(a.Shift, 2);
  // The menu's "Öffnen" passes the location as stored, with shift 0.
  a = tree.MenuOpen(autos->Child(1));
  EXPECT_EQ(a.kind, TreeAction::ShowItem);
  EXPECT_EQ(a.Text, "\\Picture\\b.bmp");
  EXPECT_EQ(a.TestSet, "Autos");
  EXPECT_EQ(a.Shift, 0);

  a = tree.NodeClick(child(filter, "Negation"), 0);
  EXPECT_EQ(a.kind, TreeAction::ProzAdd);
  EXPECT_EQ(a.Text, kNegateId);

  // Nodes with children only toggle: branch nodes, a tool box, a set.
  for (TreeNode* n : {tree.ProjectsNode(), filter, autos}) {
    const bool was = n->Expanded;
    EXPECT_EQ(tree.NodeClick(n, 0).kind, TreeAction::None);
    EXPECT_NE(n->Expanded, was);
  }

  a = tree.MenuEdit(autos);
  EXPECT_EQ(a.kind, TreeAction::EditTestSet);
  EXPECT_EQ(a.Text, data.dir / "TestSets/Autos.zks");
}

// A set without pictures is no picture: a click on it shows nothing (and asks nothing).
TEST_F(Interaction, AClickOnAnEmptySetRaisesNothing) {
  writeFile(data.dir / "TestSets/Leer.zks", "[Common]\r\nItems=0\r\n");
  tree.UpdateTestSets();
  TreeNode* empty = child(tree.TestSetsNode(), "Leer");
  ASSERT_NE(empty, nullptr);
  tree.SetExpanded(empty, true);
  ASSERT_EQ(empty->ChildCount(), 0);
  EXPECT_EQ(tree.NodeClick(empty, 0).kind, TreeAction::None);
}

TEST_F(Interaction, BranchNodeMapsEveryNodeToTheBranchAboveIt) {
  EXPECT_EQ(tree.BranchNode(tree.Root()), nullptr);
  EXPECT_EQ(tree.BranchNode(nullptr), nullptr);
  EXPECT_EQ(tree.BranchNode(tree.TestSetsNode()), tree.Root());
  EXPECT_EQ(tree.BranchNode(autos->Child(0)), tree.TestSetsNode());
  EXPECT_EQ(tree.BranchNode(child(filter, "Schwelle")), tree.ProcessorsNode());
}

}  // namespace
}  // namespace tree::test
