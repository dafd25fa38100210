// The missing-files dialog that loading a set shows: searching another folder, removing the
// pictures still missing, cancelling.
#include <QAbstractItemView>
#include <QFileDialog>
#include <QPointer>
#include <chrono>

#include "norvalis/testing/watchdog.h"
#include "platform/qt/testing/heap_rounds.h"
#include "test_support.h"

namespace stich::app::testing {
namespace {

class MissingFiles : public Editor {
 protected:
  // A set of four pictures of which 2, 3 and 4 are not where it says; x.bmp and y.bmp lie in
  // the data folder's folder "X".
  void writeSet() {
    bitmap(pictures() + "a.bmp");
    bitmap(data() + "/X/x.bmp");
    bitmap(data() + "/X/y.bmp");
    writeFile(sets() + "S.zks",
              "[Common]\r\nClasses=1\r\nROIs=1\r\nItems=4\r\n[Items]\r\n1=.\\Picture\\a.bmp\r\n"
              "2=.\\Weg\\x.bmp\r\n3=.\\Weg\\y.bmp\r\n4=.\\Weg\\z.bmp\r\n");
  }
  // Runs `act` on the modal dialog of class D once it is open (looked for every 10 ms, for at
  // most two seconds).
  template <class D>
  static void whenOpen(std::function<void(D*)> act, int tries = 200) {
    QTimer::singleShot(10, [act, tries] {
      auto* dialog = dynamic_cast<D*>(QApplication::activeModalWidget());
      if (dialog == nullptr && tries > 0) return whenOpen<D>(act, tries - 1);
      ASSERT_NE(dialog, nullptr) << "the dialog did not open; on view: " << modalOnView();
      act(dialog);
    });
  }
  static frmError* missingDialog() { return dynamic_cast<frmError*>(QApplication::activeModalWidget()); }
  // The class and title of the modal window on view, for a failure that says what stood in the way.
  static std::string modalOnView() {
    const QWidget* w = QApplication::activeModalWidget();
    return w == nullptr ? std::string("no modal window")
                        : std::string(w->metaObject()->className()) + " \"" + w->windowTitle().toStdString() + "\"";
  }
  // Answers the next open-file dialog with the file.
  static void chooseFile(const std::string& file) {
    whenOpen<QFileDialog>([file](QFileDialog* d) {
      EXPECT_EQ(d->windowTitle().toStdString(), "Datei öffnen");
      d->selectFile(QString::fromStdString(file));
      static_cast<QDialog*>(d)->accept();
    });
  }
};

TEST_F(MissingFiles, AFolderFoundTakesEveryMissingFileItHoldsAndTheRestIsRemoved) {
  writeSet();
  std::vector<std::string> rows;
  whenOpen<frmError>([&](frmError*) {
    frmError* dialog = missingDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Stichprobeneditor");
    rows = column(dialog->ListView1, 1);
    screenshot(*dialog, "samplora_missing_files");
    messages.answerWith(plat::IDCANCEL);  // do not search again
    chooseFile(data() + "/X/x.bmp");
    dialog->btnSearch->click();
    EXPECT_EQ(column(dialog->ListView1), std::vector<std::string>{"4"});
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Nicht alle Elemente konnten zugewiesen werden.\r\nMöchten Sie erneut suchen?");
    messages.answerWith(plat::IDYES);
    dialog->btnDel->click();
  });
  ASSERT_TRUE(start(sets() + "S.zks"));
  EXPECT_EQ(rows, (std::vector<std::string>{".\\Weg\\x.bmp", ".\\Weg\\y.bmp", ".\\Weg\\z.bmp"}));
  ASSERT_EQ(messages.boxes.size(), 2u);
  EXPECT_EQ(messages.boxes[1].text, "Sind Sie sicher, daß Sie die restlichen Dateien aus der Stichprobe entfernen möchten?");
  EXPECT_EQ(column(form->ListView2), (std::vector<std::string>{"a.bmp", "x.bmp", "y.bmp"}));
  EXPECT_EQ(column(form->ListView2, 1)[1], data() + "/X");
  EXPECT_FALSE(form->State().m_Saved);
  EXPECT_EQ(form->cboSets->currentText().toStdString(), "S");
  // Saved again over its own file, without a question, the found pictures are written relative
  // to the data folder.
  const size_t asked = messages.boxes.size();
  form->btnSave->click();
  EXPECT_EQ(messages.boxes.size(), asked);
  const std::string file = readFile(sets() + "S.zks");
  EXPECT_NE(file.find("[Items]\r\n1=.\\Picture\\a.bmp\r\n2=.\\X\\x.bmp\r\n3=.\\X\\y.bmp\r\n"), std::string::npos) << file;
}

TEST_F(MissingFiles, WhenEveryFileIsFoundTheDialogEndsWithTheFirstPicture) {
  writeSet();
  bitmap(data() + "/X/z.bmp");
  whenOpen<frmError>([&](frmError* dialog) {
    chooseFile(data() + "/X/y.bmp");
    dialog->btnSearch->click();
  });
  ASSERT_TRUE(start(sets() + "S.zks"));
  ASSERT_EQ(messages.texts(), std::vector<std::string>{"Alle Elemente konnten erfolgreich zugewiesen werden."});
  EXPECT_EQ(messages.boxes[0].flags & 0xF0, plat::MB_ICONINFORMATION);
  EXPECT_EQ(form->State().PictureCount(), 4);
  EXPECT_EQ(form->zkPictureBox1->FileName(), pictures() + "a.bmp");
}

TEST_F(MissingFiles, ACancelledSearchKeepsTheDialogAndEscapeEndsTheProgram) {
  writeSet();
  whenOpen<frmError>([&](frmError* opened) {
    whenOpen<QFileDialog>([](QFileDialog* d) { d->reject(); });
    opened->btnSearch->click();
    frmError* dialog = missingDialog();
    ASSERT_NE(dialog, nullptr);  // still open
    EXPECT_EQ(dialog->ListView1->topLevelItemCount(), 3);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  EXPECT_FALSE(start(sets() + "S.zks"));
  EXPECT_TRUE(messages.texts().empty());
}

// Each fresh file dialog draws its icons anew; what they were drawn at is dropped once it has
// closed, where each dialog kept some 16 kB in Qt's pixmap cache.
TEST_F(MissingFiles, SearchingAndCancellingTheFileDialogKeepsNothingPerRound) {
  // Two hundred and forty rounds; a file dialog that never closes fails the test instead of holding it.
  const norvalis::testing::Watchdog dog(std::chrono::seconds(180));
  writeSet();
  size_t kept = 0;
  whenOpen<frmError>([&](frmError* opened) {
    const QPointer<frmError> dialog(opened);
    kept = plat::qt::testing::leastBytesKeptPerRound([&] {
      // Each round starts on the missing-files dialog: a file dialog left open by the round before,
      // or the dialog gone, ends the count with what is on view.
      ASSERT_TRUE(dialog && missingDialog() == dialog) << "on view: " << modalOnView();
      whenOpen<QFileDialog>([](QFileDialog* d) {
        (void)d->grab();
        d->reject();
      });
      dialog->btnSearch->click();
    });
    // Whatever a failed round left open is closed, the missing-files dialog last, so the start ends.
    for (int left = 5; left > 0; --left) {
      QWidget* open = QApplication::activeModalWidget();
      if (open == nullptr) break;
      QTest::keyClick(open, Qt::Key_Escape);
      if (open == dialog) break;
    }
  });
  EXPECT_FALSE(start(sets() + "S.zks"));
  EXPECT_LT(kept, 4096u) << "bytes kept per round: " << kept;
}

TEST_F(MissingFiles, SwitchingSetsInTheSetNameBoxAsksFirstAndACancelReturnsToThePreviousSet) {
  writeSet();  // "S": three of its pictures are missing
  bitmap(pictures() + "b.bmp");
  writeFile(sets() + "Eins.zks", "[Common]\r\nClasses=1\r\nROIs=1\r\nItems=1\r\n[Items]\r\n1=.\\Picture\\a.bmp\r\n");
  ASSERT_TRUE(start(sets() + "Eins.zks"));
  ASSERT_EQ(form->cboSets->currentText().toStdString(), "Eins");
  // An unsaved change: a second picture.
  form->ListFolder(pictures());
  select(form->ListView1, {2});
  form->btnÜ->click();
  ASSERT_FALSE(form->State().m_Saved);

  // Every showing of the missing-files dialog is counted and cancelled.
  MissingFilesGuard dialogs;
  messages.answerWith(plat::IDNO);  // do not save "Eins"
  // The user opens the list and clicks "S".
  form->cboSets->showPopup();
  QAbstractItemView* view = form->cboSets->view();
  const int row = form->cboSets->findText("S");
  ASSERT_GE(row, 0);
  const QRect place = view->visualRect(view->model()->index(row, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
  QApplication::processEvents();

  EXPECT_EQ(messages.texts(), std::vector<std::string>{"Änderungen in  \"Eins.zks\" speichern?"});
  EXPECT_EQ(dialogs.shown, 1);
  EXPECT_EQ(form->cboSets->currentText().toStdString(), "Eins");
  EXPECT_EQ(form->State().m_CurSet, "Eins");
  // The switch did not take place: the set in work comes back as it was, its unsaved picture
  // included, still to be saved or dropped at closing.
  EXPECT_EQ(column(form->ListView2), (std::vector<std::string>{"a.bmp", "b.bmp"}));
  EXPECT_FALSE(form->State().m_Saved);
}

}  // namespace
}  // namespace stich::app::testing
