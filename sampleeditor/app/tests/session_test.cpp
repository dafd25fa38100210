// A whole session as a user works: pictures chosen, classes and regions made, every picture
// given its class, the set saved, the editor closed and started again on the saved set.
#include "test_support.h"

namespace stich::app::testing {
namespace {

using Session = Editor;

TEST_F(Session, BuildSaveAndReloadASet) {
  bitmap(pictures() + "a.bmp", 120, 80);
  bitmap(pictures() + "B.BMP", 60, 40);
  writeFile(pictures() + "c.jpg", "not a bitmap");
  ASSERT_TRUE(start());
  EXPECT_EQ(form->windowTitle().toStdString(), "Norvalis - Stichprobeneditor");
  EXPECT_EQ(form->cboSets->currentText().toStdString(), "");

  // Tab 1: the chooser lists the bitmaps only; all of them go into the set.
  EXPECT_EQ(column(form->ListView1), (std::vector<std::string>{"a.bmp", "B.BMP"}));
  form->btnÜA->click();
  EXPECT_EQ(column(form->ListView2), (std::vector<std::string>{"a.bmp", "B.BMP"}));
  EXPECT_EQ(form->txtPicCount->text().toStdString(), "2 Elemente");
  typeSetName("Obst");
  screenshot(*form, "samplora_tab1");

  // Tab 3: a second class, named by the user in place.
  tab(3);
  form->btnCNew->click();
  QTreeWidgetItem* second = form->lvCClasses->topLevelItem(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->text(0).toStdString(), "Klasse2");
  second->setText(0, "Birne");
  EXPECT_EQ(form->cboStdClass->itemText(1).toStdString(), "Birne");
  EXPECT_EQ(form->zkButtonList1->Entries()[1].Caption, "Birne");

  // Tab 2: one region, dragged in the picture box from its 20 x 20 start.
  tab(2);
  form->btnROINew->click();
  EXPECT_EQ(column(form->lvROIs), std::vector<std::string>{"Bereich1"});
  EXPECT_EQ(form->cboROI->currentIndex(), 1);
  EXPECT_EQ(form->txtDX->text().toStdString(), "20");
  EXPECT_EQ(form->txtDY->text().toStdString(), "20");
  screenshot(*form, "samplora_tab2");

  // Tab 3 in region 1: the second picture goes to "Birne", and the selection returns to the first.
  tab(3);
  form->SelectPicture(2);
  classButton(1);
  EXPECT_EQ(column(form->lvCItems, 1), (std::vector<std::string>{"Klasse1", "Birne"}));
  EXPECT_EQ(form->lvCItems->selectedItems().first()->text(0).toStdString(), "a.bmp");
  screenshot(*form, "samplora_tab3");

  form->btnSave->click();
  EXPECT_TRUE(messages.texts().empty());
  EXPECT_TRUE(form->State().m_Saved);
  const std::string file = readFile(sets() + "Obst.zks");
  EXPECT_NE(file.find("[Class2]\r\nName=Birne\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("[ROI1]\r\nName=Bereich1\r\nDescription=\r\nX=0\r\nY=0\r\ndX=20\r\ndY=20\r\nZ=-1\r\n1=1\r\n2=2\r\n"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("[Items]\r\n1=.\\Picture\\a.bmp\r\n2=.\\Picture\\B.BMP\r\n"), std::string::npos) << file;

  // Closing asks nothing; the next start on the file shows the same set.
  form->close();
  EXPECT_TRUE(messages.texts().empty());
  form.reset();
  ASSERT_TRUE(start(sets() + "Obst.zks"));
  EXPECT_EQ(form->cboSets->currentText().toStdString(), "Obst");
  EXPECT_EQ(column(form->lvCClasses), (std::vector<std::string>{"Klasse1", "Birne"}));
  EXPECT_EQ(column(form->lvROIs), std::vector<std::string>{"Bereich1"});
  EXPECT_EQ(column(form->ListView2), (std::vector<std::string>{"a.bmp", "B.BMP"}));
  tab(3);
  form->cboROI->setCurrentIndex(1);
  EXPECT_EQ(column(form->lvCItems, 1), (std::vector<std::string>{"Klasse1", "Birne"}));
  form->cboROI->setCurrentIndex(0);
  EXPECT_EQ(column(form->lvCItems, 1), (std::vector<std::string>{"Klasse1", "Klasse1"}));
  EXPECT_TRUE(form->State().m_Saved);
}

}  // namespace
}  // namespace stich::app::testing
