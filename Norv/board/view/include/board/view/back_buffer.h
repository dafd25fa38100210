#pragma once
// The back buffer: a copy of the view's picture (the board drawn without the connection being
// dragged) from which a drag step restores the view with one block copy instead of drawing
// every box again. It is made on first use at the view's size and dropped at every resize.
#include <QImage>

namespace board::view {

class BackBuffer {
 public:
  // True while the buffer holds a picture.
  bool Exists() const { return !image_.isNull(); }
  // Makes the buffer at the size of `target` unless one of that size exists.
  void EnsureBuffer(const QImage& target);
  // Copies the whole of `target` into the buffer, making it first when needed.
  void SaveViewToBuffer(const QImage& target);
  // Copies the buffer back onto `target`; false (nothing copied) when there is no buffer.
  bool RestoreView(QImage& target) const;
  // Frees the buffer; the next SaveViewToBuffer makes it again.
  void DeleteBuffer() { image_ = QImage(); }

 private:
  QImage image_;
};

}  // namespace board::view
