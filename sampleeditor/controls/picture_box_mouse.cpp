// Mouse handling of the picture box: selecting, moving and resizing regions, panning the
// picture, and the pointer shown over regions and their grips.
#include <QBitmap>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "picture_surface.h"
#include "platform/numeric.h"
#include "sampleeditor/zkPictureBox.h"

namespace {

int roundInt(double v) { return static_cast<int>(plat::roundHalfEven(v)); }

// The hand shown while a region is moved or the picture is panned: 32 x 32, one bit per pixel,
// hot spot (16, 13). '#' black, '.' white, ' ' transparent.
const char* const kHand[32] = {
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "              ##                ",
    "          ## #..###             ",
    "         #..##..#..#            ",
    "         #..##..#..# #          ",
    "          #..#..#..##.#         ",
    "          #..#..#..#..#         ",
    "        ## #.......#..#         ",
    "       #..##..........#         ",
    "       #...#.........#          ",
    "        #............#          ",
    "         #...........#          ",
    "         #..........#           ",
    "          #.........#           ",
    "           #........#           ",
    "           #.......#            ",
    "            #......#            ",
    "            #......#            ",
    "            ########            ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

const QCursor& handCursor() {
  static const QCursor cursor = [] {
    QImage bits(32, 32, QImage::Format_MonoLSB), mask(32, 32, QImage::Format_MonoLSB);
    bits.fill(0);
    mask.fill(0);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const char c = kHand[y][x];
        if (c == ' ') continue;
        mask.setPixel(x, y, 1);
        if (c == '#') bits.setPixel(x, y, 1);
      }
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), 16, 13);
  }();
  return cursor;
}

}  // namespace

bool zkPictureBox::IsNear(double x, double y, double cx, double cy) const {
  const double dx = x - (cx + m_OffsetX), dy = y - (cy + m_OffsetY);
  return dx > -4 && dx < 4 && dy > -4 && dy < 4;
}

int32_t zkPictureBox::HitTest(int32_t r, double x, double y) const {
  const ROIRect& roi = m_ROIs.at(static_cast<size_t>(r));
  const double x1 = static_cast<double>(m_OffsetX) + roi.Left, y1 = static_cast<double>(m_OffsetY) + roi.Top;
  const double x2 = static_cast<double>(m_OffsetX) + roi.Right, y2 = static_cast<double>(m_OffsetY) + roi.Bottom;
  if (x1 < x && x < x2 && y1 < y && y < y2) return 9;
  if (!roi.Selected) return 0;
  // In doubles: an edge may lie at the ends of 32 bits.
  const double left = roi.Left - 4.0, right = roi.Right + 4.0;
  const double top = roi.Top - 4.0, bottom = roi.Bottom + 4.0;
  const double xm = plat::roundHalfEven((static_cast<double>(roi.Left) + roi.Right) / 2.0);
  const double ym = plat::roundHalfEven((static_cast<double>(roi.Top) + roi.Bottom) / 2.0);
  const struct { double cx, cy; int32_t code; } grips[8] = {
      {left, ym, 8},     {left, bottom, 7}, {xm, bottom, 6}, {right, bottom, 5},
      {right, ym, 4},    {right, top, 3},   {xm, top, 2},    {left, top, 1}};
  for (const auto& g : grips)
    if (IsNear(x, y, g.cx, g.cy)) return g.code;
  return 0;
}

void zkPictureBox::activateROI(int32_t r, int32_t code) {
  ROIRect& roi = m_ROIs[static_cast<size_t>(r)];
  roi.Selected = -1;
  m_Active = r;
  m_Mode = code;
  m_ROIs[0] = roi;
}

void zkPictureBox::setPointer(int32_t code) {
  switch (code) {
    case 1: case 5: setCursor(Qt::SizeFDiagCursor); break;
    case 3: case 7: setCursor(Qt::SizeBDiagCursor); break;
    case 2: case 6: setCursor(Qt::SizeVerCursor); break;
    case 4: case 8: setCursor(Qt::SizeHorCursor); break;
    case 106: setCursor(handCursor()); break;
    default: setCursor(Qt::ArrowCursor); break;
  }
}

void zkPictureBox::mousePressEvent(QMouseEvent* e) {
  m_Clicked = true;
  const double x = e->position().x(), y = e->position().y();
  // Regions are taken with the mouse only over a picture on view.
  if (x > width() - scrollWidth() || y > height() - scrollHeight() || m_Stretch || !m_FailureNote.empty()) return;
  m_MouseDown = true;

  int32_t sel = 0;
  for (int32_t r = 1; r <= ROICount(); ++r)
    if (m_ROIs[static_cast<size_t>(r)].Selected) sel = r;
  const int32_t h = sel ? HitTest(sel, x, y) : 0;

  m_Active = 0;
  m_Mode = 0;
  m_DownX = roundInt(x);
  m_DownY = roundInt(y);
  m_DownOffsetX = m_OffsetX;
  m_DownOffsetY = m_OffsetY;
  const int32_t t = e->modifiers() == Qt::ControlModifier ? 9 : 10;

  int32_t p = 0;
  bool taken = false;
  if (h >= 1 && h < t && m_AllowROImove) {
    if (m_ShowROIs) {
      activateROI(sel, h);
      p = sel;
      taken = true;
      if (h == 9) setPointer(106);
    }
  } else if (m_ShowROIs) {
    for (int32_t i = 1; i <= ROICount(); ++i) {
      if (i == sel) continue;
      ROIRect& roi = m_ROIs[static_cast<size_t>(i)];
      const double x1 = static_cast<double>(m_OffsetX) + roi.Left, y1 = static_cast<double>(m_OffsetY) + roi.Top;
      const double x2 = static_cast<double>(m_OffsetX) + roi.Right, y2 = static_cast<double>(m_OffsetY) + roi.Bottom;
      if (x1 < x && x < x2 && y1 < y && y < y2) {
        if (sel) m_ROIs[static_cast<size_t>(sel)].Selected = 0;
        // Of several regions under the pointer the last one is taken; one taken before it is let
        // go, so that the selection (GetSelectedROI, the grips) is the region reported and dragged.
        if (taken) m_ROIs[static_cast<size_t>(p)].Selected = 0;
        activateROI(i, 9);
        p = i;
        taken = true;
      } else {
        roi.Selected = 0;
      }
    }
    if (!taken && h > 0) {
      activateROI(sel, h);
      p = sel;
    }
  }
  if (!taken && h < 9) setPointer(106);

  drawROIs(true);
  Refresh();
  m_ROI = p;
  const ROIRect& pressed = m_ROIs[static_cast<size_t>(p)];
  Q_EMIT ROIselect(p, pressed.Left, pressed.Top, picsurface::held(int64_t{pressed.Right} - pressed.Left),
                   picsurface::held(int64_t{pressed.Bottom} - pressed.Top));
}

void zkPictureBox::mouseMoveEvent(QMouseEvent* e) {
  double x = e->position().x(), y = e->position().y();
  if (x > width() - scrollWidth() || y > height() - scrollHeight()) return;
  if (m_MouseDown) {
    if (m_Mode > 0 && m_AllowROImove && m_Active > 0) {
      const int32_t a = m_Active;
      const ROIRect s = m_ROIs[0];
      eraseROI(a);
      if (m_Mode == 9) {
        x = std::max(x, static_cast<double>(m_DownX) - s.Left);
        x = std::min(x, static_cast<double>(m_PicWidth) + m_DownX - s.Right);
        y = std::max(y, static_cast<double>(m_DownY) - s.Top);
        y = std::min(y, static_cast<double>(m_PicHeight) + m_DownY - s.Bottom);
      }
      const auto edge = [](double v, int32_t limit) {
        return roundInt(std::clamp(v, 0.0, static_cast<double>(std::max(0, limit))));
      };
      ROIRect& roi = m_ROIs[static_cast<size_t>(a)];
      switch (m_Mode) {
        case 1: case 7: case 8: case 9: roi.Left = edge(x - m_DownX + s.Left, m_PicWidth); break;
        default: break;
      }
      switch (m_Mode) {
        case 1: case 2: case 3: case 9: roi.Top = edge(y - m_DownY + s.Top, m_PicHeight); break;
        default: break;
      }
      switch (m_Mode) {
        case 3: case 4: case 5: case 9: roi.Right = edge(x - m_DownX + s.Right, m_PicWidth); break;
        default: break;
      }
      switch (m_Mode) {
        case 5: case 6: case 7: case 9:
          roi.Bottom = edge(y - m_DownY + s.Bottom, m_PicHeight);
          break;
        default: break;
      }
      drawROIs(false);
      update();
      const int32_t left = std::min(roi.Left, roi.Right), top = std::min(roi.Top, roi.Bottom);
      Q_EMIT ROImove(a - 1, left, top, std::max(roi.Left, roi.Right) - left,
                   std::max(roi.Top, roi.Bottom) - top);
      return;
    }
    if (m_Mode == 0) {
      if (m_HScroll1->isEnabled())
        m_HScroll1->setValue(std::clamp(roundInt(-m_DownOffsetX - (x - m_DownX)),
                                        m_HScroll1->minimum(), m_HScroll1->maximum()));
      if (m_VScroll1->isEnabled())
        m_VScroll1->setValue(std::clamp(roundInt(-m_DownOffsetY - (y - m_DownY)),
                                        m_VScroll1->minimum(), m_VScroll1->maximum()));
      return;
    }
  }
  if (!m_AllowROImove || !m_FailureNote.empty()) return;
  int32_t code = 0;
  if (m_Active > 0 && m_Active <= ROICount()) code = HitTest(m_Active, x, y);
  for (int32_t r = 1; code == 0 && r <= ROICount(); ++r) code = HitTest(r, x, y);
  setPointer(code == 9 ? 0 : code);
}

void zkPictureBox::mouseReleaseEvent(QMouseEvent*) {
  if (m_MouseDown) {
    if (m_Active > 0 && m_Active <= ROICount()) {
      ROIRect& roi = m_ROIs[static_cast<size_t>(m_Active)];
      if (roi.Right < roi.Left) std::swap(roi.Left, roi.Right);
      if (roi.Bottom < roi.Top) std::swap(roi.Top, roi.Bottom);
    }
    setPointer(0);
    m_MouseDown = false;
  }
  if (m_Clicked) {
    m_Clicked = false;
    Q_EMIT Click();
  }
}
