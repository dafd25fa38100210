// Workspace windows and the File menu: New, Open, Save As, the closing question of a workspace.
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "board/view/zkBoard.h"
#include "docs/picture_window.h"
#include "docs/workspace_window.h"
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
  EXPECT_EQ(messages.boxes[0].text, "Soll die Datei 'Project2*' gespeichert werden?");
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

}  // namespace
}  // namespace mainwin::test
