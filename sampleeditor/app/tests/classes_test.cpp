// Classes on the tab "Klassen festlegen": names given and refused, the standard class and its
// question, deleting with the views and the pictures' classes following.
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/qt/testing/wait.h"
#include "test_support.h"

namespace stich::app::testing {
namespace {

class Classes : public Editor {
 protected:
  // The editor on three pictures in tab 3 with the classes named.
  void startWithClasses(const std::vector<std::string>& names) {
    for (const char* name : {"p1.bmp", "p2.bmp", "p3.bmp"}) bitmap(pictures() + name);
    ASSERT_TRUE(start());
    addAllPictures();
    tab(3);
    for (size_t i = 0; i < names.size(); ++i) {
      if (i > 0) form->btnCNew->click();
      form->lvCClasses->topLevelItem(static_cast<int>(i))->setText(0, QString::fromStdString(names[i]));
    }
    // The name editor that "&Neu" opened is left with Escape, as a user would.
    if (QLineEdit* editor = form->lvCClasses->viewport()->findChild<QLineEdit*>())
      QTest::keyClick(editor, Qt::Key_Escape);
  }
  void selectClass(int p) { select(form->lvCClasses, {p}); }
};

TEST_F(Classes, ANameInUseIsRefusedAndEditedAgain) {
  startWithClasses({"Apfel", "Birne"});
  QTreeWidgetItem* second = form->lvCClasses->topLevelItem(1);
  second->setText(0, "APFEL");
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, "Bezeichnung ist bereits vorhanden.\r\nBitte geben Sie eine eindeutige Bezeichnung ein!");
  EXPECT_EQ(messages.boxes[0].caption, "Norvalis - Stichprobeneditor");
  EXPECT_EQ(messages.boxes[0].flags & 0xF0, plat::MB_ICONERROR);
  EXPECT_EQ(second->text(0).toStdString(), "Birne");
  QApplication::processEvents();
  EXPECT_NE(form->lvCClasses->viewport()->findChild<QLineEdit*>(), nullptr);  // the name editor is open again
  // Its own name in another case is accepted and reaches every view.
  second->setText(0, "BIRNE");
  EXPECT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(form->cboStdClass->itemText(1).toStdString(), "BIRNE");
  EXPECT_EQ(form->zkButtonList1->Entries()[1].Caption, "BIRNE");
}

// A name typed into the class list that the set file cannot hold is refused as it is typed, not
// only at the save: the message names it, the list, the class buttons and the standard-class
// choice keep the old name, and the name editor opens again.
TEST_F(Classes, ANameTheSetFileCannotHoldIsRefusedAsItIsTyped) {
  startWithClasses({"Apfel", "Birne"});
  QTreeWidgetItem* second = form->lvCClasses->topLevelItem(1);
  QApplication::processEvents();  // the name editor left with Escape is gone
  form->lvCClasses->setFocus();
  form->lvCClasses->editItem(second, 0);
  QLineEdit* editor = nullptr;
  for (QLineEdit* e : form->lvCClasses->viewport()->findChildren<QLineEdit*>())
    if (e->isVisible()) editor = e;
  ASSERT_NE(editor, nullptr) << form->lvCClasses->isVisible();
  editor->selectAll();
  // Typed key by key; the letters have no key code of their own, only their text.
  for (const QChar c : QString::fromUtf8("Łódź")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(editor, &press);
    QApplication::sendEvent(editor, &release);
  }
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_NE(messages.boxes[0].text.find("Łódź"), std::string::npos) << messages.boxes[0].text;
  EXPECT_EQ(second->text(0).toStdString(), "Birne");
  EXPECT_EQ(form->State().Class(2).Name, "Birne");
  EXPECT_EQ(form->cboStdClass->itemText(1).toStdString(), "Birne");
  EXPECT_EQ(form->zkButtonList1->Entries()[1].Caption, "Birne");
  EXPECT_NE(form->lvCClasses->viewport()->findChild<QLineEdit*>(), nullptr);  // the name editor is open again
}

TEST_F(Classes, TheStandardClassButtonAsksWhetherEveryPictureGetsIt) {
  startWithClasses({"A", "B"});
  selectClass(2);
  messages.answerWith(plat::IDNO);
  form->btnCStd->click();
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, "Soll gleichzeitig allen Stichprobenelementen \"B\" zugewiesen werden?");
  EXPECT_EQ(messages.boxes[0].flags, plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION | plat::MB_DEFBUTTON2);
  EXPECT_EQ(column(form->lvCClasses, 1), (std::vector<std::string>{"", "Ja"}));
  EXPECT_EQ(form->cboStdClass->currentIndex(), 1);
  EXPECT_EQ(column(form->lvCItems, 1), (std::vector<std::string>{"A", "A", "A"}));

  messages.answerWith(plat::IDYES);
  form->btnCStd->click();
  EXPECT_EQ(column(form->lvCItems, 1), (std::vector<std::string>{"B", "B", "B"}));

  // Choosing in the standard-class box changes no picture.
  Q_EMIT form->cboStdClass->activated(0);
  EXPECT_EQ(column(form->lvCClasses, 1), (std::vector<std::string>{"Ja", ""}));
  EXPECT_EQ(column(form->lvCItems, 1), (std::vector<std::string>{"B", "B", "B"}));
  EXPECT_EQ(messages.boxes.size(), 2u);
}

// The standard class the user chose keeps its mark when a class before it goes, and a deleted
// standard class hands the mark and its pictures to the class after it; the class list, the
// standard-class box, the class buttons and the saved set say the same.
TEST_F(Classes, DeletingAClassKeepsTheStandardClassAndTheViewsFollow) {
  startWithClasses({"A", "B", "C", "D"});
  typeSetName("Obst");
  // Pictures 1..3 in A, B, C; C is made the standard class without touching a picture.
  form->SelectPicture(1);
  classButton(0);
  classButton(1);
  classButton(2);
  selectClass(3);
  messages.answerWith(plat::IDNO);
  form->btnCStd->click();
  messages.boxes.clear();
  const auto expectClasses = [&](const std::vector<std::string>& names, int standard,
                                 const std::vector<std::string>& pictureClasses) {
    std::vector<std::string> std(names.size()), index, buttons, box;
    std[static_cast<size_t>(standard)] = "Ja";
    for (size_t i = 0; i < names.size(); ++i) index.push_back(std::to_string(i + 1));
    for (const auto& entry : form->zkButtonList1->Entries()) buttons.push_back(entry.Caption);
    for (int i = 0; i < form->cboStdClass->count(); ++i) box.push_back(form->cboStdClass->itemText(i).toStdString());
    EXPECT_EQ(column(form->lvCClasses), names);
    EXPECT_EQ(column(form->lvCClasses, 1), std);
    EXPECT_EQ(column(form->lvCClasses, 3), index);
    EXPECT_EQ(box, names);
    EXPECT_EQ(form->cboStdClass->currentIndex(), standard);
    EXPECT_EQ(buttons, names);
    EXPECT_EQ(column(form->lvCItems, 1), pictureClasses);
  };
  expectClasses({"A", "B", "C", "D"}, 2, {"A", "B", "C"});

  // The Delete key asks first; Cancel keeps the class.
  selectClass(2);
  messages.answerWith(plat::IDCANCEL);
  QTest::keyClick(form->lvCClasses, Qt::Key_Delete);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, "Soll \"B\" wirklich gelöscht werden?");
  EXPECT_EQ(form->State().ClassCount(), 4);

  // B goes: C stays the standard class and takes B's picture.
  form->btnCDel->click();
  expectClasses({"A", "C", "D"}, 1, {"A", "C", "C"});

  // The standard class C goes: D, the class after it, takes the mark and C's pictures; the
  // saved set names D as its standard class.
  selectClass(2);
  form->btnCDel->click();
  expectClasses({"A", "D"}, 1, {"A", "D", "D"});
  form->btnSave->click();
  EXPECT_EQ(messages.boxes.size(), 1u);
  const std::string file = readFile(sets() + "Obst.zks");
  EXPECT_NE(file.find("Classes=2\r\nStdClass=2\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("[Class2]\r\nName=D\r\n"), std::string::npos) << file;

  // One class left: the button is off and the key does nothing.
  selectClass(1);
  form->btnCDel->click();
  expectClasses({"D"}, 0, {"D", "D", "D"});
  EXPECT_FALSE(form->btnCDel->isEnabled());
  selectClass(1);
  QTest::keyClick(form->lvCClasses, Qt::Key_Delete);
  EXPECT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(form->State().ClassCount(), 1);
}

TEST_F(Classes, TheDescriptionFollowsTheClassClicked) {
  startWithClasses({"A", "B"});
  const QRect second = form->lvCClasses->visualItemRect(form->lvCClasses->topLevelItem(1));
  QTest::mouseClick(form->lvCClasses->viewport(), Qt::LeftButton, {}, QPoint(8, second.center().y()));
  EXPECT_EQ(form->m_CurClass, 2);
  form->txtCDescription->setPlainText("gelb");
  EXPECT_EQ(form->lvCClasses->topLevelItem(1)->text(2).toStdString(), "gelb");
  EXPECT_EQ(form->State().Class(2).Description, "gelb");
  plat::qt::testing::waitPast(QApplication::doubleClickInterval() + 50);  // two clicks, not a double click
  const QRect first = form->lvCClasses->visualItemRect(form->lvCClasses->topLevelItem(0));
  QTest::mouseClick(form->lvCClasses->viewport(), Qt::LeftButton, {}, QPoint(8, first.center().y()));
  EXPECT_EQ(form->txtCDescription->toPlainText().toStdString(), "");
}

// The tab opened with the standard class chosen in the list while the description box showed
// nothing and dropped what was typed into it. The box shows the chosen class's description from
// the start and edits it, in a new set and in one read from a file.
TEST_F(Classes, TheDescriptionBoxStartsOnTheChosenStandardClass) {
  bitmap(pictures() + "p1.bmp");
  writeFile(sets() + "Obst.zks",
            "[Common]\r\nClasses=2\r\nStdClass=2\r\nROIs=1\r\nItems=1\r\n"
            "[Class1]\r\nName=Apfel\r\nDescription=rund\r\n[Class2]\r\nName=Birne\r\nDescription=gelb\r\n"
            "[Items]\r\n1=.\\Picture\\p1.bmp\r\n");
  const struct {
    const char* commandLine;
    int chosen;
    const char* shown;
  } cases[] = {{"", 1, ""}, {"Obst.zks", 2, "gelb"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commandLine);
    ASSERT_TRUE(start(*c.commandLine ? sets() + c.commandLine : std::string()));
    tab(3);
    ASSERT_EQ(form->SelectedClass(), c.chosen);
    EXPECT_EQ(form->txtCDescription->toPlainText().toStdString(), c.shown);
    screenshot(*form, std::string("samplora_classes_first_open_") + (*c.commandLine ? "set" : "new"));
    form->txtCDescription->setFocus();
    QTest::keyClick(form->txtCDescription, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(form->txtCDescription, "lich");
    EXPECT_EQ(form->State().Class(c.chosen).Description, std::string(c.shown) + "lich");
    EXPECT_EQ(form->lvCClasses->topLevelItem(c.chosen - 1)->text(2).toStdString(), std::string(c.shown) + "lich");
    form->State().m_Saved = true;
    form->close();
    form.reset();
  }
}

// A line typed into a description box ends with the box's LF, a lone LF the set file cannot hold:
// the box hands the set the system's CR LF, which is saved as "|n" and shown again as a line break.
TEST_F(Classes, ALineBreakTypedIntoADescriptionIsSavedAndShownAgain) {
  startWithClasses({"Apfel"});
  selectClass(1);
  form->txtCDescription->setFocus();
  QTest::keyClicks(form->txtCDescription, "oben");
  QTest::keyClick(form->txtCDescription, Qt::Key_Return);
  QTest::keyClicks(form->txtCDescription, "unten");
  EXPECT_EQ(form->State().Class(1).Description, "oben\r\nunten");
  typeSetName("Zeilen");
  form->btnSave->click();
  EXPECT_TRUE(messages.texts().empty());
  const std::string file = readFile(sets() + "Zeilen.zks");
  EXPECT_NE(file.find("[Class1]\r\nName=Apfel\r\nDescription=oben|nunten\r\n"), std::string::npos) << file;
  form->close();
  form.reset();
  ASSERT_TRUE(start(sets() + "Zeilen.zks"));
  tab(3);
  selectClass(1);
  EXPECT_EQ(form->txtCDescription->toPlainText().toStdString(), "oben\nunten");
  screenshot(*form, "samplora_description_lines");
}

// A class chosen in the standard-class box is selected in the list, while the description box
// stayed on the class clicked before and went on writing into it. The chosen class is now the
// one the box shows and edits.
TEST_F(Classes, TheDescriptionFollowsTheClassChosenAsStandard) {
  startWithClasses({"A", "B", "C"});
  const QRect first = form->lvCClasses->visualItemRect(form->lvCClasses->topLevelItem(0));
  QTest::mouseClick(form->lvCClasses->viewport(), Qt::LeftButton, {}, QPoint(8, first.center().y()));
  form->txtCDescription->setPlainText("rot");
  Q_EMIT form->cboStdClass->activated(2);  // "C" chosen in the box
  EXPECT_EQ(form->State().StdClass(), 2);
  EXPECT_EQ(column(form->lvCClasses, 1), (std::vector<std::string>{"", "", "Ja"}));
  EXPECT_EQ(form->SelectedClass(), 3);
  EXPECT_EQ(form->m_CurClass, 3);
  EXPECT_EQ(form->txtCDescription->toPlainText().toStdString(), "");
  form->txtCDescription->setPlainText("blau");
  EXPECT_EQ(form->State().Class(1).Description, "rot");
  EXPECT_EQ(form->State().Class(3).Description, "blau");
  EXPECT_EQ(form->lvCClasses->topLevelItem(2)->text(2).toStdString(), "blau");
}

// The arrow keys move the choice in the class list: the description box follows it and edits the
// class on view, never the one chosen before.
TEST_F(Classes, TheDescriptionFollowsTheClassChosenByKey) {
  startWithClasses({"A", "B"});
  const QRect first = form->lvCClasses->visualItemRect(form->lvCClasses->topLevelItem(0));
  QTest::mouseClick(form->lvCClasses->viewport(), Qt::LeftButton, {}, QPoint(8, first.center().y()));
  form->txtCDescription->setPlainText("rot");
  form->lvCClasses->setFocus();
  QTest::keyClick(form->lvCClasses, Qt::Key_Down);
  EXPECT_EQ(form->m_CurClass, 2);
  EXPECT_EQ(form->txtCDescription->toPlainText().toStdString(), "");
  form->txtCDescription->setPlainText("gelb");
  EXPECT_EQ(form->State().Class(1).Description, "rot");
  EXPECT_EQ(form->State().Class(2).Description, "gelb");
  QTest::keyClick(form->lvCClasses, Qt::Key_Up);
  EXPECT_EQ(form->txtCDescription->toPlainText().toStdString(), "rot");
}

// A deleted class left the description box on the class that moved into its place, while the
// list chose none. That class is chosen now, in the list and in the box, which edits it; the
// last class deleted chooses the one before it.
TEST_F(Classes, AfterADeleteTheListAndTheDescriptionShowTheClassInItsPlace) {
  startWithClasses({"A", "B", "C"});
  const auto click = [this](int p) {
    plat::qt::testing::waitPast(QApplication::doubleClickInterval() + 50);  // clicks, not double clicks
    const QRect row = form->lvCClasses->visualItemRect(form->lvCClasses->topLevelItem(p - 1));
    QTest::mouseClick(form->lvCClasses->viewport(), Qt::LeftButton, {}, QPoint(8, row.center().y()));
  };
  for (int p = 1; p <= 3; ++p) {
    click(p);
    form->txtCDescription->setPlainText(QString("Klasse ") + QChar('A' + p - 1));
  }
  const auto chosen = [this] {
    const QList<QTreeWidgetItem*> selected = form->lvCClasses->selectedItems();
    return selected.isEmpty() ? std::string() : selected.first()->text(0).toStdString();
  };
  click(2);
  form->btnCDel->click();
  EXPECT_EQ(chosen(), "C");
  EXPECT_EQ(form->txtCDescription->toPlainText().toStdString(), "Klasse C");
  form->txtCDescription->setPlainText("gelb");
  EXPECT_EQ(form->State().Class(2).Name, "C");
  EXPECT_EQ(form->State().Class(2).Description, "gelb");
  EXPECT_EQ(form->State().Class(1).Description, "Klasse A");

  click(2);
  form->btnCDel->click();
  EXPECT_EQ(chosen(), "A");
  EXPECT_EQ(form->txtCDescription->toPlainText().toStdString(), "Klasse A");
}

}  // namespace
}  // namespace stich::app::testing
