// The parameter dialog helper, driven offscreen through its real widgets.
#include "platform/qt/param_dialog.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>

#include "norvalis/testing/locale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdlib>
#include <deque>
#include <functional>

#include "platform/qt/testing/dialog_driver.h"
#include "platform/testing/messagebox_recorder.h"

namespace {

// Offscreen unless the environment chose a platform.
const bool kOffscreen = setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;

using plat::qt::DialogSession;
using plat::qt::ParamDialog;

// Runs the steps one after the other inside the modal loop of the next exec(); a dialog the
// steps leave open fails the test within seconds.
void whileOpen(std::deque<std::function<void()>> steps) {
  if (steps.empty()) return;
  QTimer::singleShot(0, [steps]() mutable {
    if (QWidget* open = QApplication::activeModalWidget()) plat::qt::testing::watchOpenDialog(open);
    auto step = std::move(steps.front());
    steps.pop_front();
    whileOpen(std::move(steps));
    step();
  });
}

QLineEdit* edit(const ParamDialog& dlg, int id) { return qobject_cast<QLineEdit*>(dlg.control(id)); }
void clickOk(const ParamDialog& dlg) { qobject_cast<QPushButton*>(dlg.control(1))->click(); }

class ParamDialogTest : public ::testing::Test {
 protected:
  plat::testing::MessageBoxRecorder boxes;
  DialogSession session;
};

TEST_F(ParamDialogTest, ShowsMembersWhenOpenedAndReadsThemBackOnOk) {
  double factor = 2.5;
  int32_t count = 7;
  std::string name = "Größe";
  int32_t ticked = 1;
  int32_t choice = 1;
  int32_t none = -1;

  ParamDialog dlg("Test", 200, 160);
  dlg.addEdit(10, {10, 10, 80, 12});
  dlg.addEdit(11, {10, 25, 80, 12});
  dlg.addEdit(12, {10, 40, 80, 12});
  dlg.addCheckBox(13, {10, 55, 80, 10}, "Ebene");
  for (int i = 0; i < 3; ++i) dlg.addRadio(20 + i, {10, 70 + 12 * i, 80, 10}, "A", i == 0);
  for (int i = 0; i < 2; ++i) dlg.addRadio(30 + i, {100, 70 + 12 * i, 80, 10}, "B", i == 0);
  dlg.addOkCancel({80, 140, 50, 14}, {140, 140, 50, 14});
  dlg.exchangeDouble(10, factor);
  dlg.exchangeInt(11, count);
  dlg.exchangeText(12, name);
  dlg.exchangeCheck(13, ticked);
  dlg.exchangeRadio(20, choice);
  dlg.exchangeRadio(30, none);

  auto radio = [&](int id) { return qobject_cast<QRadioButton*>(dlg.control(id)); };
  whileOpen({[&] {
    EXPECT_EQ(edit(dlg, 10)->text(), "2.5");
    EXPECT_EQ(edit(dlg, 11)->text(), "7");
    EXPECT_EQ(edit(dlg, 12)->text(), QString::fromUtf8("Größe"));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dlg.control(13))->isChecked());
    EXPECT_TRUE(radio(21)->isChecked());
    EXPECT_FALSE(radio(20)->isChecked() || radio(22)->isChecked());
    EXPECT_FALSE(radio(30)->isChecked() || radio(31)->isChecked());

    edit(dlg, 10)->setText(" 1,25 ");
    edit(dlg, 11)->setText("-3");
    edit(dlg, 12)->setText(QString::fromUtf8("Maß"));
    qobject_cast<QCheckBox*>(dlg.control(13))->click();
    radio(22)->click();  // one group excludes the others of that group only
    radio(31)->click();
    EXPECT_FALSE(radio(21)->isChecked());
    radio(22)->click();  // a second click keeps the button selected
    EXPECT_TRUE(radio(22)->isChecked());
    clickOk(dlg);
  }});
  EXPECT_EQ(dlg.exec(), plat::IDOK);
  EXPECT_EQ(factor, 1.25);
  EXPECT_EQ(count, -3);
  EXPECT_EQ(name, "Maß");
  EXPECT_EQ(ticked, 0);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(none, 1);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ParamDialogTest, RefusedEntryKeepsTheDialogOpenWithANoteAndTheFocusOnTheField) {
  struct Case {
    bool integer;
    bool ranged;
    const char* text;
    const char* note;
  } cases[] = {
      {false, false, "abc", "Bitte geben Sie eine Zahl ein."},
      {false, false, "", "Bitte geben Sie eine Zahl ein."},
      {false, false, "nan", "Bitte geben Sie eine Zahl ein."},
      {false, false, "-Infinity", "Bitte geben Sie eine Zahl ein."},
      {false, false, "1e999", "Bitte geben Sie eine Zahl ein."},
      {false, true, "10.5", "Bitte geben Sie eine Zahl zwischen -1 und 10 ein."},
      {true, false, "1.5", "Bitte geben Sie eine ganze Zahl ein."},
      {true, false, "4294967296", "Bitte geben Sie eine ganze Zahl ein."},
      {true, true, "11", "Bitte geben Sie eine ganze Zahl zwischen 0 und 10 ein."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    boxes.boxes.clear();
    double first = 1;
    double d = 0;
    int32_t i = 0;
    ParamDialog dlg("Test", 200, 80);
    dlg.addEdit(10, {10, 10, 80, 12});
    dlg.addEdit(11, {10, 25, 80, 12});
    dlg.addOkCancel({80, 60, 50, 14}, {140, 60, 50, 14});
    dlg.exchangeDouble(10, first);
    if (c.integer && c.ranged) dlg.exchangeInt(11, i, 0, 10);
    else if (c.integer) dlg.exchangeInt(11, i);
    else if (c.ranged) dlg.exchangeDouble(11, d, -1, 10);
    else dlg.exchangeDouble(11, d);

    whileOpen({[&] {
                 edit(dlg, 10)->setText("3");
                 edit(dlg, 11)->setText(c.text);
                 clickOk(dlg);
               },
               [&] {
                 ASSERT_EQ(boxes.boxes.size(), 1u);
                 EXPECT_EQ(boxes.boxes[0].text, c.note);
                 EXPECT_EQ(boxes.boxes[0].caption, "Norvalis - Hinweis");
                 EXPECT_EQ(boxes.boxes[0].flags, plat::MB_OK | plat::MB_ICONEXCLAMATION);
                 EXPECT_TRUE(dlg.dialog()->isVisible());
                 EXPECT_EQ(QApplication::focusWidget(), dlg.control(11));
                 edit(dlg, 11)->setText("5");
                 clickOk(dlg);
               }});
    EXPECT_EQ(dlg.exec(), plat::IDOK);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(c.integer ? double(i) : d, 5);
  }
}

// A text the workspace's Windows-1252 files cannot hold is refused as it is typed, in an edit and in
// an editable list, with a note naming the character; the dialog stays open on that field.
TEST_F(ParamDialogTest, ATextTheWorkspaceCannotHoldIsRefusedWhenItIsEntered) {
  for (const bool list : {false, true}) {
    SCOPED_TRACE(list ? "list" : "edit");
    boxes.boxes.clear();
    std::string name = "alt.bmp";
    ParamDialog dlg("Test", 200, 80);
    if (list) {
      dlg.addComboBox(10, {10, 10, 80, 40}, {"a.bmp"});
    } else {
      dlg.addEdit(10, {10, 10, 80, 12});
    }
    dlg.addOkCancel({80, 60, 50, 14}, {140, 60, 50, 14});
    dlg.exchangeText(10, name);
    const auto type = [&](const QString& text) {
      if (list) {
        qobject_cast<QComboBox*>(dlg.control(10))->setEditText(text);
      } else {
        edit(dlg, 10)->setText(text);
      }
    };
    // A dialog left open fails the test within seconds instead of hanging it.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
      ADD_FAILURE() << "the dialog stayed open";
      dlg.dialog()->reject();
    });
    watchdog.start(5000);
    whileOpen({[&] {
                 type(QString::fromUtf8("Łódź.bmp"));
                 clickOk(dlg);
               },
               [&] {
                 ASSERT_EQ(boxes.boxes.size(), 1u);
                 EXPECT_EQ(boxes.boxes[0].text,
                           "Der Text enthält das Zeichen \"Ł\", das im Arbeitsbereich nicht gespeichert werden kann.");
                 EXPECT_EQ(boxes.boxes[0].flags, plat::MB_OK | plat::MB_ICONEXCLAMATION);
                 EXPECT_TRUE(dlg.dialog()->isVisible());
                 EXPECT_EQ(name, "alt.bmp");
                 type(QString::fromUtf8("Größe € ÿ.bmp"));
                 clickOk(dlg);
               }});
    EXPECT_EQ(dlg.exec(), plat::IDOK);
    EXPECT_EQ(name, "Größe € ÿ.bmp");
  }
}

TEST_F(ParamDialogTest, FailedCheckShowsAStopNoteAndKeepsTheDialogOpen) {
  int32_t images = 1;
  int32_t planes = 1;
  ParamDialog dlg("Test", 200, 80);
  dlg.addEdit(10, {10, 10, 80, 12});
  dlg.addEdit(11, {10, 25, 80, 12});
  dlg.addOkCancel({80, 60, 50, 14}, {140, 60, 50, 14});
  dlg.exchangeInt(10, images);
  dlg.exchangeInt(11, planes);
  dlg.addCheck([&]() -> std::string { return images < 1 ? "Die Anzahl der Bilder muß mindestens 1 betragen." : ""; });
  dlg.addCheck([&]() -> std::string { return planes < 1 ? "Die Anzahl der Planes muß mindestens 1 betragen." : ""; });

  whileOpen({[&] {
               edit(dlg, 10)->setText("0");
               edit(dlg, 11)->setText("0");
               clickOk(dlg);
             },
             [&] {
               ASSERT_EQ(boxes.texts(), std::vector<std::string>{"Die Anzahl der Bilder muß mindestens 1 betragen."});
               EXPECT_EQ(boxes.boxes[0].flags, plat::MB_OK | plat::MB_ICONHAND);
               EXPECT_EQ(QApplication::focusWidget(), dlg.control(11));  // the last exchanged field
               edit(dlg, 10)->setText("2");
               clickOk(dlg);
             },
             [&] {
               EXPECT_EQ(boxes.texts().back(), "Die Anzahl der Planes muß mindestens 1 betragen.");
               edit(dlg, 11)->setText("3");
               clickOk(dlg);
             }});
  EXPECT_EQ(dlg.exec(), plat::IDOK);
  EXPECT_EQ(images, 2);
  EXPECT_EQ(planes, 3);
}

// A first OK refused by a check reads every control; then the controls are disabled, the field
// given text that is no number, and OK pressed again. A radio group counts as disabled only when
// all its buttons are.
TEST_F(ParamDialogTest, DisabledControlsAreReadUnlessTheDialogPassesOverThem) {
  for (const bool passOver : {false, true}) {
    SCOPED_TRACE(passOver);
    boxes.boxes.clear();
    int32_t count = 3, ticked = 0, choice = 0, other = 0;
    ParamDialog dlg("Test", 200, 80);
    dlg.addEdit(10, {10, 10, 80, 12});
    dlg.addCheckBox(11, {10, 25, 80, 10}, "Ebene");
    dlg.addRadio(12, {10, 40, 40, 10}, "A", true);
    dlg.addRadio(13, {50, 40, 40, 10}, "B", false);
    dlg.addRadio(14, {10, 52, 40, 10}, "C", true);
    dlg.addRadio(15, {50, 52, 40, 10}, "D", false);
    dlg.addOkCancel({80, 64, 50, 14}, {140, 64, 50, 14});
    dlg.exchangeInt(10, count);
    dlg.exchangeCheck(11, ticked);
    dlg.exchangeRadio(12, choice);
    dlg.exchangeRadio(14, other);
    if (passOver)
      for (int id : {10, 11, 12, 14}) dlg.passOverWhenDisabled(id);
    int checks = 0;
    dlg.addCheck([&]() -> std::string { return checks++ == 0 ? "Noch nicht." : ""; });

    std::deque<std::function<void()>> steps;
    steps.push_back([&] {
      edit(dlg, 10)->setText("5");
      for (int id : {11, 13, 15}) qobject_cast<QAbstractButton*>(dlg.control(id))->click();
      clickOk(dlg);
    });
    steps.push_back([&] {
      EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Noch nicht."});
      edit(dlg, 10)->setText("fünf");
      for (int id : {10, 11, 12, 13, 14}) dlg.control(id)->setEnabled(false);
      clickOk(dlg);
    });
    if (!passOver)
      steps.push_back([&] {
        EXPECT_EQ(boxes.texts().back(), "Bitte geben Sie eine ganze Zahl ein.");
        qobject_cast<QPushButton*>(dlg.control(2))->click();
      });
    whileOpen(std::move(steps));
    EXPECT_EQ(dlg.exec(), passOver ? plat::IDOK : plat::IDCANCEL);
    EXPECT_EQ(boxes.boxes.size(), passOver ? 1u : 2u);
    EXPECT_EQ(std::vector<int32_t>({count, ticked, choice, other}),
              passOver ? std::vector<int32_t>({3, 0, 0, 1}) : std::vector<int32_t>({5, 1, 1, 1}));
  }
}

TEST_F(ParamDialogTest, CancelLeavesTheMembersAndInitAndClickHandlersRun) {
  double value = 4;
  int32_t ticked = 0;
  ParamDialog dlg("Test", 200, 80);
  dlg.addCheckBox(13, {10, 10, 80, 10}, "Ebene");
  dlg.addEdit(10, {10, 25, 80, 12});
  dlg.addOkCancel({80, 60, 50, 14}, {140, 60, 50, 14}, "Cancel");
  dlg.exchangeCheck(13, ticked);
  dlg.exchangeDouble(10, value);
  auto* box = qobject_cast<QCheckBox*>(dlg.control(13));
  auto enable = [&] { dlg.control(10)->setEnabled(box->isChecked()); };
  dlg.onInit(enable);
  dlg.onClicked(13, enable);

  whileOpen({[&] {
    EXPECT_FALSE(dlg.control(10)->isEnabled());
    box->click();
    EXPECT_TRUE(dlg.control(10)->isEnabled());
    edit(dlg, 10)->setText("9");
    EXPECT_EQ(qobject_cast<QPushButton*>(dlg.control(2))->text(), "Cancel");
    qobject_cast<QPushButton*>(dlg.control(2))->click();
  }});
  EXPECT_EQ(dlg.exec(), plat::IDCANCEL);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(ticked, 0);
}

TEST_F(ParamDialogTest, ButtonsLabelsAndOwnControlsArePlacedFoundByNumberAndRefreshTheFields) {
  ParamDialog dlg("Test", 220, 80);
  QLineEdit* field = dlg.addEdit(10, {10, 10, 40, 12});
  QPushButton* button = dlg.addButton(20, {60, 10, 40, 12}, "&Alle 0");
  QWidget* own = dlg.addWidget(30, {110, 10, 40, 12}, new QWidget);
  QLabel* label = dlg.addLabel({160, 10, 40, 12}, "Grad", 40);
  dlg.addOkCancel({80, 60, 50, 14}, {140, 60, 50, 14});
  // The button sets the member and shows it again, dropping what was typed.
  double value = 4;
  dlg.exchangeDouble(10, value);
  int clicks = 0;
  dlg.onClicked(20, [&] {
    ++clicks;
    value = 0;
    dlg.refresh();
  });
  EXPECT_EQ(dlg.control(20), button);
  EXPECT_EQ(dlg.control(30), own);
  EXPECT_EQ(dlg.control(40), label);
  EXPECT_EQ(own->parentWidget(), dlg.dialog());
  whileOpen({[&] {
    // Same size as the field at the same units, moved by 50 units across.
    for (QWidget* w : {static_cast<QWidget*>(button), own, static_cast<QWidget*>(label)}) {
      EXPECT_EQ(w->size(), field->size());
      EXPECT_EQ(w->y(), field->y());
    }
    EXPECT_EQ(own->x() - button->x(), button->x() - field->x());
    EXPECT_EQ(field->text(), "4");
    field->setText("17");
    button->click();
    EXPECT_EQ(field->text(), "0");
    EXPECT_FALSE(button->isDefault());
    clickOk(dlg);
  }});
  EXPECT_EQ(dlg.exec(), plat::IDOK);
  EXPECT_EQ(clicks, 1);
}

TEST(DialogSessionTest, MakesAnApplicationOnlyForItsOwnDurationAndShowsQtBoxesWithoutAHook) {
  ASSERT_EQ(QApplication::instance(), nullptr);
  {
    DialogSession session;
    ASSERT_NE(QApplication::instance(), nullptr);
    // No hook installed: plat::messageBox shows a Qt box with the requested buttons.
    QTimer::singleShot(0, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), "Norvalis - Hinweis");
      EXPECT_EQ(box->icon(), QMessageBox::Question);
      box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(plat::messageBox("Weiter?", "Norvalis - Hinweis", plat::MB_YESNO | plat::MB_ICONQUESTION),
              plat::IDNO);
  }
  EXPECT_EQ(QApplication::instance(), nullptr);
  // The Qt hook went with the session: the headless default answers again.
  EXPECT_EQ(plat::messageBox("x", "y", plat::MB_OKCANCEL | plat::MB_DEFBUTTON2), plat::IDCANCEL);

  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  plat::testing::MessageBoxRecorder recorder;
  {
    DialogSession session;
    EXPECT_EQ(QApplication::instance(), &app);
    plat::messageBox("Hinweis", "Norvalis - Hinweis");  // the installed hook stays in charge
  }
  EXPECT_EQ(QApplication::instance(), &app);
  EXPECT_EQ(recorder.texts(), std::vector<std::string>{"Hinweis"});
}

TEST(DialogSessionTest, TheProgramKeepsItsNumberFormatUnderTheUsersLocale) {
  {
    norvalis::testing::GermanLocale german;
    NORVALIS_REQUIRE_GERMAN_LOCALE(german);
  }
  // Qt takes the user's locale once per process, with its first application object; so this
  // runs in a fresh process of its own, whatever ran before it in this one.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ASSERT_EQ(QApplication::instance(), nullptr);
        norvalis::testing::GermanLocale german;  // the user's session: LC_ALL=de_DE.UTF-8
        std::setlocale(LC_ALL, "C");             // the program itself never chose a locale
        DialogSession session;                   // the application object takes the user's locale...
        const bool userCType = std::strcmp(std::setlocale(LC_CTYPE, nullptr), norvalis::testing::kGermanLocale) == 0;
        const bool cNumeric = std::strcmp(std::setlocale(LC_NUMERIC, nullptr), "C") == 0;  // ...but not the numbers
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 2.5);
        std::fprintf(stderr, "LC_CTYPE %s, LC_NUMERIC %s, 2.5 as \"%s\"\n", userCType ? "user's" : "other",
                     cNumeric ? "C" : "other", text);
        std::exit(userCType && cNumeric && std::strcmp(text, "2.5") == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "LC_CTYPE user's, LC_NUMERIC C, 2.5 as \"2.5\"");
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
