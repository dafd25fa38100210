// Copy, cut and paste between two boards, and the picture of the board.
#include "edit_support.h"

#include <QClipboard>
#include <functional>
#include <QFontMetrics>
#include <QMimeData>

#include "platform/settings.h"
#include "procdb/errors.h"

namespace board::edit::test {
namespace {

const QString kFormat = "zkBoard:Project";

// Sets program settings for the scope of a test.
class ScopedSettings {
 public:
  ScopedSettings(std::initializer_list<std::pair<std::string, std::string>> values) {
    for (const auto& [key, value] : values) {
      plat::SaveSetting("Norvalis2", "Settings", key, value);
      keys_.push_back(key);
    }
  }
  ~ScopedSettings() {
    for (const std::string& key : keys_) plat::DeleteSetting("Norvalis2", "Settings", key);
  }

 private:
  std::vector<std::string> keys_;
};

class Clipboard : public EditorTest {
 protected:
  Clipboard() {
    QGuiApplication::clipboard()->clear();
    other = std::make_unique<view::zkBoard>();
    other->setProcessorDatabase(control->ProcessorDatabase());
    other->resize(640, 400);
    other->show();
    AttachEditor(*other);
  }
  const QMimeData* clipboard() { return QGuiApplication::clipboard()->mimeData(); }

  std::unique_ptr<view::zkBoard> other;
};

TEST_F(Clipboard, CopyCutAndPasteMoveBoxesBetweenBoards) {
  const int32_t src = place(kSourceId, 60, 60);
  const int32_t thr = place(kThresholdId, 240, 150);
  const int32_t neg = place(kNegateId, 420, 60);
  wire(src, thr);
  wire(thr, neg);
  state().box(src).Selected = state().box(thr).Selected = true;
  state().box(neg).Selected = false;

  control->Copy();
  ASSERT_TRUE(clipboard()->hasFormat(kFormat));
  EXPECT_TRUE(clipboard()->hasImage());
  EXPECT_TRUE(clipboard()->data("image/svg+xml").startsWith("<?xml"));
  const QImage picture = qvariant_cast<QImage>(clipboard()->imageData());
  EXPECT_EQ(picture.width(), state().box(neg).Frame.X2 - 60);  // all three boxes
  EXPECT_EQ(state().BoxCount(), 3);
  EXPECT_EQ(state().ConnCount(), 2);

  // The other board already holds a threshold: the pasted one continues its numbering.
  other->Proz_Add(kThresholdId);
  other->State().box(1).Frame.X1 = 300;
  other->State().ScrollH = -30;
  other->Paste();
  Board& b = other->State();
  ASSERT_EQ(b.BoxCount(), 3);
  ASSERT_EQ(b.ConnCount(), 1);
  EXPECT_EQ(b.conn(1).ProzOut, 2);
  EXPECT_EQ(b.conn(1).ProzIn, 3);
  EXPECT_EQ(b.box(3).InstanceNo, 2);
  EXPECT_EQ(b.box(2).Frame.X1, 30);  // the extent's corner at the visible corner
  EXPECT_EQ(b.box(2).Frame.Y1, 0);
  EXPECT_FALSE(b.box(1).Selected);
  EXPECT_TRUE(b.box(2).Selected && b.box(3).Selected);
  screenshot(*other, "edit_pasted");
  other->Paste();
  ASSERT_EQ(b.BoxCount(), 5);
  EXPECT_EQ(b.box(5).InstanceNo, 3);
  EXPECT_FALSE(b.box(3).Selected);
  EXPECT_EQ(other->UndoCount(), 3);

  // Cut takes the selection and the connections touching it off the board; no picture.
  control->Cut();
  ASSERT_EQ(state().BoxCount(), 1);
  EXPECT_EQ(state().box(1).FunID, kNegateId);
  EXPECT_EQ(state().ConnCount(), 0);
  EXPECT_TRUE(clipboard()->hasFormat(kFormat));
  EXPECT_FALSE(clipboard()->hasImage());
  control->Paste();
  EXPECT_EQ(state().BoxCount(), 3);
  EXPECT_EQ(state().ConnCount(), 1);

  // Copy without a selection leaves only the picture; Paste then does nothing.
  brdProz::ClearSelection(state());
  control->Copy();
  EXPECT_FALSE(clipboard()->hasFormat(kFormat));
  control->Paste();
  EXPECT_EQ(state().BoxCount(), 3);
}

// A selection with a text the clipboard's binary workspace cannot hold is neither copied nor cut:
// the refusal names it, and the clipboard and the board stay as they were. The board's script path
// is no part of what is copied and refuses nothing.
TEST_F(Clipboard, ASelectionWithATextTheFormCannotHoldIsRefusedAndKept) {
  const int32_t src = place(kSourceId, 60, 60);
  state().box(src).Selected = true;
  state().ScriptFile = "/tmp/Łódź.zkr";
  control->Copy();
  ASSERT_NE(clipboard(), nullptr);
  ASSERT_TRUE(clipboard()->hasFormat(kFormat));
  EXPECT_TRUE(messages.boxes.empty());
  const QByteArray before = clipboard()->data(kFormat);

  state().box(src).Comment = "Łódź 😀 end";
  for (const bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "cut" : "copy");
    messages.boxes.clear();
    cut ? control->Cut() : control->Copy();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              "Die Auswahl kann nicht in die Zwischenablage kopiert werden: Der Kommentar von \"Bild lesen, 1\" "
              "lautet \"Łódź 😀 end\", der Zeichen außerhalb von Windows-1252 enthält.");
    ASSERT_NE(clipboard(), nullptr);
    EXPECT_EQ(clipboard()->data(kFormat), before);
    ASSERT_EQ(state().BoxCount(), 1);
    EXPECT_EQ(state().box(src).Comment, "Łódź 😀 end");
    EXPECT_EQ(state().ScriptFile, "/tmp/Łódź.zkr");
  }
}

// A command whose workspace file cannot be written (the temporary folder locked, full or gone)
// says so once, naming the file and its cause: the boxes are neither lost by a cut nor replaced on
// the clipboard by a picture alone, and a paste adds nothing.
TEST_F(Clipboard, ACommandWhoseWorkspaceFileCannotBeWrittenSaysSoAndChangesNothing) {
  const int32_t src = place(kSourceId, 60, 60);
  state().box(src).Selected = true;
  control->Copy();
  ASSERT_TRUE(clipboard()->hasFormat(kFormat));
  const QByteArray before = clipboard()->data(kFormat);

  TempDir dir;
  const norvalis::testing::ScopedEnv locked("TMPDIR", dir.path());
  const norvalis::testing::FolderFlag noNewName(dir.path(), FS_IMMUTABLE_FL);
  if (!noNewName.applied()) GTEST_SKIP() << "the file system cannot lock a folder here";
  const auto said = [&](const std::function<void()>& command) {
    messages.boxes.clear();
    command();
    return messages.boxes.size() == 1 ? messages.boxes[0].text : std::to_string(messages.boxes.size()) + " boxes";
  };
  const std::string cannot = "Die Datei \"" + dir.path() + "/";
  for (const bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "cut" : "copy");
    EXPECT_EQ(said([&] { cut ? control->Cut() : control->Copy(); }).rfind(cannot + "selection.zkp\"", 0), 0u);
    ASSERT_EQ(state().BoxCount(), 1);
    ASSERT_NE(clipboard(), nullptr);
    EXPECT_EQ(clipboard()->data(kFormat), before);
  }
  EXPECT_EQ(said([&] { other->Paste(); }).rfind(cannot + "paste.zkp\"", 0), 0u);
  EXPECT_EQ(other->State().BoxCount(), 0);
  EXPECT_EQ(other->UndoCount(), 0);
}

TEST_F(Clipboard, PastedPartsLeaveTheBoardItsOwnScriptFile) {
  TempDir dir;
  const std::string script = dir / "a.zkr";
  state().ScriptFile = script;
  state().GridWidth = 20;
  const int32_t src = place(kSourceId, 60, 60);
  state().box(src).Selected = true;
  control->Copy();
  norvalis::testing::writeFile(script, "das Skript von A");

  ASSERT_EQ(other->State().ScriptFile, "");
  other->Paste();
  ASSERT_EQ(other->State().BoxCount(), 1);
  EXPECT_EQ(other->State().ScriptFile, "") << "the copied workspace's script file is not this board's";
  EXPECT_EQ(other->State().GridWidth, 20) << "the grid of the copied board comes along";
  EXPECT_EQ(norvalis::testing::readFile(script), "das Skript von A") << "this board's compile wrote nothing there";
}

TEST_F(Clipboard, AMarkerWithoutAWorkspacePastesNothing) {
  place(kNegateId, 60, 60);
  const int32_t undo = control->UndoCount();
  const int changes = changed;
  for (const QByteArray& bytes : {QByteArray(), QByteArray("kein Arbeitsbereich")}) {
    auto* data = new QMimeData;
    data->setData(kFormat, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
    control->Paste();
    EXPECT_EQ(state().BoxCount(), 1);
    EXPECT_EQ(control->UndoCount(), undo);
    EXPECT_EQ(changed, changes);
  }
}

TEST_F(Clipboard, ThePictureOfOneBoxLabelsItsPins) {
  const int32_t thr = place(kThresholdId, 60, 60);
  control->Copy2();
  const QImage picture = qvariant_cast<QImage>(clipboard()->imageData());
  QDir().mkpath(BOARD_TEST_OUTPUT);
  picture.save(QString(BOARD_TEST_OUTPUT) + "/edit_picture_pin_labels.png");
  const QFontMetrics metrics(control->picView()->font());
  const int widest = std::max(metrics.horizontalAdvance("Bilddaten"),
                              metrics.horizontalAdvance("Binärbild"));
  const pbRect& frame = state().box(thr).Frame;
  EXPECT_EQ(picture.width(), frame.X2 - frame.X1 + 2 * widest + 40);
  EXPECT_EQ(picture.height(), frame.Y2 - frame.Y1);
  EXPECT_EQ(pixel(picture, 0, 5), QColor(255, 255, 255));  // white, no grid
  // The label line of the input pin runs to the left edge.
  const int y = state().box(thr).InPin(1).R.Y1 - frame.Y1 + 6;
  EXPECT_EQ(pixel(picture, 1, y), QColor(0, 0, 0));
  EXPECT_TRUE(clipboard()->data("image/svg+xml").contains("Bilddaten"));
  EXPECT_EQ(state().ScrollH, 0);  // the view is as before
}

TEST_F(Clipboard, ThePictureWithAFrameHasItsMarginOnEverySide) {
  ScopedSettings settings{{"CopyWithFrame", "True"}, {"FrameWidth", "20"}};
  place(kThresholdId, 60, 60);
  place(kNegateId, 240, 150);
  control->Copy2();
  const QImage picture = qvariant_cast<QImage>(clipboard()->imageData());
  picture.save(QString(BOARD_TEST_OUTPUT) + "/edit_picture_frame.png");
  QFile svg(QString(BOARD_TEST_OUTPUT) + "/edit_picture_frame.svg");
  ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
  svg.write(clipboard()->data("image/svg+xml"));
  EXPECT_EQ(picture.width(), 306 - 60 + 40);
  EXPECT_EQ(picture.height(), 200 - 60 + 40);
  EXPECT_EQ(pixel(picture, 1, 100), QColor(0, 0, 0));  // the outline, one pixel inside
  EXPECT_EQ(pixel(picture, picture.width() - 2, 100), QColor(0, 0, 0));
  EXPECT_NE(pixel(picture, 0, 100), QColor(0, 0, 0));
}

}  // namespace
}  // namespace board::edit::test
