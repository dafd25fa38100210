// The dialog exports, called through the kernel and driven offscreen through their widgets.
#include <dlfcn.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "fundor_testing.h"
#include "platform/testing/messagebox_recorder.h"

namespace fundor::testing {
namespace {

const bool kOffscreen = setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;

QApplication& application() {
  static int argc = 1;
  static char name[] = "fundor_tests";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

// Acts on the dialog the next export opens, once it runs.
void whenOpen(std::function<void(QDialog*)> act) {
  application();
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    act(dialog);
  });
}

QLineEdit* field(QDialog* d, int id) { return d->findChild<QLineEdit*>(QString::number(id)); }
void press(QDialog* d, int id) { d->findChild<QPushButton*>(QString::number(id))->click(); }

TEST(DialogsTest, StdFormatRepairsItsParametersWhenOpenedAndKeepsThemAfterCancel) {
  whenOpen([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Standard - Formatierung");
    EXPECT_EQ(field(d, 1014)->text(), "0");
    EXPECT_EQ(field(d, 1015)->text(), "0");
    field(d, 1014)->setText("7");
    press(d, 2);
  });
  auto r = fundor().dialog("DlgStdFormat", {par(LONG{3})});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, (std::vector<Param>{par(0.0), par(0.0)}));
}

TEST(DialogsTest, StdFormatStoresBothThresholdsOnOkAfterARefusedEntry) {
  plat::testing::MessageBoxRecorder boxes;
  whenOpen([&](QDialog* d) {
    EXPECT_EQ(field(d, 1014)->text(), "1.5");
    field(d, 1014)->setText("-2,25");
    field(d, 1015)->setText("hoch");
    press(d, 1);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Bitte geben Sie eine Zahl ein."});
    EXPECT_TRUE(d->isVisible());
    field(d, 1015)->setText("200");
    press(d, 1);
  });
  auto r = fundor().dialog("DlgStdFormat", {par(1.5), par(3.0)});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, (std::vector<Param>{par(-2.25), par(200.0)}));
}

TEST(DialogsTest, RandomWritesAllSevenParametersOnOk) {
  whenOpen([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Random");
    EXPECT_EQ(field(d, 1008)->text(), "Random");
    field(d, 1009)->setText("0");  // accepted here; the processor corrects it
    field(d, 1010)->setText("-4");
    field(d, 1008)->setText("Rauschen");
    press(d, 1);
  });
  auto r = fundor().dialog("DlgRandom", {par(0.0), par(1.0), par(LONG{1}), par(LONG{1}), par(LONG{1}), par(LONG{1}),
                                         par("Random")});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, (std::vector<Param>{par(0.0), par(1.0), par(LONG{-4}), par(LONG{1}), par(LONG{1}), par(LONG{0}),
                                          par("Rauschen")}));
}

TEST(DialogsTest, RandomWithAMistypedParameterFailsBeforeItOpens) {
  auto r = fundor().dialog("DlgRandom", {par(0.0), par(1.0), par(1.0)});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, "Prozessor-Fehler: Parameter konnten nicht gelesen werden (Falscher Datentyp).");
}

TEST(DialogsTest, TheLibraryUnloadsAfterADialogCall) {
  if (dlopen(FUNDOR_LIBRARY, RTLD_NOW | RTLD_NOLOAD) != nullptr)
    GTEST_SKIP() << "another test of this process holds the library";
  ParameterSet set({par(0.0), par(0.0)});
  vbPutPar(set.arrays());
  whenOpen([](QDialog* d) { press(d, 1); });
  EXPECT_EQ(vbCallFn(FUNDOR_LIBRARY, "DlgStdFormat"), 1);
  vbPutData(nullptr, nullptr, nullptr);
  EXPECT_EQ(dlopen(FUNDOR_LIBRARY, RTLD_NOW | RTLD_NOLOAD), nullptr);
}

}  // namespace
}  // namespace fundor::testing
