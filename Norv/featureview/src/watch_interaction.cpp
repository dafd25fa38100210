// The view's answers to its user: mouse presses, drags and releases on the picture, the
// auto-scroll, tool tips, keys, the panning and selector bars, the home button and the
// navigator.
#include <QBitmap>
#include <QCursor>
#include <qdrawutil.h>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "Ostrakit/zkWindow.h"
#include "engine/unexpected_error.h"
#include "featureview/rounding.h"
#include "nwatch_impl.h"
#include "texts/texts.h"
#include "watch_colors.h"

namespace featureview {

namespace {

constexpr int32_t kOverview = 225;  // side of the navigator's overview picture
constexpr int32_t kDialogFrame = 3;

// The magnifying glass shown while the right button zooms: 32 × 32, hot spot (14, 14).
QCursor magnifierCursor() {
  QBitmap shape(32, 32), mask(32, 32);
  for (QBitmap* b : {&shape, &mask}) {
    b->fill(Qt::color0);
    QPainter p(b);
    p.setPen(QPen(Qt::color1, b == &mask ? 4 : 2));
    p.drawEllipse(QRect(6, 6, 16, 16));
    p.drawLine(20, 20, 29, 29);
  }
  return QCursor(shape, mask, 14, 14);
}

}  // namespace

template <typename F>
void nWatch::Impl::trap(const char* handler, F&& f) {
  try {
    f();
  } catch (...) {
    const engine::ErrorInfo e = engine::CurrentError();
    engine::ShowUnexpectedError(e.description, e.number, std::string("nWatch::") + handler);
  }
}

// --- the picture's mouse --------------------------------------------------------------------

void WatchPicture::mousePressEvent(QMouseEvent* e) {
  view_->d_->pictureMouseDown(steuflor::ButtonCode(e->button()), steuflor::ShiftCode(e->modifiers()),
                              static_cast<float>(e->position().x()), static_cast<float>(e->position().y()),
                              e->globalPosition().toPoint());
}

void WatchPicture::mouseMoveEvent(QMouseEvent* e) {
  view_->d_->pictureMouseMove(steuflor::ButtonCode(e->buttons()), steuflor::ShiftCode(e->modifiers()),
                              static_cast<float>(e->position().x()), static_cast<float>(e->position().y()),
                              e->globalPosition().toPoint());
}

void WatchPicture::mouseReleaseEvent(QMouseEvent* e) {
  view_->d_->pictureMouseUp(steuflor::ButtonCode(e->button()), steuflor::ShiftCode(e->modifiers()),
                            static_cast<float>(e->position().x()), static_cast<float>(e->position().y()));
}

void nWatch::Impl::pictureMouseDown(int16_t button, int16_t shift, float x, float y, QPoint screen) {
  trap("picView_MouseDown", [&] {
    WatchModel& m = q->model_;
    PlotGeometry& g = q->geometry_;
    press.PressX = nint(x);
    press.PressY = nint(y);
    press.PressScrollX = g.ScrollX;
    press.PressScrollY = g.ScrollY;
    press.PressZoom = static_cast<float>(m.Props.Zoom);
    const int32_t hit = HitTest(m, g, x, y);
    if (hit) {
      HotPoint = hit;
      MouseMode = shift == 2 ? 3 : 4;
    } else if (button & 1) {
      MouseMode = 2;
      picView->setCursor(Qt::ClosedHandCursor);
    }
    if (button & 2) {
      picView->setCursor(magnifierCursor());
      MouseMode = 1;
      PressScreenY = screen.y();
    }
  });
}

void nWatch::Impl::pictureMouseMove(int16_t, int16_t shift, float x, float y, QPoint screen) {
  if (MoveBusy) {
    MoveBusy = false;
    return;
  }
  MoveBusy = true;
  bool done = false;
  trap("picView_MouseMove", [&] {
    WatchModel& m = q->model_;
    PlotGeometry& g = q->geometry_;
    switch (MouseMode) {
      case 0: {
        const int32_t hit = HitTest(m, g, x, y);
        if (shift != 0 || hit == 0 || !m.Props.ShowTipText) {
          TipPoint = 0;
          toolTip->Enabled(false);
        } else if (hit != TipPoint) {
          TipPoint = hit;
          tipText = m.TipText(hit);
          toolTip->Text(1, picView, tipText);
          toolTip->Enabled(true);
        }
        break;
      }
      case 1: {
        const double factor = std::clamp(press.PressZoom * std::exp((PressScreenY - screen.y()) / 100.0), 1.0, 100.0);
        m.Props.Zoom = factor;
        LayoutPlot();
        Calc_ZoomOffset(g, press, factor, picView->width(), picView->height());
        q->Calc_Scroll();
        redraw();
        int32_t zoom = nint(factor * 100);
        if (q->CangeZoom) q->CangeZoom(zoom);
        break;
      }
      case 2:
        if (m.Props.Zoom == 1) break;
        DragX = x;
        DragY = y;
        if (x < 0 || y < 0 || x > picView->width() || y > picView->height()) {
          tmrMove.start();
          break;
        }
        tmrMove.stop();
        Calc_DragOffset(g, press, m.Props.Zoom, x, y);
        q->Calc_Scroll();
        redraw();
        break;
      default:
        break;
    }
    done = true;
  });
  // A failed step leaves MoveBusy set, so that the next move is dropped.
  if (done) MoveBusy = false;
}

void nWatch::Impl::autoScrollTick() {
  if (MoveBusy) {
    MoveBusy = false;
    return;
  }
  trap("tmrMove_Timer", [&] {
    if (DragX < 0) press.PressX += nint(-DragX);
    if (DragX > picView->width()) press.PressX -= nint(DragX - picView->width());
    if (DragY < 0) press.PressY += nint(-DragY);
    if (DragY > picView->height()) press.PressY -= nint(DragY - picView->height());
    Calc_DragOffset(q->geometry_, press, q->model_.Props.Zoom, DragX, DragY);
    q->Calc_Scroll();
    redraw();
  });
}

void nWatch::Impl::pictureMouseUp(int16_t, int16_t shift, float x, float y) {
  const uint8_t entry = MouseMode;
  if (entry == 100) return;
  trap("picView_MouseUp", [&] {
    WatchModel& m = q->model_;
    tmrMove.stop();
    if (entry == 1 || entry == 2) redraw();
    if (entry == 3 && HitTest(m, q->geometry_, x, y) == HotPoint) {
      MouseMode = 100;
      m.SendToBack(HotPoint);
      redraw();
    }
    if (entry == 4 && HitTest(m, q->geometry_, x, y) == HotPoint) {
      if (m.Props.NNStyle != 0) {
        m.ShowNeighboursOf(HotPoint);
        m.Calc_ALND();
        redraw();
      }
      int16_t s = shift;
      if (q->PointClick) q->PointClick(m.Points[HotPoint].Id, s);
    }
  });
  MouseMode = 0;
  picView->unsetCursor();
}

// --- keys -----------------------------------------------------------------------------------

void nWatch::keyPressEvent(QKeyEvent* event) {
  int16_t code = ostrakit::VirtualKeyOf(event->key());
  if (event->modifiers() & Qt::KeypadModifier) {
    if (event->key() == Qt::Key_Plus) code = 107;
    if (event->key() == Qt::Key_Minus) code = 109;
  }
  int16_t shift = steuflor::ShiftCode(event->modifiers());
  if (KeyDown) KeyDown(code, shift);
  try {
    d_->handleKey(code, shift);
  } catch (...) {
    // Keys that cannot be carried out are ignored.
  }
  if (event->text().size() == 1 && KeyPress) {
    int16_t ascii = static_cast<int16_t>(event->text()[0].unicode());
    KeyPress(ascii);
  }
}

void nWatch::keyReleaseEvent(QKeyEvent* event) {
  int16_t code = ostrakit::VirtualKeyOf(event->key()), shift = steuflor::ShiftCode(event->modifiers());
  if (KeyUp) KeyUp(code, shift);
}

void nWatch::Impl::handleKey(int16_t keyCode, int16_t shift) {
  WatchModel& m = q->model_;
  auto step = [](QScrollBar* bar, int delta) {
    bar->setValue(std::clamp(bar->value() + delta, bar->minimum(), bar->maximum()));
  };
  auto raiseZ = [&] {
    if (q->CangeZ) q->CangeZ(m.Props.Z);
  };
  auto zoomTo = [&](double percent) {
    q->SetZoom(percent);
    int32_t zoom = q->Zoom();
    if (q->CangeZoom) q->CangeZoom(zoom);
  };
  switch (keyCode) {
    case 33:
      if (m.Props.Z < m.LastFeatureIndex()) q->SetZ(m.Props.Z + 1);
      raiseZ();
      break;
    case 34:
      if (m.Props.Z > -1) q->SetZ(m.Props.Z - 1);
      raiseZ();
      break;
    case 36:
      if (shift == 1) {
        q->SetZ(-1);
        raiseZ();
      } else if (shift == 2) {
        zoomTo(100);
      } else if (shift == 0) {
        HScroll1->setValue(HScroll1->minimum());
        VScroll1->setValue(VScroll1->minimum());
      }
      break;
    case 39: step(HScroll1, 40); break;
    case 37: step(HScroll1, -40); break;
    case 38: step(VScroll1, -40); break;
    case 40: step(VScroll1, 40); break;
    case 107: zoomTo(nint(q->Zoom() * 1.5)); break;
    case 109: zoomTo(nint(q->Zoom() / 1.5)); break;
    default: break;
  }
}

void nWatch::mouseMoveEvent(QMouseEvent* event) {
  // Over the control beside the picture: a move over the picture at the same coordinates.
  d_->pictureMouseMove(steuflor::ButtonCode(event->buttons()), steuflor::ShiftCode(event->modifiers()),
                       static_cast<float>(event->position().x()), static_cast<float>(event->position().y()),
                       event->globalPosition().toPoint());
}

void nWatch::focusOutEvent(QFocusEvent* event) {
  d_->lblTip->hide();
  QWidget::focusOutEvent(event);
}

// --- bars and the home button ---------------------------------------------------------------

void nWatch::Impl::panScrolled(bool horizontal, int value) {
  if (MouseMode != 0) return;
  trap(horizontal ? "HScroll1_Change" : "VScroll1_Change", [&] {
    PlotGeometry& g = q->geometry_;
    (horizontal ? g.ScrollX : g.ScrollY) = -nint((horizontal ? hScale : vScale) * value);
    redraw();
  });
}

void nWatch::Impl::selectorChanged(bool horizontal, int value) {
  trap(horizontal ? "HScroll2_Change" : "VScroll2_Change", [&] {
    lblTip->hide();
    if (barUsable()) {
      if (QComboBox* box = horizontal ? bar->CboX() : bar->CboY()) box->setCurrentIndex(value + 1);
    } else if (horizontal) {
      q->SetAxis_X(value);
    } else {
      q->SetAxis_Y(value);
    }
    if (q->Cange) q->Cange();
  });
}

void nWatch::Impl::selectorScrolled(bool horizontal, int value) {
  const WatchModel& m = q->model_;
  std::string name;
  if (value == -1)
    name = horizontal ? "2D-X" : "2D-Y";
  else if (value >= 0 && value < static_cast<int>(m.FeatureNames.size()))
    name = m.FeatureNames[value];
  else
    name = std::to_string(value + 1);
  lblTip->Caption(" " + name + " ");
  QScrollBar* s = horizontal ? HScroll2 : VScroll2;
  const int range = s->maximum() + 1;
  if (range == 0) return;
  const double share = static_cast<double>(value + 1) / range;
  if (horizontal)
    lblTip->move(nint(share * (HScroll2->width() - 3 * VScroll2->width()) + HScroll2->x() * 0.5),
                 HScroll2->y() + HScroll2->height());
  else
    lblTip->move(VScroll2->width(), nint(share * (VScroll2->height() - 3 * VScroll2->width()) + VScroll2->y()));
  lblTip->raise();
  lblTip->show();
}

void nWatch::Impl::homeClicked() {
  trap("btnHome_Click", [&] {
    picView->setFocus();
    WatchProperties& p = q->model_.Props;
    p.AutoRefresh = false;
    q->SetAxis_X(-1);
    q->SetAxis_Y(-1);
    q->Calc_Scroll();
    redraw();
    p.AutoRefresh = true;
  });
  q->model_.Props.AutoRefresh = true;
}

// --- navigator ------------------------------------------------------------------------------

WatchNavigator::WatchNavigator(nWatch* view) : QWidget(view), view_(view) {}

void WatchNavigator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  nWatch::Impl& d = *view_->d_;
  if (!open) {
    const QPalette pal = palette();
    p.fillRect(rect(), toQColor(static_cast<int32_t>(0x8000000F)));
    qDrawShadePanel(&p, rect(), pal, false, 1);
    const QRect inner = rect().adjusted(3, 3, -3, -3);
    p.fillRect(inner, toQColor(static_cast<int32_t>(0x80000005)));
    qDrawShadePanel(&p, inner, pal, true, 1);
    return;
  }
  p.fillRect(rect(), toQColor(view_->model_.Props.BackColor));
  p.setPen(Qt::black);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.drawImage(2, 2, image);
  // The frame marking the visible part; white over the data, black when it cannot move.
  p.translate(2, 2);
  p.setPen(QPen(d.NavigatorLocked ? Qt::black : Qt::white, 1));
  if (!d.NavigatorLocked) p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  d.drawFrameMarker(p);
}

void nWatch::Impl::drawFrameMarker(QPainter& p) {
  const Frame& f = NavFrame;
  const int32_t cx = (f.Left + f.Right) / 2, cy = (f.Top + f.Bottom) / 2;
  p.drawLine(cx - 10, cy, cx + 10, cy);
  p.drawLine(cx, cy - 10, cx, cy + 10);
  p.setBrush(Qt::NoBrush);
  p.drawRect(f.Left, f.Top, f.Right - f.Left - 1, f.Bottom - f.Top - 1);
}

void WatchNavigator::mousePressEvent(QMouseEvent* e) {
  view_->d_->navigatorDown(nint(e->position().x()), nint(e->position().y()));
}
void WatchNavigator::mouseMoveEvent(QMouseEvent* e) {
  view_->d_->navigatorMove(nint(e->position().x()), nint(e->position().y()));
}
void WatchNavigator::mouseReleaseEvent(QMouseEvent*) { view_->d_->navigatorUp(); }

void nWatch::Impl::navigatorDown(int32_t, int32_t) {
  trap("picPreView_MouseDown", [&] {
    WatchModel& m = q->model_;
    WatchProperties& props = m.Props;
    PlotGeometry& g = q->geometry_;
    press.PressScrollX = g.ScrollX;
    press.PressScrollY = g.ScrollY;
    const PlotGeometry savedGeometry = g;
    const WatchProperties savedProps = props;
    NavigatorLocked = props.Zoom == 1;

    g.PlotWidth = g.PlotHeight = g.PlotBase = kOverview;
    props.PointSize = 5;
    props.FrameSize = static_cast<int32_t>(std::floor((props.FrameSize - 5) / props.Zoom)) + 5;
    props.MaxSize = 10;
    props.MinSize = 2;
    g.ScrollX = g.ScrollY = 0;
    props.Zoom = 1;

    const int32_t s = scrollExtent();
    BTN->setGeometry(q->width() - s - kOverview - 4 * kDialogFrame - 4, q->height() - s - kOverview - 4 * kDialogFrame - 4,
                     kOverview + 4 * kDialogFrame + 4, kOverview + 4 * kDialogFrame + 4);
    BTN->raise();
    BTN->show();
    picPreView->setGeometry(q->width() - s - kOverview - 2 * kDialogFrame - 4,
                            q->height() - s - kOverview - 2 * kDialogFrame - 4, kOverview + 4, kOverview + 4);
    picPreView->raise();

    // The cursor goes to the middle of the screen, so that the frame can move in every direction.
    CursorX = QCursor::pos().x();
    CursorY = QCursor::pos().y();
    const QScreen* screen = q->screen() ? q->screen() : QGuiApplication::primaryScreen();
    const QPoint centre = screen ? screen->geometry().center() : QPoint();
    QCursor::setPos(centre);
    const QPoint anchor = picPreView->mapFromGlobal(centre);
    press.PressX = anchor.x();
    press.PressY = anchor.y();

    m.Calc_Shapes();
    picPreView->image = QImage(kOverview, kOverview, QImage::Format_RGB32);
    {
      QPainter p(&picPreView->image);
      draw(p, &picPreView->image, false, true, 0);
    }

    NavFrameWidth = m.XMin != m.XMax
                        ? static_cast<int32_t>(std::floor(savedGeometry.PlotWidth / static_cast<double>(savedGeometry.PlotBase) /
                                                          savedProps.Zoom * kOverview))
                        : kOverview;
    NavFrameHeight = m.YMin != m.YMax
                         ? static_cast<int32_t>(std::floor(savedGeometry.PlotHeight / static_cast<double>(savedGeometry.PlotBase) /
                                                           savedProps.Zoom * kOverview))
                         : kOverview;
    NavFrameStart.Left = nint(-static_cast<double>(NavFrameWidth) * savedGeometry.ScrollX / savedGeometry.PlotWidth);
    NavFrameStart.Top = nint(-static_cast<double>(NavFrameHeight) * savedGeometry.ScrollY / savedGeometry.PlotHeight);
    NavFrameStart.Right = NavFrameStart.Left + NavFrameWidth;
    NavFrameStart.Bottom = NavFrameStart.Top + NavFrameHeight;
    NavFrame = NavFrameStart;
    picPreView->open = true;
    picPreView->update();

    g = savedGeometry;
    props = savedProps;
    MouseMode = 2;
    picPreView->setCursor(Qt::BlankCursor);
    m.Calc_Shapes();
  });
}

void nWatch::Impl::navigatorMove(int32_t x, int32_t y) {
  if (MouseMode != 2 || NavigatorLocked || !picPreView->open) return;
  trap("picPreView_MouseMove", [&] {
    const int32_t limit = picPreView->width() - 4;
    auto axis = [limit](int32_t pos, int32_t& pressed, int32_t startLow, int32_t startHigh, int32_t size,
                        int32_t& low, int32_t& high) {
      low = pos + startLow - pressed;
      if (low < 0) {
        low = 0;
        high = size;
        pressed = pos + startLow;
        return;
      }
      high = pos + startHigh - pressed;
      if (high > limit) {
        high = limit;
        low = high - size;
        pressed = pos + startHigh - limit;
      }
    };
    axis(x, press.PressX, NavFrameStart.Left, NavFrameStart.Right, NavFrameWidth, NavFrame.Left, NavFrame.Right);
    axis(y, press.PressY, NavFrameStart.Top, NavFrameStart.Bottom, NavFrameHeight, NavFrame.Top, NavFrame.Bottom);
    picPreView->update();
    PlotGeometry& g = q->geometry_;
    if (NavFrameWidth) g.ScrollX = nint(-static_cast<double>(NavFrame.Left) * g.PlotWidth / NavFrameWidth);
    if (NavFrameHeight) g.ScrollY = nint(-static_cast<double>(NavFrame.Top) * g.PlotHeight / NavFrameHeight);
    q->Calc_Scroll();
    redraw();
  });
}

void nWatch::Impl::navigatorUp() {
  trap("picPreView_MouseUp", [&] {
    BTN->hide();
    QCursor::setPos(CursorX, CursorY);
    picPreView->unsetCursor();
    DrawNavigatorFrame();
    redraw();
  });
  MouseMode = 0;
}

}  // namespace featureview
