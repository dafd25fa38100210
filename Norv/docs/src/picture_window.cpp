// The picture window: loading, placing, drawing, scrolling, panning and zooming.
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <limits>

#include "Ostrakit/Ostrakit.h"
#include "activation.h"
#include "docs/doc_host.h"
#include "docs/picture_window.h"
#include "docs/texts.h"
#include "engine/texts.h"
#include "engine/unexpected_error.h"
#include "pixels.h"
#include "platform/automation_error.h"
#include "platform/messagebox.h"
#include "platform/numeric.h"
#include "platform/paths.h"
#include "platform/qt/pictures.h"

namespace docs {

namespace {

constexpr int32_t kEdge = 2;         // the sunken edge round the client area
constexpr int32_t kFrameHeight = 4;  // the sizing frame's height, used when centring after a zoom
constexpr int32_t kSmallStep = 20;   // the scroll bars' small step

int32_t ScrollExtent() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

// A grip that only resizes: the form draws the grip itself with its sunken edge.
class CornerGrip : public QSizeGrip {
 public:
  using QSizeGrip::QSizeGrip;

 protected:
  void paintEvent(QPaintEvent*) override {}
};

// The zoom-drag pointer: a magnifier with its hot spot in the lens.
const QCursor& MagnifierCursor() {
  static const QCursor cursor = [] {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::white, 5));
    g.drawEllipse(3, 3, 16, 16);
    g.drawLine(17, 17, 28, 28);
    g.setPen(QPen(Qt::black, 2.5));
    g.drawEllipse(3, 3, 16, 16);
    g.drawLine(17, 17, 28, 28);
    return QCursor(p, 11, 11);
  }();
  return cursor;
}

// Runs a handler of the window; a failure becomes the program's common error message naming
// the window and the handler.
template <class F>
void Trapped(const char* where, F&& f) {
  try {
    f();
  } catch (...) {
    const engine::ErrorInfo e = engine::CurrentError();
    engine::ShowUnexpectedError(e.description, e.number, std::string("frmDocPic::") + where);
  }
}

template <class F>
void Ignored(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

}  // namespace

int32_t Round(double x) {
  const double r = plat::roundHalfEven(x);
  if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
    throw plat::AutomationError(6, "Norvalis", ostrakit::runtimeErrorText(6));
  return static_cast<int32_t>(r);
}

frmDocPic::frmDocPic(DocHost& host, QWidget* parent)
    : DocWindow(DocKind::Pic, host, parent),
      picView_(new QWidget(this)),
      hScroll_(new QScrollBar(Qt::Horizontal, this)),
      vScroll_(new QScrollBar(Qt::Vertical, this)),
      grip_(new CornerGrip(this)) {
  setFocusPolicy(Qt::StrongFocus);
  SetCaption(GetResString(kTxtPictureCaption));
  picView_->setAutoFillBackground(false);
  picView_->setAttribute(Qt::WA_OpaquePaintEvent);
  picView_->installEventFilter(this);
  for (QScrollBar* bar : {hScroll_, vScroll_}) {
    bar->setSingleStep(kSmallStep);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setMinimum(0);
    bar->hide();
  }
  grip_->hide();
  connect(hScroll_, &QScrollBar::valueChanged, this, [this](int v) { scrolled(true, v); });
  connect(vScroll_, &QScrollBar::valueChanged, this, [this](int v) { scrolled(false, v); });
  new ActivationWatch(this, [this] { Activate(); });
}

frmDocPic::~frmDocPic() = default;

int32_t frmDocPic::VW() const { return picView_->width(); }
int32_t frmDocPic::VH() const { return picView_->height(); }

QWidget* frmDocPic::frameWidget() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
  return this;
}

bool frmDocPic::LoadPic(const std::string& fileName, bool& fNew) {
  // Paths from workspaces and the project tree may differ from the file's name in letter case.
  const QString path = QString::fromStdString(plat::findPathNoCase(plat::nativePath(fileName)));
  if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
  QFile file(path);
  QImage loaded;
  plat::qt::PictureRefusal why = plat::qt::PictureRefusal::None;
  if (file.open(QIODevice::ReadOnly))
    loaded = plat::qt::DecodePicture(file.readAll(), plat::qt::ViewCopy::WhereNotRgb32, &why);
  // A picture that the window could not hold with its copy for the screen is said here, before
  // anything of its size is made; the window keeps what it showed.
  if (why == plat::qt::PictureRefusal::TooLarge) {
    SayTooLarge();
    return false;
  }
  if (loaded.isNull()) throw plat::AutomationError(481, Name(), GetResString(kTxtInvalidPicture));

  m_Loading = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{m_Loading};
  fileName_ = fileName;
  pic_ = std::move(loaded);
  shown_ = plat::qt::ScreenPicture(pic_);
  if (pic_.width() != m_PicWidth || pic_.height() != m_PicHeight) fNew = true;
  m_PicWidth = pic_.width();
  m_PicHeight = pic_.height();
  if (m_Zoom == 0 || fNew) m_Zoom = 1;
  if (m_ZoomStart == 0 || fNew) m_ZoomStart = 1;
  Calc_Size(fNew);
  DrawPicture();
  m_Loading = false;
  if (fNew) {
    m_Placed = false;
    Form_Resize();
    Activate();
  }
  return true;
}

void frmDocPic::Calc_Size(bool fNew) {
  int32_t& left = m_PicRect.Left;
  int32_t& top = m_PicRect.Top;
  QWidget* frame = frameWidget();
  const Qt::WindowStates state = frame->windowState();
  if (fNew && !(state & (Qt::WindowMinimized | Qt::WindowMaximized))) {
    // The window's parts round the client area: the sub-window's frame and title bar (its
    // contents margins, known before it is first shown), or a top-level window's decoration.
    QSize extra = frameGeometry().size() - size();
    if (frame != this) {
      frame->ensurePolished();
      const QMargins m = frame->contentsMargins();
      extra = QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    const int32_t outerW = std::max(100, Round(DW() + 2 * kEdge) + extra.width());
    const int32_t outerH = std::max(10, Round(DH() + 2 * kEdge) + extra.height());
    if (frame == this)
      resize(outerW - extra.width(), outerH - extra.height());
    else
      frame->resize(outerW, outerH);
    const QSize now = frame == this ? frameGeometry().size() : frame->size();
    left = now.width() <= outerW ? 0 : Round((VW() - DW()) * 0.5);
    top = now.height() <= outerH ? 0 : Round((VH() - DH()) * 0.5);
  } else if (!fNew) {
    if (DW() - VW() < left)
      left = Round((VW() - DW()) * 0.5);
    else if (DW() + left < VW())
      left = Round(VW() - DW());
    if (DH() - VH() < top)
      top = Round((VH() - DH()) * 0.5);
    else if (DH() + top < VH())
      top = Round(VH() - DH());
  }
  m_PicRect.Right = Round(DW() + left);
  m_PicRect.Bottom = Round(DH() + top);
}

void frmDocPic::SayTooLarge() const {
  plat::messageBox(GetResString(kTxtPictureTooLarge), Caption(), plat::MB_OK | plat::MB_ICONERROR);
}

void frmDocPic::DrawPicture() {
  try {
    // The stretched size must exist before anything is drawn.
    Round(DW());
    Round(DH());
    m_PicRect.Right = Round(DW() + m_PicRect.Left + 1);
    m_PicRect.Bottom = Round(DH() + m_PicRect.Top + 1);
    m_OldRect = m_PicRect;
    picView_->update();
    UpdateScrollBars();
  } catch (...) {
    SayTooLarge();
    m_Failed = true;
    if (frameWidget()->isVisible()) frameWidget()->hide();
  }
}

void frmDocPic::ErasePicture() {
  const zkRect& r = m_OldRect;
  picView_->update(QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom + 19)));
}

void frmDocPic::paintView(QPaintEvent* event) {
  QPainter p(picView_);
  p.fillRect(event->rect(), palette().color(QPalette::Button));
  if (shown_.isNull()) return;
  const int32_t left = m_PicRect.Left, top = m_PicRect.Top;
  if (m_Zoom != 1)
    p.drawImage(QRect(left, top, Round(DW()), Round(DH())), shown_);  // no smoothing
  else
    p.drawImage(left, top, shown_);
}

void frmDocPic::UpdateScrollBars() {
  struct Bar {
    QScrollBar* bar;
    double shown;
    int32_t view;
    int32_t offset;
  };
  for (const Bar& b : {Bar{hScroll_, DW(), VW(), m_PicRect.Left}, Bar{vScroll_, DH(), VH(), m_PicRect.Top}}) {
    Ignored([&] {
      const QSignalBlocker quiet(b.bar);
      if (static_cast<float>(b.shown) > b.view) {
        // A page is the view: the thumb then takes the share of the track that the view shows of
        // the picture, and a click beside it scrolls by one view.
        b.bar->setPageStep(b.view);
        b.bar->setMaximum(Round(b.shown - b.view));
        b.bar->setValue(Round(-b.offset));
        b.bar->setEnabled(true);
      } else {
        // Value 0 as well, so that a later Home finds nothing to move.
        b.bar->setValue(0);
        b.bar->setEnabled(false);
      }
    });
  }
}

void frmDocPic::scrolled(bool horizontal, int value) {
  Trapped(horizontal ? "HScroll1_Change" : "VScroll1_Change", [&] {
    if (horizontal) {
      m_PicRect.Left = -value;
      m_PicRect.Right = Round(DW() + m_PicRect.Left);
    } else {
      m_PicRect.Top = -value;
    }
    DrawPicture();
  });
}

frmDocPic::Bars frmDocPic::BarsNeeded() const {
  const int32_t E = kEdge, F = kEdge, V = ScrollExtent(), H = ScrollExtent();
  const int32_t SW = width(), SH = height();
  const zkRect& r = m_PicRect;
  Bars need{SW - 2 * E < r.Right - r.Left - 1, SH - 2 * F < r.Bottom - r.Top - 1};
  if (need.horizontal && !need.vertical)
    need.vertical = SH - 2 * F < r.Bottom - r.Top - 1 + H;
  else if (need.vertical && !need.horizontal)
    need.horizontal = SW - 2 * E < r.Right - r.Left - 1 + V;
  return need;
}

void frmDocPic::Form_Resize() {
  if (m_Loading) return;
  const int32_t E = kEdge, F = kEdge, V = ScrollExtent(), H = ScrollExtent();
  const int32_t SW = width(), SH = height();
  const Bars need = BarsNeeded();
  const bool needH = need.horizontal, needV = need.vertical;
  Ignored([&] {
    vScroll_->setGeometry(SW - V - E, F, V, SH - 2 * F - (needH ? H : 0));
    vScroll_->setVisible(needV);
  });
  Ignored([&] {
    hScroll_->setGeometry(E, SH - H - F, SW - 2 * E - (needV ? V : 0), H);
    hScroll_->setVisible(needH);
  });
  Ignored([&] { picView_->setGeometry(E, F, SW - 2 * E - (needV ? V : 0), SH - 2 * F - (needH ? H : 0)); });
  Ignored([&] {
    const bool normal = !(frameWidget()->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    grip_->setGeometry(SW - V - E, SH - H - F, V, H);
    grip_->setVisible(normal && needH && needV);
  });
  m_OldRect = m_PicRect;
  ErasePicture();
  Ignored([&] { Calc_Size(false); });
  DrawPicture();
  update();
}

void frmDocPic::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const zkRect r{0, 0, width(), height()};
  zkForm().Draw3dEdge(p, r, vScroll_->width(), hScroll_->height(), grip_->isVisible());
}

void frmDocPic::resizeEvent(QResizeEvent*) { Form_Resize(); }

void frmDocPic::Calc_Move(float X, float Y) {
  if (static_cast<float>(DW()) > VW()) {
    int32_t& left = m_PicRect.Left;
    left = Round(X - m_StartX + m_StartRect.Left);
    if (left > 0) {
      m_StartX += left;
      left = 0;
    }
    const int32_t d = Round(DW() + left - VW());
    if (d < 0) {
      m_StartX += d;
      left = Round(VW() - DW());
    }
  }
  if (static_cast<float>(DH()) > VH()) {
    int32_t& top = m_PicRect.Top;
    top = Round(Y - m_StartY + m_StartRect.Top);
    if (top > 0) {
      m_StartY += top;
      top = 0;
    }
    const int32_t d = Round(DH() + top - VH());
    if (d < 0) {
      m_StartY += d;
      top = Round(VH() - DH());
    }
  }
}

void frmDocPic::CenterOnPoint(double px, double py) {
  // The point's fraction of the picture goes to the middle of the view.
  const double f = m_PicWidth > 0 ? px / m_PicWidth : 0;
  const double g = m_PicHeight > 0 ? py / m_PicHeight : 0;
  int32_t& left = m_PicRect.Left;
  int32_t& top = m_PicRect.Top;
  if (DW() <= VW()) {
    left = Round((VW() - DW()) / 2);
  } else {
    left = Round(VW() / 2.0 - f * DW());
    if (left > 0) left = 0;
    if (Round(DW() + left - VW()) < 0) left = Round(VW() - DW());
  }
  if (DH() <= VH()) {
    top = Round((VH() - DH() - kFrameHeight) / 2);
  } else {
    top = Round(VH() / 2.0 - g * DH());
    if (top > 0) top = 0;
    if (Round(DH() + top - VH()) < 0) top = Round(VH() - DH());
  }
}

int32_t frmDocPic::Zoom() const { return Round(m_Zoom * 100); }

void frmDocPic::SetZoom(int32_t percent) {
  m_Zoom = percent / 10.0 < 1 ? 0.1 : percent / 100.0;
  if (m_Zoom > 10) m_Zoom = 10;
  viewMouseDown(Qt::RightButton, 0, 0);
  ErasePicture();
  const QSize outer = frameWidget()->size();
  CenterOnPoint((outer.width() / 2.0 - m_PicRect.Left) / m_Zoom,
                (outer.height() / 2.0 - m_PicRect.Top) / m_Zoom);
  DrawPicture();
  // A picture that now outgrows the view (or fits it again) gets (or loses) its scroll bars.
  const Bars need = BarsNeeded();
  if (need.horizontal != !hScroll_->isHidden() || need.vertical != !vScroll_->isHidden()) Form_Resize();
  viewMouseUp(Qt::RightButton);
  host_.ShowZoom(Zoom());
}

void frmDocPic::viewMouseDown(Qt::MouseButton button, float X, float Y) {
  m_Dragging = true;
  m_StartX = X;
  m_StartY = Y;
  savedCaption_ = QString::fromStdString(Caption());
  m_StartRect = m_PicRect;
  m_ZoomStart = m_Zoom;
  picView_->setCursor(button == Qt::LeftButton ? QCursor(Qt::ClosedHandCursor) : MagnifierCursor());
}

void frmDocPic::viewMouseMove(Qt::MouseButtons buttons, float X, float Y) {
  if (!m_Dragging) return;
  if (buttons == Qt::LeftButton) {
    Calc_Move(X, Y);
    ErasePicture();
    DrawPicture();
    return;
  }
  m_Zoom = std::exp((m_StartY - Y) / 66.0) * m_ZoomStart;
  m_Zoom = std::clamp(m_Zoom, 0.1, 10.0);
  host_.ShowZoom(Zoom());
  ErasePicture();
  CenterOnPoint((X - m_StartRect.Left) / m_ZoomStart, (Y - m_StartRect.Top) / m_ZoomStart);
  Form_Resize();
  DrawPicture();
}

void frmDocPic::viewMouseUp(Qt::MouseButton button) {
  if (button != Qt::LeftButton) m_ZoomStart = m_Zoom;
  SetCaption(savedCaption_.toStdString());
  m_Dragging = false;
  picView_->unsetCursor();
}

bool frmDocPic::eventFilter(QObject* watched, QEvent* event) {
  if (watched != picView_) return false;
  switch (event->type()) {
    case QEvent::Paint:
      paintView(static_cast<QPaintEvent*>(event));
      return true;
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      Trapped("picView_MouseDown", [&] {
        viewMouseDown(e->button(), static_cast<float>(e->position().x()),
                      static_cast<float>(e->position().y()));
      });
      return true;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      Trapped("picView_MouseMove", [&] {
        viewMouseMove(e->buttons(), static_cast<float>(e->position().x()),
                      static_cast<float>(e->position().y()));
      });
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      Trapped("picView_MouseUp", [&] { viewMouseUp(e->button()); });
      return true;
    }
    case QEvent::Wheel: {
      auto* e = static_cast<QWheelEvent*>(event);
      Trapped("picView_MouseWheel", [&] { wheelScroll(e->angleDelta(), e->modifiers()); });
      return true;
    }
    default:
      return false;
  }
}

void frmDocPic::wheelScroll(QPoint angle, Qt::KeyboardModifiers modifiers) {
  // A notch (120) scrolls by the system's wheel lines, each a small step of the bar; with Shift
  // the vertical wheel scrolls horizontally.
  if (modifiers & Qt::ShiftModifier) angle = QPoint(angle.y() != 0 ? angle.y() : angle.x(), 0);
  const int lines = QApplication::wheelScrollLines();
  for (const auto& [bar, delta] : {std::pair{hScroll_, angle.x()}, std::pair{vScroll_, angle.y()}}) {
    if (delta == 0 || bar->isHidden() || !bar->isEnabled()) continue;
    bar->setValue(bar->value() - delta * lines * bar->singleStep() / 120);
  }
}

void frmDocPic::arrowMove(int dx, int dy) {
  if (m_Dragging) return;
  m_StartX = m_StartY = 0;
  Calc_Move(static_cast<float>(dx), static_cast<float>(dy));
  DrawPicture();
}

void frmDocPic::keyPressEvent(QKeyEvent* event) {
  Ignored([&] {
    m_StartRect = m_PicRect;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const int s = hScroll_->singleStep();
    switch (event->key()) {
      case Qt::Key_Plus:
        if (keypad) SetZoom(Round(m_Zoom * 100 * 1.5));
        break;
      case Qt::Key_Minus:
        if (keypad) SetZoom(Round(m_Zoom * 100 / 1.5));
        break;
      case Qt::Key_Home:
        if (mods == Qt::ControlModifier) {
          SetZoom(100);
        } else if (mods == Qt::NoModifier) {
          hScroll_->setValue(0);
          vScroll_->setValue(0);
        }
        break;
      case Qt::Key_Right: arrowMove(-s, 0); break;
      case Qt::Key_Left: arrowMove(s, 0); break;
      case Qt::Key_Up: arrowMove(0, s); break;
      case Qt::Key_Down: arrowMove(0, -s); break;
      default: QWidget::keyPressEvent(event); break;
    }
  });
}

void frmDocPic::Activate() {
  Ignored([&] {
    host_.SetActiveDocWindow(this);
    host_.ShowZoom(Zoom());
    host_.EnableZoom(true);
    if (m_Failed) {
      frameWidget()->close();
      return;
    }
    if (m_Placed) return;
    m_Placed = true;
    // Fit into the document area: never wider or taller than the MDI area's view.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !sub->mdiArea()) return;
    const QSize area = sub->mdiArea()->viewport()->size();
    const QRect g = sub->geometry();
    if (g.x() + g.width() > area.width()) sub->resize(area.width() - g.x(), sub->height());
    if (g.y() + g.height() > area.height()) sub->resize(sub->width(), area.height() - g.y() - 1);
  });
}

void frmDocPic::FormUnload() {
  host_.EnableZ(false);
  host_.EnableZoom(false);
  host_.ForgetActiveDocWindow(*this);
}

}  // namespace docs
