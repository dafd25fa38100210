#pragma once
// The pictures of the main window's tool bars, by their fixed index in the picture list (1 New,
// 2 Open, 3 Save, 4 Save As, 5 Cut, 6 Copy, 7 Paste, 8 Delete, 14 Print, 15 Undo, 21 Run with a
// workspace that compiles, 22 Run with a workspace that does not, 23 Run without a workspace,
// 24 Stop, 25 sample-set editor, 43 loop mode, 50 stop the current processor; 37 to 58 the scatter-
// view switches and choices of tool bar 2), and the splash and
// about-box picture. All are drawn here.
#include <QIcon>
#include <QPixmap>

namespace mainwin {

// The tool-bar picture of that index; a plain frame for an index without a drawing.
QIcon ToolBarPicture(int index);
// The program's picture for the splash and the about box, `width` by `height` pixels.
QPixmap ProgramPicture(int width, int height);

}  // namespace mainwin
