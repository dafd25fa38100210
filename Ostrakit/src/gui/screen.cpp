// Screen, printer, system metrics and colours, bitmap sizes.
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include "Ostrakit/zkAPI.h"
#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkScreen.h"
#include "gui.h"

namespace ostrakit::gui {

QApplication* application() { return qobject_cast<QApplication*>(QCoreApplication::instance()); }

QApplication& requireApplication() {
  QApplication* app = application();
  if (app == nullptr) raiseRuntimeError(errInvalidCall, "keine Bildschirmanzeige");
  return *app;
}

namespace {
QScreen& primaryScreen() {
  requireApplication();
  QScreen* s = QGuiApplication::primaryScreen();
  if (s == nullptr) raiseRuntimeError(errInvalidCall, "keine Bildschirmanzeige");
  return *s;
}
}  // namespace

QRect screenGeometry() { return primaryScreen().geometry(); }

float twipsPerPixelX() { return 1440.0f / static_cast<float>(primaryScreen().logicalDotsPerInchX()); }
float twipsPerPixelY() { return 1440.0f / static_cast<float>(primaryScreen().logicalDotsPerInchY()); }

}  // namespace ostrakit::gui

using namespace ostrakit;

namespace {

int32_t roundEven(double v) {
  double r = std::nearbyint(v);
  if (r > std::numeric_limits<int32_t>::max() || r < std::numeric_limits<int32_t>::min())
    raiseRuntimeError(errOverflow);
  return static_cast<int32_t>(r);
}

QStringList fontFamilies() {
  gui::requireApplication();
  return QFontDatabase::families();
}

std::string fontName(int16_t i) {
  QStringList f = fontFamilies();
  return i >= 0 && i < f.size() ? f[i].toStdString() : std::string();
}

QPrinter& validPrinter() {
  gui::requireApplication();
  QPrinter& p = CurrentPrinter();
  if (!CanPrint(p)) raiseRuntimeError(errPrinter);
  return p;
}

int32_t printerTwips(int dpi) { return roundEven(1440.0 / dpi); }

}  // namespace

bool ostrakit::CanPrint(const QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat) return !printer.outputFileName().isEmpty();
  return printer.isValid() && !printer.printerName().isEmpty();
}

QRect ostrakit::PrintedAtScreenSize(const QSize& shown, const QPaintDevice& screen,
                                    const QPaintDevice& printer, const QRect& room) {
  if (shown.isEmpty() || room.isEmpty()) return {room.topLeft(), QSize(0, 0)};
  const double width = shown.width() * static_cast<double>(printer.logicalDpiX()) /
                       std::max(1, screen.logicalDpiX());
  const double height = shown.height() * static_cast<double>(printer.logicalDpiY()) /
                        std::max(1, screen.logicalDpiY());
  const double fit = std::min({1.0, room.width() / width, room.height() / height});
  return {room.topLeft(), QSize(static_cast<int>(std::lround(width * fit)),
                                static_cast<int>(std::lround(height * fit)))};
}

float ostrakit::TwipsPerPixelX() { return gui::twipsPerPixelX(); }
float ostrakit::TwipsPerPixelY() { return gui::twipsPerPixelY(); }

// --- zkScreen -------------------------------------------------------------------------------------

int32_t zkScreen::TwipsPerPixelX() const { return roundEven(gui::twipsPerPixelX()); }
int32_t zkScreen::TwipsPerPixelY() const { return roundEven(gui::twipsPerPixelY()); }
int32_t zkScreen::HeightTwips() const {
  return roundEven(static_cast<float>(gui::screenGeometry().height()) *
                   gui::twipsPerPixelY());
}
int32_t zkScreen::WidthTwips() const {
  return roundEven(static_cast<float>(gui::screenGeometry().width()) *
                   gui::twipsPerPixelX());
}
int32_t zkScreen::HeightPixel() const {
  return roundEven(static_cast<float>(HeightTwips()) / gui::twipsPerPixelY());
}
int32_t zkScreen::WidthPixel() const {
  return roundEven(static_cast<float>(WidthTwips()) / gui::twipsPerPixelX());
}
std::string zkScreen::Fonts(int16_t i) const { return fontName(i); }
int32_t zkScreen::FontCount() const { return static_cast<int32_t>(fontFamilies().size()); }
float zkScreen::TwipX(float x) const { return x / gui::twipsPerPixelX(); }
float zkScreen::TwipY(float y) const { return y / gui::twipsPerPixelY(); }

// --- zkPrinter ------------------------------------------------------------------------------------

int32_t zkPrinter::TwipsPerPixelX() const { return printerTwips(validPrinter().resolution()); }
int32_t zkPrinter::TwipsPerPixelY() const { return printerTwips(validPrinter().resolution()); }
int32_t zkPrinter::Height() const {
  return roundEven(validPrinter().pageLayout().fullRectPoints().height() * 20.0);
}
int32_t zkPrinter::Width() const {
  return roundEven(validPrinter().pageLayout().fullRectPoints().width() * 20.0);
}
std::string zkPrinter::Fonts(int16_t i) const {
  validPrinter();
  return fontName(i);
}
int32_t zkPrinter::FontCount() const {
  validPrinter();
  return static_cast<int32_t>(fontFamilies().size());
}
std::string zkPrinter::DeviceName() const {
  QPrinter& p = validPrinter();
  return (p.printerName().isEmpty() ? p.outputFileName() : p.printerName()).toStdString();
}

// --- zkSystemMetrics ------------------------------------------------------------------------------

void zkSystemMetrics::ScaleMode(int32_t mode) {
  if (mode == 1) {
    factorX_ = roundEven(gui::twipsPerPixelX());
    factorY_ = roundEven(gui::twipsPerPixelY());
  } else if (mode == 3) {
    factorX_ = factorY_ = 1;
  } else {
    throw plat::AutomationError(MErrors::ObjectErrorNumber(1), kErrorSource,
                                MCommon::GetLangStr(10012));
  }
  scaleMode_ = mode;
}

int32_t zkSystemMetrics::x(int32_t index) const {
  int64_t v = int64_t{GetSystemMetrics(index)} * factorX_;
  if (v != static_cast<int32_t>(v)) raiseRuntimeError(errOverflow);
  return static_cast<int32_t>(v);
}

int32_t zkSystemMetrics::y(int32_t index) const {
  int64_t v = int64_t{GetSystemMetrics(index)} * factorY_;
  if (v != static_cast<int32_t>(v)) raiseRuntimeError(errOverflow);
  return static_cast<int32_t>(v);
}

int32_t zkSystemMetrics::GetSystemMetrics(int32_t index) {
  gui::requireApplication();
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) raiseRuntimeError(errInvalidCall, "keine Bildschirmanzeige");
  QStyle* style = QApplication::style();
  auto pm = [style](QStyle::PixelMetric m) { return style->pixelMetric(m); };
  const int caption = pm(QStyle::PM_TitleBarHeight);
  const int frame = pm(QStyle::PM_MdiSubWindowFrameWidth);
  switch (index) {
    case 0: return screen->geometry().width();
    case 1: return screen->geometry().height();
    case 2: case 3: case 9: case 10: case 20: case 21: return pm(QStyle::PM_ScrollBarExtent);
    case 4: return caption;
    case 5: case 6: return 1;
    case 7: case 8: return pm(QStyle::PM_DefaultFrameWidth);
    case 11: case 12: return pm(QStyle::PM_LargeIconSize);
    case 13: case 14: return 32;
    case 15:
      return QFontMetrics(QApplication::font("QMenuBar")).height() +
             2 * (pm(QStyle::PM_MenuBarVMargin) + pm(QStyle::PM_MenuBarPanelWidth)) + 8;
    case 16: return screen->availableGeometry().width();
    case 17: return screen->availableGeometry().height() - caption;
    case 19: return 1;
    case 28: case 34: return 4 * caption;
    case 29: case 35: return caption + 2 * frame;
    case 30: case 31: return pm(QStyle::PM_TitleBarButtonSize);
    case 32: case 33: return frame;
    case 36: case 37: return 2 * QGuiApplication::styleHints()->mouseDoubleClickDistance();
    case 38: case 39:
      return static_cast<int32_t>(std::lround(75.0 * screen->logicalDotsPerInchX() / 96.0));
    case 40: return QGuiApplication::isRightToLeft() ? 1 : 0;
    case 43: return 3;
    case 76: return screen->virtualGeometry().x();
    default: return 0;
  }
}

// --- zkSystemColors -------------------------------------------------------------------------------

int32_t zkSystemColors::GetSysColor(int32_t index) {
  struct Role {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
  };
  constexpr auto A = QPalette::Active, D = QPalette::Disabled;
  static constexpr Role kRoles[] = {
      {A, QPalette::Midlight},        {A, QPalette::NoRole},     {A, QPalette::Highlight},
      {D, QPalette::Highlight},       {A, QPalette::Window},     {A, QPalette::Base},
      {A, QPalette::Shadow},          {A, QPalette::WindowText}, {A, QPalette::Text},
      {A, QPalette::HighlightedText}, {A, QPalette::Button},     {A, QPalette::Button},
      {A, QPalette::Dark},            {A, QPalette::Highlight},  {A, QPalette::HighlightedText},
      {A, QPalette::Button},          {A, QPalette::Dark},       {D, QPalette::Text},
      {A, QPalette::ButtonText},      {D, QPalette::HighlightedText}, {A, QPalette::Light},
  };
  if (index < 0 || index >= static_cast<int32_t>(std::size(kRoles))) return 0;
  const Role& r = kRoles[index];
  if (gui::application() == nullptr || r.role == QPalette::NoRole) return zkAPI().GetSysColor(index);
  QColor c = QApplication::palette().color(r.group, r.role);
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

int32_t zkSystemColors::TranslateColor(uint32_t oleColor) {
  if ((oleColor & 0x80000000u) != 0) return GetSysColor(static_cast<int32_t>(oleColor & 0xFFFFu));
  return static_cast<int32_t>(oleColor & 0xFFFFFFu);
}

// --- zkBitmap -------------------------------------------------------------------------------------

void zkBitmap::GetBitmapSize(const QImage& hBitmap, int32_t& dX, int32_t& dY) const {
  if (hBitmap.isNull()) return;
  dX = hBitmap.width();
  dY = hBitmap.height();
}

bool zkBitmap::GetBitmapSizeS(const std::string& sBitmapFile, int32_t& dX, int32_t& dY) const {
  std::ifstream in(sBitmapFile, std::ios::binary);
  unsigned char header[54];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  auto le32 = [&header](int at) {
    return static_cast<int32_t>(uint32_t{header[at]} | uint32_t{header[at + 1]} << 8 |
                                uint32_t{header[at + 2]} << 16 | uint32_t{header[at + 3]} << 24);
  };
  dX = le32(18);
  dY = le32(22);
  return true;
}
