// The main window's own editors of the Text Out and Chart boxes, reached through the parameter
// editing of a box: OK writes the edited values into the box's array, Cancel leaves it.
#include <QPushButton>
#include <QRadioButton>

#include "docs/chart_editor.h"
#include "docs/param_editing.h"
#include "docs/text_output_editor.h"
#include "params_support.h"

namespace mainwin::test {
namespace {

using plat::qt::testing::whenOpen;
using procdb::Variant;
using procdb::VariantArray;

constexpr const char* kTextOutId = "433B7A50-A1E3-11d1-8BC2-0040335460AC";
constexpr const char* kChartId = "8FBAF440-797E-11d2-B878-0020182C2F2F";

class OutputEditorsTest : public MainWindowTest {
 protected:
  // Edits V as the board's ShowProperty does; `act` runs on the editor once it is open.
  template <class Editor>
  void edit(const char* funId, VariantArray& V, std::function<void(Editor&)> act) {
    static auto catalogue = libraryCatalogue("Fundor.so");
    bool opened = false;
    whenOpen([&](QDialog* d) {
      auto* editor = dynamic_cast<Editor*>(d);
      ASSERT_NE(editor, nullptr);
      opened = true;
      act(*editor);
      if (editor->isVisible()) editor->reject();
    });
    docs::ParamEditContext context{catalogue, program.path(), [this] { return data.path(); }, window.get(), "Norvalis"};
    docs::EditBoxParameters(funId, V, context);
    EXPECT_TRUE(opened);
  }
};

TEST_F(OutputEditorsTest, TheTextOutAndChartBoxesOpenTheProgramsEditors) {
  VariantArray V{Variant(int16_t{0}), Variant(int32_t{-1}), Variant(int32_t{-1}), Variant(int16_t{0}),
                 Variant(int16_t{1}),  Variant(int32_t{5}),  Variant(int16_t{1}),  Variant(int16_t{0})};
  edit<docs::frmCfgTxtOut>(kTextOutId, V, [](docs::frmCfgTxtOut& f) {
    f.optView[1]->click();
    f.btnOK->click();
  });
  EXPECT_EQ(V[7], Variant(int16_t{1}));

  VariantArray C{Variant(int16_t{0}), Variant(""), Variant(int32_t{1}), Variant(int16_t{0}),
                 Variant(int16_t{1}), Variant(int16_t{0}), Variant(int16_t{-1})};
  const VariantArray before = C;
  edit<docs::frmCfgChart>(kChartId, C, [](docs::frmCfgChart& f) {
    f.optChart[3]->click();
    f.btnAbbr->click();
  });
  EXPECT_EQ(C, before);
  edit<docs::frmCfgChart>(kChartId, C, [](docs::frmCfgChart& f) {
    f.optChart[3]->click();
    f.btnOK->click();
  });
  EXPECT_EQ(C[2], Variant(int32_t{3}));
}

}  // namespace
}  // namespace mainwin::test
