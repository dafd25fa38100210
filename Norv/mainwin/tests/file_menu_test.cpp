// Workspace windows and the File menu: New, Open, Save As, the closing question of a workspace.
#include <sys/stat.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QDropEvent>
#include <QUrl>
#include <QTimer>

#include "board/view/zkBoard.h"
#include "docs/picture_window.h"
#include "docs/workspace_window.h"
#include "norvalis/testing/bitmaps.h"
#include "norvalis/testing/users.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

using norvalis::testing::readFile;
using FileMenu = MainWindowTest;

TEST_F(FileMenu, NewNumbersItsWorkspacesAndACancelledQuestionChangesNothing) {
  window->Item("mnuFileNew")->trigger();
  EXPECT_EQ(window->WorkspaceWindow()->Caption(), "Project1");
  EXPECT_EQ(picture(kPosScriptGo), kPicCompileErrors);
  window->Item("mnuFileNew")->trigger();  // the first closes without a question
  QApplication::processEvents();
  EXPECT_TRUE(messages.boxes.empty());
  ASSERT_EQ(window->DocWindows().size(), 1u);
  EXPECT_EQ(window->WorkspaceWindow()->Caption(), "Project2");

  window->WorkspaceWindow()->SetSaved(false);
  window->WorkspaceWindow()->zkBoard1_Changed();
  messages.answerWith(plat::IDCANCEL);
  window->Item("mnuFileNew")->trigger();
  ASSERT_EQ(messages.boxes.size(), 1u);
  // The question names the file; the caption's "*" is no part of its name.
  EXPECT_EQ(messages.boxes[0].text, "Soll die Datei 'Project2' gespeichert werden?");
  EXPECT_EQ(messages.boxes[0].flags, plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION);
  EXPECT_EQ(window->WorkspaceWindow()->Caption(), "Project2*");

  messages.answerWith(plat::IDNO);
  window->Item("mnuFileNew")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(window->WorkspaceWindow()->Caption(), "Project3");
  EXPECT_EQ(window->DocWindows().size(), 1u);
}

TEST_F(FileMenu, YesToTheClosingQuestionSavesTheWorkspaceNotTheActiveWindow) {
  const std::string path = writeWorkspace(data, "eins.zkp");
  window->OpenWorkspace(path);
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(QString::fromStdString(data / "bild.bmp"), "BMP"));
  window->OpenDocumentFile(data / "bild.bmp");
  auto* picture = qobject_cast<docs::frmDocPic*>(window->DocWindows().back());
  ASSERT_NE(picture, nullptr);
  window->DocumentArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(picture->parentWidget()));
  std::filesystem::remove(data / "bild.bmp");

  window->WorkspaceWindow()->zkBoard1().setFileVersion(1);
  window->WorkspaceWindow()->SetSaved(false);
  messages.answerWith(plat::IDYES);
  EXPECT_TRUE(window->CloseWorkspace());
  EXPECT_EQ(readFile(path).substr(0, 14), ";zkProjectFile");
  EXPECT_FALSE(std::filesystem::exists(data / "bild.bmp")) << "the picture window was not asked to save";
  QApplication::processEvents();
  EXPECT_FALSE(window->HasWorkspace());
}

TEST_F(FileMenu, SaveAsWritesTheFormatOfTheChosenFilterAndRemembersTheFile) {
  window->Item("mnuFileNew")->trigger();
  docs::WorkspaceWindow& w = *window->WorkspaceWindow();
  w.zkBoard1().Proz_Add(kNegateId);
  window->SaveDocumentAs(w, data / "text.zkp", 2);
  EXPECT_EQ(readFile(data / "text.zkp").substr(0, 14), ";zkProjectFile");
  EXPECT_EQ(w.Caption(), "text.zkp");
  EXPECT_EQ(w.FileName(), data / "text.zkp");
  window->SaveDocumentAs(w, data / "binaer.zkp", 1);
  EXPECT_EQ(readFile(data / "binaer.zkp").substr(0, 8), "Norvalis");
  window->SaveDocumentAs(w, data / "anders.xyz", 1);  // no extension of the group: nothing
  EXPECT_FALSE(std::filesystem::exists(data / "anders.xyz"));
  EXPECT_EQ(settings.Get("Main", "File0"), data / "binaer.zkp");
  EXPECT_EQ(settings.Get("Main", "File1"), data / "text.zkp");
}

TEST_F(FileMenu, SaveOfANewWorkspaceProposesItsCaptionInTheProjectsFolder) {
  window->Item("mnuFileNew")->trigger();
  window->WorkspaceWindow()->SetSaved(false);
  window->WorkspaceWindow()->zkBoard1_Changed();
  std::filesystem::create_directories(program / "Projects");
  QString proposed, folder;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    proposed = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
    folder = dialog->directory().absolutePath();
    dialog->reject();
  });
  window->Item("mnuFileSave")->trigger();
  EXPECT_EQ(proposed, "Project1");
  EXPECT_EQ(folder.toStdString(), program / "Projects");
  EXPECT_EQ(window->WorkspaceWindow()->FileName(), "");
}

TEST_F(FileMenu, OpeningOnePictureTwiceNumbersTheSecondCaption) {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(data / "bild.bmp"), "BMP"));
  window->OpenDocumentFile(data / "bild.bmp");
  window->OpenDocumentFile(data / "bild.bmp");
  const auto windows = window->DocWindows();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0]->Caption(), data / "bild.bmp");
  EXPECT_EQ(windows[1]->Caption(), data / "bild.bmp" + " (2)");
  EXPECT_EQ(windows[1]->FileName(), data / "bild.bmp");
}

TEST_F(FileMenu, SaveAsOfAPictureWritesBitmapOrJpegAndLeavesOtherExtensionsToTheWindow) {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(data / "bild.bmp"), "BMP"));
  window->OpenDocumentFile(data / "bild.bmp");
  docs::DocWindow& picture = *window->DocWindows().back();
  EXPECT_EQ(picture.SaveFilter(), "Bitmap Datei (*.bmp)|*.bmp|JPEG Datei (*.jpg)|*.jpg");
  window->SaveDocumentAs(picture, data / "kopie.jpg", 2);
  EXPECT_EQ(readFile(data / "kopie.jpg").substr(0, 3), "\xFF\xD8\xFF");
  EXPECT_EQ(picture.Caption(), "kopie.jpg");
  window->SaveDocumentAs(picture, data / "kopie.png", 1);
  EXPECT_FALSE(std::filesystem::exists(data / "kopie.png"));
  ASSERT_EQ(messages.boxes.size(), 1u);  // the window's refusal
  EXPECT_NE(messages.boxes[0].text.find("kopie.png"), std::string::npos);
  EXPECT_EQ(picture.FileName(), data / "kopie.jpg");
}

TEST_F(FileMenu, TheLastWorkspaceWindowsStateIsTakenOverButNeverMinimised) {
  window->OpenWorkspace(writeWorkspace(data, "eins.zkp"));
  window->WorkspaceWindow()->SetWindowState(2);
  window->WorkspaceWindow()->Unload();
  QApplication::processEvents();
  EXPECT_EQ(settings.Get("Main", "ChildWindowState"), "2");
  EXPECT_EQ(picture(kPosScriptGo), kPicNoWorkspace);
  EXPECT_FALSE(buttonEnabled(kPosLifeGrab));
  EXPECT_FALSE(enabled("mnuWSScriptGo"));

  window->Item("mnuFileNew")->trigger();
  EXPECT_EQ(window->WorkspaceWindow()->WindowState(), 2);
  window->WorkspaceWindow()->Unload();
  QApplication::processEvents();
  settings.SetMain("ChildWindowState", "1");
  window->OpenWorkspace(writeWorkspace(data, "zwei.zkp"));
  EXPECT_EQ(window->WorkspaceWindow()->WindowState(), 0);
}

TEST_F(FileMenu, TheDocumentToActOnIsTheActiveOneOrTheFirstLoaded) {
  EXPECT_EQ(window->GetActiveDocWindow(), nullptr);
  engine::knlCommand cmd;
  cmd.ProcName = "Anzeige (Bild),1";
  std::string error;
  window->ShowOutputWindow(4, cmd, data / "fehlt.bmp", error);  // a hidden output window
  ASSERT_EQ(window->DocWindows().size(), 1u);
  EXPECT_FALSE(window->DocWindows()[0]->isVisible());
  EXPECT_EQ(window->GetActiveDocWindow(), window->DocWindows()[0]);

  window->Item("mnuFileNew")->trigger();
  QApplication::processEvents();
  window->DocumentArea().setActiveSubWindow(
      qobject_cast<QMdiSubWindow*>(window->WorkspaceWindow()->parentWidget()));
  EXPECT_EQ(window->GetActiveDocWindow(), window->WorkspaceWindow());
}


// Marks the workspace changed, as an edit does.
void changeWorkspace(MainWindow& window) {
  window.WorkspaceWindow()->zkBoard1().Proz_Add(kNegateId);
  window.WorkspaceWindow()->zkBoard1_Changed();
}

// Types a name into a file dialog and clicks its Save or Open button.
void typeAndAccept(QFileDialog& dialog, const QString& name) {
  auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(edit, nullptr);
  edit->setText(name);
  // A question of the dialog itself (an existing file) is a failure of the test; it is closed.
  QTimer::singleShot(200, [] {
    if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      ADD_FAILURE() << "the file dialog asked: " << question->text().toStdString();
      question->reject();
    }
  });
  auto* box = dialog.findChild<QDialogButtonBox*>("buttonBox");
  ASSERT_NE(box, nullptr);
  for (QAbstractButton* button : box->buttons())
    if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) {
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  FAIL() << "no accepting button";
}

// Answers the next file dialog from the event loop: `act` gets the dialog.
void onNextFileDialog(std::function<void(QFileDialog&)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

TEST_F(FileMenu, NewAfterACancelledSaveAsKeepsTheOneUnsavedWorkspace) {
  window->Item("mnuFileNew")->trigger();
  changeWorkspace(*window);
  messages.answerWith(plat::IDYES);
  onNextFileDialog([](QFileDialog& d) { d.reject(); });
  window->Item("mnuFileNew")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(messages.boxes.size(), 1u);  // asked once
  ASSERT_EQ(window->DocWindows().size(), 1u);
  EXPECT_EQ(window->WorkspaceWindow()->Caption(), "Project1*");
  EXPECT_FALSE(window->WorkspaceWindow()->Saved());
  EXPECT_TRUE(enabled("mnuWSScriptGo"));
}

TEST_F(FileMenu, AnUnwritableWorkspaceKeepsItsWindowAndSaysWhy) {
  const std::string path = writeWorkspace(data, "fest.zkp");
  const std::string before = readFile(path);
  std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  window->OpenWorkspace(path);
  changeWorkspace(*window);
  messages.answerWith(plat::IDYES);

  // File/New closes the workspace first; its own close box asks the same.
  window->Item("mnuFileNew")->trigger();
  QApplication::processEvents();
  ASSERT_EQ(messages.boxes.size(), 2u);
  EXPECT_NE(messages.boxes[1].text.find(path), std::string::npos) << messages.boxes[1].text;
  ASSERT_EQ(window->DocWindows().size(), 1u);
  EXPECT_EQ(window->WorkspaceWindow()->FileName(), path);

  messages.boxes.clear();
  window->WorkspaceWindow()->parentWidget()->close();
  QApplication::processEvents();
  ASSERT_EQ(messages.boxes.size(), 2u);
  EXPECT_EQ(messages.boxes[0].text, "Soll die Datei 'fest.zkp' gespeichert werden?");
  EXPECT_NE(messages.boxes[1].text.find(path), std::string::npos) << messages.boxes[1].text;
  ASSERT_NE(window->WorkspaceWindow(), nullptr);
  EXPECT_EQ(window->WorkspaceWindow()->Caption(), "fest.zkp*");
  EXPECT_EQ(readFile(path), before);
  std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

TEST_F(FileMenu, SaveAsAddsTheChosenTypesExtensionOrSaysWhyItWroteNothing) {
  window->Item("mnuFileNew")->trigger();
  changeWorkspace(*window);
  std::filesystem::create_directories(program / "Projects");
  onNextFileDialog([](QFileDialog& d) {
    typeAndAccept(d, "neu");
  });
  window->Item("mnuFileSaveAs")->trigger();
  EXPECT_TRUE(std::filesystem::exists(program / "Projects/neu.zkp"));
  EXPECT_EQ(window->WorkspaceWindow()->Caption(), "neu.zkp");
  EXPECT_EQ(settings.Get("Main", "File0"), program / "Projects/neu.zkp");

  changeWorkspace(*window);
  window->SaveDocumentAs(*window->WorkspaceWindow(), program / "Projects/neu.xyz", 1);
  EXPECT_FALSE(std::filesystem::exists(program / "Projects/neu.xyz"));
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_NE(messages.boxes[0].text.find("\"neu.xyz\""), std::string::npos) << messages.boxes[0].text;
  EXPECT_EQ(window->WorkspaceWindow()->Caption(), "neu.zkp*");
}

TEST_F(FileMenu, SaveAsOfAPictureAddsTheChosenTypesExtension) {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::green);
  ASSERT_TRUE(image.save(QString::fromStdString(data / "bild.bmp"), "BMP"));
  window->OpenDocumentFile(data / "bild.bmp");
  auto* picture = qobject_cast<docs::frmDocPic*>(window->DocWindows().back());
  ASSERT_NE(picture, nullptr);
  window->DocumentArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(picture->parentWidget()));

  // The dialog opens with the picture's file selected and the first type, bitmap, chosen; the
  // second time the user picks JPEG from the type box with the keyboard. Each time a name is
  // typed without extension.
  const struct {
    int downs;
    const char* name;
    const char* written;
    std::string magic;
  } cases[] = {{0, "zwei", "zwei.bmp", "BM"}, {1, "drei", "drei.jpg", "\xFF\xD8\xFF"}};
  for (const auto& c : cases) {
    onNextFileDialog([&c](QFileDialog& d) {
      auto* types = d.findChild<QComboBox*>("fileTypeCombo");
      ASSERT_NE(types, nullptr);
      for (int i = 0; i < c.downs; ++i) QTest::keyClick(types, Qt::Key_Down);
      // The user clicks into the name field, so that the typed name replaces the selected file.
      auto* name = d.findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      // The window manager makes the dialog the active window; offscreen the test does.
      QApplication::setActiveWindow(&d);
      QTest::mouseClick(name, Qt::LeftButton);
      typeAndAccept(d, c.name);
    });
    window->Item("mnuFileSaveAs")->trigger();
    EXPECT_EQ(readFile(data / c.written).substr(0, c.magic.size()), c.magic) << c.written;
    EXPECT_EQ(picture->FileName(), data / c.written);
    EXPECT_EQ(picture->Caption(), c.written);
    EXPECT_FALSE(std::filesystem::exists(data / c.name)) << "nothing is written without extension";
  }
  EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(FileMenu, ADamagedWorkspaceOpensNothingAndChangesNoList) {
  const std::string good = writeWorkspace(data, "gut.zkp");
  window->OpenWorkspace(good);
  std::string random(300, '\0');
  for (size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 7919u + 13u) % 251u);
  const std::string whole = readFile(good);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"zufall.zkp", random}, {"halb.zkp", whole.substr(0, whole.size() / 2)}, {"leer.zkp", ""}};
  for (const auto& c : cases) {
    norvalis::testing::writeFile(data / c.name, c.bytes);
    messages.boxes.clear();
    onNextFileDialog([&](QFileDialog& d) { typeAndAccept(d, QString::fromStdString(data / c.name)); });
    window->Item("mnuFileOpen")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(window->HasWorkspace()) << c.name;
    EXPECT_EQ(settings.Get("Main", "File0"), good) << c.name;
    EXPECT_EQ(settings.Get("Main", "File1"), "<none>") << c.name;
    // One message names the file and says why, beside the board's line in the protocol pane.
    ASSERT_EQ(messages.boxes.size(), 1u) << c.name;
    EXPECT_NE(messages.boxes[0].text.find("\"" + data / c.name + "\""), std::string::npos) << messages.boxes[0].text;
    EXPECT_NE(messages.boxes[0].text.find("nicht geladen"), std::string::npos) << messages.boxes[0].text;
    if (c.bytes.empty()) screenshotMessage(messages.boxes[0], "mainwin_open_damaged_workspace");
  }
  EXPECT_NE(protocolText().find("Fehler beim Laden der Projektdatei."), std::string::npos) << protocolText();

  // A text workspace naming a processor the catalogue does not hold.
  norvalis::testing::writeFile(data / "fremd.zkp", ";zkProjectFile\r\n[Prozessors]\r\n1=P1\r\n[P1]\r\nLeft=10\r\n");
  messages.boxes.clear();
  window->OpenWorkspace(data / "fremd.zkp");
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, "Der Arbeitsbereich \"" + data / "fremd.zkp" +
                                        "\" wurde nicht geladen.\r\nEr nennt den Prozessor \"0\", den die "
                                        "Prozessordatenbank nicht kennt.");
  screenshotMessage(messages.boxes[0], "mainwin_open_unknown_processor");
}

TEST_F(FileMenu, APictureThatDoesNotLoadLeavesNoWindowBehind) {
  norvalis::testing::writeFile(data / "kaputt.bmp", "BM kein Bild");
  onNextFileDialog([this](QFileDialog& d) {
    typeAndAccept(d, QString::fromStdString(data / "kaputt.bmp"));
  });
  window->Item("mnuFileOpen")->trigger();
  EXPECT_TRUE(window->DocWindows().empty());
  ASSERT_EQ(messages.boxes.size(), 1u);
  // A plain message that names the file, not the report of an unexpected error.
  EXPECT_EQ(messages.boxes[0].text, "Die Datei \"" + data / "kaputt.bmp" + "\" kann nicht als Bild gelesen werden.");
  EXPECT_EQ(messages.boxes[0].flags, plat::MB_OK | plat::MB_ICONEXCLAMATION);
  screenshotMessage(messages.boxes[0], "mainwin_open_no_picture");

  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(data / "kaputt.bmp"))});
  window->MDIForm_OLEDragDrop(mime);
  EXPECT_TRUE(window->DocWindows().empty());
  window->zkTree_ShowItem(data / "kaputt.bmp", "Satz", 0);
  EXPECT_TRUE(window->DocWindows().empty());
  std::string texts;
  for (const auto& box : messages.boxes) texts += box.text + "\n";
  EXPECT_EQ(messages.boxes.size(), 3u) << texts;
}

// A file of a kind the workbench does not open, chosen through "Alle Dateien": one message names
// it and says so; no window opens and nothing else is touched.
TEST_F(FileMenu, OpeningAFileOfAnotherKindSaysItIsNotOpened) {
  for (const char* name : {"bild.tif", "bild.jpe", "bild.xbmp"}) {
    SCOPED_TRACE(name);
    const std::string path = data / name;
    norvalis::testing::writeFile(path, "ein Bild einer anderen Art");
    messages.boxes.clear();
    QString filter;
    onNextFileDialog([&](QFileDialog& d) {
      filter = d.selectedNameFilter();
      typeAndAccept(d, QString::fromStdString(path));
    });
    window->Item("mnuFileOpen")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(filter, "Alle Dateien (*.*)");
    EXPECT_TRUE(window->DocWindows().empty());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Die Datei \"" + path +
                                          "\" wurde nicht geöffnet: Dateien dieser Art werden hier nicht "
                                          "geöffnet. Geöffnet werden Arbeitsbereiche (*.zkp), "
                                          "Arbeitsbereichslisten (*.zkl) und Bilder (*.bmp, *.jpg, *.jpeg, "
                                          "*.gif, *.png).");
    EXPECT_EQ(messages.boxes[0].flags, plat::MB_OK | plat::MB_ICONEXCLAMATION);
    EXPECT_EQ(settings.Get("Main", "File0"), "<none>");
  }
  screenshotMessage(messages.boxes[0], "mainwin_open_other_kind");
}

// A JPEG named ".jpeg", its common name, and a PNG open as pictures, each listed in the dialog's
// filters; a workspace and a picture the user may not read are said so in the object library's
// words, not called damaged or no picture, and open no window.
TEST_F(FileMenu, OpenShowsJpegAndPngPicturesAndSaysWhatMayNotBeRead) {
  QImage image(30, 20, QImage::Format_RGB32);
  image.fill(Qt::darkYellow);
  ASSERT_TRUE(image.save(QString::fromStdString(data / "Foto.jpeg"), "JPG"));
  ASSERT_TRUE(image.save(QString::fromStdString(data / "Grafik.png"), "PNG"));
  const struct {
    const char* name;
    const char* filter;
  } pictures[] = {{"Foto.jpeg", "JEPG Bitmap (*.jpg *.jpeg)"}, {"Grafik.png", "PNG-Bild (*.png)"}};
  for (const auto& c : pictures) {
    SCOPED_TRACE(c.name);
    QStringList filters;
    QStringList listed;
    onNextFileDialog([&](QFileDialog& d) {
      filters = d.nameFilters();
      d.selectNameFilter(c.filter);
      QApplication::processEvents();
      typeAndAccept(d, QString::fromStdString(data / c.name));
    });
    window->Item("mnuFileOpen")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(filters.contains(c.filter)) << filters.join(" | ").toStdString();
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.front().text;
    auto* picture = lastDocWindow<docs::frmDocPic>(*window);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->FileName(), data / c.name);
    EXPECT_EQ(picture->Pic().size(), QSize(30, 20));
    picture->Unload();
    QApplication::processEvents();
  }

  const std::string workspace = writeWorkspace(data, "Gesperrt.zkp");
  const std::string bitmap = data / "Gesperrt.bmp";
  ASSERT_TRUE(image.save(QString::fromStdString(bitmap), "BMP"));
  ::chmod(data.path().c_str(), 0755);
  for (const std::string& path : {workspace, bitmap}) {
    SCOPED_TRACE(path);
    ::chmod(path.c_str(), 0);
    messages.boxes.clear();
    onNextFileDialog([&](QFileDialog& d) { typeAndAccept(d, QString::fromStdString(path)); });
    {
      const norvalis::testing::FilesAsNobody nobody;
      window->Item("mnuFileOpen")->trigger();
      QApplication::processEvents();
    }
    ::chmod(path.c_str(), 0644);
    EXPECT_TRUE(window->DocWindows().empty());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              "Die Datei \"" + path + "\" kann nicht geöffnet werden: Sie darf nicht gelesen werden.");
    EXPECT_EQ(settings.Get("Main", "File0"), "<none>");
  }
  screenshotMessage(messages.boxes[0], "mainwin_open_locked_picture");
}

// A grey picture of more pixels than Qt's own bitmap reader takes (16384 x 16384), far fewer than
// the kernel holds, written as the picture output writes its pictures: File > Open shows it, and
// so does the picture output's window.
TEST_F(FileMenu, APictureOfMoreThan16384By16384PixelsOpensAndIsShownByThePictureOutput) {
  using norvalis::testing::bitmapGrey;
  const int32_t w = 16385, h = 16384;
  const std::string file = data / "riesig.bmp";
  norvalis::testing::writeGreyBitmap(file, w, h);
  const auto expectPixels = [&](const QImage& shown) {
    ASSERT_EQ(shown.size(), QSize(w, h));
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{5, h - 1}, std::pair{w - 1, h - 1}}) {
      const int g = bitmapGrey(x, y);
      EXPECT_EQ(shown.pixelColor(x, y), QColor(g, g, g)) << x << ", " << y;
    }
  };

  onNextFileDialog([&](QFileDialog& d) { typeAndAccept(d, QString::fromStdString(file)); });
  window->Item("mnuFileOpen")->trigger();
  ASSERT_TRUE(messages.boxes.empty()) << messages.boxes[0].text;
  ASSERT_EQ(window->DocWindows().size(), 1u);
  auto* opened = qobject_cast<docs::frmDocPic*>(window->DocWindows()[0]);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->Caption(), file);
  expectPixels(opened->Pic());
  screenshot(*window, "mainwin_open_16385x16384");
  // The opened picture's gigabyte goes before the output window makes its own.
  opened->parentWidget()->close();
  QApplication::processEvents();
  ASSERT_TRUE(window->DocWindows().empty());

  engine::knlCommand cmd;
  cmd.ProcName = "Anzeige (Bild),1";
  std::string error;
  window->ShowOutputWindow(4, cmd, file, error);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(messages.boxes.empty()) << messages.boxes[0].text;
  ASSERT_EQ(window->DocWindows().size(), 1u);
  auto* output = qobject_cast<docs::frmDocPic*>(window->DocWindows()[0]);
  ASSERT_NE(output, nullptr);
  EXPECT_TRUE(output->isVisible());
  EXPECT_EQ(output->Caption(), "Anzeige (Bild),1");
  expectPixels(output->Pic());
}

TEST_F(FileMenu, CloseWithTheFocusInTheProtocolPaneClosesNoDocument) {
  window->Item("mnuFileNew")->trigger();
  QApplication::processEvents();
  window->activateWindow();
  window->ProtocolPane().setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), &window->ProtocolPane());
  window->Item("mnuFileClose")->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(window->HasWorkspace());

  window->WorkspaceWindow()->zkBoard1().setFocus();
  QApplication::processEvents();
  window->Item("mnuFileClose")->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(window->HasWorkspace());
}

// Ctrl+F4 is File > Close's key: pressed in a document window it closes that window (asking
// first where a workspace is unsaved), and no second command of the frame's own menu takes the key
// away from it.
TEST_F(FileMenu, CtrlF4ClosesTheDocumentWindowTheFocusIsIn) {
  window->Item("mnuFileNew")->trigger();
  QApplication::processEvents();
  window->activateWindow();
  QWidget& board = window->WorkspaceWindow()->zkBoard1();
  board.setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), &board);
  QTest::keyClick(&board, Qt::Key_F4, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_FALSE(window->HasWorkspace());

  window->Item("mnuFileNew")->trigger();
  QApplication::processEvents();
  window->WorkspaceWindow()->SetSaved(false);
  window->WorkspaceWindow()->zkBoard1_Changed();
  window->WorkspaceWindow()->zkBoard1().setFocus();
  QApplication::processEvents();
  messages.answerWith(plat::IDCANCEL);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_EQ(messages.boxes.size(), 1u) << "the closing question is asked";
  EXPECT_TRUE(window->HasWorkspace()) << "Cancel keeps the workspace";
}

TEST_F(FileMenu, NewAndOpenGiveTheBoardTheMainWindowsHandle) {
  const int handle = static_cast<int>(reinterpret_cast<uintptr_t>(window->hWnd()));
  window->Item("mnuFileNew")->trigger();
  EXPECT_EQ(window->WorkspaceWindow()->zkBoard1().MainHWnd(), handle);
  window->OpenWorkspace(writeWorkspace(data, "eins.zkp"));
  EXPECT_EQ(window->WorkspaceWindow()->zkBoard1().MainHWnd(), handle);
}

TEST_F(FileMenu, TheWorkspaceCommandsFollowTheWorkspaceWindow) {
  EXPECT_FALSE(enabled("mnuFileScript"));
  window->Item("mnuFileNew")->trigger();
  EXPECT_TRUE(enabled("mnuFileScript"));
  EXPECT_FALSE(window->Item("mnuWSScriptOnly")->isVisible());
  EXPECT_EQ(window->Item("mnuWSScriptOnly")->text(), "&Erstellen");
  window->WorkspaceWindow()->SetFileName(data / "anders.zkp");
  EXPECT_EQ(window->WorkspaceWindow()->FileName(), data / "anders.zkp");
  window->WorkspaceWindow()->Unload();
  QApplication::processEvents();
  EXPECT_FALSE(enabled("mnuFileScript"));
}

// File > Open's dialog is titled in the interface's language.
TEST_F(FileMenu, TheOpenDialogIsTitledInTheInterfacesLanguage) {
  struct LanguageScope {
    ~LanguageScope() { texts::SetLanguage(texts::Language::German); }
  } language;
  const struct {
    texts::Language language;
    QString title;
    const char* shot;
  } cases[] = {
      {texts::Language::German, QString::fromUtf8("Datei öffnen"), "mainwin_open_dialog_de"},
      {texts::Language::English, "Open file", "mainwin_open_dialog_en"},
  };
  for (const auto& c : cases) {
    texts::SetLanguage(c.language);
    window->activateWindow();  // Ctrl+O reaches the active window
    QApplication::setActiveWindow(window.get());
    QString title;
    onNextFileDialog([&](QFileDialog& d) {
      title = d.windowTitle();
      screenshot(d, c.shot);
      d.reject();
    });
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(title, c.title);
  }
  EXPECT_TRUE(window->DocWindows().empty());
}

}  // namespace
}  // namespace mainwin::test
