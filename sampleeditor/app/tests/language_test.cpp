// The editor's boxes speak German: the close question "Änderungen speichern?" came with "Yes",
// "No" and "Cancel", the folder dialog's drive error with "Retry" and "Cancel".
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>

#include "platform/qt/param_dialog.h"
#include "sampleeditor/app/program_language.h"
#include "sampleeditor/texts.h"
#include "test_support.h"

namespace stich::app::testing {
namespace {

// The real boxes while it lives, as the program shows them.
class RealBoxes {
 public:
  RealBoxes() : previous_(plat::setMessageBoxHook(plat::qt::showMessageBox)) {}
  ~RealBoxes() { plat::setMessageBoxHook(std::move(previous_)); }

 private:
  plat::MessageBoxHook previous_;
};

// The button captions of the next box, which is then answered with the button of that caption; a
// box that does not come within seconds fails the test.
class BoxReader {
 public:
  explicit BoxReader(QString answer, std::string shot) {
    poll_.callOnTimeout([this, answer, shot] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      poll_.stop();
      screenshot(*box, shot);
      for (QAbstractButton* b : box->buttons())
        if (b->isVisible()) captions.push_back(b->text().toStdString());
      std::sort(captions.begin(), captions.end());
      for (QAbstractButton* b : box->buttons())
        if (b->text() == answer) b->click();
    });
    poll_.start(10);
    watchdog_.setSingleShot(true);
    watchdog_.callOnTimeout([] {
      ADD_FAILURE() << "no box, or it was not answered";
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    watchdog_.start(5000);
  }
  std::vector<std::string> captions;

 private:
  QTimer poll_;
  QTimer watchdog_;
};

TEST_F(Editor, TheButtonsOfItsBoxesAreGerman) {
  ASSERT_TRUE(start());
  const ProgramLanguage german;
  const RealBoxes real;
  // The folder dialog's drive error asks with Retry and Cancel.
  {
    BoxReader reader("Abbrechen", "samplora_drive_error_buttons");
    EXPECT_EQ(plat::messageBox("Laufwerk nicht bereit", stich::kCaption, plat::MB_RETRYCANCEL | plat::MB_ICONWARNING),
              plat::IDCANCEL);
    EXPECT_EQ(reader.captions, (std::vector<std::string>{"&Wiederholen", "Abbrechen"}));
  }
  // The close question of a set with changes.
  bitmap(pictures() + "a.bmp");
  addAllPictures();
  ASSERT_FALSE(form->State().m_Saved);
  {
    BoxReader reader("Abbrechen", "samplora_close_question_buttons");
    form->close();
    EXPECT_EQ(reader.captions, (std::vector<std::string>{"&Ja", "&Nein", "Abbrechen"}));
  }
  EXPECT_TRUE(form->isVisible());
}

}  // namespace
}  // namespace stich::app::testing
