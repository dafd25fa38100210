// Which picture is on view: the one chosen, by click or key, on either tab, and the info line and
// the size that name it; none once it left the set; the file as it is now at every choice, a file
// the user may not read said so.
#include <sys/stat.h>

#include <QKeyEvent>

#include "norvalis/testing/users.h"
#include "platform/qt/testing/wait.h"
#include "test_support.h"

namespace stich::app::testing {
namespace {

class PictureChoice : public Editor {
 protected:
  // Clicks row `row` (from 1) of a list as a user does.
  void click(QTreeWidget* list, int row) {
    plat::qt::testing::waitPast(QApplication::doubleClickInterval() + 50);  // clicks, not double clicks
    const QRect rect = list->visualItemRect(list->topLevelItem(row - 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(8, rect.center().y()));
  }
  std::string shown() const { return form->zkPictureBox1->FileName(); }
  std::string info() const { return form->txtInfo->text().toStdString(); }
  std::string size() const { return form->txtSize->text().toStdString(); }
  std::string chosenRow() const {
    const QList<QTreeWidgetItem*> selected = form->lvCItems->selectedItems();
    return selected.isEmpty() ? std::string() : selected.first()->text(0).toStdString();
  }
};

// A picture chosen on tab 1 was on view on tab 2, and cut there, while the info line named the
// picture chosen before on tab 2: the user cut one picture believing it was another. The line
// names the picture on view, and that picture's row is the chosen one, so that the steps and the
// class buttons go on from it.
TEST_F(PictureChoice, TheInfoLineNamesThePictureOnViewHoweverItWasChosen) {
  char name[16];
  for (int i = 1; i <= 60; ++i) {
    std::snprintf(name, sizeof name, "m%02d.bmp", i);
    bitmap(pictures() + name, 20 + i, 30);
  }
  ASSERT_TRUE(start());
  addAllPictures();
  tab(2);
  form->btnROINew->click();
  form->ToolbarButton("btnF")->trigger();
  EXPECT_EQ(shown(), pictures() + "m02.bmp");
  EXPECT_EQ(info(), "Bereich: Bereich1   Datei: m02.bmp");

  tab(1);
  form->ListView2->scrollToItem(form->ListView2->topLevelItem(39));
  click(form->ListView2, 40);
  EXPECT_EQ(shown(), pictures() + "m40.bmp");
  EXPECT_EQ(size(), "60 x 30 Pixel, 24 Bit Farbtiefe");
  tab(2);
  EXPECT_EQ(shown(), pictures() + "m40.bmp");
  EXPECT_EQ(info(), "Bereich: Bereich1   Datei: m40.bmp");
  EXPECT_EQ(chosenRow(), "m40.bmp");
  screenshot(*form, "samplora_info_line_after_tab_1");
  form->ToolbarButton("btnF")->trigger();
  EXPECT_EQ(shown(), pictures() + "m41.bmp");
  EXPECT_EQ(info(), "Bereich: Bereich1   Datei: m41.bmp");

  // Tab 3 takes the picture chosen on tab 1 as well, and its class button gives it the class.
  tab(1);
  click(form->ListView2, 45);
  tab(3);
  EXPECT_EQ(shown(), pictures() + "m45.bmp");
  EXPECT_EQ(info(), "Bereich: Bereich1   Datei: m45.bmp");
  form->btnCNew->click();
  if (QLineEdit* editor = form->lvCClasses->viewport()->findChild<QLineEdit*>())
    QTest::keyClick(editor, Qt::Key_Escape);
  classButton(1);
  EXPECT_EQ(form->lvCItems->topLevelItem(44)->text(1).toStdString(), "Klasse2");
  EXPECT_EQ(form->lvCItems->topLevelItem(1)->text(1).toStdString(), "Klasse1");
  EXPECT_EQ(shown(), pictures() + "m46.bmp");
}

// The info line took the picture's name from the chosen row of the class tab's list: a Ctrl click
// that takes the selection away from that row left the line without a file while the picture
// stayed on view. The line names the picture on view, with or without a chosen row.
TEST_F(PictureChoice, TheInfoLineNamesThePictureOnViewWithoutAChosenRow) {
  for (const char* file : {"a.bmp", "b.bmp"}) bitmap(pictures() + file);
  ASSERT_TRUE(start());
  addAllPictures();
  tab(3);
  click(form->lvCItems, 2);
  ASSERT_EQ(chosenRow(), "b.bmp");
  plat::qt::testing::waitPast(QApplication::doubleClickInterval() + 50);
  const QRect row = form->lvCItems->visualItemRect(form->lvCItems->topLevelItem(1));
  QTest::mouseClick(form->lvCItems->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(8, row.center().y()));
  ASSERT_EQ(chosenRow(), "");
  EXPECT_EQ(shown(), pictures() + "b.bmp");
  EXPECT_EQ(info(), "Bereich: (gesamtes Bild)   Datei: b.bmp");
}

// The arrow keys moved the selection of the set's list and of the chooser but left the picture and
// its size as they were; the picture follows the selection by key as by click.
TEST_F(PictureChoice, ThePictureFollowsTheSelectionByKey) {
  for (const auto& [file, width] : {std::pair{"a.bmp", 30}, std::pair{"b.bmp", 40}, std::pair{"c.bmp", 50}})
    bitmap(pictures() + file, width, 20);
  ASSERT_TRUE(start());
  addAllPictures();
  for (QTreeWidget* list : {form->ListView2, form->ListView1}) {
    SCOPED_TRACE(list->objectName().toStdString());
    click(list, 1);
    EXPECT_EQ(shown(), pictures() + "a.bmp");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentItem()->text(0).toStdString(), "b.bmp");
    EXPECT_EQ(shown(), pictures() + "b.bmp");
    EXPECT_EQ(size(), "40 x 20 Pixel, 24 Bit Farbtiefe");
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(shown(), pictures() + "c.bmp");
    // Extending the selection with Shift loads no picture, as with the mouse.
    QTest::keyClick(list, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(shown(), pictures() + "c.bmp");
  }
}

// A picture removed from the set stayed in the picture area with its size; the area now shows
// none, and so does the info line. A chooser's picture on view stays, as it is not the set's.
TEST_F(PictureChoice, APictureRemovedFromTheSetLeavesThePictureArea) {
  for (const char* file : {"a.bmp", "b.bmp", "c.bmp"}) bitmap(pictures() + file);
  ASSERT_TRUE(start());
  addAllPictures();
  click(form->ListView2, 2);
  ASSERT_EQ(shown(), pictures() + "b.bmp");
  form->btnR->click();
  EXPECT_EQ(column(form->ListView2), (std::vector<std::string>{"a.bmp", "c.bmp"}));
  EXPECT_EQ(shown(), "");
  EXPECT_EQ(size(), "");
  EXPECT_EQ(form->zkPictureBox1->PicWidth(), 0);
  EXPECT_EQ(info(), "Bereich: (gesamtes Bild)   Datei: ");
  screenshot(*form, "samplora_picture_removed");

  click(form->ListView2, 2);
  ASSERT_EQ(shown(), pictures() + "c.bmp");
  form->btnRA->click();
  EXPECT_EQ(shown(), "");
  EXPECT_EQ(size(), "");

  click(form->ListView1, 1);
  select(form->ListView1, {1});
  form->btnÜ->click();
  select(form->ListView2, {1});
  click(form->ListView1, 3);
  form->btnR->click();
  EXPECT_EQ(shown(), pictures() + "c.bmp");
  EXPECT_EQ(size(), "64 x 48 Pixel, 24 Bit Farbtiefe");
}

// The picture on view deleted and its row, the chosen one, clicked again: the same name loaded
// nothing and the deleted picture stayed on view with its size. A click on the chosen row reads
// the file again, as a click on another row does, on tab 1 and on tab 3.
TEST_F(PictureChoice, AClickOnTheChosenRowReadsTheFileAgain) {
  for (const char* file : {"a.bmp", "b.bmp"}) bitmap(pictures() + file);
  ASSERT_TRUE(start());
  addAllPictures();
  const std::string gone = "Die Datei \"" + pictures() + "b.bmp\" konnte nicht gefunden werden!";
  const struct {
    int tab;
    QTreeWidget* list;
  } cases[] = {{1, form->ListView2}, {3, form->lvCItems}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    bitmap(pictures() + "b.bmp", 50, 40);
    tab(c.tab);
    click(c.list, 2);
    ASSERT_EQ(shown(), pictures() + "b.bmp");
    ASSERT_EQ(form->zkPictureBox1->FailureNote(), "");
    std::filesystem::remove(pictures() + "b.bmp");
    click(c.list, 2);
    EXPECT_EQ(form->zkPictureBox1->FailureNote(), gone);
    EXPECT_EQ(form->zkPictureBox1->PicWidth(), 0);
    EXPECT_EQ(size(), "");
    // Back under the same name, with another size: the click shows it.
    bitmap(pictures() + "b.bmp", 70, 10);
    click(c.list, 2);
    EXPECT_EQ(form->zkPictureBox1->FailureNote(), "");
    EXPECT_EQ(form->zkPictureBox1->PicWidth(), 70);
    EXPECT_EQ(size(), "70 x 10 Pixel, 24 Bit Farbtiefe");
  }
  EXPECT_EQ(messages.texts(), std::vector<std::string>{});
}

// A picture the user may not read was called no picture ("Ungültiges Bild", error 481); it is said
// to be a file that may not be read, in the message and in the picture area.
TEST_F(PictureChoice, APictureTheUserMayNotReadIsSaidSo) {
  bitmap(pictures() + "a.bmp");
  const std::string locked = bitmap(pictures() + "gesperrt.bmp");
  ASSERT_TRUE(start());
  addAllPictures();
  for (const std::string& folder : {root_.path(), data(), pictures()}) ::chmod(folder.c_str(), 0755);
  ::chmod(locked.c_str(), 0);
  {
    const norvalis::testing::FilesAsNobody nobody;
    click(form->ListView2, 2);
  }
  ::chmod(locked.c_str(), 0644);
  const std::string why = "Die Datei \"" + locked + "\" kann nicht geöffnet werden: Sie darf nicht gelesen werden.";
  EXPECT_EQ(messages.texts(), std::vector<std::string>{locked + "\r\n" + why});
  EXPECT_EQ(form->zkPictureBox1->FailureNote(), why);
  EXPECT_EQ(size(), "");
  screenshot(*form, "samplora_picture_locked");
}

}  // namespace
}  // namespace stich::app::testing
