// Regions of interest on the tab "Ausschnitte festlegen": made, sized in the picture box,
// named, described and deleted, with the region choice and the picture box following.
#include <QScrollBar>

#include "test_support.h"

namespace stich::app::testing {
namespace {

class Regions : public Editor {
 protected:
  void startOnTab2() {
    bitmap(pictures() + "p1.bmp", 100, 80);
    bitmap(pictures() + "p2.bmp", 100, 80);
    ASSERT_TRUE(start());
    addAllPictures();
    tab(2);
  }
  // The control point of picture point (x, y).
  QPoint at(int x, int y) const {
    return {form->zkPictureBox1->OffsetX() + x, form->zkPictureBox1->OffsetY() + y};
  }
  std::vector<std::string> regionChoice() const {
    std::vector<std::string> out;
    for (int i = 0; i < form->cboROI->count(); ++i) out.push_back(form->cboROI->itemText(i).toStdString());
    return out;
  }
};

TEST_F(Regions, ANewRegionNeedsPictures) {
  ASSERT_TRUE(start());
  tab(2);
  form->btnROINew->click();
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text,
            "Sie haben keine Stichprobenelemente festgelegt.\r\n"
            "Bitte wechseln Sie zur Registrierkarte \"Stichprobe anlegen\".");
  EXPECT_EQ(messages.boxes[0].flags, plat::MB_OK | plat::MB_ICONEXCLAMATION);
  EXPECT_EQ(form->lvROIs->topLevelItemCount(), 0);
  EXPECT_EQ(form->State().RegionCount(), 1);
}

TEST_F(Regions, NewRegionsTakeTheLastSizeAndTheFirstFreeName) {
  startOnTab2();
  form->btnROINew->click();
  EXPECT_EQ(regionChoice(), (std::vector<std::string>{"(gesamtes Bild)", "Bereich1"}));
  EXPECT_EQ(form->cboROI->currentIndex(), 1);
  EXPECT_EQ(form->zkPictureBox1->GetSelectedROI(), 0);
  EXPECT_TRUE(form->txtROIDescription->isEnabled());
  EXPECT_EQ(form->txtInfo->text().toStdString(), "Bereich: Bereich1   Datei: p1.bmp");

  // The bottom-right grip dragged 30 to the right and 10 down: 50 x 30.
  QTest::mousePress(form->zkPictureBox1, Qt::LeftButton, {}, at(24, 24));
  QTest::mouseMove(form->zkPictureBox1, at(54, 34));
  QTest::mouseRelease(form->zkPictureBox1, Qt::LeftButton, {}, at(54, 34));
  EXPECT_EQ(form->txtDX->text().toStdString(), "50");
  EXPECT_EQ(form->txtDY->text().toStdString(), "30");
  EXPECT_EQ(form->State().Region(1).dX, 50);
  EXPECT_EQ(form->State().Region(1).dY, 30);
  EXPECT_FALSE(form->State().m_Saved);

  form->btnROINew->click();
  EXPECT_EQ(form->State().Region(2).Name, "Bereich2");
  EXPECT_EQ(form->State().Region(2).dX, 50);
  EXPECT_EQ(form->State().Region(2).dY, 30);
  EXPECT_EQ(form->cboROI->currentIndex(), 1);  // the choice stays on the first region

  // Renaming the new region only changes its own entry.
  form->lvROIs->topLevelItem(1)->setText(0, "Kante");
  EXPECT_EQ(regionChoice(), (std::vector<std::string>{"(gesamtes Bild)", "Bereich1", "Kante"}));
  EXPECT_EQ(form->txtInfo->text().toStdString(), "Bereich: Kante   Datei: p1.bmp");
  form->lvROIs->topLevelItem(1)->setText(0, "BEREICH1");
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].flags & 0xF0, plat::MB_ICONERROR);
  EXPECT_EQ(form->lvROIs->topLevelItem(1)->text(0).toStdString(), "Kante");
  // The info line names the region on view, not a region renamed beside it.
  form->cboROI->setCurrentIndex(0);
  form->cboROI->setCurrentIndex(1);
  form->lvROIs->topLevelItem(1)->setText(0, "Rand");
  EXPECT_EQ(form->txtInfo->text().toStdString(), "Bereich: Bereich1   Datei: p1.bmp");
  form->lvROIs->topLevelItem(1)->setText(0, "Kante");

  // With Bereich1 gone, Kante is region 1 and the next new region is Bereich2.
  select(form->lvROIs, {1});
  form->btnROIDel->click();
  EXPECT_EQ(regionChoice(), (std::vector<std::string>{"(gesamtes Bild)", "Kante"}));
  EXPECT_EQ(form->cboROI->currentIndex(), 1);
  EXPECT_EQ(form->zkPictureBox1->ROICount(), 1);
  form->btnROINew->click();
  EXPECT_EQ(column(form->lvROIs), (std::vector<std::string>{"Kante", "Bereich2"}));
}

TEST_F(Regions, TheDeleteKeyAsksAndTheLastRegionLeavesTheWholePicture) {
  startOnTab2();
  form->btnROINew->click();
  select(form->lvROIs, {1});
  messages.answerWith(plat::IDCANCEL);
  QTest::keyClick(form->lvROIs, Qt::Key_Delete);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, "Soll \"Bereich1\" wirklich gelöscht werden?");
  EXPECT_EQ(form->lvROIs->topLevelItemCount(), 1);
  messages.answerWith(plat::IDOK);
  select(form->lvROIs, {1});
  QTest::keyClick(form->lvROIs, Qt::Key_Delete);
  EXPECT_EQ(form->lvROIs->topLevelItemCount(), 0);
  EXPECT_EQ(regionChoice(), std::vector<std::string>{"(gesamtes Bild)"});
  EXPECT_EQ(form->cboROI->currentIndex(), 0);
  EXPECT_FALSE(form->txtROIDescription->isEnabled());
  EXPECT_EQ(form->State().Items()[1].ClassPerROI.size(), 1u);
}

TEST_F(Regions, DeletingTheFirstOfSeveralRegionsKeepsTheDescriptionBoxInUse) {
  startOnTab2();
  for (int i = 0; i < 3; ++i) form->btnROINew->click();
  select(form->lvROIs, {1});
  form->btnROIDel->click();
  EXPECT_EQ(form->cboROI->currentIndex(), 0);  // the entry before the deleted region
  // No region is current: the box waits for one (what it took then was kept nowhere).
  EXPECT_FALSE(form->txtROIDescription->isEnabled());
  QTest::mouseClick(form->lvROIs->viewport(), Qt::LeftButton, {},
                    form->lvROIs->visualItemRect(form->lvROIs->topLevelItem(1)).center());
  EXPECT_TRUE(form->txtROIDescription->isEnabled());
  QTest::keyClicks(form->txtROIDescription, "unten");
  EXPECT_EQ(form->State().Region(2).Description, "unten");
}

// The description box stayed open for typing while no region was current (the whole picture
// chosen, or the box's selection gone), and what was typed there was stored nowhere.
TEST_F(Regions, TheDescriptionBoxTakesTextOnlyWhileARegionIsCurrent) {
  startOnTab2();
  form->btnROINew->click();
  form->btnROINew->click();
  QTest::mouseClick(form->lvROIs->viewport(), Qt::LeftButton, {},
                    form->lvROIs->visualItemRect(form->lvROIs->topLevelItem(0)).center());
  ASSERT_TRUE(form->txtROIDescription->isEnabled());
  QTest::keyClicks(form->txtROIDescription, "oben");
  EXPECT_EQ(form->State().Region(1).Description, "oben");
  form->cboROI->setCurrentIndex(0);  // "(gesamtes Bild)"
  EXPECT_FALSE(form->txtROIDescription->isEnabled());
  QTest::keyClicks(form->txtROIDescription, "verloren");
  EXPECT_EQ(form->txtROIDescription->toPlainText().toStdString(), "");
  EXPECT_EQ(form->State().Region(1).Description, "oben");
  EXPECT_EQ(form->State().Region(2).Description, "");
  form->cboROI->setCurrentIndex(2);
  EXPECT_TRUE(form->txtROIDescription->isEnabled());
  EXPECT_EQ(form->txtROIDescription->toPlainText().toStdString(), "");
}

TEST_F(Regions, ARegionIsDrawnWhereItWasPlacedAfterASmallerPicture) {
  bitmap(pictures() + "gross.bmp", 300, 200);
  bitmap(pictures() + "klein.bmp", 60, 40);
  ASSERT_TRUE(start());
  addAllPictures();
  tab(2);
  form->btnROINew->click();
  // The region dragged to (200, 150).
  QTest::mousePress(form->zkPictureBox1, Qt::LeftButton, {}, at(10, 10));
  QTest::mouseMove(form->zkPictureBox1, at(210, 160));
  QTest::mouseRelease(form->zkPictureBox1, Qt::LeftButton, {}, at(210, 160));
  ASSERT_EQ(form->State().Region(1).X, 200);
  const auto left = [&] { return form->zkPictureBox1->ROIs()[1].Left; };
  const auto top = [&] { return form->zkPictureBox1->ROIs()[1].Top; };
  // The smaller picture shows it inside itself; the larger one where the user put it.
  form->SelectPicture(2);
  EXPECT_EQ(left(), 40);
  EXPECT_EQ(top(), 20);
  form->SelectPicture(1);
  EXPECT_EQ(left(), 200);
  EXPECT_EQ(top(), 150);
  EXPECT_EQ(form->State().Region(1).X, 200);
  screenshot(*form, "samplora_region_after_small_picture");
}

TEST_F(Regions, ARegionAtTheEdgeStaysThereWhenASetIsLoadedIntoAScrolledView) {
  bitmap(pictures() + "weit.bmp", 2400, 1600);
  writeFile(sets() + "Rand.zks",
            "[Common]\r\nClasses=1\r\nROIs=2\r\nItems=1\r\n[ROI1]\r\nName=Ecke\r\nX=0\r\nY=0\r\ndX=30\r\ndY=20\r\n"
            "[Items]\r\n1=.\\Picture\\weit.bmp\r\n");
  ASSERT_TRUE(start(sets() + "Rand.zks"));
  tab(2);
  form->zkPictureBox1->HScroll1()->setValue(500);
  form->zkPictureBox1->VScroll1()->setValue(300);
  ASSERT_EQ(form->zkPictureBox1->OffsetX(), -500);
  form->LoadFile(sets() + "Rand.zks");
  EXPECT_EQ(form->zkPictureBox1->ROIs()[1].Left, 0);
  EXPECT_EQ(form->zkPictureBox1->ROIs()[1].Top, 0);
  form->lvROIs_Click(1);
  EXPECT_EQ(form->txtX->text().toStdString(), "0");
  EXPECT_EQ(form->txtY->text().toStdString(), "0");
}

TEST_F(Regions, ClassesFollowTheRegionChosen) {
  startOnTab2();
  form->btnROINew->click();
  tab(3);
  form->btnCNew->click();
  form->lvCClasses->topLevelItem(1)->setText(0, "Rot");
  // In region 1 the second picture gets "Rot"; the whole picture keeps the first class.
  form->SelectPicture(2);
  classButton(1);
  EXPECT_EQ(column(form->lvCItems, 1), (std::vector<std::string>{"Klasse1", "Rot"}));
  form->cboROI->setCurrentIndex(0);
  EXPECT_EQ(column(form->lvCItems, 1), (std::vector<std::string>{"Klasse1", "Klasse1"}));
  EXPECT_EQ(form->zkPictureBox1->GetSelectedROI(), -1);
  // A press on the region in the picture box chooses it again.
  QTest::mouseClick(form->zkPictureBox1, Qt::LeftButton, {}, at(10, 10));
  EXPECT_EQ(form->cboROI->currentIndex(), 1);
  EXPECT_EQ(column(form->lvCItems, 1), (std::vector<std::string>{"Klasse1", "Rot"}));
  screenshot(*form, "samplora_regions_tab3");
}

TEST_F(Regions, TheDescriptionIsKeptPerRegion) {
  startOnTab2();
  form->btnROINew->click();
  form->btnROINew->click();
  form->lvROIs_Click(1);
  form->txtROIDescription->setPlainText("oben links");
  form->lvROIs_Click(2);
  EXPECT_EQ(form->txtROIDescription->toPlainText().toStdString(), "");
  form->lvROIs_Click(1);
  EXPECT_EQ(form->txtROIDescription->toPlainText().toStdString(), "oben links");
  EXPECT_EQ(column(form->lvROIs, 1), (std::vector<std::string>{"oben links", ""}));
  EXPECT_EQ(form->zkPictureBox1->GetSelectedROI(), 0);
}

// The keys move the list's selection, and the region they move it to is the chosen one, as after a
// click: the picture box selects it, the info line and the details are its, the description typed
// lands in it, and the delete button removes that region.
TEST_F(Regions, ARegionChosenWithTheKeysIsChosenAsAClickChoosesIt) {
  startOnTab2();
  for (int i = 0; i < 3; ++i) form->btnROINew->click();
  QApplication::processEvents();
  QTest::mouseClick(form->lvROIs->viewport(), Qt::LeftButton, {},
                    form->lvROIs->visualItemRect(form->lvROIs->topLevelItem(0)).center());
  ASSERT_EQ(form->zkPictureBox1->GetSelectedROI(), 0);
  QTest::keyClick(form->lvROIs, Qt::Key_Down);
  EXPECT_EQ(form->zkPictureBox1->GetSelectedROI(), 1);
  EXPECT_EQ(form->cboROI->currentIndex(), 2);
  EXPECT_NE(form->txtInfo->text().indexOf("Bereich2"), -1) << form->txtInfo->text().toStdString();
  QTest::keyClicks(form->txtROIDescription, "Mitte");
  EXPECT_EQ(form->State().Region(1).Description, "");
  EXPECT_EQ(form->State().Region(2).Description, "Mitte");

  QTest::keyClick(form->lvROIs, Qt::Key_End);
  EXPECT_EQ(form->zkPictureBox1->GetSelectedROI(), 2);
  EXPECT_EQ(form->txtROIDescription->toPlainText().toStdString(), "");
  QTest::keyClick(form->lvROIs, Qt::Key_Up);
  EXPECT_EQ(form->txtROIDescription->toPlainText().toStdString(), "Mitte");
  form->btnROIDel->click();
  EXPECT_EQ(column(form->lvROIs), (std::vector<std::string>{"Bereich1", "Bereich3"}));
}

}  // namespace
}  // namespace stich::app::testing
