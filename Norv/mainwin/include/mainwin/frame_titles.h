#pragma once
// The title bars of the document frames. A caption wider than its bar is cut in its name, never
// at its end: the trailing "*" that marks unsaved changes stays in view however long the name.
// The caption itself (the window's title, which the closing question names) stays whole. A
// maximised frame keeps its title bar, so its caption is not handed on to the main window's title.
#include <QString>

class QFontMetrics;
class QMdiSubWindow;

namespace mainwin {

// Has the frame's title bar draw its caption so.
void KeepTitleMark(QMdiSubWindow& frame);

// The caption as it fits `width` pixels of `metrics`: whole when it fits; otherwise the name cut
// at its end with an ellipsis and the caption's trailing "*", if it has one, after it.
QString FittedCaption(const QString& caption, const QFontMetrics& metrics, int width);

}  // namespace mainwin
