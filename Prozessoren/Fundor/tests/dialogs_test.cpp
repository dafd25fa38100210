// The dialog exports, called through the kernel and driven offscreen through their widgets.
#include <dlfcn.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "fundor_testing.h"
#include "platform/qt/testing/dialog_driver.h"
#include "pic_show_params.hpp"
#include "platform/testing/messagebox_recorder.h"

namespace fundor::testing {
namespace {

using namespace plat::qt::testing;

QLineEdit* field(QDialog* d, int id) { return control<QLineEdit>(d, id); }

// The control ids in the order the tab key visits them.
std::vector<std::string> tabOrder(QDialog* d) {
  std::vector<std::string> ids;
  for (QWidget* w = d->nextInFocusChain(); w != d; w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) != 0 && !w->objectName().isEmpty()) ids.push_back(w->objectName().toStdString());
  return ids;
}

TEST(DialogsTest, StdFormatRepairsItsParametersWhenOpenedAndKeepsThemAfterCancel) {
  whenOpen([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Standard - Formatierung");
    EXPECT_EQ(tabOrder(d), (std::vector<std::string>{"1", "2", "1014", "1015"}));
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

// The load of "Anzeige (Bild)" without a window: what it reads and what it leaves in the list.
TEST(PicShowParamsTest, RepairsAMissingFileOrListAndKeepsTheFileCase) {
  const std::string reset = PPicShowParams::kDefaultTmpFile;
  struct Case {
    const char* what;
    std::vector<Param> given;
    std::vector<Param> stored;
    std::vector<int32_t> numbers;
  } cases[] = {
      {"a file keeps its letters", {par(LONG{2}), par(LONG{1}), par(LONG{3}), par("WFILE://\\Bild.tmp")},
       {par(LONG{2}), par(LONG{1}), par(LONG{3}), par("WFILE://\\Bild.tmp")}, {2, 1, 3}},
      {"a plain path", {par(LONG{2}), par(LONG{1}), par(LONG{3}), par("C:\\bild.bmp")},
       {par(LONG{2}), par(LONG{1}), par(LONG{3}), par(reset.c_str())}, {2, 1, 3}},
      {"the prefix not at the start", {par(LONG{2}), par(LONG{0}), par(LONG{0}), par("x wfile://a.tmp")},
       {par(LONG{2}), par(LONG{0}), par(LONG{0}), par(reset.c_str())}, {2, 0, 0}},
      {"a list of one", {par(7.0)}, {par(LONG{0}), par(LONG{0}), par(LONG{0}), par(reset.c_str())}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParameterSet set(c.given);
    vbPutPar(set.arrays());
    PPicShowParams params;
    params.zkGetParams();
    vbPutPar(nullptr);
    EXPECT_EQ((std::vector<int32_t>{params.PicNr, params.SelPlane, params.Plane}), c.numbers);
    EXPECT_EQ(set.read(), c.stored);
  }
}

TEST(DialogsTest, PicShowEnablesThePlaneWithItsCheckBoxAndStoresAllFourOnOk) {
  whenOpen([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Anzeige (Bild)");
    EXPECT_EQ(field(d, 1014)->text(), "4");
    EXPECT_FALSE(field(d, 1015)->isEnabled());
    d->findChild<QCheckBox*>("1038")->click();
    EXPECT_TRUE(field(d, 1015)->isEnabled());
    field(d, 1014)->setText("5");
    field(d, 1015)->setText("2");
    press(d, 1);
  });
  auto r = fundor().dialog("zkDlgPPicShow", {par(LONG{4}), par(LONG{0}), par(LONG{1}), par("wfile://\\Tmp.tmp")});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{5}), par(LONG{1}), par(LONG{2}), par("wfile://\\Tmp.tmp")}));
}

TEST(DialogsTest, MessageShowsTheFirstParameterAsZeroAndWritesOnlyLParam) {
  whenOpen([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Send-Message");
    EXPECT_EQ(field(d, 1041)->text(), "0");
    EXPECT_FALSE(field(d, 1041)->isEnabled());
    EXPECT_EQ(field(d, 1042)->text(), "9");
    field(d, 1042)->setText("-12");
    press(d, 1);
  });
  auto r = fundor().dialog("DlgMessage", {par(LONG{9})});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{-12})}));

  whenOpen([](QDialog* d) {
    field(d, 1042)->setText("77");
    press(d, 2);
  });
  r = fundor().dialog("DlgMessage", {par(LONG{9})});
  EXPECT_EQ(r.params, (std::vector<Param>{par(LONG{9})}));
  r = fundor().dialog("DlgMessage", {par(9.0)});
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
