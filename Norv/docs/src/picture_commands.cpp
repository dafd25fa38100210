// The picture window's commands: saving, the clipboard and printing.
#include <QApplication>
#include <QClipboard>
#include <QImageWriter>
#include <QMimeData>
#include <QPrinter>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkForm.h"
#include "Ostrakit/zkPrintJob.h"
#include "Ostrakit/zkScreen.h"
#include "detail.h"
#include "docs/picture_window.h"
#include "docs/texts.h"
#include "engine/unexpected_error.h"
#include "picture_print.h"
#include "pixels.h"
#include "platform/paths.h"
#include "platform/messagebox.h"
#include "platform/qt/pictures.h"
#include "platform/qt/replace_file.h"

namespace docs {

namespace {

constexpr int kJpegQuality = 90;

// The writer's format for the file name's extension; empty for an extension we do not write.
QByteArray FormatOf(const std::string& path) {
  const std::string ext = zkFile().GetExtension(path);
  if (plat::iequals(ext, "bmp")) return "bmp";
  if (plat::iequals(ext, "jpg") || plat::iequals(ext, "jpeg")) return "jpeg";
  return {};
}

}  // namespace

std::string frmDocPic::SaveFilter() const { return GetResString(kTxtPictureSaveFilter); }

void frmDocPic::Save(const std::string& path) {
  try {
    if (!zkFile().CheckForWrite(path, "", true)) return;
    const QByteArray format = FormatOf(path);
    if (format.isEmpty()) {
      detail::ShowKindRefused(Text(kTxtPictureFormatRefused, {path}));
      return;
    }
    // The picture replaces the file whole once it is complete: a write cut short (a full disk)
    // leaves the old file as it was.
    const int cause = plat::qt::replaceFile(plat::nativePath(path), [&](QIODevice& device) {
      QImageWriter writer(&device, format);
      if (format == "jpeg") writer.setQuality(kJpegQuality);
      return writer.write(pic_);
    });
    if (cause != 0) {
      detail::ShowWriteFailure(path, cause);
      return;
    }
    fileName_ = path;
    SetCaption(zkFile().GetFile(path));
  } catch (...) {
    const engine::ErrorInfo e = engine::CurrentError();
    engine::ShowUnexpectedError(e.description, e.number, "frmDocPic::Save");
  }
}

void frmDocPic::Edit(EditCommand command) {
  if (command == EditCommand::Copy) Copy();
  if (command == EditCommand::Paste) Paste();
}

void frmDocPic::Copy() { QApplication::clipboard()->setImage(pic_); }

void frmDocPic::Paste() {
  QClipboard* clipboard = QApplication::clipboard();
  const QMimeData* data = clipboard->mimeData();
  if (!data || !data->hasImage()) return;
  const QImage image = clipboard->image();
  if (image.isNull()) return;
  if (!plat::qt::FitsView(image.size(), image.format(), plat::qt::ViewCopy::WhereNotRgb32)) {
    SayTooLarge();
    return;
  }
  pic_ = image;
  shown_ = plat::qt::ScreenPicture(pic_);
  m_PicWidth = pic_.width();
  m_PicHeight = pic_.height();
  std::vector<std::string> open;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* doc = qobject_cast<DocWindow*>(w); doc != nullptr && !doc->Unloaded()) open.push_back(doc->Caption());
  SetCaption(zkForm().zkCaption(open, "Image"));
  fileName_.clear();
  Form_Resize();
}

// The program's printer through its one print job, which keeps a PDF file whole or as it was.
void frmDocPic::PrintOut() {
  ostrakit::PrintJob([this](QPrinter& printer) {
    PrintOut(printer);
    return true;
  });
}

void frmDocPic::PrintOut(QPrinter& printer) {
  // Painting on a printer with nowhere to print fails and leaves it unusable even for an output
  // file chosen later: ask first.
  if (!ostrakit::CanPrint(printer)) RaisePrinterError();
  QPainter painter;
  if (!painter.begin(&printer)) RaisePrinterError();
  PaintPicturePage(painter, pic_, QString::fromStdString(Caption()), *this);
  painter.end();
}

void PaintPicturePage(QPainter& painter, const QImage& picture, const QString& caption,
                      const QPaintDevice& screen) {
  const QPaintDevice& page = *painter.device();
  const int32_t X = Round(20 * page.logicalDpiX() / 25.4);
  const int32_t Y = Round(25 * page.logicalDpiY() / 25.4);
  QFont font("Tahoma");
  font.setPointSize(12);
  font.setBold(true);
  painter.setFont(font);
  const QFontMetrics metrics(font, painter.device());
  painter.setPen(Qt::black);
  painter.drawText(QPointF((page.width() - metrics.horizontalAdvance(caption)) / 2.0, Y / 2.0 + metrics.ascent()),
                   caption);
  const QRect room(X, Y, page.width() - 2 * X, page.height() - 2 * Y);
  painter.drawImage(ostrakit::PrintedAtScreenSize(picture.size(), screen, page, room), picture);
}

}  // namespace docs
