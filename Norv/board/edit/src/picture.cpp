#include "picture.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>

#include "board/geometry.h"
#include "board/view/zkBoard.h"
#include "platform/numeric.h"
#include "settings.h"

namespace board::edit {

namespace {

// Puts the board's grid style, offsets and drawing state back at the end of the scope.
class KeepView {
 public:
  explicit KeepView(view::zkBoard& c)
      : c_(c), style_(c.State().GridStyle), h_(c.State().ScrollH), v_(c.State().ScrollV) {
    c_.setDrawingForPicture(true);
  }
  ~KeepView() {
    Board& b = c_.State();
    b.GridStyle = style_;
    b.ScrollH = h_;
    b.ScrollV = v_;
    c_.setDrawingForPicture(false);
  }
  KeepView(const KeepView&) = delete;
  KeepView& operator=(const KeepView&) = delete;

 private:
  view::zkBoard& c_;
  int32_t style_, h_, v_;
};

int32_t half(int32_t v, int32_t pinSize) {
  return static_cast<int32_t>(plat::roundHalfEven(v + pinSize / 2.0));
}

}  // namespace

BoardPicture MakePicture(view::zkBoard& c) {
  Board& b = c.State();
  const bool withFrame = SettingFlag("CopyWithFrame", false);
  const int32_t margin = withFrame ? SettingNumber("FrameWidth", "20") : 0;
  KeepView keep(c);
  pbBounds e;
  brdCommFun::ContentExtent(b, e, true);
  const bool labels = b.BoxCount() == 1 && SettingFlag("PinDescr", true);

  int32_t w = 0, h = 0, widest = 0;
  if (labels) {
    const QFontMetrics metrics(c.picView()->font());
    for (const auto* pins : {&b.box(1).InPins, &b.box(1).OutPins})
      for (const pbPin& pin : *pins)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(pin.TipText)));
    if (SettingFlag("WhiteBackgr", true)) b.GridStyle = -1;
    b.ScrollH = widest - e.Left + 20;
    b.ScrollV = -e.Top;
    w = e.Right + b.ScrollH + widest + 20;
    h = e.Bottom + b.ScrollV;
  } else {
    if (SettingFlag("WhiteBackgr", false)) b.GridStyle = -1;
    b.ScrollH = margin - e.Left;
    b.ScrollV = margin - e.Top;
    w = e.Right + b.ScrollH + margin;
    h = e.Bottom + b.ScrollV + margin;
  }
  w = std::max(w, 1);
  h = std::max(h, 1);

  QFont font = c.picView()->font();
  font.setPointSizeF(6);
  const view::BoardPalette& pal = c.Palette();
  const auto paint = [&](QPainter& p) {
    p.setFont(font);
    if (!labels && withFrame) {
      p.setPen(*pal.PenBlack);
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRect(1, 1, w - 3, h - 3));
    }
    c.Redraw(0, true, &p);
    if (!labels) return;
    const QFontMetrics metrics(font);
    p.setPen(*pal.PenBlack);
    for (const pbPin& pin : b.box(1).InPins) {
      const int32_t y = half(pin.R.Y1 + b.ScrollV, b.PinSize);
      p.drawLine(half(pin.R.X1 + b.ScrollH, b.PinSize), y, 0, y);
      p.drawText(QPoint(0, pin.R.Y1 + b.ScrollV), QString::fromStdString(pin.TipText));
    }
    for (const pbPin& pin : b.box(1).OutPins) {
      const int32_t y = half(pin.R.Y1 + b.ScrollV, b.PinSize);
      const int32_t x = static_cast<int32_t>(plat::roundHalfEven(pin.R.X2 + b.ScrollH - b.PinSize / 2.0));
      p.drawLine(x, y, w, y);
      const QString tip = QString::fromStdString(pin.TipText);
      p.drawText(QPoint(w - metrics.horizontalAdvance(tip), pin.R.Y1 + b.ScrollV), tip);
    }
  };

  BoardPicture out;
  QBuffer svg(&out.Svg);
  QSvgGenerator generator;
  generator.setOutputDevice(&svg);
  generator.setSize(QSize(w, h));
  generator.setViewBox(QRect(0, 0, w, h));
  generator.setResolution(c.logicalDpiX());
  {
    QPainter p(&generator);
    paint(p);
  }

  out.Bitmap = QImage(w, h, QImage::Format_RGB32);
  QPainter p(&out.Bitmap);
  {
    // The background in the bitmap's own coordinates: white without grid, or the board's.
    const int32_t scrollH = b.ScrollH, scrollV = b.ScrollV;
    b.ScrollH = b.ScrollV = 0;
    view::BoardCanvas canvas(p, b, pal, {0, 0, w, h}, false);
    canvas.DrawGrid(0, 0, w, h);
    b.ScrollH = scrollH;
    b.ScrollV = scrollV;
  }
  paint(p);
  return out;
}

}  // namespace board::edit
