// The program's own parameter editors (text output, post-classification, chart) driven through
// the host-editor contract: SetPar, Start, the modal show, GetPar. OK stores what the controls
// show, Cancel hands the values back as they came.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <functional>

#include "docs/chart_editor.h"
#include "docs/post_class_editor.h"
#include "docs/text_output_editor.h"
#include "test_support.h"
#include "up_down.h"

namespace docs::test {
namespace {

using procdb::Variant;
using procdb::VariantArray;
using plat::qt::testing::whenOpen;

constexpr const char* kNumericNote = "Bitte geben Sie einen numerischen Wert ein!";

// Runs the contract on V: the form shown modally with `act` run on it, then GetPar whatever the
// button.
template <class Editor>
void edit(VariantArray& V, std::function<void(Editor&)> act) {
  Editor editor;
  editor.SetPar(V);
  ASSERT_TRUE(editor.Start());
  whenOpen([&](QDialog*) {
    act(editor);
    if (editor.isVisible()) editor.reject();
  });
  editor.exec();
  editor.GetPar(V);
}

VariantArray array(std::initializer_list<Variant> values) {
  VariantArray v{Variant(int16_t{0})};
  v.insert(v.end(), values);
  return v;
}

VariantArray textOutDefaults() {
  return array({int32_t{-1}, int32_t{-1}, int16_t{0}, int16_t{1}, int32_t{5}, int16_t{1}, int16_t{0}});
}

TEST(TextOutEditor, OpensOnTheBoxValuesAndOkStoresWhatTheControlsShow) {
  application();
  VariantArray V = textOutDefaults();
  edit<frmCfgTxtOut>(V, [](frmCfgTxtOut& f) {
    EXPECT_TRUE(f.chkMCountAll->isChecked());
    EXPECT_TRUE(f.chkLengthAll->isChecked());
    EXPECT_FALSE(f.txtMaxMCount->isEnabled());
    EXPECT_FALSE(f.lblLength->isEnabled());
    EXPECT_EQ(f.txtMaxMCount->text(), "1");
    EXPECT_EQ(f.txtMaxLength->text(), "1");
    EXPECT_FALSE(f.chkMInfo->isChecked());
    EXPECT_TRUE(f.chkMInfo->isEnabled());
    EXPECT_TRUE(f.chkONames->isChecked());
    EXPECT_TRUE(f.chkIndex->isChecked());
    EXPECT_EQ(f.txtDigits->text(), "5");
    EXPECT_TRUE(f.optView[0]->isChecked());
    screenshot(f, "editor_text_output");

    f.chkONames->setChecked(false);
    EXPECT_FALSE(f.chkMInfo->isEnabled());
    f.chkMCountAll->setChecked(false);
    EXPECT_TRUE(f.txtMaxMCount->isEnabled());
    f.udMaxMCount->Step(1);
    EXPECT_EQ(f.txtMaxMCount->text(), "2");
    f.txtMaxLength->setText("7");  // not stored: "all elements" stays ticked
    f.txtDigits->setText("3,5");
    f.optView[1]->click();
    EXPECT_FALSE(f.txtDigits->isEnabled());
    EXPECT_FALSE(f.chkIndex->isEnabled());
    f.btnOK->click();
  });
  EXPECT_EQ(V, array({int32_t{2}, int32_t{-1}, int16_t{0}, int16_t{0}, int32_t{4}, int16_t{1}, int16_t{1}}));
}

TEST(TextOutEditor, ANonNumericCountIsRefusedAtOnceAndAgainOnOk) {
  application();
  plat::testing::MessageBoxRecorder boxes;
  VariantArray V = array({int32_t{10}, int32_t{-1}, int16_t{1}, int16_t{1}, int32_t{5}, int16_t{0}, int16_t{0}});
  const VariantArray before = V;
  bool stayedOpen = false;
  edit<frmCfgTxtOut>(V, [&](frmCfgTxtOut& f) {
    EXPECT_EQ(f.txtMaxMCount->text(), "10");
    f.txtMaxMCount->setText("");
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{kNumericNote});
    f.btnOK->click();
    EXPECT_EQ(boxes.texts().size(), 2u);
    stayedOpen = f.isVisible();
    EXPECT_EQ(f.focusWidget(), f.txtMaxMCount);
    f.btnAbbr->click();
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(V, before);
}

TEST(TextOutEditor, ValuesItCannotShowOpenOnDefaultsAndCancelKeepsTheBoxValues) {
  application();
  VariantArray V = array({int32_t{-1}, int32_t{3}, int16_t{-1}, int16_t{1}, int32_t{5}, int16_t{1}, int16_t{0}});
  const VariantArray before = V;
  edit<frmCfgTxtOut>(V, [](frmCfgTxtOut& f) {
    EXPECT_TRUE(f.chkLengthAll->isChecked());
    EXPECT_EQ(f.txtMaxLength->text(), "0");
    EXPECT_TRUE(f.chkMInfo->isChecked());
    EXPECT_TRUE(f.optView[0]->isChecked());
    f.btnAbbr->click();
  });
  EXPECT_EQ(V, before);

  // OK then stores the defaults the form shows.
  edit<frmCfgTxtOut>(V, [](frmCfgTxtOut& f) {
    f.txtDigits->setText("4");
    f.btnOK->click();
  });
  EXPECT_EQ(V, array({int32_t{-1}, int32_t{-1}, int16_t{1}, int16_t{1}, int32_t{4}, int16_t{0}, int16_t{0}}));
}

TEST(PostClassEditor, OpensOnTheBoxValuesAndOkStoresThem) {
  application();
  VariantArray V = array({int32_t{1}, int32_t{0}, int32_t{1}, int32_t{0}});
  edit<frmCfgPostClass>(V, [](frmCfgPostClass& f) {
    EXPECT_TRUE(f.optAll[0]->isChecked());
    EXPECT_FALSE(f.txtClassA->isEnabled());
    EXPECT_EQ(f.txtClassA->text(), "0");
    EXPECT_TRUE(f.optDiff[1]->isChecked());
    EXPECT_FALSE(f.lblClassD->isEnabled());
    screenshot(f, "editor_post_class");
    f.optDiff[2]->click();
    EXPECT_TRUE(f.txtClassD->isEnabled());
    f.txtClassD->setText("4");
    f.optDiff[0]->click();
    EXPECT_FALSE(f.txtClassD->isEnabled());
    f.btnOK->click();
  });
  EXPECT_EQ(V, array({int32_t{1}, int32_t{0}, int32_t{0}, int32_t{4}}));

  V = array({int32_t{0}, int32_t{7}, int32_t{2}, int32_t{9}});
  edit<frmCfgPostClass>(V, [](frmCfgPostClass& f) {
    EXPECT_TRUE(f.optAll[1]->isChecked());
    EXPECT_TRUE(f.optDiff[2]->isChecked());
    EXPECT_EQ(f.txtClassA->text(), "7");
    EXPECT_EQ(f.txtClassD->text(), "9");
    f.btnOK->click();
  });
  EXPECT_EQ(V, array({int32_t{0}, int32_t{7}, int32_t{2}, int32_t{9}}));
}

TEST(PostClassEditor, RefusesAnEmptyNumberAndCancelKeepsTheValues) {
  application();
  plat::testing::MessageBoxRecorder boxes;
  VariantArray V = array({int32_t{0}, int32_t{7}, int32_t{2}, int32_t{9}});
  const VariantArray before = V;
  edit<frmCfgPostClass>(V, [&](frmCfgPostClass& f) {
    f.txtClassA->setText("");
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{kNumericNote});
    f.btnOK->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.focusWidget(), f.txtClassA);
    f.btnAbbr->click();
  });
  EXPECT_EQ(V, before);

  // A Diff outside 0 to 2 opens on the defaults; Cancel still keeps the box's values.
  V = array({int32_t{0}, int32_t{7}, int32_t{5}, int32_t{9}});
  const VariantArray odd = V;
  edit<frmCfgPostClass>(V, [](frmCfgPostClass& f) {
    EXPECT_TRUE(f.optAll[0]->isChecked());
    EXPECT_TRUE(f.optDiff[0]->isChecked());
    EXPECT_EQ(f.txtClassD->text(), "0");
  });
  EXPECT_EQ(V, odd);
}

VariantArray chartDefaults() {
  return array({Variant(""), int32_t{1}, int16_t{0}, int16_t{1}, int16_t{0}, int16_t{-1}});
}

TEST(ChartEditor, OpensOnTheBoxValuesAndOkWritesThemBackWithTheirTypes) {
  application();
  VariantArray V = chartDefaults();
  edit<frmCfgChart>(V, [](frmCfgChart& f) {
    EXPECT_TRUE(f.optChart[1]->isChecked());
    EXPECT_FALSE(f.chkUseXY->isChecked());
    EXPECT_FALSE(f.udMatrix->isEnabled());
    EXPECT_FALSE(f.lblAusgeben->isEnabled());
    EXPECT_FALSE(f.chkExtraPlans->isChecked());
    EXPECT_TRUE(f.optDataInRow->isChecked());
    screenshot(f, "editor_chart");
    f.btnOK->click();
  });
  EXPECT_EQ(V, chartDefaults());

  edit<frmCfgChart>(V, [](frmCfgChart& f) {
    f.chkUseXY->click();
    EXPECT_TRUE(f.udMatrix->isEnabled());
    f.udMatrix->setValue(3);
    f.chkExtraPlans->click();
    f.optDataInCol->click();
    f.optChart[3]->click();
    f.btnOK->click();
  });
  EXPECT_EQ(V, array({Variant(""), int32_t{3}, int16_t{1}, int16_t{3}, int16_t{1}, int16_t{0}}));
}

TEST(ChartEditor, DoubleClickingAPictureStoresItsKindAndCloses) {
  application();
  VariantArray V = chartDefaults();
  edit<frmCfgChart>(V, [](frmCfgChart& f) {
    QTest::mouseDClick(f.imgChart[2], Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(V[2], Variant(int32_t{2}));
}

TEST(ChartEditor, AnUnknownKindOpensOnEmptyValuesAndCancelKeepsTheBoxValues) {
  application();
  VariantArray V = chartDefaults();
  V[1] = Variant("a.vtc");
  V[2] = Variant(int32_t{7});
  const VariantArray before = V;
  edit<frmCfgChart>(V, [](frmCfgChart& f) {
    EXPECT_TRUE(f.optChart[1]->isChecked());
    f.optChart[0]->click();
    f.btnAbbr->click();
  });
  EXPECT_EQ(V, before);

  // OK stores what the controls show, their designed states where Start set nothing, and keeps
  // the configuration file the box names.
  edit<frmCfgChart>(V, [](frmCfgChart& f) { f.btnOK->click(); });
  EXPECT_EQ(V, array({Variant("a.vtc"), int32_t{1}, int16_t{0}, int16_t{1}, int16_t{0}, int16_t{0}}));
}

}  // namespace
}  // namespace docs::test
