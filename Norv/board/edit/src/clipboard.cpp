// Copy, cut and paste. Board parts travel in the clipboard as a complete binary workspace under
// the private format "zkBoard:Project"; Copy adds a picture of the whole board for other
// programs.
#include <stdlib.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "board/clipboard.h"
#include "board/edit/editor.h"
#include "engine/texts.h"
#include "picture.h"
#include "platform/messagebox.h"
#include "platform/replace_file.h"
#include "procdb/errors.h"

namespace board::edit {

namespace {

const QString kFormat = QString::fromLatin1(brdClip::kClipboardFormat);

constexpr const char* kSource = "brdClip";

// A private folder below the system's temporary folder for the one workspace file a command
// passes through, removed with it. A folder that cannot be made (a full disk, a temporary folder
// that is gone or locked) fails the command as a file that cannot be written, with its cause:
// the board and the clipboard stay as they were.
class ScratchFolder {
 public:
  explicit ScratchFolder(const char* file) {
    const std::string temp = QDir::tempPath().toStdString();
    std::string pattern = temp + "/norvalis-clipboard-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw procdb::FileWriteError(kSource, temp + "/" + file, errno);
    folder_ = pattern;
    file_ = folder_ + "/" + file;
  }
  ~ScratchFolder() {
    std::error_code ignored;  // a folder left behind is only the system's temporary file
    std::filesystem::remove_all(folder_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& file() const { return file_; }

 private:
  std::string folder_;
  std::string file_;
};

// The selected boxes and the connections among them as binary workspace bytes; empty when no box
// is selected. A workspace that cannot be written or read back fails the command with its cause.
QByteArray selectionBytes(Board& b) {
  const ScratchFolder scratch("selection.zkp");
  if (!brdClip::WriteSelection(b, scratch.file())) return {};
  std::ifstream in(scratch.file(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) throw procdb::FileWriteError(kSource, scratch.file(), errno != 0 ? errno : EIO);
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void putPicture(view::zkBoard& control, QMimeData& data) {
  const BoardPicture picture = MakePicture(control);
  data.setImageData(picture.Bitmap);
  data.setData("image/svg+xml", picture.Svg);
}

// Says why a clipboard command did nothing: a text of the selection the binary form cannot hold
// (the value named), or a workspace file that cannot be written (the file and its cause). Both
// are the command's own refusal, not a fault of the program.
void sayRefused(const plat::AutomationError& e) {
  plat::messageBox(e.description(), engine::GetResString(engine::kTxtProgramCaption),
                   plat::MB_OK | plat::MB_ICONEXCLAMATION);
}

// The selection's bytes, or none when they cannot be had: then the refusal is said, and the
// clipboard and the board stay as they were.
std::optional<QByteArray> heldSelectionBytes(Board& b) {
  try {
    return selectionBytes(b);
  } catch (const procdb::ValueNotKept& e) {
    sayRefused(e);
  } catch (const procdb::FileWriteError& e) {
    sayRefused(e);
  }
  return std::nullopt;
}

// Writes the clipboard's parts where the workspace reader reads them and pastes them; a file
// that cannot be written is said, and the board stays as it was.
bool pastedFromFile(Board& b, const QByteArray& parts) {
  try {
    const ScratchFolder scratch("paste.zkp");
    if (const int cause = plat::replaceOwnFile(scratch.file(), std::string_view(parts.constData(), parts.size())))
      throw procdb::FileWriteError(kSource, scratch.file(), cause);
    brdClip::PasteWorkspace(b, scratch.file());
    return true;
  } catch (const procdb::FileWriteError& e) {
    sayRefused(e);
    return false;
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
  if (!pastedFromFile(State(), parts)) return;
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
