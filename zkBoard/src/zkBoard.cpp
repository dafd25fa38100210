// The board control for other programs: the workbench's control with the old-format script
// module as its check and writer.
#include "Brettwerk/zkBoard.h"

#include "board/edit/editor.h"
#include "platform/messagebox.h"

namespace brettwerk {

zkBoard::zkBoard(QWidget* parent) : board::view::zkBoard(parent), script_(State()) {
  board::edit::AttachEditor(*this);
}

zkBoard::~zkBoard() = default;

bool zkBoard::CreateScript(QString& path, QString& flag) {
  const QString target = path.isEmpty() ? ScriptFile() : path;
  const bool written = script_.WriteScript(target.toStdString(), flag.toStdString());
  Q_EMIT RunError(written ? 0 : 1);
  return written;
}

bool zkBoard::CheckError(QString& text) {
  script_.ErrorText = script_.TimeStamp() + "\r\n\r\n";
  const bool failed = script_.CheckBoard(true) != 0;
  Q_EMIT RunError(failed ? -1 : 0);
  text = QString::fromStdString(script_.ErrorText);
  return failed;
}

QString zkBoard::ErrorScript() const { return QString::fromStdString(script_.ErrorText); }

bool zkBoard::compileAndReport() {
  const int32_t result = script_.CheckBoard(true);
  Q_EMIT RunError(result);
  return result == 0;
}

bool zkBoard::acceptConnection(int32_t) {
  if (script_.ResolveOrder() != -1) return true;
  plat::messageBox(kTxtLoopRefused, kTxtLoopCaption, plat::MB_OK);
  return false;
}

}  // namespace brettwerk
