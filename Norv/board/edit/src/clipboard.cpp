// Copy, cut and paste. Board parts travel in the clipboard as a complete binary workspace under
// the private format "zkBoard:Project"; Copy adds a picture of the whole board for other
// programs.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "board/clipboard.h"
#include "board/edit/editor.h"
#include "engine/texts.h"
#include "picture.h"
#include "platform/messagebox.h"
#include "procdb/errors.h"

namespace board::edit {

namespace {

const QString kFormat = QString::fromLatin1(brdClip::kClipboardFormat);

// The selected boxes and the connections among them as binary workspace bytes; empty when no box
// is selected.
QByteArray selectionBytes(Board& b) {
  QTemporaryDir dir;
  const QString path = dir.filePath("selection.zkp");
  if (!dir.isValid() || !brdClip::WriteSelection(b, path.toStdString())) return {};
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void putPicture(view::zkBoard& control, QMimeData& data) {
  const BoardPicture picture = MakePicture(control);
  data.setImageData(picture.Bitmap);
  data.setData("image/svg+xml", picture.Svg);
}

// The selection's bytes, or none when the binary form cannot hold one of its texts: then the refusal
// is said, naming the value, and the clipboard and the board stay as they were.
std::optional<QByteArray> heldSelectionBytes(Board& b) {
  try {
    return selectionBytes(b);
  } catch (const procdb::ValueNotKept& e) {
    plat::messageBox(e.description(), engine::GetResString(engine::kTxtProgramCaption),
                     plat::MB_OK | plat::MB_ICONEXCLAMATION);
    return std::nullopt;
  }
}

}  // namespace

void Editor::Copy() {
  Board& b = State();
  if (b.BoxCount() == 0) return;
  const std::optional<QByteArray> held = heldSelectionBytes(b);
  if (!held) return;
  const QByteArray& parts = *held;
  auto data = std::make_unique<QMimeData>();
  putPicture(control_, *data);
  if (!parts.isEmpty()) data->setData(kFormat, parts);
  QGuiApplication::clipboard()->setMimeData(data.release());
  control_.Redraw();
}

void Editor::Cut() {
  Board& b = State();
  const std::optional<QByteArray> held = heldSelectionBytes(b);
  if (!held) return;
  const QByteArray& parts = *held;
  if (!parts.isEmpty()) {
    auto data = std::make_unique<QMimeData>();
    data->setData(kFormat, parts);
    QGuiApplication::clipboard()->setMimeData(data.release());
  }
  st_.HotConnection = 0;
  DeleteBoxes(0, true);
  Commit();
}

void Editor::Paste() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasFormat(kFormat)) return;
  const QByteArray parts = data->data(kFormat);
  // A marker without a workspace pastes nothing.
  if (parts.isEmpty()) return;
  QTemporaryDir dir;
  const QString path = dir.filePath("paste.zkp");
  QFile file(path);
  if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(parts) != parts.size())
    return;
  file.close();
  brdClip::PasteWorkspace(State(), path.toStdString());
  st_.HotConnection = 0;
  control_.UserControl_Show();
  Commit();
}

void Editor::Copy2() {
  auto data = std::make_unique<QMimeData>();
  putPicture(control_, *data);
  QGuiApplication::clipboard()->setMimeData(data.release());
}

}  // namespace board::edit
