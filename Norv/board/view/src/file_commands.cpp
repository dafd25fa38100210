// The board control's file commands: loading and saving workspace files.
#include "Ostrakit/zkFile.h"
#include "board/view/zkBoard.h"
#include "board/zkp_file.h"
#include "platform/messagebox.h"
#include "procdb/errors.h"

namespace board::view {

void zkBoard::LoadFile(const QString& File) {
  if (File.isEmpty()) return;
  const std::string path = File.toStdString();
  bool reading = false;
  trap("LoadFile", [&] {
    if (!zkFile().CheckFile(path, parentCaption().toStdString(), true)) return;
    reading = true;
    state_.FileName = path;
    // The loading flag holds back every drawing while the lists are half read; it is cleared on
    // every way out, so that a failed load never leaves a board that no longer paints.
    struct Loading {
      bool& flag;
      ~Loading() { flag = false; }
    } loading{loading_};
    loading_ = true;
    brdSave::LoadWorkspace(state_, path);
  });
  if (!reading) return;
  // Whatever the reading gave, the board is drawn, compiled and measured: a failed or refused
  // file leaves an empty board on the screen, never the picture of the board before.
  UserControl_Show();
  trap("LoadFile", [&] {
    compileAndReport();
    TakeContentExtent();
    UpdateScrollBars();
  });
}

bool zkBoard::SaveFile(const QString& File) {
  const std::string path = File.toStdString();
  bool written = false;
  trap("SaveFile", [&] {
    if (!path.empty() && !zkFile().CheckForWrite(path, parentCaption().toStdString(), true))
      return;
    try {
      written = brdSave::SaveWorkspace(state_, path);
    } catch (const procdb::FileWriteError& e) {
      // A file the system did not let us write is no fault of the program: one plain message that
      // names the file and the cause.
      plat::messageBox(zkFile().WriteFailure(e.path(), e.cause()), parentCaption().toStdString(),
                       plat::MB_OK | plat::MB_ICONHAND);
    } catch (const procdb::ValueNotKept& e) {
      // Nor is a value of the user's that the file's format cannot hold: the save's own refusal,
      // which names the value; the file stays as it was.
      plat::messageBox(e.description(), parentCaption().toStdString(), plat::MB_OK | plat::MB_ICONHAND);
    }
  });
  return written;
}

}  // namespace board::view
