// The chart window's commands: saving, printing and copying the chart.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGraphicsLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkPrintJob.h"
#include "Ostrakit/zkScreen.h"
#include "detail.h"
#include "docs/chart_window.h"
#include "docs/texts.h"
#include "platform/paths.h"
#include "platform/qt/metafile.h"
#include "platform/qt/replace_file.h"
#include "platform/replace_file.h"

namespace docs {

std::string frmDocChart::SaveFilter() const { return GetResString(kTxtChartSaveFilter); }

QImage frmDocChart::ChartImage() const { return view_->grab().toImage(); }

void frmDocChart::Save(const std::string& path) {
  detail::trap("frmDocChart", "Save", [&] {
    if (!zkFile().CheckForWrite(path, "", true)) return;
    const std::string extension = zkFile().GetExtension(path);
    const std::string file = plat::nativePath(path);
    // Each form replaces the file whole once it is complete: a failed write leaves the old one.
    int cause = 0;
    if (plat::iequals(extension, "bmp")) {
      const QImage picture = ChartImage();
      cause = plat::qt::replaceFile(file, [&picture](QIODevice& device) { return QImageWriter(&device, "bmp").write(picture); });
    } else if (plat::iequals(extension, "wmf")) {
      plat::qt::Metafile picture(view_->size(), view_->logicalDpiX());
      QPainter painter;
      if (!painter.begin(&picture)) throw std::runtime_error("the chart cannot be drawn as a metafile");
      // On the view's own background, as the bitmap has it, the chart's scene: every item paints
      // itself into the metafile as it does on screen and on the printer (no picture of the view).
      const QWidget* viewport = view_->viewport();
      painter.fillRect(QRect(QPoint(0, 0), view_->size()), viewport->palette().brush(viewport->backgroundRole()));
      view_->render(&painter);
      if (!painter.end()) throw std::runtime_error(picture.error());
      cause = plat::replaceFile(file, std::string_view(picture.bytes().constData(), picture.bytes().size()));
    } else if (plat::iequals(extension, "vtc")) {
      cause = plat::replaceFile(file, ChartFileBytes(chart_));
    } else {
      detail::ShowKindRefused(Text(kTxtChartFormatRefused, {path}));
      return;
    }
    if (cause != 0) detail::ShowWriteFailure(path, cause);
  });
}

// The program's printer through its one print job, which keeps a PDF file whole or as it was.
void frmDocChart::PrintOut() {
  ostrakit::PrintJob([this](QPrinter& printer) {
    PrintOut(printer);
    return true;
  });
}

void frmDocChart::PrintOut(QPrinter& printer) {
  // Painting on a printer with nowhere to print fails and leaves it unusable even for an output
  // file chosen later: ask first.
  if (!ostrakit::CanPrint(printer)) RaisePrinterError();
  // The chart's page is portrait with margins of its own; the printer is the program's, so its page
  // layout goes back to what the user set up when this page is done or has failed.
  struct KeepPageLayout {
    QPrinter& printer;
    const QPageLayout was = printer.pageLayout();
    ~KeepPageLayout() { printer.setPageLayout(was); }
  } keep{printer};
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(25, 20, 25, 30), QPageLayout::Millimeter);
  QChart* chart = view_->chart();
  const QString title = chart->title();
  const QFont font = chart->titleFont();
  QFont tahoma("Tahoma");
  tahoma.setPointSize(12);
  tahoma.setBold(true);
  chart->setTitle(QString::fromStdString(Caption()));
  chart->setTitleFont(tahoma);
  // The chart places a new title when its layout request comes round in the event loop; the page
  // is painted before that, so lay it out now.
  if (QGraphicsLayout* layout = chart->layout()) layout->activate();
  QPainter painter;
  const bool began = painter.begin(&printer);
  if (began) {
    // Scaled to the page width, keeping the chart's proportions, centred horizontally. The note
    // on values the chart cannot draw, and on series its legend leaves out, goes below it, as it
    // stands below the chart on screen: the page keeps room for it.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QString note = note_->isHidden() ? QString() : note_->text();
    constexpr int kNoteFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    painter.setFont(note_->font());
    const int noteHeight =
        note.isEmpty() ? 0 : painter.boundingRect(QRect(0, 0, page.width(), page.height()), kNoteFlags, note).height();
    const int gap = note.isEmpty() ? 0 : painter.fontMetrics().height() / 2;
    const QSize shown = view_->size().isEmpty() ? QSize(400, 400) : view_->size();
    const QSize fitted = shown.scaled(QSize(page.width(), std::max(1, page.height() - noteHeight - gap)), Qt::KeepAspectRatio);
    const QRect target((page.width() - fitted.width()) / 2, 0, fitted.width(), fitted.height());
    view_->render(&painter, target);
    if (!note.isEmpty())
      painter.drawText(QRect(0, target.bottom() + 1 + gap, page.width(), noteHeight), kNoteFlags, note);
    painter.end();
  }
  chart->setTitle(title);
  chart->setTitleFont(font);
  if (!began) RaisePrinterError();
}

void frmDocChart::Copy() { QApplication::clipboard()->setImage(ChartImage()); }

void frmDocChart::Edit(EditCommand command) {
  if (command == EditCommand::Copy) Copy();
}

}  // namespace docs
