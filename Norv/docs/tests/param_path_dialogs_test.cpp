// The file and folder editors of a box's path parameter: Cancel leaves the parameter array as it
// was, also one shorter than the path and its filter.
#include <QDialog>
#include <filesystem>

#include "docs/param_editing.h"
#include "procdb/catalogue.h"
#include "test_support.h"

namespace docs::test {
namespace {

using procdb::Variant;
using procdb::VariantArray;

TEST(ParamPathDialogs, CancelChangesNoArrayWhateverItsLength) {
  application();
  const std::filesystem::path folder = std::filesystem::current_path();  // the routing changes it
  TempDir program, data;
  auto catalogue = std::make_shared<procdb::zkProcessors>();
  const char* editors[] = {"Rfile", "Wfile", "Rpath", "Wpath"};
  int n = 0;
  for (const char* editor : editors) {
    auto p = catalogue->Add("33333333-0000-0000-0000-00000000000" + std::to_string(++n));
    p->Config()->DllType = "I";
    p->Config()->FKTname = editor;
  }
  const ParamEditContext context{catalogue, program.path(), [&] { return data.path(); }, nullptr, "Norvalis"};
  plat::testing::MessageBoxRecorder messages;
  n = 0;
  for (const char* editor : editors) {
    const std::string id = "33333333-0000-0000-0000-00000000000" + std::to_string(++n);
    for (const VariantArray& before : {VariantArray{}, VariantArray{Variant(int16_t{0})}}) {
      SCOPED_TRACE(std::string(editor) + " with " + std::to_string(before.size()) + " elements");
      VariantArray V = before;
      bool opened = false;
      plat::qt::testing::whenOpen([&](QDialog* d) {
        opened = true;
        d->reject();
      });
      EditBoxParameters(id, V, context);
      EXPECT_TRUE(opened);
      EXPECT_EQ(V, before);
    }
  }
  EXPECT_TRUE(messages.boxes.empty());
  std::filesystem::current_path(folder);
}

}  // namespace
}  // namespace docs::test
