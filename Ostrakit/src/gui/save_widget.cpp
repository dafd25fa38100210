#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "Ostrakit/zkSaveWidget.h"
#include "Ostrakit/zkScreen.h"

namespace ostrakit {

namespace {

double tx() { return TwipsPerPixelX(); }
double ty() { return TwipsPerPixelY(); }
int px(double twips, double perPixel) { return static_cast<int>(std::lround(twips / perPixel)); }

QRect screenOf(const QWidget& w) {
  QScreen* s = w.screen() != nullptr ? w.screen() : QGuiApplication::primaryScreen();
  return s != nullptr ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

double WidgetForm::Left() const { return w_.x() * tx(); }
void WidgetForm::Left(double v) { w_.move(px(v, tx()), w_.y()); }
double WidgetForm::Top() const { return w_.y() * ty(); }
void WidgetForm::Top(double v) { w_.move(w_.x(), px(v, ty())); }
double WidgetForm::Width() const { return w_.width() * tx(); }
void WidgetForm::Width(double v) { w_.resize(px(v, tx()), w_.height()); }
double WidgetForm::Height() const { return w_.height() * ty(); }
void WidgetForm::Height(double v) { w_.resize(w_.width(), px(v, ty())); }

int32_t WidgetForm::WindowState() const {
  if (w_.windowState() & Qt::WindowMinimized) return 1;
  if (w_.windowState() & Qt::WindowMaximized) return 2;
  return 0;
}

void WidgetForm::WindowState(int32_t v) {
  w_.setWindowState(v == 1 ? Qt::WindowMinimized : v == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

double WidgetForm::ScreenWidth() const { return screenOf(w_).width() * tx(); }
double WidgetForm::ScreenHeight() const { return screenOf(w_).height() * ty(); }

double TreeWidgetListView::ColumnWidth(int32_t column) const { return list_.columnWidth(column - 1) * tx(); }
void TreeWidgetListView::ColumnWidth(int32_t column, double width) {
  list_.setColumnWidth(column - 1, px(width, tx()));
}
void TreeWidgetListView::SortKey(int32_t key) { list_.sortByColumn(key, Qt::AscendingOrder); }

}  // namespace ostrakit
