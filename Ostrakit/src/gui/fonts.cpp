// zkCommon on the Qt side: font sizes, drawing fonts, shortened texts and printing a picture.
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPicture>
#include <cmath>
#include <cstdlib>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkPrintJob.h"
#include "Ostrakit/zkScreen.h"
#include "gui.h"

using namespace ostrakit;

namespace {

// a x b / c rounded to the nearest integer, halves away from zero (0 when c is 0).
int32_t mulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return 0;
  int64_t p = int64_t{a} * b;
  int64_t q = (std::llabs(p) + std::llabs(c) / 2) / std::llabs(c);
  return static_cast<int32_t>(((p < 0) != (c < 0)) ? -q : q);
}

constexpr int32_t DT_END_ELLIPSIS = 0x8000;
constexpr int32_t DT_PATH_ELLIPSIS = 0x4000;
constexpr int32_t DT_WORD_ELLIPSIS = 0x40000;

// The path with "..." in its middle: as much of its start as fits before the last element.
QString pathEllipsis(const QFontMetrics& fm, const QString& s, int width) {
  const QString dots = "...";
  int sep = std::max(s.lastIndexOf('/'), s.lastIndexOf('\\'));
  QString tail = sep >= 0 ? s.mid(sep) : s;
  for (int keep = sep; keep >= 0; --keep) {
    QString t = s.left(keep) + dots + tail;
    if (fm.horizontalAdvance(t) <= width) return t;
  }
  // Not even the last element fits: keep as much of its end as there is room for.
  for (int cut = 0; cut < tail.size(); ++cut) {
    QString t = dots + tail.mid(cut);
    if (fm.horizontalAdvance(t) <= width) return t;
  }
  return dots;
}

}  // namespace

void ostrakit::SetCellHeight(QFont& font, int32_t cellHeight, const QPaintDevice* device) {
  auto cell = [&](int pixels) {
    font.setPixelSize(pixels);
    return device != nullptr ? QFontMetrics(font, device).height() : QFontMetrics(font).height();
  };
  const int wanted = std::max(1, cellHeight);
  // A first guess from a large size, then single steps to the largest size that fits.
  const int reference = cell(100);
  int pixels = std::max(1, reference > 0 ? wanted * 100 / reference : wanted);
  while (pixels > 1 && cell(pixels) > wanted) --pixels;
  while (pixels < 4 * wanted && cell(pixels + 1) <= wanted) ++pixels;
  font.setPixelSize(pixels);
}

int32_t zkCommon::ScaleFontSize(const QPaintDevice* hDC, int32_t lSizePt) const {
  return mulDiv(lSizePt, hDC->logicalDpiY(), 72);
}

double zkCommon::MMperPixX(const QPaintDevice* hDC) const {
  return hDC->width() > 0 ? static_cast<double>(hDC->widthMM()) / hDC->width() : 0.0;
}

double zkCommon::MMperPixY(const QPaintDevice* hDC) const {
  return hDC->height() > 0 ? static_cast<double>(hDC->heightMM()) / hDC->height() : 0.0;
}

QFont zkCommon::CreateFontOLE(const QPaintDevice* hDC, const QFont& OLEFont, int32_t lWidth,
                              int32_t, int32_t, int32_t, int32_t, int32_t lQuality,
                              int32_t lPitchAndFamily) const {
  int32_t points = static_cast<int32_t>(std::nearbyint(OLEFont.pointSizeF()));
  QFont f(OLEFont.family());
  f.setWeight(OLEFont.weight());
  f.setItalic(OLEFont.italic());
  f.setUnderline(OLEFont.underline());
  f.setStrikeOut(OLEFont.strikeOut());
  if (lQuality == 3) f.setStyleStrategy(QFont::NoAntialias);
  if (lQuality == 4 || lQuality == 5) f.setStyleStrategy(QFont::PreferAntialias);
  switch (lPitchAndFamily & 0xF0) {
    case 0x10: f.setStyleHint(QFont::Serif); break;
    case 0x20: f.setStyleHint(QFont::SansSerif); break;
    case 0x30: f.setStyleHint(QFont::TypeWriter); break;
    case 0x40: f.setStyleHint(QFont::Cursive); break;
    case 0x50: f.setStyleHint(QFont::Decorative); break;
    default: break;
  }
  SetCellHeight(f, mulDiv(points, hDC->logicalDpiY(), 72), hDC);
  if (lWidth > 0) {
    int average = QFontMetrics(f, hDC).averageCharWidth();
    if (average > 0) f.setStretch(std::clamp(lWidth * 100 / average, 1, 4000));
  }
  return f;
}

std::string zkCommon::GetShortText(const QFont& lhDc, const std::string& s, int32_t Length,
                                   int32_t lStyle) const {
  QFontMetrics fm(lhDc);
  QString text = QString::fromStdString(s);
  if (fm.horizontalAdvance(text) <= Length) return s;
  if (lStyle == 0) lStyle = DT_PATH_ELLIPSIS;
  if ((lStyle & DT_PATH_ELLIPSIS) != 0) return pathEllipsis(fm, text, Length).toStdString();
  if ((lStyle & DT_WORD_ELLIPSIS) != 0) {
    QString cut = fm.elidedText(text, Qt::ElideRight, Length);
    return cut.replace(QChar(0x2026), "...").toStdString();
  }
  if ((lStyle & DT_END_ELLIPSIS) != 0) {
    for (qsizetype keep = text.size(); keep >= 0; --keep) {
      QString t = text.left(keep) + "...";
      if (fm.horizontalAdvance(t) <= Length) return t.toStdString();
    }
  }
  return s;
}

void zkCommon::PrintEMF(const QPicture& hFile, const std::string& sCaption, int32_t l, int32_t T,
                        int32_t r, int32_t b) const {
  PrintJob([&](QPrinter& printer) {
    // Coordinates from the paper's edge, so margins need no offsets. The printer is the program's
    // shared one: its page mode goes back to what it was when the page is done or has failed.
    struct KeepFullPage {
      QPrinter& printer;
      bool was = printer.fullPage();
      ~KeepFullPage() { printer.setFullPage(was); }
    } keep{printer};
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const double fx = MMperPixX(&printer), fy = MMperPixY(&printer);
    if (fx <= 0 || fy <= 0) raiseRuntimeError(errPrinter);
    const double left = std::nearbyint(l / fx), top = std::nearbyint(T / fy);
    const double right = std::nearbyint(printer.width() - r / fx);
    const double bottom = std::nearbyint(printer.height() - b / fy);

    QFont font("Tahoma", 12);
    font.setBold(true);
    painter.setFont(font);
    QFontMetricsF fm(font, &printer);
    QString caption = QString::fromStdString(sCaption);
    double x = left + ((right - left) - fm.horizontalAdvance(caption)) / 2;
    double y = (T - 10) / fy;
    painter.drawText(QPointF(x, y + fm.ascent()), caption);

    QRectF frame = hFile.boundingRect();
    if (frame.width() > 0 && frame.height() > 0 && right > left && bottom > top) {
      double scale = std::min((right - left) / frame.width(), (bottom - top) / frame.height());
      painter.save();
      painter.translate(left + ((right - left) - frame.width() * scale) / 2, top);
      painter.scale(scale, scale);
      painter.translate(-frame.topLeft());
      painter.drawPicture(0, 0, hFile);
      painter.restore();
    }
    return painter.end();
  });
}
