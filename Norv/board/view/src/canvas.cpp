#include "board/view/canvas.h"

#include <QPolygon>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "board/boxes.h"
#include "board/connections.h"

namespace board::view {

namespace {

// The insets of the five lines of a wire segment: the middle line as long as the segment, the
// outer ones shorter, so that a wire has bevelled ends.
constexpr int32_t kWireInset[5] = {-4, -3, -2, -3, -4};

int32_t clampPixel(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, -(int64_t{1} << 30), int64_t{1} << 30));
}

// A painter state change undone at the end of the scope.
class RasterMode {
 public:
  RasterMode(QPainter& p, QPainter::CompositionMode mode) : p_(p), old_(p.compositionMode()) {
    p_.setCompositionMode(mode);
  }
  ~RasterMode() { p_.setCompositionMode(old_); }
  RasterMode(const RasterMode&) = delete;
  RasterMode& operator=(const RasterMode&) = delete;

 private:
  QPainter& p_;
  QPainter::CompositionMode old_;
};

// Narrows the grid positions first, first + step, ..., last to those within lo..hi, keeping
// their phase; an empty range leaves first above last.
void visibleSteps(int64_t& first, int64_t& last, int64_t lo, int64_t hi, int64_t step) {
  if (first < lo) first += (lo - first + step - 1) / step * step;
  if (last > hi) last = hi;
}

}  // namespace

BoardCanvas::BoardCanvas(QPainter& dc, Board& board, const BoardPalette& palette,
                         const brdCommFun::ViewRect& view, bool drawingForPicture,
                         QColor textColour)
    : dc_(dc),
      board_(board),
      pal_(palette),
      view_(view),
      drawingForPicture_(drawingForPicture),
      textColour_(textColour) {
  dc_.setRenderHint(QPainter::Antialiasing, false);
  dc_.setRenderHint(QPainter::TextAntialiasing, true);
}

int32_t BoardCanvas::vx(int64_t x) const { return clampPixel(x + board_.ScrollH); }
int32_t BoardCanvas::vy(int64_t y) const { return clampPixel(y + board_.ScrollV); }

void BoardCanvas::fill(int32_t left, int32_t top, int32_t right, int32_t bottom,
                       const QBrush& brush) {
  if (left < right && top < bottom) dc_.fillRect(QRect(left, top, right - left, bottom - top), brush);
}

void BoardCanvas::line(const QPen& pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // A thin solid line along an axis is a one-pixel rectangle that stops before its last point;
  // filling it is many times quicker than stroking it.
  if ((x1 == x2 || y1 == y2) && pen.style() == Qt::SolidLine && pen.width() <= 1) {
    if (x1 == x2 && y1 == y2) return;
    const int32_t left = x1 == x2 ? x1 : (x1 < x2 ? x1 : x2 + 1);
    const int32_t top = y1 == y2 ? y1 : (y1 < y2 ? y1 : y2 + 1);
    // A wire or grid line across the whole clamped range is longer than an int can say: its
    // length is taken in 64 bits and its far end, far outside any view, cut to fit.
    const auto length = [](int32_t from, int32_t to) {
      return static_cast<int>(std::min<int64_t>(std::abs(int64_t{to} - from),
                                                std::numeric_limits<int>::max()));
    };
    const int w = x1 == x2 ? 1 : length(x1, x2);
    const int h = y1 == y2 ? 1 : length(y1, y2);
    dc_.fillRect(QRect(left, top, w, h), pen.color());
    return;
  }
  dc_.setPen(pen);
  dc_.drawLine(x1, y1, x2, y2);
}

void BoardCanvas::DrawGrid(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const int32_t l = vx(left);
  const int32_t r = vx(int64_t{right} + 1);
  const int32_t t = vy(top);
  const int32_t b = vy(int64_t{bottom} + 1);
  const QRect area(QPoint(l, t), QPoint(r - 1, b - 1));
  if (!drawingForPicture_)
    dc_.fillRect(area, board_.GridStyle == -1 ? *pal_.BrushWhite : *pal_.BrushBackground);
  else if (board_.GridStyle != -1)
    dc_.fillRect(area, *pal_.BrushBackground);

  const int32_t step = board_.GridWidth;
  if (step <= 0 || (board_.GridStyle != 0 && board_.GridStyle != 1)) return;
  int64_t x0 = brdCommFun::Snap(board_, l, false);
  int64_t x1 = brdCommFun::Snap(board_, r, false);
  int64_t y0 = brdCommFun::Snap(board_, t, false);
  int64_t y1 = brdCommFun::Snap(board_, b, false);
  if (!drawingForPicture_) {
    // Only the grid positions whose lines or dots can reach the view are drawn: erasing a long
    // wire or moving a far box paints over rectangles far larger than the view, and a line per
    // grid step across them cost time and memory in proportion to their length.
    visibleSteps(x0, x1, view_.Left - 1, int64_t{view_.Right} + 1, step);
    visibleSteps(y0, y1, view_.Top - 1, int64_t{view_.Bottom} + 1, step);
  }
  if (board_.GridStyle == 0) {
    std::vector<QPoint> dots;
    for (int64_t x = x0; x <= x1; x += step)
      for (int64_t y = y0; y <= y1; y += step)
        dots.emplace_back(static_cast<int>(x), static_cast<int>(y));
    dc_.setPen(*pal_.PenBlack);
    dc_.drawPoints(dots.data(), static_cast<int>(dots.size()));
    return;
  }
  std::vector<QLine> columns;
  std::vector<QLine> rows;
  for (int64_t x = x0; x <= x1; x += step)
    columns.emplace_back(static_cast<int>(x), t, static_cast<int>(x), b);
  for (int64_t y = y0; y <= y1; y += step)
    rows.emplace_back(l, static_cast<int>(y), r, static_cast<int>(y));
  const auto draw = [&](const QPen& pen, int shift) {
    for (const QLine& c : columns) line(pen, c.x1() + shift, c.y1(), c.x2() + shift, c.y2());
    for (const QLine& w : rows) line(pen, w.x1(), w.y1() + shift, w.x2(), w.y2() + shift);
  };
  draw(*pal_.PenBlack, -1);
  draw(*pal_.PenLight, 0);
}

void BoardCanvas::DrawFrame(const pbRect& r) {
  const int32_t L = vx(r.X1), Rt = vx(r.X2), T = vy(r.Y1), B = vy(r.Y2), d = r.Bevel;
  // The body: without an outline the filled area ends one pixel before the given right and
  // bottom edges.
  fill(L + d, T + d, Rt - d, B - d, pal_.Brush(r.Brush));
  const QPen& lowerRight = r.Pressed ? *pal_.PenLight : *pal_.PenDark;
  const QPen& upperLeft = r.Pressed ? *pal_.PenDark : *pal_.PenLight;
  if (d < 2) {
    line(lowerRight, Rt, T, Rt, B);
    line(lowerRight, Rt, B, L, B);
    line(upperLeft, Rt, T, L, T);
    line(upperLeft, L, T, L, B);
    return;
  }
  // The two bevel bands, each up to the diagonals from the outer corners (Rt, T) and (L, B) to
  // the inner ones, filled row by row as the polygons they are.
  const QBrush& upper = r.Pressed ? *pal_.BrushDarkGray : *pal_.BrushLightGray;
  const QBrush& lower = r.Pressed ? *pal_.BrushLightGray : *pal_.BrushDarkGray;
  for (int32_t i = 0; i < d; ++i) {
    fill(L, T + i, Rt - 1 - i, T + i + 1, upper);      // top band, left of the diagonal
    fill(Rt - 1 - i, T + i, Rt, T + i + 1, lower);     // its right end
    fill(L + i, T + d, L + i + 1, B - 1 - i, upper);   // left band, above the diagonal
    fill(L + d - i - 1, B - d + i, Rt, B - d + i + 1, lower);  // bottom band
  }
  fill(Rt - d, T + d, Rt, B - d, lower);  // right band
}

bool BoardCanvas::DrawCaption(const std::string& text, const pbRect& r, int32_t format,
                              bool engraved) {
  const QRect area(QPoint(vx(r.X1), vy(r.Y1)), QPoint(vx(r.X2) - 1, vy(r.Y2) - 1));
  int flags = Qt::AlignTop;
  flags |= (format & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
  flags |= (format & DT_WORDBREAK) ? Qt::TextWordWrap : Qt::TextSingleLine;
  const QString s = QString::fromStdString(text);
  QRect used;
  if (engraved) {
    dc_.setPen(QColor(192, 192, 192));
    dc_.drawText(area.translated(1, 1), flags, s, &used);
    dc_.setPen(QColor(64, 64, 64));
    dc_.drawText(area, flags, s, &used);
    textColour_ = Qt::black;
  } else {
    dc_.setPen(textColour_);
    dc_.drawText(area, flags, s, &used);
  }
  return used.height() < r.Y2 - r.Y1;
}

void BoardCanvas::DrawLed(const pbRect& r) {
  const QRect box(QPoint(vx(r.X1), vy(r.Y1)), QPoint(vx(r.X2) - 1, vy(r.Y2) - 1));
  dc_.setPen(*pal_.PenDark);
  dc_.setBrush(r.Pressed ? *pal_.BrushRed : *pal_.BrushBackground);
  dc_.drawEllipse(box);
  // Angles in sixteenths of a degree, counter-clockwise from three o'clock: the lower-right half
  // runs from the lower-left corner's direction (225 degrees) to the upper-right one (45).
  dc_.setBrush(Qt::NoBrush);
  dc_.setPen(*pal_.PenLight);
  dc_.drawArc(box, 225 * 16, 180 * 16);
  dc_.setPen(*pal_.PenDark);
  dc_.drawArc(box, 45 * 16, 180 * 16);
}

void BoardCanvas::DrawBox(int32_t k, BoxPart part) {
  const pbProcessor& box = board_.box(k);
  if (!drawingForPicture_) {
    const int64_t right = int64_t{view_.Right} - board_.ScrollH;
    const int64_t left = int64_t{view_.Left} - board_.ScrollH;
    const int64_t bottom = int64_t{view_.Bottom} - board_.ScrollV;
    const int64_t top = int64_t{view_.Top} - board_.ScrollV;
    if (box.Frame.X1 > right || box.Frame.X2 < left || box.Frame.Y1 > bottom ||
        box.Frame.Y2 < top)
      return;
  }
  if (part == BoxPart::Whole) {
    DrawFrame(box.Frame);
    for (const pbPin& pin : box.InPins) DrawFrame(pin.R);
    for (const pbPin& pin : box.OutPins) DrawFrame(pin.R);
    DrawCaption(brdProz::GetProcName(board_, k), box.Caption.R, DT_WORDBREAK, false);
  }
  if (part == BoxPart::Whole || part == BoxPart::CloseButton) {
    const pbRect& c = box.CloseButton;
    DrawFrame(c);
    const int32_t b = c.Bevel;
    dc_.setPen(*pal_.PenBlack);
    dc_.drawLine(vx(c.X1 + 2 * b), vy(c.Y1 + 2 * b), vx(c.X2 - b), vy(c.Y2 - b));
    dc_.drawLine(vx(c.X1 + 2 * b), vy(c.Y2 - 2 * b), vx(c.X2 - b), vy(c.Y1 + b));
  }
  if (part == BoxPart::Whole || part == BoxPart::EnableSwitch) DrawLed(box.EnableSwitch);
  if (part == BoxPart::Whole || part == BoxPart::InfoButton) {
    DrawFrame(box.InfoButton);
    DrawCaption(" i", box.InfoButton, DT_CENTER, !box.HasDialog);
  }
}

void BoardCanvas::ToggleSelectMark(int32_t k) {
  const pbRect& f = board_.box(k).Frame;
  RasterMode xorMode(dc_, QPainter::RasterOp_SourceXorDestination);
  const int32_t x = vx(f.X1), y = vy(f.Y1);
  dc_.setPen(*pal_.PenDark);
  dc_.setBrush(*pal_.BrushWhite);
  dc_.drawRect(QRect(x - 5, y - 5, 9, 9));
  dc_.setPen(*pal_.PenWide);
  dc_.setBrush(lowColour_ ? *pal_.BrushWhite : *pal_.BrushDarkGray);
  dc_.drawRect(QRect(QPoint(x, y), QPoint(vx(f.X2) - 1, vy(f.Y2) - 1)));
}

void BoardCanvas::DrawDragOutline(int32_t left, int32_t top, const pbRect& dragFrame,
                                  int32_t dragTarget) {
  const bool overBox = dragTarget > 0 && dragTarget <= board_.BoxCount();
  const int64_t width = int64_t{dragFrame.X2} - dragFrame.X1;
  const int64_t height = overBox ? int64_t{board_.box(dragTarget).Frame.Y2} -
                                       board_.box(dragTarget).Frame.Y1
                                 : int64_t{dragFrame.Y2} - dragFrame.Y1;
  RasterMode xorMode(dc_, QPainter::RasterOp_SourceXorDestination);
  dc_.setPen(*pal_.PenWide);
  dc_.setBrush(overBox ? *pal_.BrushGreen : *pal_.BrushDarkGray);
  dc_.drawRect(QRect(QPoint(left, top), QPoint(clampPixel(left + width - 1),
                                               clampPixel(top + height - 1))));
}

void BoardCanvas::segmentLines(const pbRectShort& r, int32_t colourIndex, bool highlighted,
                               bool vertical) {
  if (brdCommFun::IsOutsideView(r, view_, board_.ScrollH, board_.ScrollV, drawingForPicture_))
    return;
  for (int32_t k = 0; k < 5; ++k) {
    const int32_t t = kWireInset[k];
    const QPen& pen = highlighted ? *pal_.PenWhite : pal_.WirePen(colourIndex, k);
    if (vertical) {
      const int32_t x = vx(int64_t{r.X1} + 4 - k);
      const int64_t from = std::min(r.Y1, r.Y2), to = std::max(r.Y1, r.Y2);
      line(pen, x, vy(from - t), x, vy(to + t));
    } else {
      const int32_t y = vy(int64_t{r.Y1} + 4 - k);
      line(pen, vx(int64_t{r.X1} - t), y, vx(int64_t{r.X2} + t), y);
    }
  }
}

void BoardCanvas::DrawHorizontal(const pbRectShort& r, int32_t colourIndex, bool highlighted) {
  segmentLines(r, colourIndex, highlighted, false);
}

void BoardCanvas::DrawVertical(const pbRectShort& r, int32_t colourIndex, bool highlighted) {
  segmentLines(r, colourIndex, highlighted, true);
}

void BoardCanvas::DrawConnection(int32_t n, bool highlighted) {
  const pbConnector& c = board_.conn(n);
  const int32_t colour = board_.ConnectorColorByDatatype ? c.DataType : 4;
  // Segment numbers in drawing order, negative for a vertical one.
  static constexpr int kThree[] = {2, -3, 1};
  static constexpr int kTwo[] = {2, 1};
  static constexpr int kFive[] = {2, -3, 4, -5, 1};
  const int* order = kThree;
  size_t count = 3;
  if (c.RouteKind == 3) {
    order = kTwo;
    count = 2;
  } else if (c.RouteKind == 4 || c.RouteKind == 5) {
    order = kFive;
    count = 5;
  }
  std::optional<RasterMode> xorMode;
  if (highlighted) xorMode.emplace(dc_, QPainter::RasterOp_SourceXorDestination);
  for (size_t i = 0; i < count; ++i) {
    const int s = std::abs(order[i]);
    if (s > c.SegmentCount()) continue;
    const pbRectShort& r = c.Segments[static_cast<size_t>(s - 1)];
    segmentLines(r, colour, highlighted, order[i] < 0);
  }
}

void BoardCanvas::EraseConnection(int32_t n, bool redrawPins) {
  const pbConnector& c = board_.conn(n);
  for (const pbRectShort& r : c.Segments) DrawGrid(r.X1, r.Y1, r.X2, r.Y2);
  if (!redrawPins) return;
  DrawFrame(board_.box(c.ProzIn).InPin(c.PinIn).R);
  DrawFrame(board_.box(c.ProzOut).OutPin(c.PinOut).R);
}

void BoardCanvas::DrawAll(bool recalc) {
  for (int32_t k = 1; k <= board_.BoxCount(); ++k) {
    if (recalc) brdProz::LayoutBox(board_, board_.box(k));
    DrawBox(k);
  }
  for (int32_t n = 1; n <= board_.ConnCount(); ++n) {
    if (recalc) brdConn::Route(board_, n, false);
    DrawConnection(n, false);
  }
}

}  // namespace board::view
