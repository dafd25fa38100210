#include "docs/picture_window.h"

#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "Ostrakit/zkFile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "texts/texts.h"

namespace docs {

PictureWindow::PictureWindow(DocHost& host, QWidget* parent)
    : DocWindow(DocKind::Pic, host, parent), view_(new QScrollArea(this)), label_(new QLabel) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  view_->setWidget(label_);
  view_->setWidgetResizable(false);
  view_->setBackgroundRole(QPalette::Dark);
  SetPreferredSize(QSize(320, 240));
}

bool PictureWindow::LoadPic(const std::string& path, bool newWindow) {
  QImage image;
  if (path.empty() || !image.load(QString::fromStdString(plat::nativePath(path)))) return false;
  const bool resetView = newWindow || image.size() != picture_.size();
  picture_ = image;
  fileName_ = path;
  label_->setPixmap(QPixmap::fromImage(picture_));
  label_->resize(picture_.size());
  if (resetView) {
    view_->horizontalScrollBar()->setValue(0);
    view_->verticalScrollBar()->setValue(0);
    if (newWindow) {
      const int frame = 2 * view_->frameWidth();
      SetPreferredSize((picture_.size() + QSize(frame, frame)).boundedTo(QSize(800, 600)));
    }
  }
  return true;
}

void PictureWindow::Save(const std::string& path) {
  if (!zkFile().CheckForWrite(path, "", true)) return;
  if (!picture_.save(QString::fromStdString(plat::nativePath(path)), "BMP")) {
    plat::messageBox(texts::GetResString(3067), texts::GetResString(2500),
                     plat::MB_OK | plat::MB_ICONERROR);
    return;
  }
  fileName_ = path;
  SetCaption(zkFile().GetFile(path));
}

void PictureWindow::PrintOut() {
  if (QPrinterInfo::defaultPrinter().isNull() || picture_.isNull()) return;
  QPrinter printer;
  QPainter painter;
  if (!painter.begin(&printer)) return;
  const QRect page = painter.viewport();
  QSize size = picture_.size();
  size.scale(page.size(), Qt::KeepAspectRatio);
  painter.drawImage(QRect(page.topLeft(), size), picture_);
  painter.end();
}

}  // namespace docs
