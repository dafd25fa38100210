// The set's pictures on the tab "Stichprobe anlegen" and the class assignment on the tab
// "Klassen festlegen".
#include <QLineEdit>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <QPushButton>

#include "platform/paths.h"
#include "test_support.h"

namespace stich::app::testing {
namespace {

using Pictures = Editor;

// The source folder chosen in the folder dialog is listed without its trailing separator, and the
// root of a volume as itself: its one separator is the whole name.
TEST_F(Pictures, TheSourceFolderChosenInTheDialogIsListedAlsoWhenItIsTheRoot) {
  bitmap(pictures() + "a.bmp");
  ASSERT_TRUE(start());
  const struct {
    std::string typed, listed, shown;
  } cases[] = {
      {pictures(), pictures().substr(0, pictures().size() - 1), ""},  // the box shortens a long path
      {"/", "/", "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    plat::qt::testing::whenOpen([&](QDialog* d) {
      auto* path = d->findChild<QLineEdit*>("txtPath");
      path->selectAll();
      QTest::keyClicks(path, QString::fromStdString(c.typed));
      QTest::mouseClick(d->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    QTest::mouseClick(form->btnPath, Qt::LeftButton);
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.front().text;
    EXPECT_EQ(form->m_Path, c.listed);
    EXPECT_EQ(form->Datei1->property("Path").toString().toStdString(), c.listed);
    if (!c.shown.empty()) {
      EXPECT_EQ(form->txtPath->text().toStdString(), c.shown);
    }
    size_t files = 0;
    for (const plat::DirEntry& entry : plat::listFolder(c.listed))
      if ((entry.attributes & plat::FILE_ATTRIBUTE_DIRECTORY) == 0) ++files;
    EXPECT_EQ(static_cast<size_t>(form->Datei1->count()), files);
  }
}

TEST_F(Pictures, DoubleSelectionDecidesWhetherAPictureMayComeTwice) {
  bitmap(pictures() + "a.bmp");
  bitmap(pictures() + "b.bmp");
  ASSERT_TRUE(start());
  form->ListFolder(pictures());
  EXPECT_EQ(form->cboSets->currentText().toStdString(), "Picture");  // a new set takes the folder's name
  select(form->ListView1, {1});
  form->btnÜ->click();
  form->State().m_Saved = true;
  form->btnÜ->click();
  EXPECT_EQ(column(form->ListView2), std::vector<std::string>{"a.bmp"});
  EXPECT_FALSE(form->State().m_Saved);  // the set counts as changed all the same

  QTest::mouseClick(form->chkDouble, Qt::LeftButton, {}, QPoint(6, form->chkDouble->height() / 2));
  ASSERT_TRUE(form->chkDouble->isChecked());
  form->btnÜA->click();
  EXPECT_EQ(column(form->ListView2), (std::vector<std::string>{"a.bmp", "a.bmp", "b.bmp"}));
  EXPECT_EQ(form->txtPicCount->text().toStdString(), "3 Elemente");

  // Clearing the box removes the later copies and keeps the first with its classes.
  QTest::mouseClick(form->chkDouble, Qt::LeftButton, {}, QPoint(6, form->chkDouble->height() / 2));
  EXPECT_EQ(column(form->ListView2), (std::vector<std::string>{"a.bmp", "b.bmp"}));
  EXPECT_EQ(column(form->lvCItems), (std::vector<std::string>{"a.bmp", "b.bmp"}));
  EXPECT_EQ(form->txtPicCount->text().toStdString(), "2 Elemente");
  EXPECT_EQ(form->State().PictureCount(), 2);
}

// A picture's location is one line of the set file, in Windows-1252: a name holding a line break
// cannot be stored, and one holding a character that code page lacks was stored with "?" in its
// place, naming a picture that does not exist. The save names the picture and why, once, the set
// stays in work unsaved and an older file of the set stays as it was.
TEST_F(Pictures, APictureTheSetFileCannotNameIsNamedWhenTheSetCannotBeSaved) {
  const struct {
    const char* file;
    std::string shown;  // the name as the message shows it
    const char* why;
  } cases[] = {
      {"Um\nbruch.bmp", "Um↵bruch.bmp", "enthält einen Zeilenumbruch und kann in der Stichprobendatei nicht gespeichert werden."},
      {"Łódź.bmp", "Łódź.bmp",
       "enthält Zeichen, die es in der Stichprobendatei (Windows-1252) nicht gibt, und kann dort nicht gespeichert werden."},
  };
  bitmap(pictures() + "a.bmp");
  for (const auto& c : cases) bitmap(pictures() + c.file);
  ASSERT_TRUE(start());
  writeFile(sets() + "Umbruch.zks", "alt");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    messages.boxes.clear();
    form->btnRA->click();
    form->ListFolder(pictures());
    for (const char* file : {"a.bmp", c.file}) {
      const QList<QTreeWidgetItem*> rows = form->ListView1->findItems(QString::fromUtf8(file), Qt::MatchExactly);
      ASSERT_EQ(rows.size(), 1);
      form->ListView1->clearSelection();
      rows[0]->setSelected(true);
      form->btnÜ->click();
    }
    typeSetName("Umbruch");
    messages.answerWith(plat::IDOK);
    form->btnSave->click();
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"Fehler beim Speichern der Datei \"Umbruch.zks\".\r\nDer Name des Bildes \"" +
                                       pictures() + c.shown + "\" " + c.why +
                                       "\r\nBitte benennen Sie die Bilddatei um oder nehmen Sie das Bild aus der "
                                       "Stichprobe."});
    EXPECT_EQ(messages.boxes.at(0).flags & plat::MB_ICONERROR, plat::MB_ICONERROR);
    EXPECT_EQ(readFile(sets() + "Umbruch.zks"), "alt");
    EXPECT_FALSE(form->State().m_Saved);
    EXPECT_EQ(column(form->ListView2), (std::vector<std::string>{"a.bmp", c.file}));
    EXPECT_EQ(form->cboSets->currentText().toStdString(), "Umbruch");
  }
}

TEST_F(Pictures, RemovingPicturesKeepsClassesAndRegions) {
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) bitmap(pictures() + name);
  ASSERT_TRUE(start());
  addAllPictures();
  tab(2);
  form->btnROINew->click();
  tab(1);
  select(form->ListView2, {1, 3});
  form->btnR->click();
  EXPECT_EQ(column(form->ListView2), std::vector<std::string>{"b.bmp"});
  EXPECT_EQ(column(form->lvCItems), std::vector<std::string>{"b.bmp"});
  form->btnRA->click();
  EXPECT_EQ(form->ListView2->topLevelItemCount(), 0);
  EXPECT_EQ(form->txtPicCount->text().toStdString(), "0 Elemente");
  EXPECT_EQ(form->lvROIs->topLevelItemCount(), 1);
  EXPECT_FALSE(form->ToolbarButton("btnF")->isEnabled());
  // The next picture gets the standard class in both regions.
  select(form->ListView1, {3});
  form->btnÜ->click();
  EXPECT_EQ(form->State().Items()[1].ClassPerROI, (std::vector<int32_t>{0, 0}));
  EXPECT_TRUE(form->ToolbarButton("btnF")->isEnabled());
}

TEST_F(Pictures, TheChooserPreviewsThePictureClicked) {
  bitmap(pictures() + "a.bmp", 30, 20);
  bitmap(pictures() + "b.bmp", 40, 10);
  ASSERT_TRUE(start());
  const QRect second = form->ListView1->visualItemRect(form->ListView1->topLevelItem(1));
  QTest::mouseClick(form->ListView1->viewport(), Qt::LeftButton, {}, QPoint(8, second.center().y()));
  EXPECT_EQ(form->zkPictureBox1->FileName(), pictures() + "b.bmp");
  EXPECT_EQ(form->txtSize->text().toStdString(), "40 x 10 Pixel, 24 Bit Farbtiefe");
  EXPECT_TRUE(form->zkPictureBox1->Stretch());
}

TEST_F(Pictures, AssigningAClassStepsToTheNextPictureAndWrapsAround) {
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) bitmap(pictures() + name);
  ASSERT_TRUE(start());
  addAllPictures();
  tab(3);
  form->btnCNew->click();
  EXPECT_EQ(form->lvCItems->selectedItems().first()->text(0).toStdString(), "a.bmp");
  form->State().m_Saved = true;
  classButton(1);
  EXPECT_EQ(form->lvCItems->selectedItems().first()->text(0).toStdString(), "b.bmp");
  EXPECT_EQ(form->zkPictureBox1->FileName(), pictures() + "b.bmp");
  EXPECT_EQ(form->txtInfo->text().toStdString(), "Bereich: (gesamtes Bild)   Datei: b.bmp");
  form->SelectPicture(3);
  classButton(1);
  EXPECT_EQ(form->lvCItems->selectedItems().first()->text(0).toStdString(), "a.bmp");
  EXPECT_EQ(column(form->lvCItems, 1), (std::vector<std::string>{"Klasse2", "Klasse1", "Klasse2"}));
  EXPECT_EQ(form->ListView2->selectedItems().first()->text(0).toStdString(), "a.bmp");
  EXPECT_FALSE(form->State().m_Saved);
}

// Choosing a picture lets pending events through before it loads. A class button's second click
// waiting there (a double click, or a quick user) classed the next picture and chose the one after,
// and the first choice then went on: the picture box and the picture list showed the next picture
// while the class list had chosen the one after, so the class the user gave the picture on view
// went to another. The choice made last is the one on view, and the next class goes to it.
TEST_F(Pictures, AClassButtonClickedTwiceLeavesThePictureOnViewChosen) {
  const std::vector<std::string> names{"a.bmp", "b.bmp", "c.bmp", "d.bmp"};
  for (size_t i = 0; i < names.size(); ++i) bitmap(pictures() + names[i], 10 * static_cast<int>(i + 1), 10);
  ASSERT_TRUE(start());
  addAllPictures();
  tab(3);
  form->btnCNew->click();
  form->SelectPicture(1);
  QPushButton* button = form->zkButtonList1->Command1(1);
  // Both clicks wait in the window system's queue, as a user's do, and reach the button as the
  // program takes its events.
  QWindow* window = form->window()->windowHandle();
  ASSERT_NE(window, nullptr);
  const QPointF at = QPointF(button->mapTo(form->window(), button->rect().center()));
  for (int click = 0; click < 2; ++click) {
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, at, window->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
  }
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(column(form->lvCItems, 1), (std::vector<std::string>{"Klasse2", "Klasse2", "Klasse1", "Klasse1"}));
  const auto chosen = [&](const QTreeWidget* list) {
    const QList<QTreeWidgetItem*> rows = list->selectedItems();
    return rows.size() == 1 ? rows.first()->text(0).toStdString() : std::to_string(rows.size()) + " rows";
  };
  EXPECT_EQ(chosen(form->lvCItems), "c.bmp");
  EXPECT_EQ(chosen(form->ListView2), "c.bmp");
  EXPECT_EQ(form->zkPictureBox1->FileName(), pictures() + "c.bmp");
  EXPECT_EQ(form->zkPictureBox1->PicWidth(), 30);
  EXPECT_EQ(form->txtInfo->text().toStdString(), "Bereich: (gesamtes Bild)   Datei: c.bmp");
  classButton(1);
  EXPECT_EQ(column(form->lvCItems, 1), (std::vector<std::string>{"Klasse2", "Klasse2", "Klasse2", "Klasse1"}));
  EXPECT_EQ(form->zkPictureBox1->PicWidth(), 40);
  screenshot(*form, "samplora_class_clicked_twice");
}

// A picture whose file went while the editor runs left the previous picture on view under the
// new name, with the regions over it, and choosing it again never read the file again, even once
// it was back. The picture area now names the missing file and shows no picture or region, and
// choosing the picture again reads the file: one that is back shows.
TEST_F(Pictures, APictureWhoseFileIsGoneIsNamedAndShowsOnceItIsBack) {
  const auto picture = [](const std::string& path, QColor colour) {
    writeFile(path, "");
    QImage image(50, 40, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
  };
  const QColor first(200, 30, 30), second(30, 200, 30), back(30, 30, 200);
  picture(pictures() + "a.bmp", first);
  picture(pictures() + "b.bmp", second);
  ASSERT_TRUE(start());
  addAllPictures();
  tab(2);
  form->btnROINew->click();
  tab(3);
  zkPictureBox* box = form->zkPictureBox1;
  const auto choose = [&](int row) {
    const QRect item = form->lvCItems->visualItemRect(form->lvCItems->topLevelItem(row - 1));
    QTest::mouseClick(form->lvCItems->viewport(), Qt::LeftButton, {}, item.center());
  };
  // Whether the picture area shows the colour, or the white of a region frame.
  const auto shows = [&](QColor colour) {
    const QImage& surface = box->Surface();
    for (int y = 0; y < surface.height(); ++y)
      for (int x = 0; x < surface.width(); ++x)
        if (surface.pixelColor(x, y) == colour) return true;
    return false;
  };
  choose(1);
  ASSERT_TRUE(shows(first));
  ASSERT_TRUE(shows(Qt::white));

  std::filesystem::remove(pictures() + "b.bmp");
  for (int again : {1, 2}) {
    SCOPED_TRACE(again);
    choose(2);
    EXPECT_EQ(box->FileName(), pictures() + "b.bmp");
    EXPECT_EQ(box->FailureNote(), "Die Datei \"" + pictures() + "b.bmp\" konnte nicht gefunden werden!");
    EXPECT_FALSE(shows(first));
    EXPECT_FALSE(shows(Qt::white));
    EXPECT_EQ(form->txtSize->text().toStdString(), "");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{});
  }
  screenshot(*form, "samplora_picture_missing");

  picture(pictures() + "b.bmp", back);
  choose(2);
  EXPECT_EQ(box->FailureNote(), "");
  EXPECT_TRUE(shows(back));
  EXPECT_TRUE(shows(Qt::white));
  EXPECT_EQ(form->txtSize->text().toStdString(), "50 x 40 Pixel, 24 Bit Farbtiefe");
  EXPECT_EQ(messages.texts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace stich::app::testing
