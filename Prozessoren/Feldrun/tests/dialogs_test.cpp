// The dialog exports, called through the kernel and driven offscreen through their widgets.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <functional>
#include <map>

#include "feldrun_testing.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/testing/messagebox_recorder.h"

namespace feldrun::testing {
namespace {

using namespace plat::qt::testing;

QLineEdit* field(QDialog* d, int id) { return control<QLineEdit>(d, id); }
QAbstractButton* button(QDialog* d, int id) { return control<QAbstractButton>(d, id); }

// Saves the open dialog as build/test-output/<name>.png, for a look by eye.
void screenshot(QDialog* d, const char* name) {
  const char* bin = std::getenv("NORVALIS_BIN_DIR");
  if (bin == nullptr) return;
  const QString folder = QString::fromUtf8(bin) + "/../test-output";
  QDir().mkpath(folder);
  d->grab().save(folder + "/" + name + ".png");
}

// --- "Extrakt" ------------------------------------------------------------------------------

enum : int {
  kManual = 1034, kFromPin = 1035, kSelX = 1019, kX = 1037, kDx = 1012, kSelY = 1020, kY = 1036, kDy = 1013,
  kSelObj = 1015, kStartObj = 1011, kEndObj = 1014, kSelPlanes = 1021, kStartPlane = 1016, kEndPlane = 1017,
};

// Parameters by index: x, y, startObj, StartPlane, dx, dy, endObj, EndPlane, selx, sely, selObj,
// SelPlanes, manual.
std::vector<Param> extractParams(std::map<int, LONG> set = {}) {
  std::vector<Param> p;
  for (int i = 0; i < 13; ++i) p.push_back(par(set.count(i) ? set[i] : LONG{0}));
  return p;
}

std::vector<bool> enabled(QDialog* d, std::initializer_list<int> ids) {
  std::vector<bool> v;
  for (int id : ids) v.push_back(d->findChild<QWidget*>(QString::number(id))->isEnabled());
  return v;
}

TEST(DialogsTest, ExtractShowsTheDefaultsAndCancelWritesNothing) {
  whenOpen([](QDialog* d) {
    screenshot(d, "feldrun_extract_dialog");
    EXPECT_EQ(d->windowTitle().toStdString(), "Extrakt");
    EXPECT_TRUE(button(d, kManual)->isChecked());
    EXPECT_FALSE(button(d, kFromPin)->isChecked());
    for (int box : {kSelX, kSelY, kSelObj, kSelPlanes}) EXPECT_FALSE(button(d, box)->isChecked());
    for (int f : {kX, kDx, kY, kDy, kStartObj, kEndObj, kStartPlane, kEndPlane}) {
      EXPECT_FALSE(field(d, f)->isEnabled()) << f;
      EXPECT_EQ(field(d, f)->text(), "0");
    }
    EXPECT_EQ(enabled(d, {kSelX, kSelY}), (std::vector<bool>{true, true}));
    button(d, kSelX)->click();
    field(d, kX)->setText("3");
    press(d, 2);
  });
  const auto r = feldrun().dialog("DlgExtractAllg", extractParams());
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, extractParams());
}

TEST(DialogsTest, ExtractEnablesFieldsByTheirBoxesAndTheSource) {
  whenOpen([](QDialog* d) {
    // manual 1: the column and row controls are closed whatever their switches say.
    EXPECT_TRUE(button(d, kFromPin)->isChecked());
    EXPECT_EQ(enabled(d, {kSelX, kX, kDx, kSelY, kY, kDy}), std::vector<bool>(6, false));
    EXPECT_EQ(enabled(d, {kStartObj, kEndObj, kStartPlane, kEndPlane}), (std::vector<bool>{true, true, false, false}));
    button(d, kManual)->click();
    EXPECT_EQ(enabled(d, {kSelX, kX, kDx, kSelY, kY, kDy}), (std::vector<bool>{true, true, true, true, false, false}));
    button(d, kSelX)->click();
    EXPECT_EQ(enabled(d, {kX, kDx}), (std::vector<bool>{false, false}));
    button(d, kSelX)->click();
    button(d, kSelPlanes)->click();
    EXPECT_EQ(enabled(d, {kStartPlane, kEndPlane}), (std::vector<bool>{true, true}));
    button(d, kFromPin)->click();
    EXPECT_EQ(enabled(d, {kSelX, kX, kDx, kSelY}), std::vector<bool>(4, false));
    press(d, 1);
  });
  const auto r = feldrun().dialog("DlgExtractAllg", extractParams({{8, 1}, {10, 1}, {12, 1}, {4, 2}}));
  EXPECT_EQ(r.params, extractParams({{8, 1}, {10, 1}, {11, 1}, {12, 1}, {4, 2}}));
}

// OK checks the switched-on ranges in order, one note at a time, and keeps the dialog open.
TEST(DialogsTest, ExtractRefusesInvalidRangesOneNoteAtATime) {
  plat::testing::MessageBoxRecorder boxes;
  whenOpen([&](QDialog* d) {
    button(d, kSelX)->click();
    field(d, kX)->setText("-1");
    field(d, kDx)->setText("0");
    button(d, kSelObj)->click();
    field(d, kStartObj)->setText("5");
    field(d, kEndObj)->setText("3");
    press(d, 1);
    EXPECT_TRUE(d->isVisible());
    field(d, kX)->setText("2");
    press(d, 1);
    field(d, kDx)->setText("4");
    press(d, 1);
    // With "Vom Pin laden" the column fields cannot be edited: a width of 0 there is not
    // checked, and they keep their stored values.
    button(d, kFromPin)->click();
    field(d, kDx)->setText("0");
    field(d, kEndObj)->setText("6");
    press(d, 1);
    EXPECT_FALSE(d->isVisible());
    if (d->isVisible()) press(d, 2);
  });
  const auto r = feldrun().dialog("DlgExtractAllg", extractParams());
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{
                               "Geben Sie bitte einen Startwert für \"x\" größer gleich 0 ein!",
                               "Geben Sie bitte einen Wert für \"Breite\" größer 0 ein!",
                               "Geben Sie bitte einen Wert für \"Ende Matrix\" >= \"Start Matrix\" ein!",
                           }));
  for (const auto& b : boxes.boxes) {
    EXPECT_EQ(b.caption, "Norvalis - Hinweis");
    EXPECT_EQ(b.flags, 16u);
  }
  EXPECT_EQ(r.params, extractParams({{8, 1}, {2, 5}, {6, 6}, {10, 1}, {12, 1}}));
}

// Text in a field "Vom Pin laden" closed is not read: it neither refuses OK nor replaces the
// stored value, even one a refused OK had read while the field was open.
TEST(DialogsTest, ExtractTakesNothingFromTheFieldsItCannotEdit) {
  plat::testing::MessageBoxRecorder boxes;
  whenOpen([&](QDialog* d) {
    button(d, kSelX)->click();
    field(d, kX)->setText("-1");
    field(d, kDx)->setText("7");
    press(d, 1);
    button(d, kFromPin)->click();
    field(d, kDx)->setText("breit");
    press(d, 1);
    EXPECT_FALSE(d->isVisible());
    if (d->isVisible()) press(d, 2);
  });
  const auto r = feldrun().dialog("DlgExtractAllg", extractParams({{4, 3}}));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Geben Sie bitte einen Startwert für \"x\" größer gleich 0 ein!"});
  EXPECT_EQ(r.params, extractParams({{4, 3}, {8, 1}, {12, 1}}));
}

TEST(DialogsTest, ExtractChecksEachRangeOnlyWhenSwitchedOn) {
  plat::testing::MessageBoxRecorder boxes;
  struct Case {
    std::map<int, LONG> set;
    std::string note;
  } cases[] = {
      {{{1, -1}, {9, 1}}, "Geben Sie bitte einen Startwert für \"y\" größer gleich 0 ein!"},
      {{{5, 0}, {9, 1}}, "Geben Sie bitte einen Wert für \"Höhe\" größer 0 ein!"},
      {{{2, -1}, {10, 1}}, "Geben Sie bitte einen Wert für \"Start Matrix\" größer gleich 0 ein!"},
      {{{6, -1}, {10, 1}}, "Geben Sie bitte einen Wert für \"Ende Matrix\" größer gleich 0 ein!"},
      {{{3, -1}, {11, 1}}, "Geben Sie bitte einen Wert für \"Start Plane\" größer gleich 0 ein!"},
      {{{7, -1}, {11, 1}}, "Geben Sie bitte einen Wert für \"Ende Plane\" größer gleich 0 ein!"},
      {{{3, 2}, {7, 1}, {11, 1}}, "Geben Sie bitte einen Wert für \"Ende Plane\" >= \"Start Plane\" ein!"},
      {{{0, -1}, {1, -1}, {4, -3}}, ""},  // switched off: written as they are
  };
  for (const Case& c : cases) {
    boxes.boxes.clear();
    whenOpen([](QDialog* d) {
      press(d, 1);
      if (d->isVisible()) press(d, 2);
    });
    std::map<int, LONG> set = c.set;
    if (!set.count(5)) set[5] = 1;
    if (!set.count(4)) set[4] = 1;
    const auto r = feldrun().dialog("DlgExtractAllg", extractParams(set));
    EXPECT_EQ(boxes.texts(), c.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.note});
    EXPECT_EQ(r.params, extractParams(set));
  }
}

// A run takes every switch but 0 as on: the dialog ticks each such box, so OK without a change
// keeps the ranges a run cuts (a clear box for 3 or -1 wrote 0 and switched the range off).
// Switches come back as 0 or 1, a source of no choice as -1.
TEST(DialogsTest, ExtractTicksEverySwitchARunTakesAsOnAndOkKeepsIt) {
  whenOpen([](QDialog* d) {
    screenshot(d, "feldrun_extract_dialog_odd_switches");
    EXPECT_FALSE(button(d, kManual)->isChecked());
    EXPECT_FALSE(button(d, kFromPin)->isChecked());
    EXPECT_EQ(enabled(d, {kSelX, kSelY}), (std::vector<bool>{false, false}));
    EXPECT_TRUE(button(d, kSelX)->isChecked());
    EXPECT_TRUE(button(d, kSelY)->isChecked());
    EXPECT_TRUE(button(d, kSelObj)->isChecked());
    EXPECT_EQ(enabled(d, {kStartObj, kEndObj}), (std::vector<bool>{true, true}));
    EXPECT_FALSE(button(d, kSelPlanes)->isChecked());
    press(d, 1);
  });
  const auto r = feldrun().dialog("DlgExtractAllg", extractParams({{8, 3}, {9, 2}, {10, -1}, {5, 1}, {12, 5}}));
  EXPECT_EQ(r.params, extractParams({{8, 1}, {9, 1}, {10, 1}, {5, 1}, {12, -1}}));
}

// A parameter that cannot take the value stops the write before anything is written.
TEST(DialogsTest, ExtractWritesAllParametersOrNone) {
  std::vector<Param> params = extractParams();
  params[12] = par(0.0);
  whenOpen([](QDialog* d) {
    field(d, kDx)->setText("8");
    press(d, 1);
  });
  const auto r = feldrun().dialog("DlgExtractAllg", params);
  EXPECT_EQ(r.error, procError("Parameter konnten nicht ordnungsgemäß gesetzt werden."));
  EXPECT_EQ(r.params, params);
  // Fewer than 13 parameters fail before the dialog opens.
  params.pop_back();
  EXPECT_EQ(feldrun().dialog("DlgExtractAllg", params).error, procError("Parameter konnten nicht gelesen werden."));
}

// --- "Extrakt Feat" and "Extrakt Obj" -------------------------------------------------------

// Runs a dialog export in a language.
korvund::testing::Result inLanguage(zkLanguage language, const char* name, const std::vector<Param>& params) {
  const InLanguage scope(language);
  return feldrun().dialog(name, params);
}

TEST(DialogsTest, SelectionDialogIsWordedForFeaturesOrObjectsInTheLanguage) {
  struct Case {
    const char* name;
    zkLanguage language;
    const char* caption;
    const char* label;
    const char* invert;
    const char* cancel;
  } cases[] = {
      {"DlgExtractFeat", 0, "Merkmalsextraktion", "Merkmale:", "Umgekehrte Auswahl", "Abbrechen"},
      {"DlgExtractObj", 0, "Objektextraktion", "Objekte:", "Umgekehrte Auswahl", "Abbrechen"},
      {"DlgExtractFeat", 1, "Featureextraction", "Features:", "Inverse Selection", "Cancel"},
      {"DlgExtractObj", 1, "Objectextraction", "Objects:", "Inverse Selection", "Cancel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.language));
    whenOpen([&](QDialog* d) {
      if (c.language == 0 && std::string(c.name) == "DlgExtractFeat") screenshot(d, "feldrun_selection_dialog");
      EXPECT_EQ(d->windowTitle().toStdString(), c.caption);
      EXPECT_EQ(control<QLabel>(d, 1041)->text().toStdString(), c.label);
      EXPECT_EQ(button(d, 1039)->text().toStdString(), c.invert);
      EXPECT_EQ(button(d, 2)->text().toStdString(), c.cancel);
      EXPECT_EQ(field(d, 1038)->text().toStdString(), "1;3");
      EXPECT_TRUE(button(d, 1039)->isChecked());
      field(d, 1038)->setText("2-4");
      button(d, 1039)->click();
      press(d, 1);
    });
    const auto r = inLanguage(c.language, c.name, {par("1;3"), par(LONG{1})});
    EXPECT_EQ(r.params, (std::vector<Param>{par("2-4"), par(LONG{0})}));
  }
}

TEST(DialogsTest, SelectionDialogRefusesTextThatDoesNotParse) {
  plat::testing::MessageBoxRecorder boxes;
  for (const auto& [name, note] :
       {std::pair{"DlgExtractObj", "Trennen Sie bitte einzelne Objekte durch Semikola und Objektbereiche durch "
                                   "Bindestrich, wie z.B.: 0;3;6-9!"},
        std::pair{"DlgExtractFeat", "Trennen Sie bitte einzelne Merkmale durch Semikola und Mekmalsbereiche durch "
                                    "Bindestrich, wie z.B.: 0;3;6-9!"}}) {
    boxes.boxes.clear();
    whenOpen([](QDialog* d) {
      field(d, 1038)->setText("1;x");
      press(d, 1);
      EXPECT_TRUE(d->isVisible());
      EXPECT_EQ(field(d, 1038)->text(), "1;x");
      field(d, 1038)->setText("");
      press(d, 1);
    });
    const auto r = feldrun().dialog(name, {par("5"), par(LONG{0})});
    ASSERT_EQ(boxes.texts(), std::vector<std::string>{note});
    EXPECT_EQ(boxes.boxes[0].flags, 16u);
    EXPECT_EQ(boxes.boxes[0].caption, "Norvalis - Hinweis");
    EXPECT_EQ(r.params, (std::vector<Param>{par(""), par(LONG{0})}));
  }
}

TEST(DialogsTest, SelectionDialogCancelWritesNothingAndAMissingListIsMade) {
  whenOpen([](QDialog* d) {
    field(d, 1038)->setText("7");
    press(d, 2);
  });
  EXPECT_EQ(feldrun().dialog("DlgExtractFeat", {par("1"), par(LONG{0})}).params, (std::vector<Param>{par("1"), par(LONG{0})}));
  // Without parameters the dialog shows the empty text and OK makes the list.
  whenOpen([](QDialog* d) {
    EXPECT_EQ(field(d, 1038)->text(), "");
    field(d, 1038)->setText("3-1");
    press(d, 1);
  });
  EXPECT_EQ(feldrun().dialog("DlgExtractObj", {}).params, (std::vector<Param>{par("3-1"), par(LONG{0})}));
}

// A run inverts for every "fInvert" but 0: the box is ticked for each, and OK keeps the inversion.
TEST(DialogsTest, SelectionDialogTicksTheInversionARunMakes) {
  for (const auto& [stored, shown] : {std::pair{LONG{3}, true}, std::pair{LONG{-1}, true}, std::pair{LONG{1}, true},
                                      std::pair{LONG{0}, false}}) {
    SCOPED_TRACE(stored);
    whenOpen([shown = shown](QDialog* d) {
      EXPECT_EQ(button(d, 1039)->isChecked(), shown);
      press(d, 1);
    });
    EXPECT_EQ(feldrun().dialog("DlgExtractObj", {par("2"), par(stored)}).params,
              (std::vector<Param>{par("2"), par(LONG{shown ? 1 : 0})}));
  }
}

TEST(DialogsTest, SelectionDialogReportsAFailedWriteInTheLanguage) {
  whenOpen([](QDialog* d) { press(d, 1); });
  auto r = inLanguage(1, "DlgExtractFeat", {par(LONG{1}), par(LONG{0})});
  EXPECT_EQ(r.error, procError("It isn't possible to set the parameter."));
  whenOpen([](QDialog* d) { press(d, 1); });
  r = inLanguage(0, "DlgExtractFeat", {par(LONG{1}), par(LONG{0})});
  EXPECT_EQ(r.error, procError("Die Standardparameter konnten nicht ordnungsgemäß gesetzt werden."));
}

// --- "Extrakt Mult" --------------------------------------------------------------------------

// Parameters by index, as "Extrakt Mult" holds them (CreateName 1 unless given).
std::vector<Param> tilingParams(std::map<int, LONG> set = {}) {
  std::vector<Param> p;
  for (int i = 0; i < 17; ++i) p.push_back(par(set.count(i) ? set[i] : LONG{i == 16 ? 1 : 0}));
  return p;
}

enum : int {
  kTSelX = 1023, kTX = 1027, kTWidth = 1031, kTXCount = 1035, kTXIncr = 1038, kTSelY = 1024, kTY = 1028, kTHeight = 1032,
  kTYCount = 1036, kTYIncr = 1039, kTSelMatrix = 1022, kTStart = 1026, kTEnd = 1030, kTSelPlanes = 1025, kTStartPl = 1029,
  kTEndPl = 1033, kTNames = 1034,
};

TEST(DialogsTest, ExtractMultShowsTheDefaultsAndEnablesFieldsByTheirBoxes) {
  whenOpen([](QDialog* d) {
    screenshot(d, "feldrun_extract_mult_dialog");
    EXPECT_EQ(d->windowTitle().toStdString(), "Extract Mult ");
    for (int box : {kTSelX, kTSelY, kTSelMatrix, kTSelPlanes}) EXPECT_FALSE(button(d, box)->isChecked());
    EXPECT_TRUE(button(d, kTNames)->isChecked());
    for (int f : {kTX, kTWidth, kTXCount, kTXIncr, kTY, kTHeight, kTYCount, kTYIncr, kTStart, kTEnd, kTStartPl, kTEndPl}) {
      EXPECT_FALSE(field(d, f)->isEnabled()) << f;
      EXPECT_EQ(field(d, f)->text(), "0");
    }
    button(d, kTSelY)->click();
    EXPECT_EQ(enabled(d, {kTY, kTHeight, kTYCount, kTYIncr, kTX}), (std::vector<bool>{true, true, true, true, false}));
    button(d, kTSelY)->click();
    EXPECT_FALSE(field(d, kTY)->isEnabled());
    button(d, kTSelMatrix)->click();
    field(d, kTEnd)->setText("4");
    press(d, 2);
  });
  EXPECT_EQ(feldrun().dialog("DlgExtractMult", tilingParams()).params, tilingParams());
}

TEST(DialogsTest, ExtractMultChecksTheSwitchedOnWindowsOneNoteAtATime) {
  plat::testing::MessageBoxRecorder boxes;
  whenOpen([](QDialog* d) {
    button(d, kTSelX)->click();
    field(d, kTX)->setText("-5");
    field(d, kTWidth)->setText("0");
    press(d, 1);
    field(d, kTX)->setText("2");
    press(d, 1);
    field(d, kTWidth)->setText("10");
    field(d, kTXCount)->setText("-1");
    press(d, 1);
    field(d, kTXCount)->setText("0");
    button(d, kTSelMatrix)->click();
    field(d, kTStart)->setText("3");
    field(d, kTEnd)->setText("2");
    press(d, 1);
    field(d, kTEnd)->setText("3");
    press(d, 1);
  });
  // y -5 is stored earlier, in a disabled field: it is written unchanged.
  const auto r = feldrun().dialog("DlgExtractMult", tilingParams({{1, -5}, {16, 5}}));
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{
                               "Geben Sie bitte einen Startwert für \"x\" größer gleich 0 ein!",
                               "Geben Sie bitte einen Wert für \"Width\" größer 0 ein!",
                               "Geben Sie bitte einen Wert für \"X Count\" größer gleich 0 ein!",
                               "Geben Sie bitte einen Wert für \"Ende Matrix\" >= \"Start Matrix\" ein!",
                           }));
  EXPECT_EQ(r.params, tilingParams({{0, 2}, {1, -5}, {4, 10}, {8, 1}, {2, 3}, {6, 3}, {10, 1}}));
}

// Parameters that cannot be read show as the defaults; only OK makes the list anew.
TEST(DialogsTest, ExtractMultWithUnreadableParametersWritesOnlyOnOk) {
  std::vector<Param> params = tilingParams({{0, 7}});
  params[9] = par("x");
  whenOpen([](QDialog* d) {
    EXPECT_EQ(field(d, kTX)->text(), "0");
    EXPECT_TRUE(button(d, kTNames)->isChecked());
    press(d, 2);
  });
  EXPECT_EQ(feldrun().dialog("DlgExtractMult", params).params, params);
  whenOpen([](QDialog* d) { press(d, 1); });
  params.pop_back();
  params.pop_back();
  EXPECT_EQ(feldrun().dialog("DlgExtractMult", params).params, tilingParams());
}

// --- "Concat Feat" and "Select Feature" -------------------------------------------------------

TEST(DialogsTest, TheOneCheckBoxDialogs) {
  struct Case {
    const char* name;
    const char* caption;
    int box;
    LONG stored;
    bool shown;
    LONG afterToggle;
  } cases[] = {
      {"DlgConcatFeat", "Conat Feature", 1042, 1, true, 0},
      {"DlgConcatFeat", "Conat Feature", 1042, 0, false, 1},
      {"DlgConcatFeat", "Conat Feature", 1042, 5, true, 0},
      {"DlgSelectFeature", "Select Feature", 1043, 0, false, 1},
      {"DlgSelectFeature", "Select Feature", 1043, 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stored));
    for (int pressed : {2, 1}) {
      whenOpen([&](QDialog* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(button(d, c.box)->isChecked(), c.shown);
        EXPECT_EQ(button(d, 2)->text().toStdString(), "Cancel");
        button(d, c.box)->click();
        press(d, pressed);
      });
      const auto r = feldrun().dialog(c.name, {par(c.stored)});
      EXPECT_EQ(r.params, std::vector<Param>{par(pressed == 1 ? c.afterToggle : c.stored)});
    }
  }
  EXPECT_EQ(feldrun().dialog("DlgSelectFeature", {par(1.0)}).error,
            procError("Parameter konnten nicht gelesen werden (Falscher Datentyp)."));
}

}  // namespace
}  // namespace feldrun::testing
