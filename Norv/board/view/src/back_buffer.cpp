#include "board/view/back_buffer.h"

#include <QPainter>

namespace board::view {

void BackBuffer::EnsureBuffer(const QImage& target) {
  if (!image_.isNull() && image_.size() == target.size() && image_.format() == target.format())
    return;
  image_ = QImage(target.size(), target.format());
}

void BackBuffer::SaveViewToBuffer(const QImage& target) {
  EnsureBuffer(target);
  QPainter p(&image_);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(0, 0, target);
}

bool BackBuffer::RestoreView(QImage& target) const {
  if (image_.isNull()) return false;
  QPainter p(&target);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(0, 0, image_);
  return true;
}

}  // namespace board::view
