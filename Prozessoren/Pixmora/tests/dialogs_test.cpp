// The dialog exports, called through the kernel and driven offscreen through their widgets.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <functional>

#include "pixmora_testing.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/testing/messagebox_recorder.h"
#include "transform_params.hpp"

namespace pixmora::testing {
namespace {

using namespace plat::qt::testing;

QLineEdit* field(QDialog* d, int id) { return control<QLineEdit>(d, id); }
QRadioButton* radio(QDialog* d, int id) { return control<QRadioButton>(d, id); }

// Runs a dialog export on parameter arrays of the test's own, so that the VARIANT types written
// back can be read; returns them in index order.
std::vector<VARTYPE> writtenTypes(const char* name, const std::vector<Param>& params, std::function<void(QDialog*)> act) {
  ParameterSet set(params);
  vbPutPar(set.arrays());
  whenOpen(std::move(act));
  EXPECT_EQ(vbCallFn(PIXMORA_LIBRARY, name), 1);
  vbPutData(nullptr, nullptr, nullptr);
  std::vector<VARTYPE> types;
  for (size_t i = 0; i < params.size(); ++i) types.push_back(static_cast<const VARIANT*>(set.arrays()->Values->pvData)[i].vt);
  return types;
}

// What each dialog shows, and what OK and Cancel leave in the parameters.
TEST(DialogsTest, EachDialogShowsItsParametersAndWritesThemOnOkOnly) {
  struct Case {
    const char* name;
    const char* caption;
    std::vector<Param> params;
    int editId;  // a field changed before OK or Cancel
    const char* shown;
    std::vector<Param> afterOk;
  } cases[] = {
      {"DlgBin", "Binarisation", {par(255.0), par(0.0), par(128.0)}, 1005, "128", {par(255.0), par(0.0), par(7.5)}},
      {"DlgBinAdapt", "Adaptive Threshold", {par(255.0), par(0.0), par(10.0), par(0.1), par(LONG{1})}, 1004, "10",
       {par(255.0), par(0.0), par(7.5), par(0.1), par(LONG{1})}},
      {"DlgScalar", "Scalar", {par(2.5)}, 1008, "2.5", {par(7.5)}},
      {"DlgConstImage", "ConstImage", {par(1.0), par(LONG{1}), par(LONG{100}), par(LONG{100}), par(LONG{1})}, 1008, "1",
       {par(7.5), par(LONG{1}), par(LONG{100}), par(LONG{100}), par(LONG{1})}},
      {"DlgImagePlane", "Lineare Farbrampe",
       {par(1.0), par(0.0), par(LONG{1}), par(LONG{255}), par(LONG{255}), par(LONG{1})}, 1004, "0",
       {par(1.0), par(7.5), par(LONG{1}), par(LONG{255}), par(LONG{255}), par(LONG{1})}},
      {"DlgTransform", "Transformation", {par(LONG{2}), par(30.0)}, 1018, "30", {par(LONG{2}), par(7.5)}},
      {"DlgBlendImage", "Blendimage", {par(0.25)}, 1009, "0.25", {par(7.5)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int button : {2, 1}) {
      whenOpen([&](QDialog* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(field(d, c.editId)->text().toStdString(), c.shown);
        field(d, c.editId)->setText("7,5");
        press(d, button);
      });
      const auto r = pixmora().dialog(c.name, c.params);
      EXPECT_EQ(r.returned, 1);
      EXPECT_EQ(r.params, button == 1 ? c.afterOk : c.params);
    }
  }
}

TEST(DialogsTest, OkWritesDoublesAsR8AndCountsAndChoicesAsI4WhateverWasStored) {
  auto ok = [](QDialog* d) { press(d, 1); };
  // The host may hold a long value under a double parameter's code: it comes back as VT_R8. A
  // host that holds the parameter under a long's code keeps it: the kernel stores the dialog's
  // double converted to that type.
  EXPECT_EQ(writtenTypes("DlgScalar", {par(zkDOUBLE, 0), }, ok), (std::vector<VARTYPE>{VT_R8}));
  EXPECT_EQ(writtenTypes("DlgBlendImage", {par(LONG{0})}, ok), (std::vector<VARTYPE>{VT_I4}));
  EXPECT_EQ(writtenTypes("DlgBinAdapt", {par(1.0), par(1.0), par(1.0), par(1.0), par(LONG{0})}, ok),
            (std::vector<VARTYPE>{VT_R8, VT_R8, VT_R8, VT_R8, VT_I4}));
  EXPECT_EQ(writtenTypes("DlgImagePlane", {par(1.0), par(0.0), par(LONG{1}), par(LONG{2}), par(LONG{3}), par(LONG{1})}, ok),
            (std::vector<VARTYPE>{VT_R8, VT_R8, VT_I4, VT_I4, VT_I4, VT_I4}));
  EXPECT_EQ(writtenTypes("DlgMittelwert", {par(LONG{0})}, ok), (std::vector<VARTYPE>{VT_I4}));
}

TEST(DialogsTest, CountsBelowOneAreRefusedOneNoteAtATime) {
  plat::testing::MessageBoxRecorder boxes;
  for (const char* name : {"DlgConstImage", "DlgImagePlane"}) {
    const bool constImage = std::string(name) == "DlgConstImage";
    const int planesId = constImage ? 1012 : 1017;
    boxes.boxes.clear();
    whenOpen([&](QDialog* d) {
      field(d, 1009)->setText("0");
      field(d, planesId)->setText("0");
      press(d, 1);
      ASSERT_EQ(boxes.texts(), std::vector<std::string>{"Die Anzahl der Bilder muß mindestens 1 betragen."});
      EXPECT_EQ(boxes.boxes[0].caption, "Norvalis - Hinweis");
      EXPECT_EQ(boxes.boxes[0].flags, 16u);
      EXPECT_TRUE(d->isVisible());
      EXPECT_EQ(d->focusWidget(), field(d, 1011));
      field(d, 1009)->setText("2");
      press(d, 1);
      EXPECT_EQ(boxes.texts().back(), "Die Anzahl der Planes muß mindestens 1 betragen.");
      field(d, planesId)->setText("3");
      press(d, 1);
    });
    std::vector<Param> params = constImage
        ? std::vector<Param>{par(1.0), par(LONG{1}), par(LONG{4}), par(LONG{5}), par(LONG{1})}
        : std::vector<Param>{par(1.0), par(0.0), par(LONG{1}), par(LONG{4}), par(LONG{5}), par(LONG{1})};
    const auto r = pixmora().dialog(name, params);
    EXPECT_EQ(boxes.boxes.size(), 2u);
    params[params.size() - 4] = par(LONG{2});
    params.back() = par(LONG{3});
    EXPECT_EQ(r.params, params) << name;
  }
}

TEST(DialogsTest, RadioChoicesShowTheDefaultForValuesOutOfRange) {
  whenOpen([](QDialog* d) {
    EXPECT_TRUE(radio(d, 1014)->isChecked());
    radio(d, 1015)->click();
    press(d, 1);
  });
  EXPECT_EQ(pixmora().dialog("DlgMittelwert", {par(LONG{5})}).params, (std::vector<Param>{par(LONG{2})}));
  whenOpen([](QDialog* d) {
    EXPECT_TRUE(radio(d, 1023)->isChecked());
    press(d, 1);
  });
  EXPECT_EQ(pixmora().dialog("DlgTransform", {par(LONG{7}), par(0.0)}).params,
            (std::vector<Param>{par(LONG{0}), par(0.0)}));
  // A mistyped choice fails before the dialog opens.
  EXPECT_EQ(pixmora().dialog("DlgMittelwert", {par(1.0)}).error,
            "Prozessor-Fehler: Parameter konnten nicht gelesen werden (Falscher Datentyp).");
}

TEST(DialogsTest, TheAngleAndItsArrowsAreEnabledForRotateOnlyAndStepByOneDegree) {
  whenOpen([](QDialog* d) {
    QWidget* arrows = d->findChild<QWidget*>("1021");
    ASSERT_NE(arrows, nullptr);
    EXPECT_FALSE(field(d, 1018)->isEnabled());
    EXPECT_FALSE(arrows->isEnabled());
    EXPECT_FALSE(d->findChild<QWidget*>("1022")->isEnabled());
    radio(d, 1025)->click();
    EXPECT_TRUE(field(d, 1018)->isEnabled());
    EXPECT_TRUE(arrows->isEnabled());
    arrows->findChild<QToolButton*>("up")->click();  // delta -1: one degree more
    EXPECT_EQ(field(d, 1018)->text(), "6");
    arrows->findChild<QToolButton*>("down")->click();
    arrows->findChild<QToolButton*>("down")->click();
    EXPECT_EQ(field(d, 1018)->text(), "4");
    radio(d, 1024)->click();
    EXPECT_FALSE(field(d, 1018)->isEnabled());
    radio(d, 1025)->click();
    press(d, 1);
  });
  EXPECT_EQ(pixmora().dialog("DlgTransform", {par(LONG{1}), par(5.0)}).params,
            (std::vector<Param>{par(LONG{2}), par(4.0)}));
  EXPECT_EQ(TransformParams::stepAngle(180, -1), -179);
  EXPECT_EQ(TransformParams::stepAngle(-180, 1), 179);
  EXPECT_EQ(TransformParams::stepAngle(179, -1), 180);
}

}  // namespace
}  // namespace pixmora::testing
