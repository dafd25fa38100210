// The options dialog: what it shows for the stored program settings, what OK and Apply write,
// its refusals and its restart notes.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "docs/options_dialog.h"
#include "params_support.h"

namespace mainwin::test {
namespace {

constexpr const char* kKeys[] = {"RelPathSave", "DataPath",    "DataPathCustom", "AutoOpen",     "LastWS",
                                 "AutoRun",     "Time",        "AdvProt",        "saveANDstart", "CopyWithFrame",
                                 "FrameWidth",  "PinDescr",    "WhiteBackgr",    "BalloonTipWW", "TTDelayWW",
                                 "BalloonTipBoard", "TTDelayBoard"};

class OptionsTest : public MainWindowTest {
 protected:
  // A dialog that sees the window kinds in `open` as open.
  std::unique_ptr<docs::OptionsDialog> dialog(std::vector<std::string> open = {}) {
    return std::make_unique<docs::OptionsDialog>(
        [open](const char* form) { return std::find(open.begin(), open.end(), form) != open.end(); });
  }
  std::string key(const char* name) const { return settings.Get("Settings", name); }
};

TEST_F(OptionsTest, WithNoKeysItShowsTheDefaultsAndOkWritesAllSeventeen) {
  auto d = dialog();
  EXPECT_TRUE(d->optDataPath(0)->isChecked());
  EXPECT_TRUE(d->optRelPath(0)->isChecked());
  EXPECT_FALSE(d->Text1(3)->isEnabled());
  for (int i : {1, 13, 5, 3, 2, 6, 14, 8, 10, 15, 16}) EXPECT_FALSE(d->Check1(i)->isChecked()) << i;
  EXPECT_EQ(d->Text1(2)->text(), "20");
  EXPECT_EQ(d->Text1(0)->text(), "100");
  EXPECT_EQ(d->Text1(1)->text(), "300");
  EXPECT_FALSE(d->Check1(13)->isEnabled()) << "LastWS only with AutoOpen";
  EXPECT_FALSE(d->Text1(2)->isEnabled()) << "the width only with the frame";
  EXPECT_FALSE(d->cmdApply()->isEnabled());
  d->show();
  screenshot(*d, "params_options");
  d->cmdOK_Click();
  EXPECT_TRUE(messages.boxes.empty());
  for (const char* k : kKeys) EXPECT_NE(key(k), "<none>") << k;
  EXPECT_EQ(key("FrameWidth"), "20");
  EXPECT_EQ(key("AutoOpen"), "False");
}

TEST_F(OptionsTest, TheChoicesRoundTripThroughTheSettings) {
  TempDir custom;
  {
    auto d = dialog();
    d->optRelPath(1)->click();
    d->optDataPath(1)->click();
    EXPECT_TRUE(d->Text1(3)->isEnabled());
    d->Text1(3)->setText(QString::fromStdString(custom.path() + "/"));
    d->Check1(1)->click();
    EXPECT_TRUE(d->Check1(13)->isEnabled());
    d->Check1(13)->click();
    d->Check1(14)->click();
    d->Text1(2)->setText("7");
    d->Text1(1)->setText("0");
    EXPECT_TRUE(d->cmdApply()->isEnabled());
    d->cmdApply_Click();
    EXPECT_FALSE(d->cmdApply()->isEnabled());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Die Änderungen werden erst nach dem Neustart wirksam."});
    d->reject();  // Cancel keeps what Apply wrote
  }
  EXPECT_EQ(key("DataPathCustom"), custom.path()) << "stored without its trailing separator";
  EXPECT_EQ(key("LastWS"), "True");
  auto again = dialog();
  EXPECT_TRUE(again->optRelPath(1)->isChecked());
  EXPECT_TRUE(again->optDataPath(1)->isChecked());
  EXPECT_EQ(again->Text1(3)->text().toStdString(), custom.path());
  for (int i : {1, 13, 14}) EXPECT_TRUE(again->Check1(i)->isChecked()) << i;
  EXPECT_FALSE(again->Check1(5)->isChecked());
  EXPECT_EQ(again->Text1(2)->text(), "7");
  EXPECT_EQ(again->Text1(1)->text(), "0");
}

// The button beside the folder box chooses the folder in the folder dialog: the box shows it
// without its closing separator, the root folder as the root; Cancel changes nothing.
TEST_F(OptionsTest, TheFolderButtonPutsTheChosenFolderIntoTheBox) {
  TempDir custom;
  auto d = dialog();
  d->show();
  d->optDataPath(1)->click();
  auto* search = d->findChild<QPushButton*>("btnSearch");
  ASSERT_NE(search, nullptr);
  ASSERT_TRUE(search->isEnabled());
  const auto choose = [&](const std::string& folder) {
    plat::qt::testing::whenOpen([folder](QDialog* dialog) {
      if (!folder.empty()) {
        dialog->findChild<QLineEdit*>("txtPath")->setText(QString::fromStdString(folder));
        dialog->findChild<QPushButton*>("cmdOK")->click();
      }
      if (dialog->isVisible()) dialog->findChild<QPushButton*>("cmdCancel")->click();
    });
    QTest::mouseClick(search, Qt::LeftButton);
    return d->Text1(3)->text().toStdString();
  };
  EXPECT_EQ(choose(custom.path()), custom.path());
  EXPECT_EQ(choose(""), custom.path());
  EXPECT_EQ(choose("/"), "/");
  d->cmdOK_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{texts::GetResString(50032)}) << "the data folder changed";
  EXPECT_EQ(key("DataPathCustom"), "/");
}

// A stored RelPathSave or DataPath other than "0" and "1" selects no option of its group (the
// folder box stays disabled), and OK leaves such a key as it was unless an option is chosen.
TEST_F(OptionsTest, StoredChoicesOutsideTheirOptionsSelectNoneAndStayUntilOneIsChosen) {
  settings.Set("RelPathSave", "7");
  settings.Set("DataPath", "2");
  {
    auto d = dialog();
    for (int i : {0, 1}) {
      EXPECT_FALSE(d->optRelPath(i)->isChecked()) << i;
      EXPECT_FALSE(d->optDataPath(i)->isChecked()) << i;
    }
    EXPECT_FALSE(d->Text1(3)->isEnabled());
    d->cmdOK_Click();
    EXPECT_TRUE(messages.boxes.empty());
  }
  EXPECT_EQ(key("RelPathSave"), "7");
  EXPECT_EQ(key("DataPath"), "2");
  auto d = dialog();
  d->optRelPath(1)->click();
  d->optDataPath(0)->click();
  d->cmdOK_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{texts::GetResString(50032)});
  EXPECT_EQ(key("RelPathSave"), "1");
  EXPECT_EQ(key("DataPath"), "0");
}

TEST_F(OptionsTest, InvalidEntriesAreRefusedAndNothingIsWritten) {
  struct Case {
    std::function<void(docs::OptionsDialog&)> change;
    std::string message;
    int focus;  // the Text1 box that gets the focus (-1: a disabled box, which cannot take it)
  } cases[] = {
      {[](docs::OptionsDialog& d) {
         d.optDataPath(1)->click();
         d.Text1(3)->setText("/gibt/es/nicht");
       },
       "Geben Sie bitte einen vorhandenen Pfad an!", 3},
      {[](docs::OptionsDialog& d) { d.Text1(2)->setText("-1"); }, "Die Breite des Rahmens muss größer gleich 0 sein.", -1},
      {[](docs::OptionsDialog& d) { d.Text1(0)->setText("-5"); },
       "Das Delay für den Tooltiptext im ZizuziZedidar muss größer gleich 0 sein.", 0},
      {[](docs::OptionsDialog& d) { d.Text1(1)->setText("-5"); },
       "Das Delay für den Tooltiptext im Workspace muss größer gleich 0 sein.", 1},
      {[](docs::OptionsDialog& d) { d.Text1(1)->setText("drei"); }, "Bitte geben Sie einen numerischen Wert ein!", 1},
      {[](docs::OptionsDialog& d) { d.Text1(0)->setText("1,5"); }, "Bitte geben Sie einen numerischen Wert ein!", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    messages.boxes.clear();
    auto d = dialog();
    d->show();
    c.change(*d);
    d->cmdOK_Click();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, c.message);
    if (c.focus >= 0) {
      EXPECT_EQ(d->focusWidget(), d->Text1(c.focus));
    }
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(key("RelPathSave"), "<none>");
  }
}

TEST_F(OptionsTest, ARestartNoteOnlyForWindowsThatAreOpen) {
  struct Case {
    std::vector<std::string> open;
    std::vector<int> delays;  // Text1 boxes changed
    std::vector<std::string> notes;
  } cases[] = {
      {{}, {1}, {}},
      {{"frmDocWorkSpace"}, {1}, {"50033"}},
      {{"frmDocWorkSpace", "frmDocWatch"}, {0, 1}, {"50034"}},
      {{"frmDocWatch"}, {1}, {}},
  };
  for (const Case& c : cases) {
    messages.boxes.clear();
    auto d = dialog(c.open);
    for (int box : c.delays) d->Text1(box)->setText("999");
    d->NoteRestartNeeded();
    ASSERT_EQ(messages.boxes.size(), c.notes.size());
    if (!c.notes.empty()) {
      EXPECT_EQ(messages.boxes[0].text, texts::GetResString(std::stoi(c.notes[0])));
      EXPECT_EQ(messages.boxes[0].flags & 0xF0, plat::MB_ICONINFORMATION);
    }
  }
}

TEST_F(OptionsTest, TheMainWindowOpensTheDialogFromExtras) {
  QAction* options = window->Item("mnuExtrasOpt");
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->text(), "&Optionen");
  EXPECT_FALSE(window->Item("mnuViewOpt")->isVisible());
  plat::qt::testing::whenOpen([](QDialog* d) {
    EXPECT_EQ(d->objectName(), "frmOptions");
    d->reject();
  });
  options->trigger();
  EXPECT_EQ(key("RelPathSave"), "<none>") << "Cancel writes nothing";
}

}  // namespace
}  // namespace mainwin::test
