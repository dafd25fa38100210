// Printing the visible board.
#include <QPainter>
#include <QPrinter>
#include <cmath>

#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkPrintJob.h"
#include "Ostrakit/zkScreen.h"
#include "board/view/zkBoard.h"

namespace board::view {

// The program's current printer, as File > Print Setup left it, through the print job every
// window prints with; silent, as the control's print is for other programs.
void zkBoard::PrintOut() {
  ostrakit::PrintJobQuietly([this](QPrinter& printer) { return PrintOut(printer); });
}

// The printer's settings are the user's (Print Setup): a grey-scale choice stays for this print
// and every later one.
bool zkBoard::PrintOut(QPrinter& printer) {
  const QString title =
      QString::fromStdString(zkFile().GetFile(state_.FileName));
  // The printer's pixels: the margins are 20 mm at the left and 25 mm at the top of the
  // printable area.
  const double mmX = printer.logicalDpiX() / 25.4;
  const double mmY = printer.logicalDpiY() / 25.4;
  const int left = static_cast<int>(std::lround(20 * mmX));
  const int top = static_cast<int>(std::lround(25 * mmY));

  // What is printed is the control's size of the view's picture; beyond the picture the page
  // stays white.
  QImage shown(size(), QImage::Format_RGB32);
  shown.fill(Qt::white);
  {
    QPainter copy(&shown);
    copy.drawImage(0, 0, picture_);
  }

  QPainter p;
  if (!ostrakit::CanPrint(printer) || !p.begin(&printer)) return false;
  const QFontMetrics metrics(p.font());
  const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
  p.drawText((page.width() - metrics.horizontalAdvance(title)) / 2, top / 2 + metrics.ascent(),
             title);
  // The board at about its size on screen; a view too large for the page within the same
  // margins on the right and at the bottom is reduced to fit.
  const QRect room(left, top, page.width() - 2 * left, page.height() - 2 * top);
  p.drawImage(ostrakit::PrintedAtScreenSize(shown.size(), *this, printer, room), shown);
  return p.end();
}

}  // namespace board::view
