// Printing the visible board.
#include <QPainter>
#include <QPrinter>
#include <cmath>

#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkScreen.h"
#include "board/view/zkBoard.h"

namespace board::view {

// The program's current printer, as File > Print Setup left it, like every document window.
void zkBoard::PrintOut() { PrintOut(ostrakit::CurrentPrinter()); }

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
  const int pageWidth = printer.pageLayout().paintRectPixels(printer.resolution()).width();
  p.drawText((pageWidth - metrics.horizontalAdvance(title)) / 2, top / 2 + metrics.ascent(),
             title);
  p.drawImage(QRect(left, top, 3 * shown.width(), 3 * shown.height()), shown);
  return p.end();
}

}  // namespace board::view
