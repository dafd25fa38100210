// The picture tool bar of tabs 2 and 3: stepping through the pictures, autoplay and its speed,
// the save button's modes and the regions it cuts.
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <filesystem>

#include "Ostrakit/zkCommon.h"
#include "platform/qt/testing/wait.h"
#include "sampleeditor/cutting/region_owners.h"
#include "test_support.h"

namespace stich::app::testing {
namespace {

class Toolbar : public Editor {
 protected:
  void startWithPictures() {
    for (const char* name : {"p1.bmp", "p2.bmp", "p3.bmp"}) bitmap(pictures() + name, 80, 60);
    ASSERT_TRUE(start());
    addAllPictures();
    tab(3);
  }
  int shown() const {
    const QList<QTreeWidgetItem*> s = form->lvCItems->selectedItems();
    return s.isEmpty() ? 0 : form->lvCItems->indexOfTopLevelItem(s.first()) + 1;
  }
  void press(const char* key) { form->ToolbarButton(key)->trigger(); }
};

TEST_F(Toolbar, StepsWrapAroundTheSet) {
  startWithPictures();
  struct Case {
    int from;
    const char* button;
    int to;
  };
  const Case cases[] = {{1, "btnR", 3}, {3, "btnF", 1}, {2, "btnFR", 1}, {2, "btnFF", 3}, {0, "btnF", 1}, {2, "btnR", 1}, {0, "btnR", 3}};
  for (const Case& c : cases) {
    if (c.from == 0)
      form->lvCItems->clearSelection();
    else
      form->SelectPicture(c.from);
    press(c.button);
    EXPECT_EQ(shown(), c.to) << c.button << " from " << c.from;
    EXPECT_EQ(form->zkPictureBox1->FileName(), pictures() + "p" + std::to_string(c.to) + ".bmp");
  }
}

TEST_F(Toolbar, TheToolbarWaitsForPictures) {
  ASSERT_TRUE(start());
  tab(3);
  for (const char* key : {"btnFR", "btnR", "btnF", "btnFF", "btnLoop", "btnStop", "btnPath", "btnSave"})
    EXPECT_FALSE(form->ToolbarButton(key)->isEnabled()) << key;
  form->Toolbar1_ButtonClick("btnF");  // pressed anyway: nothing happens
  form->Timer2->Timer();                // an autoplay tick on the empty list: nothing either
  EXPECT_EQ(form->zkPictureBox1->FileName(), "");
}

TEST_F(Toolbar, TheSliderSetsTheAutoplayInterval) {
  startWithPictures();
  const struct {
    int position;
    int interval;
    const char* label;
  } cases[] = {{0, 40, " 0.0s"}, {10, 1157, " 1.2s"}, {20, 33467, " 33.5s"}};
  for (const auto& c : cases) {
    form->Slider1->setValue(c.position);
    EXPECT_EQ(form->Timer2->Interval(), c.interval);
    EXPECT_EQ(form->txtTime->text().toStdString(), c.label);
  }
}

TEST_F(Toolbar, AutoplayCyclesUntilStopped) {
  startWithPictures();
  form->Slider1->setValue(0);
  form->SelectPicture(2);
  press("btnLoop");
  EXPECT_EQ(shown(), 3);  // one step at once
  EXPECT_TRUE(form->Timer2->Enabled());
  EXPECT_FALSE(form->ToolbarButton("btnLoop")->isEnabled());
  EXPECT_TRUE(form->ToolbarButton("btnStop")->isEnabled());
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == 1; }, 2000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == 2; }, 2000));
  press("btnStop");
  const int last = shown();
  plat::qt::testing::waitPast(150);
  EXPECT_EQ(shown(), last);
  EXPECT_FALSE(form->Timer2->Enabled());
  EXPECT_TRUE(form->ToolbarButton("btnLoop")->isEnabled());
  EXPECT_FALSE(form->ToolbarButton("btnStop")->isEnabled());
}

TEST_F(Toolbar, TheSaveMenuChoosesTheModeAndIsRemembered) {
  startWithPictures();
  QAction* entry = form->saveButton_->menu()->actions().at(1);
  EXPECT_EQ(entry->text().toStdString(), "Alle Regionen speichern");
  entry->trigger();
  EXPECT_EQ(form->SaveButtonTag(), "btnSaveAllROI");
  EXPECT_EQ(form->saveButton_->toolTip().toStdString(), "Alle Regionen speichern");
  EXPECT_EQ(form->SaveDialog(), nullptr);  // nothing is cut by the choice
  form->close();
  form.reset();
  EXPECT_EQ(plat::GetSetting(kApplication, "Stich", "SaveSatus", ""), "btnSaveAllROI");
  ASSERT_TRUE(start());
  EXPECT_EQ(form->SaveButtonTag(), "btnSaveAllROI");
  EXPECT_EQ(form->saveButton_->toolTip().toStdString(), "Alle Regionen speichern");
}

TEST_F(Toolbar, TheSaveButtonCutsTheRegionsOfThePictureOnView) {
  withCuttingScript();
  startWithPictures();
  const std::string target = prepareCut();
  form->saveButton_->menu()->actions().at(1)->trigger();
  form->saveButton_->click();
  EXPECT_TRUE(std::filesystem::exists(target + "p2_Bereich1.bmp"));
  EXPECT_TRUE(std::filesystem::exists(target + "p2_Bereich2.bmp"));
  EXPECT_FALSE(std::filesystem::exists(target + "p1_Bereich1.bmp"));
  ASSERT_NE(form->SaveDialog(), nullptr);
  EXPECT_FALSE(form->SaveDialog()->isVisible());
  const QImage cut(QString::fromStdString(target + "p2_Bereich1.bmp"));
  EXPECT_EQ(cut.size(), QSize(20, 20));
}

// The target-folder button's dialog, given a path it cannot use (a picture, not a folder), says
// what a full path is with a path of this system, whichever language the object library speaks.
TEST_F(Toolbar, TheTargetFolderDialogExplainsAFullPathWithAPathOfThisSystem) {
  startWithPictures();
  struct LanguageAgain {
    ~LanguageAgain() { zkCommon().OstrakitInit("Language", 0); }
  } german;
  const std::string typed = pictures() + "p1.bmp";
  const struct {
    int language;
    std::string text;
  } cases[] = {
      {0, "Das angegebene Verzeichnis:\n\n" + typed +
              "\n\nist ungültig, unvollständig oder schreibgeschützt. Bitte geben Sie einen vollständigen Pfad "
              "an, zum Beispiel '/home/anwender/Anwendungen'."},
      {1, "The specified directory:\n\n" + typed +
              "\n\nis invalid, incomplete or write protected. Please specify a complete path, e.g. "
              "'/home/user/Applications'."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    zkCommon().OstrakitInit("Language", c.language);
    messages.boxes.clear();
    plat::qt::testing::whenOpen([&](QDialog* d) {
      auto* path = d->findChild<QLineEdit*>("txtPath");
      path->selectAll();
      QTest::keyClicks(path, QString::fromStdString(typed));
      QTest::mouseClick(d->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
      if (c.language == 0) screenshot(*d, "samplora_target_folder");
      QTest::mouseClick(d->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    QTest::mouseClick(form->Toolbar1->widgetForAction(form->ToolbarButton("btnPath")), Qt::LeftButton);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, c.text);
    EXPECT_EQ(messages.boxes[0].caption, "Zielverzeichnis");
  }
}

// The kernel's run lets the window's events through. A close asked for meanwhile waits for the
// cut (which then stops after the region in work): nothing the cut uses is destroyed under it,
// a click meant to change the set is not taken, and the window closes when the cut is over.
TEST_F(Toolbar, ClosingTheWindowDuringACutWaitsForIt) {
  withCuttingScript();
  struct Case {
    int entry;  // of the save button's menu
    const char* mode;
    std::vector<std::string> cut;
  };
  // prepareCut leaves Bereich2, added last, selected in the picture box.
  for (const Case& c : {Case{0, "the selected region", {"p2_Bereich2.bmp"}},
                        Case{1, "all regions", {"p2_Bereich1.bmp"}}}) {
    SCOPED_TRACE(c.mode);
    startWithPictures();
    const std::string target = prepareCut();
    std::filesystem::remove_all(target);
    std::filesystem::create_directories(target);
    form->State().m_Saved = true;  // the close asks nothing
    form->saveButton_->menu()->actions().at(c.entry)->trigger();
    int closes = 0;
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, [&] {
      if (form->SaveDialog() == nullptr || !form->SaveDialog()->Running() || closes > 0) return;
      ++closes;
      QTest::mouseClick(form->btnRA, Qt::LeftButton);  // "<<" would empty the set
      form->close();
      EXPECT_TRUE(form->isVisible());
    });
    during.start(0);
    QTest::mouseClick(form->saveButton_, Qt::LeftButton, {}, QPoint(4, form->saveButton_->height() / 2));
    during.stop();
    EXPECT_EQ(closes, 1);
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(target))
      if (entry.path().filename() != kOwnersFile) written.push_back(entry.path().filename());
    EXPECT_EQ(written, c.cut);
    EXPECT_EQ(column(form->ListView2), (std::vector<std::string>{"p1.bmp", "p2.bmp", "p3.bmp"}));
    EXPECT_TRUE(form->isVisible());
    QApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->SaveDialog(), nullptr);
    form.reset();
  }
}

}  // namespace
}  // namespace stich::app::testing

namespace stich::app::testing {
namespace {

// The automation kernel lets the program's messages through between work items by the
// platform's pump; while the editor is open that pump runs Qt's events (painting, the cutting
// dialog's cancel), and closing the editor puts the previous pump back.
TEST_F(Toolbar, TheKernelsMessagePumpRunsTheEditorsEvents) {
  ASSERT_TRUE(start());
  bool delivered = false;
  QTimer::singleShot(0, [&] { delivered = true; });
  plat::pumpOneMessage(plat::PM_REMOVE);
  EXPECT_TRUE(delivered);
  form->State().m_Saved = true;
  form->close();
  form.reset();
  delivered = false;
  QTimer::singleShot(0, [&] { delivered = true; });
  plat::pumpOneMessage(plat::PM_REMOVE);
  EXPECT_FALSE(delivered);
  QApplication::processEvents();
}

}  // namespace
}  // namespace stich::app::testing
