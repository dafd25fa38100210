// The document-window contract: which members each window answers, the editing commands passed
// on through Edit, and the active-document reference across activation and closing.
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTextEdit>

#include "docs/grid_window.h"
#include "docs/picture_window.h"
#include "docs/text_window.h"
#include "test_support.h"

namespace docs::test {
namespace {

TEST(DocWindowContract, EachWindowAnswersItsMembers) {
  application();
  RecordingHost host;
  frmDocPic picture(host);
  frmDocTxtOut text(host);
  const DocMembers all = kPrintOut | kCopy | kCut | kPaste | kSelectAll | kUndo | kSave | kFileName | kStart | kZoom;
  EXPECT_EQ(picture.Members(), kPrintOut | kCopy | kPaste | kSave | kFileName | kZoom);
  EXPECT_EQ(text.Members(), all & ~kZoom);
  EXPECT_EQ(MembersOf(DocKind::Chart), kPrintOut | kCopy | kSave | kStart);
  EXPECT_EQ(MembersOf(DocKind::Watch), kPrintOut | kCopy | kSave | kStart);
  EXPECT_TRUE(picture.Answers(EditCommand::Paste));
  EXPECT_FALSE(picture.Answers(EditCommand::Cut));
  EXPECT_FALSE(picture.Answers(EditCommand::SelectAll));
  EXPECT_FALSE(picture.HasStart());
  EXPECT_TRUE(text.HasStart());
  for (EditCommand c : {EditCommand::Undo, EditCommand::Cut, EditCommand::Copy, EditCommand::Paste,
                        EditCommand::SelectAll})
    EXPECT_TRUE(text.Answers(c));

  EXPECT_EQ(picture.Caption(), "Anzeige");
  EXPECT_EQ(text.Caption(), "Textausgabe");
  const frmDocGrid grid;
  EXPECT_EQ(grid.windowTitle(), "Tabelle");
  EXPECT_EQ(grid.objectName(), "frmDocGrid");
  EXPECT_EQ(picture.SaveFilter(), "Bitmap Datei (*.bmp)|*.bmp|JPEG Datei (*.jpg)|*.jpg");
  EXPECT_EQ(text.SaveFilter(), "Text Datei (*.txt)|*.txt|Rich Text Datei (*.rtf)|*.rtf");
}

TEST(DocWindowContract, EditPassesTheCommandsTheWindowAnswersOn) {
  application();
  RecordingHost host;
  frmDocTxtOut text(host);
  text.txtOut()->setPlainText("eins zwei");
  DocWindow& doc = text;
  doc.Edit(EditCommand::SelectAll);
  doc.Edit(EditCommand::Copy);
  EXPECT_EQ(QApplication::clipboard()->text(), "eins zwei");
  doc.Edit(EditCommand::Cut);
  EXPECT_EQ(text.txtOut()->toPlainText(), "");
  doc.Edit(EditCommand::Undo);
  EXPECT_EQ(text.txtOut()->toPlainText(), "eins zwei");

  // The picture window ignores the commands it does not answer.
  frmDocPic picture(host);
  DocWindow& pic = picture;
  pic.Edit(EditCommand::Cut);
  pic.Edit(EditCommand::SelectAll);
  pic.Edit(EditCommand::Undo);
  EXPECT_EQ(picture.FileName(), "");
}

TEST(DocWindowContract, ActivationSetsTheActiveDocumentAndUnloadingClearsIt) {
  application();
  RecordingHost host;
  TempDir dir;
  QMdiArea area;
  area.resize(800, 600);
  area.show();
  auto* picture = new frmDocPic(host);
  ASSERT_TRUE(picture->LoadPic(displayBitmap(dir, colourMatrix(32, 32)), true));
  QMdiSubWindow* pictureSub = area.addSubWindow(picture);
  pictureSub->show();
  auto* text = new frmDocTxtOut(host);
  QMdiSubWindow* textSub = area.addSubWindow(text);
  textSub->show();

  area.setActiveSubWindow(pictureSub);
  EXPECT_EQ(host.active, picture);
  EXPECT_TRUE(host.zoomEnabled);
  area.setActiveSubWindow(textSub);
  EXPECT_EQ(host.active, text);
  // ZOrder 0 brings a window to the front and activates it.
  picture->ZOrder(0);
  EXPECT_EQ(area.activeSubWindow(), pictureSub);
  EXPECT_EQ(host.active, picture);
  text->ZOrder(0);
  EXPECT_EQ(area.activeSubWindow(), textSub);

  // An unloading window tells the host, and clears the reference only where it held that
  // window: closing another window leaves the one the user works in as the active document.
  QPointer<frmDocTxtOut> alive(text);
  area.setActiveSubWindow(pictureSub);
  ASSERT_EQ(host.active, picture);
  EXPECT_TRUE(text->Unload());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_EQ(host.active, picture);
  ASSERT_EQ(host.unloaded.size(), 1u);
  EXPECT_EQ(host.unloaded[0], static_cast<DocWindow*>(text));
  EXPECT_TRUE(picture->Unload());
  EXPECT_EQ(host.active, nullptr);
}

}  // namespace
}  // namespace docs::test
