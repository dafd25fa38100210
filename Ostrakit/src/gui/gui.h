#pragma once
// What the Qt-side classes of the library share: the application they need and the screen's
// twips per pixel.
#include <QApplication>

namespace ostrakit::gui {

// The program's QApplication, or null when it has none (a program without windows).
QApplication* application();
// The program's QApplication. A program without one gets error 5 with the note
// "keine Bildschirmanzeige": the screen, style and palette exist only in a program with windows.
QApplication& requireApplication();
// The primary screen's geometry in pixels (error 5 as above).
QRect screenGeometry();
// The run time's twips per pixel of the primary screen: 1440 / its logical dots per inch, in
// single precision (15 at 96 dots per inch).
float twipsPerPixelX();
float twipsPerPixelY();

}  // namespace ostrakit::gui
