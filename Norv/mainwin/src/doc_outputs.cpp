// The document windows' side of the main window: the output windows a run opens and the mouse
// pointer they set.
#include "docs/text_window.h"
#include "mainwin/main_window.h"

namespace mainwin {

void MainWindow::registerOutputWindows() {
  SetOutputWindowFactory(8, [](MainWindow& host) -> docs::DocWindow* { return new docs::frmDocTxtOut(host); });
}

void MainWindow::SetMousePointer(int32_t pointer) {
  // 0 the default pointer, 11 the hourglass; the windows use no others.
  if (pointer == 11) setCursor(Qt::WaitCursor);
  else unsetCursor();
}

}  // namespace mainwin
