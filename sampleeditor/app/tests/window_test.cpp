// The window's start, its close with and without unsaved changes, switching sets, the tabs and
// the grab button.
#include <filesystem>

#include <map>

#include "platform/qt/testing/wait.h"
#include "test_support.h"

namespace stich::app::testing {
namespace {

using Window = Editor;

TEST_F(Window, ANewSetStartsWithOneStandardClassAndTheWholePicture) {
  ASSERT_TRUE(start());
  EXPECT_EQ(column(form->lvCClasses), std::vector<std::string>{"Klasse1"});
  EXPECT_EQ(column(form->lvCClasses, 1), std::vector<std::string>{"Ja"});
  EXPECT_EQ(form->cboStdClass->currentText().toStdString(), "Klasse1");
  ASSERT_EQ(form->cboROI->count(), 1);
  EXPECT_EQ(form->cboROI->currentText().toStdString(), "(gesamtes Bild)");
  EXPECT_EQ(form->cboSets->currentText().toStdString(), "");
  EXPECT_EQ(form->txtPicCount->text().toStdString(), "0 Elemente");
  EXPECT_FALSE(form->btnGrab->isEnabled());
  EXPECT_TRUE(form->State().m_Saved);
  form->close();
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(messages.texts().empty());
}

TEST_F(Window, ClosingWithUnsavedChangesAsksFirst) {
  bitmap(pictures() + "a.bmp");
  ASSERT_TRUE(start());
  addAllPictures();
  typeSetName("");
  messages.answerWith(plat::IDCANCEL);
  form->btnOK->click();
  EXPECT_TRUE(form->isVisible());
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, "Änderungen speichern?");
  EXPECT_EQ(messages.boxes[0].flags, plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION);
  // Yes without a set name: the save is refused and the window stays.
  messages.answerWith(plat::IDYES);
  form->btnOK->click();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(messages.boxes.back().text, "Sie haben keinen Namen für die Stichprobe vergeben!");
  // "Abbrechen" drops the changes without a question.
  const size_t asked = messages.boxes.size();
  form->btnAbbr->click();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(messages.boxes.size(), asked);
}

TEST_F(Window, ChoosingAnotherSetAsksToSaveTheChangedOne) {
  bitmap(pictures() + "a.bmp");
  bitmap(pictures() + "b.bmp");
  writeFile(sets() + "Eins.zks", "[Common]\r\nClasses=1\r\nROIs=1\r\nItems=1\r\n[Items]\r\n1=.\\Picture\\a.bmp\r\n");
  writeFile(sets() + "Zwei.zks", "[Common]\r\nClasses=2\r\nROIs=1\r\nItems=1\r\n[Items]\r\n1=.\\Picture\\b.bmp\r\n");
  ASSERT_TRUE(start(sets() + "Eins.zks"));
  ASSERT_EQ(form->cboSets->count(), 2);
  EXPECT_EQ(form->cboSets->currentText().toStdString(), "Eins");
  Q_EMIT form->cboSets->activated(1);
  EXPECT_EQ(form->cboSets->currentText().toStdString(), "Zwei");
  EXPECT_EQ(column(form->ListView2), std::vector<std::string>{"b.bmp"});
  EXPECT_EQ(column(form->lvCClasses), (std::vector<std::string>{"Klasse1", "Klasse2"}));
  EXPECT_TRUE(messages.texts().empty());

  form->btnRA->click();
  form->btnUeA_Click();
  messages.answerWith(plat::IDNO);
  Q_EMIT form->cboSets->activated(0);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"Änderungen in  \"Zwei.zks\" speichern?"});
  EXPECT_EQ(form->cboSets->currentText().toStdString(), "Eins");
  EXPECT_EQ(column(form->ListView2), std::vector<std::string>{"a.bmp"});
}

TEST_F(Window, AnotherTabKeepsThePictureOfTheSetOrShowsTheFirst) {
  bitmap(pictures() + "a.bmp");
  bitmap(pictures() + "b.bmp");
  bitmap(root_.path() + "/fremd.bmp");
  ASSERT_TRUE(start());
  addAllPictures();
  form->ShowPicture(2);
  tab(2);
  EXPECT_EQ(form->zkPictureBox1->FileName(), pictures() + "b.bmp");
  EXPECT_FALSE(form->zkPictureBox1->Stretch());
  EXPECT_TRUE(form->zkPictureBox1->AllowROImove());
  EXPECT_TRUE(form->fraROIMain->isVisible());
  EXPECT_FALSE(form->ListView1->isVisible());
  tab(3);
  EXPECT_FALSE(form->zkPictureBox1->AllowROImove());
  EXPECT_TRUE(form->zkPictureBox1->ShowROIs());
  tab(1);
  EXPECT_TRUE(form->zkPictureBox1->Stretch());
  form->ListFolder(root_.path());
  form->ListView1->itemClicked(form->ListView1->topLevelItem(0), 0);
  EXPECT_EQ(form->zkPictureBox1->FileName(), root_.path() + "/fremd.bmp");
  tab(2);
  EXPECT_EQ(form->zkPictureBox1->FileName(), pictures() + "a.bmp");
}

TEST_F(Window, TheGrabButtonReportsAProgramThatDoesNotStart) {
  writeFile(program() + "/Fangrix.exe", "not a program");
  ASSERT_TRUE(start());
  ASSERT_TRUE(form->btnGrab->isEnabled());
  form->btnGrab->click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"\"" + program() + "/Fangrix.exe\" nicht auffindbar!"});
  EXPECT_EQ(messages.boxes[0].flags & 0xF0, plat::MB_ICONERROR);
}

}  // namespace
}  // namespace stich::app::testing

namespace stich::app::testing {
namespace {

// Counts the paint events of the widgets it watches.
struct PaintCounter : QObject {
  std::map<QObject*, int> paints;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints[watched];
    return false;
  }
};

// A tab chosen with the mouse is drawn at once, without a resize of the window.
TEST_F(Window, EveryTabIsDrawnWhenItIsChosen) {
  bitmap(pictures() + "a.bmp", 120, 80);
  ASSERT_TRUE(start());
  addAllPictures();
  plat::qt::testing::waitPast(50);
  for (int t : {2, 3, 1, 2}) {
    PaintCounter counter;
    const std::vector<QWidget*> watched{form->zkPictureBox1, t == 1 ? static_cast<QWidget*>(form->ListView1)
                                                              : t == 2 ? static_cast<QWidget*>(form->fraROIMain)
                                                                       : static_cast<QWidget*>(form->fraCItems)};
    for (QWidget* w : watched) w->installEventFilter(&counter);
    QTest::mouseClick(form->TabStrip1, Qt::LeftButton, {}, form->TabStrip1->tabRect(t - 1).center());
    plat::qt::testing::waitPast(50);
    for (QWidget* w : watched) EXPECT_GT(counter.paints[w], 0) << "tab " << t << " " << w->objectName().toStdString();
  }
  screenshot(*form, "samplora_after_tab_change");
}

}  // namespace
}  // namespace stich::app::testing

namespace stich::app::testing {
namespace {

// The three tabs of a set of three pictures and two regions, at the start size, at the smallest
// size a window takes on a small screen and on a large desktop: every control stays inside the
// window and the region list of tab 2 fills its frame above the buttons.
TEST_F(Window, TheTabsAtThreeSizes) {
  bitmap(pictures() + "p1.bmp", 160, 120);
  bitmap(pictures() + "p2.bmp", 200, 90);
  bitmap(pictures() + "p3.bmp", 90, 140);
  ASSERT_TRUE(start());
  addAllPictures();
  typeSetName("Drei");
  tab(2);
  form->btnROINew->click();
  form->btnROINew->click();
  QTest::keyClick(form->lvROIs, Qt::Key_Escape);
  struct Size {
    int w, h;
    const char* name;
  };
  for (const Size& size : {Size{900, 620, ""}, Size{640, 480, "_640x480"}, Size{1600, 1000, "_1600x1000"}}) {
    form->resize(size.w, size.h);
    plat::qt::testing::waitPast(350);  // the two layout passes after a resize
    for (int t : {1, 2, 3}) {
      tab(t);
      plat::qt::testing::waitPast(20);
      for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != form.get()) continue;
        const QRect inWindow(w->mapTo(form.get(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(form->rect().contains(inWindow))
            << w->objectName().toStdString() << " on tab " << t << " at " << size.w << "x" << size.h;
      }
      if (t == 2) {
        EXPECT_GT(form->lvROIs->height(), 60);
        EXPECT_LE(form->lvROIs->mapTo(form.get(), QPoint(0, form->lvROIs->height())).y(),
                  form->fraROIDetail->mapTo(form.get(), QPoint(0, 0)).y());
      }
      screenshot(*form, std::string("samplora_set_tab") + std::to_string(t) + size.name);
    }
  }
}

}  // namespace
}  // namespace stich::app::testing
