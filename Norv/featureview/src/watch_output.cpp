// The view's picture outside the window: a vector picture (SVG), printing, the clipboard and a
// bitmap file.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImageWriter>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QSvgGenerator>
#include <QSvgRenderer>

#include "Ostrakit/zkPrintJob.h"
#include "Ostrakit/zkScreen.h"
#include "featureview/rounding.h"
#include "nwatch_impl.h"
#include "platform/qt/replace_file.h"
#include "platform/replace_file.h"

namespace featureview {

QByteArray nWatch::GetMetafile() {
  const PlotGeometry& g = geometry_;
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(g.PlotWidth, g.PlotHeight));
  svg.setViewBox(QRect(0, 0, g.PlotWidth, g.PlotHeight));
  svg.setResolution(logicalDpiX());
  svg.setTitle("nWatch");
  d_->MetafileMode = true;
  {
    QPainter p(&svg);
    d_->draw(p, nullptr, true, false, 0);
  }
  d_->MetafileMode = false;
  d_->Metafile = buffer.data();
  return d_->Metafile;
}

// The program's current printer, as File > Print Setup left it, through the print job every
// window prints with; silent, as the board's print is.
void nWatch::PrintOut() {
  ostrakit::PrintJobQuietly([this](QPrinter& printer) { return PrintOut(printer); });
}

std::string nWatch::FormCaption() const {
  // A document window's frame is its MDI sub-window, which is no window of its own.
  for (const QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget())
    if (w->isWindow() || qobject_cast<const QMdiSubWindow*>(w) != nullptr) return w->windowTitle().toStdString();
  return windowTitle().toStdString();
}

bool nWatch::PrintOut(QPrinter& printer) {
  QSvgRenderer picture(GetMetafile());
  QPainter p;
  if (!ostrakit::CanPrint(printer) || !p.begin(&printer)) return false;
  // Millimetres per printer pixel; the paper's printable offset in pixels.
  const double mx = 25.4 / printer.logicalDpiX(), my = 25.4 / printer.logicalDpiY();
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  const double offsetX = page.left() - paper.left(), offsetY = page.top() - paper.top();
  const double physicalWidth = paper.width();
  const int32_t left = nint((25 - mx * offsetX) / mx);
  // 30 mm below the paper's edge, in the printable area's pixels: the offset is taken off once,
  // as for the left margin and the caption (taking it twice put the square higher by the offset).
  const int32_t top = nint((30 - my * offsetY) / my);
  const int32_t right = nint((mx * (physicalWidth + offsetX) - 25) / mx - 2 * offsetX);
  const int32_t bottom = top + right - left;
  const QString caption = QString::fromStdString(FormCaption());
  QFont font("Tahoma", 12, QFont::Bold);
  p.setFont(font);
  const int captionWidth = p.fontMetrics().horizontalAdvance(caption);
  // The caption's top lies 20 mm below the paper's edge; drawText takes the baseline.
  p.drawText((right - left - captionWidth) / 2 + left, nint((30 - my * offsetY - 10) / my) + p.fontMetrics().ascent(),
             caption);
  picture.render(&p, QRectF(left, top, right - left, bottom - top));
  return p.end();
}

void nWatch::CopyToClipboard() {
  const PlotGeometry& g = geometry_;
  QImage bitmap(std::max(1, g.PlotWidth), std::max(1, g.PlotHeight), QImage::Format_RGB32);
  {
    QPainter p(&bitmap);
    d_->draw(p, &bitmap, false, false, 0);
  }
  auto* data = new QMimeData;
  data->setImageData(bitmap);
  data->setData("image/svg+xml", GetMetafile());
  QApplication::clipboard()->setMimeData(data);
}

void nWatch::Save(const std::string& file, int32_t) {
  int32_t all = 0;
  d_->image.fill(Qt::white);
  DrawQ(false, all);
  const QImage& picture = d_->image;
  const int cause = plat::qt::replaceFile(file, [&picture](QIODevice& device) {
    return !picture.isNull() && QImageWriter(&device, "bmp").write(picture);
  });
  if (cause != 0) throw plat::FileWriteFailure(file, cause);
}

}  // namespace featureview
