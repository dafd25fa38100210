#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTextOption>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkScreen.h"
#include "picture_surface.h"
#include "platform/automation_error.h"

#include "platform/numeric.h"
#include "platform/paths.h"
#include "platform/qt/pictures.h"
#include "sampleeditor/zkPictureBox.h"

using picsurface::held;

namespace {

int roundInt(double v) { return static_cast<int>(plat::roundHalfEven(v)); }

// An edge a width or height away from another, as near as 32 bits hold it.
int32_t edgeFrom(int32_t edge, int32_t size) { return held(int64_t{edge} + size); }

}  // namespace

zkPictureBox::zkPictureBox(QWidget* parent)
    : zkUserControl(parent),
      m_HScroll1(new QScrollBar(Qt::Horizontal, this)),
      m_VScroll1(new QScrollBar(Qt::Vertical, this)),
      m_ROIs(1) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_Picture1 = QImage(24, 24, QImage::Format_RGB32);
  m_Picture1.fill(picsurface::buttonFace());
  connect(m_HScroll1, &QScrollBar::valueChanged, this, &zkPictureBox::onHScroll);
  connect(m_VScroll1, &QScrollBar::valueChanged, this, &zkPictureBox::onVScroll);
  InitProperties();
}

zkPictureBox::~zkPictureBox() = default;

int zkPictureBox::scrollWidth() const { return zkSystemMetrics::GetSystemMetrics(2); }
int zkPictureBox::scrollHeight() const { return zkSystemMetrics::GetSystemMetrics(3); }

std::string zkPictureBox::errorSource() const {
  return objectName().isEmpty() ? ClassName() : objectName().toStdString();
}

void zkPictureBox::raiseIndexError() const {
  throw plat::AutomationError(ostrakit::errSubscript, errorSource(),
                              ostrakit::runtimeErrorText(ostrakit::errSubscript));
}

ROIRect& zkPictureBox::roiAt(int32_t index) {
  if (index < 0 || index > ROICount()) raiseIndexError();
  return m_ROIs[static_cast<size_t>(index)];
}

const ROIRect& zkPictureBox::roiAt(int32_t index) const {
  if (index < 0 || index > ROICount()) raiseIndexError();
  return m_ROIs[static_cast<size_t>(index)];
}

// --- loading -------------------------------------------------------------------------------

bool zkPictureBox::readBitmapInfo(int32_t& planes, int32_t& colors) const {
  planes = colors = 0;
  std::FILE* f = std::fopen(plat::nativePath(m_FileName).c_str(), "rb");
  if (!f) return false;
  unsigned char header[54];
  const bool ok = std::fread(header, 1, sizeof header, f) == sizeof header;
  std::fclose(f);
  // Only a bitmap file carries the information header; a picture of another kind named ".bmp"
  // does not.
  if (!ok || header[0] != 'B' || header[1] != 'M') return false;
  planes = static_cast<int16_t>(header[26] | (header[27] << 8));
  colors = static_cast<int16_t>(header[28] | (header[29] << 8));
  return true;
}

void zkPictureBox::fitROIs() {
  // Without a picture the regions keep the rectangles the next picture fits.
  if (!m_FailureNote.empty() || m_FileName.empty()) return;
  for (size_t r = 1; r < m_ROIs.size(); ++r) {
    ROIRect& roi = m_ROIs[r];
    const auto fit = [](int32_t& low, int32_t& high, int32_t size) {
      const int64_t extent = std::min<int64_t>(int64_t{high} - low, size);
      low = held(std::clamp<int64_t>(low, 0, std::max<int64_t>(0, size - extent)));
      high = held(low + extent);
    };
    fit(roi.Left, roi.Right, m_PicWidth);
    fit(roi.Top, roi.Bottom, m_PicHeight);
  }
}

int32_t zkPictureBox::LoadPic(const std::string& FileName, const QVariant& fNew) {
  bool loaded = false;
  int32_t planes = 0, colors = 0;
  // A picture that could not be shown is read again when it is asked for again: the file may
  // be back or mended meanwhile.
  if (FileName != m_FileName || !m_FailureNote.empty() || fNew.toBool()) {
    const std::string previousNote = FileName == m_FileName ? m_FailureNote : std::string();
    m_FileName = FileName;
    QCoreApplication::processEvents();
    // A picture asked for meanwhile, by an event let through here, is on view under its name:
    // this one would put its own picture under that name.
    if (m_FileName != FileName) return 0;
    const QString native = QString::fromStdString(plat::nativePath(FileName));
    if (!QFileInfo::exists(native)) {
      // The picture area names the file in the place of a picture, so no other picture stands
      // under this name and no region is drawn over one.
      showFailure(zkCommon().Insert(MCommon::GetLangStr(10006), FileName));
      return 0;
    }
    // The size is the decoded picture's: a header can claim another (a top-down bitmap's
    // negative height, a picture of another kind behind the name).
    const QImage decoded = plat::qt::ReadPicture(native, plat::qt::ViewCopy::Always);
    if (decoded.isNull()) {
      // A file the user may not read (or a folder under the name) is said so, in the object
      // library's words, as error 75; one that holds no picture is an invalid picture, 481.
      const zkFile files;
      const int refused = files.ReadRefusal(FileName);
      const std::string text = refused != 0 ? files.ReadFailure(FileName, refused)
                                            : "Ungültiges Bild: \"" + FileName + "\" kann nicht als Bild gelesen werden.";
      showFailure(text);
      // Told once: asking again for the same picture that still cannot be read says nothing new.
      if (previousNote == text) return 0;
      throw plat::AutomationError(refused != 0 ? ostrakit::errPathFileAccess : 481, errorSource(), text);
    }
    m_FailureNote.clear();
    m_PicWidth = decoded.width();
    m_PicHeight = decoded.height();
    if (!readBitmapInfo(planes, colors)) {
      planes = 1;
      colors = decoded.bitPlaneCount();
    }
    m_Picture1 = QImage(m_PicWidth + 24, m_PicHeight + 24, QImage::Format_RGB32);
    m_Picture1.fill(picsurface::buttonFace());
    {
      QPainter p(&m_Picture1);
      p.drawImage(8, 8, decoded);
    }
    loaded = true;
  }
  fitROIs();
  layout();
  if (loaded) Q_EMIT LoadPicture(m_PicWidth, m_PicHeight, planes, colors);
  return 0;
}

void zkPictureBox::ClearPic() {
  m_FileName.clear();
  showFailure("");
}

void zkPictureBox::showFailure(const std::string& note) {
  m_FailureNote = note;
  m_PicWidth = m_PicHeight = 0;
  m_Picture1 = QImage(24, 24, QImage::Format_RGB32);
  m_Picture1.fill(picsurface::buttonFace());
  layout();
}

// --- layout and painting -------------------------------------------------------------------

namespace {

// One direction of the layout: a picture larger than the view scrolls (the offset kept within
// the bar's range), a smaller one is centred in `centreSpan` and its bar disabled.
void layoutAxis(QScrollBar& bar, int32_t picture, int view, int centreSpan, int32_t& offset) {
  if (picture > view) {
    const int range = picture - view;
    bar.setEnabled(true);
    bar.setRange(0, range);
    bar.setSingleStep(roundInt(range / 30.0 + 1));
    bar.setPageStep(view);
    offset = std::clamp(offset, -range, 0);
    bar.setValue(-offset);
  } else {
    offset = roundInt((centreSpan - picture) / 2.0);
    bar.setEnabled(false);
  }
}

}  // namespace

void zkPictureBox::layout() {
  m_Surface.fill(picsurface::buttonFace());
  if (!m_Stretch) {
    const int cw = width(), ch = height();
    const int vw = cw - scrollWidth();
    const int vh = ch - scrollHeight();
    const QSignalBlocker hb(m_HScroll1), vb(m_VScroll1);
    m_VScroll1->setGeometry(vw, 0, scrollWidth(), vh);
    m_HScroll1->setGeometry(0, vh, vw, scrollHeight());
    layoutAxis(*m_HScroll1, m_PicWidth, vw, cw - scrollWidth(), m_OffsetX);
    layoutAxis(*m_VScroll1, m_PicHeight, vh, ch - scrollHeight(), m_OffsetY);
    if (!m_HScroll1->isEnabled() && !m_VScroll1->isEnabled())
      m_Surface.fill(picsurface::buttonFace());
  }
  paintPicture();
  Refresh();
}

void zkPictureBox::paintPicture() {
  const int cw = m_Surface.width(), ch = m_Surface.height();
  const QColor face = picsurface::buttonFace();
  if (!m_FailureNote.empty()) {
    QPainter p(&m_Surface);
    p.fillRect(m_Surface.rect(), face);
    const int margin = 8;
    const QRect view = m_Stretch ? m_Surface.rect() : QRect(0, 0, cw - scrollWidth(), ch - scrollHeight());
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    // A path holds no spaces: it breaks where a line is full, the other words between words.
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    p.drawText(QRectF(view.adjusted(margin, margin, -margin, -margin)), QString::fromStdString(m_FailureNote), option);
    return;
  }
  if (!m_Stretch) {
    picsurface::copyRect(m_Picture1, 8, 8, m_PicWidth, m_PicHeight, m_Surface, m_OffsetX,
                         m_OffsetY);
    const QRect corner(QPoint(cw - scrollWidth(), ch - scrollHeight()), QPoint(cw - 1, ch - 1));
    QPainter p(&m_Surface);
    if (m_SizeGrip) {
      p.fillRect(corner, face);
      QStyleOption opt;
      opt.initFrom(this);
      opt.rect = corner;
      style()->drawControl(QStyle::CE_SizeGrip, &opt, &p, this);
    } else {
      p.fillRect(corner, face);
    }
    p.end();
    drawROIs(false);
    return;
  }
  if (ch == 0 || m_PicHeight == 0) return;
  const double W = m_PicWidth, H = m_PicHeight;
  double s;
  int x0 = 0, y0 = 0;
  const bool fillsHeight = static_cast<double>(cw) / ch >= W / H;
  if (fillsHeight) {
    s = ch / H;
    x0 = roundInt((cw - s * W) / 2);
  } else {
    s = cw / W;
    y0 = roundInt((ch - s * H) / 2);
  }
  QPainter p(&m_Surface);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(QRect(x0, y0, roundInt(s * W), roundInt(s * H)), m_Picture1,
              QRect(8, 8, m_PicWidth, m_PicHeight));
  if (fillsHeight) {
    p.fillRect(QRect(QPoint(0, 0), QPoint(x0 - 1, ch - 1)), face);
    p.fillRect(QRect(QPoint(cw - x0, 0), QPoint(cw - 1, ch - 1)), face);
  } else {
    p.fillRect(QRect(QPoint(0, 0), QPoint(cw - 1, y0 - 1)), face);
    p.fillRect(QRect(QPoint(0, ch - y0), QPoint(cw - 1, ch - 1)), face);
  }
}

void zkPictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, m_Surface);
}

void zkPictureBox::resizeEvent(QResizeEvent*) {
  m_Surface = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
  layout();
}

QPaintDevice* zkPictureBox::hDC() { return &m_Surface; }

// --- regions: drawing ----------------------------------------------------------------------

void zkPictureBox::drawROIs(bool erase) {
  if (m_Stretch || !m_FailureNote.empty()) return;
  const int32_t n = ROICount();
  if (erase)
    for (int32_t r = 1; r <= n; ++r) eraseROI(r);
  if (m_ShowROIs)
    for (int32_t r = 1; r <= n; ++r) drawROI(r);
  m_Active = std::min(m_Active, n);
  if (m_Active > 0) drawROI(m_Active);
}

void zkPictureBox::drawROI(int32_t r) {
  if (!m_ShowROIs) return;
  const ROIRect& roi = m_ROIs[static_cast<size_t>(r)];
  const QRect frame = picsurface::orderedFrame(roi, m_OffsetX, m_OffsetY);
  const int x1 = frame.left(), y1 = frame.top();
  const int x2 = frame.right() + 1, y2 = frame.bottom() + 1;
  if (roi.Selected) {
    const QColor info = picsurface::infoBackground();
    const QColor pen = m_AllowROImove ? info : QColor(Qt::black);
    const QColor fill = m_AllowROImove ? QColor(Qt::black) : info;
    const int xm = picsurface::drawCoord(plat::roundHalfEven((static_cast<double>(roi.Left) + roi.Right) / 2.0 + m_OffsetX));
    const int ym = picsurface::drawCoord(plat::roundHalfEven((static_cast<double>(roi.Top) + roi.Bottom) / 2.0 + m_OffsetY));
    const int centres[8][2] = {{x1 - 4, y1 - 4}, {x2 + 4, y1 - 4}, {x1 - 4, y2 + 4},
                               {x2 + 4, y2 + 4}, {xm, y1 - 4},     {xm, y2 + 4},
                               {x1 - 4, ym},     {x2 + 4, ym}};
    for (const auto& c : centres) picsurface::drawGrip(m_Surface, c[0], c[1], pen, fill);
  }
  picsurface::drawDottedFrame(m_Surface, frame);
}

void zkPictureBox::eraseROI(int32_t r) {
  if (!m_FailureNote.empty()) return;  // no frame is drawn over the note
  const QRect f = picsurface::orderedFrame(m_ROIs[static_cast<size_t>(r)], 0, 0);
  const int left = f.left(), top = f.top(), right = f.right() + 1, bottom = f.bottom() + 1;
  const auto band = [&](int px, int py, int w, int h) {
    picsurface::copyRect(m_Picture1, px + 8, py + 8, w, h, m_Surface, px + m_OffsetX,
                         py + m_OffsetY);
  };
  band(left - 8, top - 8, 9, bottom - top + 16);
  band(left, top - 8, right - left, 9);
  band(right - 1, top - 8, 9, bottom - top + 16);
  band(left, bottom - 1, right - left, 9);
}

void zkPictureBox::Refresh() {
  if (m_ROI > 0 && m_ROI <= ROICount() && !m_Stretch) eraseROI(m_ROI);
  drawROIs(false);
  update();
}

// --- scrolling -----------------------------------------------------------------------------

void zkPictureBox::onHScroll(int value) {
  if (m_Active > 0 && m_Active <= ROICount()) eraseROI(m_Active);
  m_OffsetX = -value;
  paintPicture();
  drawROIs(false);
  update();
}

void zkPictureBox::onVScroll(int value) {
  if (m_Active > 0 && m_Active <= ROICount()) eraseROI(m_Active);
  m_OffsetY = -value;
  paintPicture();
  update();
}

// --- regions: programmatic operations ------------------------------------------------------

int32_t zkPictureBox::ROI_Add(int32_t X, int32_t Y, int32_t dX, int32_t dY) {
  for (size_t r = 1; r < m_ROIs.size(); ++r) m_ROIs[r].Selected = 0;
  ROIRect roi;
  roi.Left = X > 0 ? X : (m_OffsetX <= 0 ? -m_OffsetX : 0);
  roi.Top = Y > 0 ? Y : (m_OffsetY <= 0 ? -m_OffsetY : 0);
  roi.Right = edgeFrom(roi.Left, dX);
  roi.Bottom = edgeFrom(roi.Top, dY);
  roi.Selected = -1;
  m_ROIs.push_back(roi);
  const int32_t r = ROICount();
  m_Active = r;
  if (!m_Stretch) drawROIs(true);
  Refresh();
  Q_EMIT ROIselect(r, roi.Left, roi.Top, dX, dY);
  return r;
}

void zkPictureBox::ROI_Remove(int16_t Index) {
  if (Index < 0 || Index >= ROICount()) raiseIndexError();
  eraseROI(Index + 1);
  m_ROIs.erase(m_ROIs.begin() + Index + 1);
  drawROIs(true);
}

void zkPictureBox::ROI_Select(int32_t Index, bool) {
  if (Index < 0 || Index > ROICount()) raiseIndexError();
  m_ROI = Index;
  for (int32_t r = 1; r <= ROICount(); ++r) {
    ROIRect& roi = m_ROIs[static_cast<size_t>(r)];
    if (!roi.Selected) continue;
    if (!m_Stretch) eraseROI(r);
    roi.Selected = 0;
  }
  ROIRect& chosen = m_ROIs[static_cast<size_t>(Index)];
  chosen.Selected = -1;
  drawROIs(true);
  Refresh();
  Q_EMIT ROIselect(Index, chosen.Left, chosen.Top, held(int64_t{chosen.Right} - chosen.Left),
                   held(int64_t{chosen.Bottom} - chosen.Top));
}

void zkPictureBox::ROI_Move(int16_t Index, int32_t& X, int32_t& Y, int32_t& dX, int32_t& dY) {
  if (Index < 1) return;
  if (Index > ROICount()) raiseIndexError();
  const ROIRect s = m_ROIs[static_cast<size_t>(Index)];
  // In 64 bits: the caller's values may lie at the ends of 32 bits.
  const int64_t W = m_PicWidth, H = m_PicHeight;
  int64_t x = X, y = Y, dx = dX, dy = dY;
  if (x != s.Left) {
    if (x + dx > W) x = W - dx;
    if (x < 0) x = 0;
  }
  if (y != s.Top) {
    if (y + dy > H) y = H - dy;
    if (y < 0) y = 0;
  }
  if (x + dx != s.Right && x + dx > W) dx = W - x;
  if (y + dy != s.Bottom && y + dy > H) dy = H - y;
  X = held(x);
  Y = held(y);
  dX = held(dx);
  dY = held(dy);

  const bool inView = m_OffsetX + x >= 0 && m_OffsetY + y >= 0 &&
                      m_OffsetX + x + dx <= width() - m_VScroll1->width() &&
                      m_OffsetY + y + dy <= height() - m_HScroll1->height();
  if (inView) {
    eraseROI(Index);
  } else {
    m_OffsetX = held(std::clamp<int64_t>(m_OffsetX + s.Left - x, std::min(0, -m_HScroll1->maximum()), 0));
    m_HScroll1->setValue(-m_OffsetX);
    m_OffsetY = held(std::clamp<int64_t>(m_OffsetY + s.Top - y, std::min(0, -m_VScroll1->maximum()), 0));
    m_VScroll1->setValue(-m_OffsetY);
  }
  ROIRect& roi = m_ROIs[static_cast<size_t>(Index)];
  roi.Left = X;
  roi.Top = Y;
  roi.Right = edgeFrom(X, dX);
  roi.Bottom = edgeFrom(Y, dY);
  drawROIs(true);
  Refresh();
}

void zkPictureBox::ROI_Clear() {
  m_ROIs.assign(1, ROIRect{});
  layout();
}

void zkPictureBox::Clear() { ROI_Clear(); }

int32_t zkPictureBox::GetSelectedROI() const {
  for (int32_t r = 1; r <= ROICount(); ++r)
    if (m_ROIs[static_cast<size_t>(r)].Selected) return r - 1;
  return -1;
}

// --- properties ----------------------------------------------------------------------------

void zkPictureBox::FileName(const std::string& name) {
  m_FileName = name;
  NotifyPropertyChanged("FileName");
}

void zkPictureBox::AllowROImove(bool v) {
  m_AllowROImove = v;
  NotifyPropertyChanged("AllowROImove");
}

void zkPictureBox::ShowROIs(bool v) {
  m_ShowROIs = v;
  NotifyPropertyChanged("ShowROIs");
  drawROIs(true);
  Refresh();
}

void zkPictureBox::SizeGrip(bool v) {
  m_SizeGrip = v;
  NotifyPropertyChanged("SizeGrip");
}

void zkPictureBox::Stretch(bool v) {
  m_Stretch = v;
  NotifyPropertyChanged("Stretch");
  m_HScroll1->setVisible(!v);
  m_VScroll1->setVisible(!v);
  layout();
}

void zkPictureBox::ROI(int32_t v) {
  if (v < 0 || v > ROICount())
    throw plat::AutomationError(plat::vbObjectError + 1, errorSource(),
                                "Index außerhalb des gültigen Bereiches");
  m_ROI = v;
}

int32_t zkPictureBox::X() const { return roiAt(m_ROI).Left; }
void zkPictureBox::X(int32_t v) { roiAt(m_ROI).Left = v; }
int32_t zkPictureBox::Y() const { return roiAt(m_ROI).Top; }
void zkPictureBox::Y(int32_t v) { roiAt(m_ROI).Top = v; }
int32_t zkPictureBox::dX() const {
  const ROIRect& r = roiAt(m_ROI);
  return held(int64_t{r.Right} - r.Left);
}
void zkPictureBox::dX(int32_t v) {
  ROIRect& r = roiAt(m_ROI);
  r.Right = edgeFrom(r.Left, v);
}
int32_t zkPictureBox::dY() const {
  const ROIRect& r = roiAt(m_ROI);
  return held(int64_t{r.Bottom} - r.Top);
}
void zkPictureBox::dY(int32_t v) {
  ROIRect& r = roiAt(m_ROI);
  r.Bottom = edgeFrom(r.Top, v);
}

void zkPictureBox::Picture(const QImage& picture) {
  m_Picture1.fill(picsurface::buttonFace());
  if (!picture.isNull()) {
    QPainter p(&m_Picture1);
    p.drawImage(0, 0, picture);
  }
  NotifyPropertyChanged("Picture");
}

// --- persistence ---------------------------------------------------------------------------

void zkPictureBox::InitProperties() {
  m_FileName.clear();
  m_AllowROImove = true;
  m_ShowROIs = true;
  m_SizeGrip = false;
  m_Stretch = false;
  m_HScroll1->setVisible(true);
  m_VScroll1->setVisible(true);
}

void zkPictureBox::ReadProperties(const zkPropertyBag& bag) {
  const QVariant picture = bag.ReadProperty("Picture");
  if (picture.canConvert<QImage>() && !picture.value<QImage>().isNull())
    Picture(picture.value<QImage>());
  m_FileName = bag.ReadProperty("FileName", QString()).toString().toStdString();
  m_AllowROImove = bag.ReadProperty("AllowROImove", true).toBool();
  m_ShowROIs = bag.ReadProperty("ShowROIs", true).toBool();
  m_SizeGrip = bag.ReadProperty("SizeGrip", false).toBool();
  m_Stretch = bag.ReadProperty("Stretch", false).toBool();
  m_HScroll1->setVisible(!m_Stretch);
  m_VScroll1->setVisible(!m_Stretch);
}

void zkPictureBox::WriteProperties(zkPropertyBag& bag) {
  // The picture is always stored as no picture.
  bag.WriteProperty("FileName", QString::fromStdString(m_FileName), QString());
  bag.WriteProperty("AllowROImove", m_AllowROImove, true);
  bag.WriteProperty("ShowROIs", m_ShowROIs, true);
  bag.WriteProperty("SizeGrip", m_SizeGrip, false);
  bag.WriteProperty("Stretch", m_Stretch, false);
}
