#include "procdb/toolboxes.h"

#include "procdb/errors.h"
#include "test_support.h"

namespace procdb {
namespace {

std::shared_ptr<zkProcessor> processor(int n, const std::string& toolbox, VARIANT_BOOL hidden = 0) {
  auto p = std::make_shared<zkProcessor>();
  p->FunID = "00000000-0000-0000-0000-0000000000" + std::to_string(10 + n);
  p->Toolbox = toolbox;
  p->IsUnVisible = hidden;
  return p;
}

std::vector<std::string> groupNames(const zkToolBoxes& level) {
  std::vector<std::string> names;
  for (const auto& g : level) names.push_back(g->Name);
  return names;
}

TEST(ToolBoxes, BackslashPathsBuildOneTree) {
  zkProcessors catalogue;
  catalogue.AddAsObj(processor(1, "Filter\\Morphologie\\"));
  catalogue.AddAsObj(processor(2, "\\filter\\Rank\\"));
  catalogue.AddAsObj(processor(3, "Filter\\Morphologie"));
  catalogue.AddAsObj(processor(4, ""));    // names no group
  catalogue.AddAsObj(processor(5, "\\"));  // names no group either
  const auto tree = std::make_shared<zkToolBoxes>();
  tree->AddFromProcessorDataBase(catalogue);
  tree->AddFromProcessorDataBase(catalogue);  // a second pass places nothing twice

  EXPECT_EQ(groupNames(*tree), std::vector<std::string>{"Filter"});
  const auto filter = tree->Item("FILTER");
  EXPECT_EQ(groupNames(*filter->ToolBoxes), (std::vector<std::string>{"Morphologie", "Rank"}));
  EXPECT_EQ(filter->Processors->Count(), 0);
  const auto morph = tree->ItemByPath("Filter\\Morphologie\\");
  EXPECT_EQ(morph, tree->ItemByPath("filter\\morphologie"));
  EXPECT_EQ(morph->Processors->Count(), 2);
  EXPECT_EQ(tree->ItemByPath("Filter\\Rank")->Processors->Item(1), catalogue.Item(2));

  for (const char* rootPath : {"", "\\"}) {
    const auto root = tree->ItemByPath(rootPath);
    EXPECT_EQ(root->Name, "");
    EXPECT_EQ(root->ToolBoxes, tree);
  }
  EXPECT_EQ(test::errorOf([&] { tree->ItemByPath("Filter\\Kanten"); }).number(), kErrSubscript);
  EXPECT_EQ(test::errorOf([&] { tree->AddToolBox("filter"); }).number(), kErrDuplicateKey);
}

TEST(ToolBoxes, HiddenProcessorsMarkTheirGroups) {
  struct Case {
    const char* what;
    std::vector<VARIANT_BOOL> hidden;
    bool unVisible;
    bool unVisibleSubItems;
  };
  const Case cases[] = {
      {"all hidden", {-1, -1}, true, true},
      {"one of two hidden", {-1, 0}, false, true},
      {"none hidden", {0, 0}, false, false},
  };
  for (const Case& c : cases) {
    const auto tree = std::make_shared<zkToolBoxes>();
    int n = 0;
    for (VARIANT_BOOL h : c.hidden) tree->AddProc(processor(++n, "A\\B\\", h));
    const auto a = tree->Item("A");
    const auto b = a->ToolBoxes->Item("B");
    EXPECT_EQ(b->IsUnVisible(), c.unVisible) << c.what;
    EXPECT_EQ(b->IsUnVisibleSubItems(), c.unVisibleSubItems) << c.what;
    EXPECT_EQ(a->IsUnVisible(), c.unVisible) << c.what;  // A holds only B
    EXPECT_EQ(a->IsUnVisibleSubItems(), c.unVisibleSubItems) << c.what;
  }
  EXPECT_TRUE(zkToolBox().IsUnVisible());
}

}  // namespace
}  // namespace procdb
