// The hosting services: property bag, ambient and extender properties, resources, units.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLayout>
#include <algorithm>
#include <cmath>

#include "Ostrakit/zkScreen.h"
#include "Ostrakit/zkWindow.h"
#include "Steuflor/zkAlignLayout.h"
#include "Steuflor/zkUserControl.h"
#include "about.h"

namespace {
constexpr const char* kDesignMode = "zkDesignMode";

// Twips as pixels, rounded. A value beyond what a widget can take (a size read from a damaged
// setting) is kept at the largest a widget takes, so that it is not wrapped into a small or
// negative number; no number (NaN) is 0.
int toPixels(double twips, float tpp) {
  const double px = twips / tpp;
  if (std::isnan(px)) return 0;
  return static_cast<int>(std::lround(std::clamp<double>(px, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)));
}
}  // namespace

namespace steuflor {

std::string VersionText() {
  return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor);
}

QPixmap LoadResPicture(int id) { return QPixmap(QString(":/Steuflor/%1.png").arg(id)); }

float TwipsPerPixelX() { return ostrakit::TwipsPerPixelX(); }
float TwipsPerPixelY() { return ostrakit::TwipsPerPixelY(); }

int16_t ButtonCode(Qt::MouseButtons b) {
  return static_cast<int16_t>(((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) |
                              ((b & Qt::MiddleButton) ? 4 : 0));
}

int16_t ShiftCode(Qt::KeyboardModifiers m) {
  return static_cast<int16_t>(((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
                              ((m & Qt::AltModifier) ? 4 : 0));
}

}  // namespace steuflor

void zkInputEvents::RaiseMouse(const MouseEvent& event, const QMouseEvent* e, Qt::MouseButtons buttons,
                               double scaleX, double scaleY) {
  if (!event) return;
  int16_t button = steuflor::ButtonCode(buttons), shift = steuflor::ShiftCode(e->modifiers());
  float x = static_cast<float>(e->position().x() * scaleX), y = static_cast<float>(e->position().y() * scaleY);
  event(button, shift, x, y);
}

bool zkInputEvents::RaiseKeyPress(const QKeyEvent* e) const {
  int16_t code = ostrakit::VirtualKeyOf(e->key()), shift = steuflor::ShiftCode(e->modifiers());
  if (KeyDown) KeyDown(code, shift);
  if (e->text().size() != 1 || !KeyPress) return true;
  int16_t ascii = static_cast<int16_t>(e->text()[0].unicode());
  KeyPress(ascii);
  return ascii != 0;
}

void zkInputEvents::RaiseKeyRelease(const QKeyEvent* e) const {
  int16_t code = ostrakit::VirtualKeyOf(e->key()), shift = steuflor::ShiftCode(e->modifiers());
  if (KeyUp) KeyUp(code, shift);
}

QVariant zkPropertyBag::ReadProperty(const std::string& name, const QVariant& defaultValue) const {
  auto it = values_.find(name);
  return it == values_.end() ? defaultValue : it->second;
}

void zkPropertyBag::WriteProperty(const std::string& name, const QVariant& value,
                                  const QVariant& defaultValue) {
  if (defaultValue.isValid() && value == defaultValue)
    values_.erase(name);
  else
    values_[name] = value;
}

zkUserControl::zkUserControl(QWidget* parent) : QWidget(parent) {}
zkUserControl::~zkUserControl() = default;

void zkUserControl::AboutBox() const { steuflor::ShowAboutBox(ClassName()); }

bool zkUserControl::UserMode() const {
  for (const QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget())
    if (w->property(kDesignMode).toBool()) return false;
  return true;
}

void zkUserControl::setDesignMode(QWidget* container, bool design) {
  container->setProperty(kDesignMode, design);
}

QFont zkUserControl::AmbientFont() const {
  return parentWidget() != nullptr ? parentWidget()->font() : QApplication::font();
}

void zkUserControl::Align(int32_t align) {
  align_ = align;
  zkAlignLayout::Rearrange(parentWidget());
}

double zkUserControl::ExtLeft() const { return x() * steuflor::TwipsPerPixelX(); }
double zkUserControl::ExtTop() const { return y() * steuflor::TwipsPerPixelY(); }
double zkUserControl::ExtWidth() const { return width() * steuflor::TwipsPerPixelX(); }
double zkUserControl::ExtHeight() const { return height() * steuflor::TwipsPerPixelY(); }
void zkUserControl::ExtLeft(double t) { move(toPixels(t, steuflor::TwipsPerPixelX()), y()); }
void zkUserControl::ExtTop(double t) { move(x(), toPixels(t, steuflor::TwipsPerPixelY())); }
void zkUserControl::ExtWidth(double t) {
  resize(std::max(0, toPixels(t, steuflor::TwipsPerPixelX())), height());
  zkAlignLayout::Rearrange(parentWidget());
}
void zkUserControl::ExtHeight(double t) {
  resize(width(), std::max(0, toPixels(t, steuflor::TwipsPerPixelY())));
  zkAlignLayout::Rearrange(parentWidget());
}
void zkUserControl::Move(double left, double top, double width, double height) {
  setGeometry(toPixels(left, steuflor::TwipsPerPixelX()), toPixels(top, steuflor::TwipsPerPixelY()),
              toPixels(width, steuflor::TwipsPerPixelX()), toPixels(height, steuflor::TwipsPerPixelY()));
}
