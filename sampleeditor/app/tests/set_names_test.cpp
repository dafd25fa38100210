// The set-name box: typing names the set in work, picking an entry switches to another set
// after the question, and a file that holds no set is said and leaves the set in work.
#include <QAbstractItemView>
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/param_dialog.h"
#include "sampleeditor/texts.h"
#include "test_support.h"

namespace stich::app::testing {
namespace {

class SetNames : public Editor {
 protected:
  // Sets "Eins" (a.bmp) and "Zwei" (b.bmp); the editor starts on "Eins" and gets b.bmp as an
  // unsaved change.
  void startWithChangedSet() {
    bitmap(pictures() + "a.bmp");
    bitmap(pictures() + "b.bmp");
    writeFile(sets() + "Eins.zks", "[Common]\r\nClasses=1\r\nROIs=1\r\nItems=1\r\n[Items]\r\n1=.\\Picture\\a.bmp\r\n");
    writeFile(sets() + "Zwei.zks", "[Common]\r\nClasses=2\r\nROIs=1\r\nItems=1\r\n[Items]\r\n1=.\\Picture\\b.bmp\r\n");
    ASSERT_TRUE(start(sets() + "Eins.zks"));
    ASSERT_EQ(form->cboSets->currentText().toStdString(), "Eins");
    form->ListFolder(pictures());
    select(form->ListView1, {2});
    form->btnÜ->click();
    ASSERT_EQ(column(form->ListView2), (std::vector<std::string>{"a.bmp", "b.bmp"}));
    ASSERT_FALSE(form->State().m_Saved);
  }

  // Opens the box's list and clicks the entry.
  void pickSet(const char* name) {
    form->cboSets->showPopup();
    QAbstractItemView* view = form->cboSets->view();
    const int row = form->cboSets->findText(name);
    ASSERT_GE(row, 0) << name;
    const QRect place = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
    QApplication::processEvents();
  }

  // The set in work is still "Eins" with its unsaved second picture.
  void expectSetInWork(const char* name) {
    EXPECT_EQ(column(form->ListView2), (std::vector<std::string>{"a.bmp", "b.bmp"}));
    EXPECT_EQ(column(form->lvCClasses), std::vector<std::string>{"Klasse1"});
    EXPECT_FALSE(form->State().m_Saved);
    EXPECT_EQ(form->State().m_SetFile, sets() + "Eins.zks");
    EXPECT_EQ(form->cboSets->currentText().toStdString(), name);
    EXPECT_EQ(form->State().m_CurSet, name);
  }
};

// Enter and Tab end the typing; the box completes the name to its entry, which must not load it.
TEST_F(SetNames, TypingTheNameOfAnotherSetNamesTheSetInWork) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
    SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Tab");
    startWithChangedSet();
    form->activateWindow();
    form->cboSets->lineEdit()->setFocus();
    QApplication::processEvents();
    typeSetName("Zwei");
    QTest::keyClick(form->cboSets->lineEdit(), key);
    QApplication::processEvents();
    EXPECT_TRUE(messages.texts().empty());
    expectSetInWork("Zwei");
    form->State().m_Saved = true;
    form->close();
    form.reset();
  }
}

// The question before a switch has Yes and No; Escape or its close button answers neither, and
// the set in work stays, as after a failed save.
TEST_F(SetNames, LeavingTheSwitchQuestionWithoutAnAnswerKeepsTheSetInWork) {
  struct RealBoxes {
    plat::MessageBoxHook recorder = plat::setMessageBoxHook(plat::qt::showMessageBox);
    ~RealBoxes() { plat::setMessageBoxHook(recorder); }
  };
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "close button");
    startWithChangedSet();
    RealBoxes boxes;
    std::vector<std::string> asked;
    std::vector<QString> buttons;
    QTimer leave;
    QObject::connect(&leave, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      asked.push_back(box->text().toStdString());
      for (QAbstractButton* b : box->buttons())
        if (b->isVisible()) buttons.push_back(b->text().remove('&'));
      escape ? QTest::keyClick(box, Qt::Key_Escape) : static_cast<void>(box->close());
    });
    leave.start(10);
    pickSet("Zwei");
    leave.stop();
    EXPECT_EQ(asked, std::vector<std::string>{"Änderungen in  \"Eins.zks\" speichern?"});
    EXPECT_EQ(buttons, (std::vector<QString>{"Yes", "No"}));
    expectSetInWork("Eins");
    form->State().m_Saved = true;
    form->close();
    form.reset();
  }
}

// Random bytes in a set file: said, and the set in work stays, picked from the list or named on
// the command line.
TEST_F(SetNames, AFileThatHoldsNoSetIsSaidAndTheSetInWorkStays) {
  std::string noise(2048, '\0');
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 40503u) >> 7);
  writeFile(sets() + "Rauschen.zks", noise);
  const std::string said = "Fehler beim lesen der Datei \"Rauschen.zks\".\r\nDie Datei enthält keine Stichprobe.";
  startWithChangedSet();
  messages.answerWith(plat::IDNO);  // the changes of "Eins" are not saved
  pickSet("Rauschen");
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Änderungen in  \"Eins.zks\" speichern?", said}));
  expectSetInWork("Eins");
  form->State().m_Saved = true;
  form->close();
  form.reset();

  messages.boxes.clear();
  ASSERT_TRUE(start(sets() + "Rauschen.zks"));
  EXPECT_EQ(messages.texts(), std::vector<std::string>{said});
  EXPECT_EQ(form->cboSets->currentText().toStdString(), "");
  EXPECT_EQ(form->ListView2->topLevelItemCount(), 0);
  EXPECT_TRUE(form->State().m_Saved);
}

// A set saved under a new name was missing from the box's list until the editor started again,
// so it could not be chosen back in the same session. It is listed at its sorted place once it
// is written, and choosing it from the list loads it.
TEST_F(SetNames, ASetSavedUnderANewNameCanBeChosenAgain) {
  startWithChangedSet();
  typeSetName("Drei");
  form->btnSave->click();
  ASSERT_TRUE(form->State().m_Saved);
  EXPECT_EQ(form->State().cboSets.List, (std::vector<std::string>{"Drei", "Eins", "Zwei"}));
  EXPECT_EQ(form->cboSets->count(), 3);
  EXPECT_EQ(form->cboSets->currentText().toStdString(), "Drei");
  EXPECT_EQ(form->State().m_CurSetIndex, 0);

  pickSet("Zwei");
  ASSERT_EQ(column(form->ListView2), std::vector<std::string>{"b.bmp"});
  pickSet("Drei");
  EXPECT_EQ(column(form->ListView2), (std::vector<std::string>{"a.bmp", "b.bmp"}));
  EXPECT_EQ(form->cboSets->currentText().toStdString(), "Drei");
  EXPECT_TRUE(messages.texts().empty());
  form->close();
}

// A name that no list of sets would find again (a folder separator, a leading point) typed into
// the set-name box is refused when the user saves: the message says why, nothing is written, the
// set stays unsaved and the name stays in the box to be mended.
TEST_F(SetNames, ANameNoListOfSetsFindsIsRefusedWhenTheUserSaves) {
  startWithChangedSet();
  for (const char* name : {".Drei", "Obst/Drei"}) {
    SCOPED_TRACE(name);
    messages.boxes.clear();
    typeSetName(name);
    form->btnSave->click();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{stich::kSetNameNoFileName});
    EXPECT_FALSE(form->State().m_Saved);
    EXPECT_EQ(form->cboSets->currentText().toStdString(), name);
    EXPECT_FALSE(std::filesystem::exists(sets() + name + ".zks"));
  }
  EXPECT_FALSE(std::filesystem::exists(sets() + "Obst"));
  messages.boxes.clear();
  typeSetName("Drei");
  form->btnSave->click();
  EXPECT_TRUE(messages.texts().empty());
  EXPECT_TRUE(form->State().m_Saved);
  EXPECT_EQ(form->State().cboSets.List, (std::vector<std::string>{"Drei", "Eins", "Zwei"}));
  form->close();
}

}  // namespace
}  // namespace stich::app::testing
