// The five dialog exports, called through the kernel and driven offscreen through their widgets:
// what they show, and that OK writes every parameter as VT_I4 or VT_R8 while Cancel writes none.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>

#include "platform/testing/messagebox_recorder.h"
#include "optavel_testing.h"

namespace optavel::testing {
namespace {

using namespace plat::qt::testing;

// Saves the open dialog as build/test-output/optavel_<name>.png, to be looked at.
void screenshot(QDialog* d, const char* name) {
  const QString folder = QCoreApplication::applicationDirPath() + "/../test-output";
  QDir().mkpath(folder);
  d->grab().save(QString("%1/optavel_%2.png").arg(folder, name));
}

const std::vector<VARTYPE> kNothing(11, VT_EMPTY);

TEST(DialogsTest, GradientShowsItsParametersAndStoresThemOnOkOnly) {
  const std::vector<Param> stored = {par(LONG{1}), par(LONG{1}), par(10.0)};
  DialogOutcome r = runDialog("DlgNAG", stored, [](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Gradienten");
    EXPECT_TRUE(control<QRadioButton>(d, 1001)->isChecked());
    EXPECT_TRUE(control<QRadioButton>(d, 1005)->isChecked());
    EXPECT_EQ(control<QLineEdit>(d, 1006)->text(), "10");
    screenshot(d, "gradient");
    press(d, 2);
  });
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.tags, std::vector<VARTYPE>(3, VT_EMPTY));

  r = runDialog("DlgNAG", {par(LONG{7}), par(LONG{0}), par(10.0)}, [](QDialog* d) {
    EXPECT_FALSE(control<QRadioButton>(d, 1000)->isChecked());
    EXPECT_TRUE(control<QRadioButton>(d, 1004)->isChecked());
    control<QLineEdit>(d, 1006)->setText("12.5");
    press(d, 1);
  });
  EXPECT_EQ(r.tags, (std::vector<VARTYPE>{VT_I4, VT_I4, VT_R8}));
  EXPECT_EQ(r.values, (std::vector<double>{-1, 0, 12.5}));
}

TEST(DialogsTest, DirHistoRefusesThresholdsOutside0To256) {
  plat::testing::MessageBoxRecorder boxes;
  const DialogOutcome r = runDialog("DlgDirHisto", {par(10.0)}, [&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "DirHisto");
    screenshot(d, "dirhisto");
    control<QLineEdit>(d, 1006)->setText("256.5");
    press(d, 1);
    EXPECT_EQ(boxes.texts().size(), 1u);
    EXPECT_TRUE(d->isVisible());
    control<QLineEdit>(d, 1006)->setText("256");
    press(d, 1);
  });
  EXPECT_EQ(r.tags, std::vector<VARTYPE>{VT_R8});
  EXPECT_EQ(r.values, std::vector<double>{256});
}

TEST(DialogsTest, GaussPyrStoresTheLevelAndTheOutputForm) {
  const std::vector<Param> stored = {par(LONG{1}), par(LONG{0})};
  DialogOutcome r = runDialog("DlgGaussPyr", stored, [](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Gaussian Pyramid");
    EXPECT_TRUE(control<QRadioButton>(d, 1008)->isChecked());
    screenshot(d, "gausspyr");
    press(d, 2);
  });
  EXPECT_EQ(r.tags, std::vector<VARTYPE>(2, VT_EMPTY));
  r = runDialog("DlgGaussPyr", stored, [](QDialog* d) {
    control<QLineEdit>(d, 1007)->setText("4");
    control<QRadioButton>(d, 1010)->click();
    press(d, 1);
  });
  EXPECT_EQ(r.tags, std::vector<VARTYPE>(2, VT_I4));
  EXPECT_EQ(r.values, (std::vector<double>{4, 2}));
}

TEST(DialogsTest, CoocStoresAllElevenParametersInIndexOrder) {
  std::vector<Param> stored;
  for (LONG v : {0, 2, 2, 16, 16, 1, 1, 16, 16, 2, 8}) stored.push_back(par(v));
  DialogOutcome r = runDialog("DlgCooc", stored, [](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Co-Occurrence Matrix");
    EXPECT_TRUE(control<QRadioButton>(d, 1021)->isChecked());
    EXPECT_EQ(control<QLineEdit>(d, 1020)->text(), "8");
    screenshot(d, "cooc");
    press(d, 2);
  });
  EXPECT_EQ(r.tags, kNothing);
  r = runDialog("DlgCooc", stored, [](QDialog* d) {
    const int ids[] = {1012, 1016, 1017, 1013, 1014, 1018, 1015, 1019, 1022, 1020};  // parameters 1 to 10
    for (int k = 0; k < 10; ++k) control<QLineEdit>(d, ids[k])->setText(QString::number(k + 1));
    control<QRadioButton>(d, 1011)->click();
    press(d, 1);
  });
  EXPECT_EQ(r.tags, std::vector<VARTYPE>(11, VT_I4));
  EXPECT_EQ(r.values, (std::vector<double>{1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(DialogsTest, NovasEditsTheSixParametersOfEitherProcessor) {
  const std::vector<Param> stored = {par(LONG{0}), par(LONG{1}), par(LONG{0}), par(LONG{1}), par(LONG{1}), par(LONG{5})};
  DialogOutcome r = runDialog("DlgNOVAST", stored, [](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "NOVAS Training");
    EXPECT_TRUE(control<QCheckBox>(d, 1029)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(d, 1023)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(d, 1024)->isChecked());
    screenshot(d, "novas");
    press(d, 2);
  });
  EXPECT_EQ(r.tags, std::vector<VARTYPE>(6, VT_EMPTY));
  r = runDialog("DlgNOVAST", stored, [](QDialog* d) {
    control<QCheckBox>(d, 1027)->click();
    control<QCheckBox>(d, 1026)->click();
    control<QLineEdit>(d, 1028)->setText("3");
    control<QLineEdit>(d, 1025)->setText("2");
    press(d, 1);
  });
  EXPECT_EQ(r.tags, std::vector<VARTYPE>(6, VT_I4));
  EXPECT_EQ(r.values, (std::vector<double>{1, 1, 1, 3, 2, -1}));
}

}  // namespace
}  // namespace optavel::testing
