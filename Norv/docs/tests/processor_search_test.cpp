// The processor search shows its matches with the pictures of the project tree's processor list.
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>

#include "docs/processor_search.h"
#include "procdb/catalogue.h"
#include "test_support.h"

namespace docs::test {
namespace {

TEST(ProcessorSearch, TheListShowsTheProcessorAndToolBoxPictures) {
  application();
  TempDir settings;
  norvalis::testing::ScopedEnv store("NORVALIS_CONFIG_HOME", settings.path());  // the dialog keeps its place
  auto catalogue = std::make_shared<procdb::zkProcessors>();
  for (const char* name : {"Negation", "Schwelle"}) {
    auto p = catalogue->Add(std::string(name) == "Negation" ? "44444444-0000-0000-0000-000000000001"
                                                             : "44444444-0000-0000-0000-000000000002");
    p->Caption = name;
    p->Toolbox = "Test\\Punkt\\";
  }
  ProcessorSearchDialog dialog(catalogue, {});
  dialog.show();
  dialog.SearchBox().setText("*");
  QTest::keyClick(&dialog.SearchBox(), Qt::Key_Return);
  QTreeWidget& list = dialog.List();
  ASSERT_EQ(list.topLevelItemCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(list.topLevelItem(i)->icon(0).isNull()) << i;
  EXPECT_FALSE(list.headerItem()->icon(0).isNull());
  EXPECT_FALSE(list.headerItem()->icon(1).isNull());
  screenshot(dialog, "docs_processor_search");
}

TEST(ProcessorSearch, NamesMatchWithoutRegardToCaseOverAllOfUnicode) {
  struct Case {
    const char* typed;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"über", "Überlagerung", true},       {"ÜBER*", "überlagerung", true},  {"*LAGERUNG", "Überlagerung", true},
      {"fläche", "GRÖSSE DER FLÄCHE", true}, {"öl", "Ol", false},               {"sobel", "Sobel Filter", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesSearch(c.typed, c.name), c.matches) << c.typed << " in " << c.name;
}

}  // namespace
}  // namespace docs::test
