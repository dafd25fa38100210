// zkTaskBar: buttons for the sub-windows of an MDI area.
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkScreen.h"
#include "Steuflor/zkTaskBar.h"
#include "controls.h"

using namespace steuflor;

namespace {
bool IsTaskForm(QMdiSubWindow* w) {
  QVariant show = w->property("ShowInTaskbar");
  return !show.isValid() || show.toBool();
}
int32_t stateOf(const QWidget* w) { return w->isMinimized() ? 1 : w->isMaximized() ? 2 : 0; }
}  // namespace

zkTaskBar::zkTaskBar(QWidget* parent) : zkUserControl(parent) { setMouseTracking(true); }

zkTaskBar::~zkTaskBar() { QObject::disconnect(activation_); }

void zkTaskBar::InitProperties() {
  QWidget* form = parentWidget();
  if (form == nullptr || (qobject_cast<QMdiArea*>(form) == nullptr && form->findChild<QMdiArea*>() == nullptr))
    throw plat::AutomationError(20000, "TaskBar", "TaskBar control may be placed on MDI froms only");
}

void zkTaskBar::Forms(QMdiArea* area) {
  forms_ = area;
  if (isVisible() && UserMode()) hook();
}

void zkTaskBar::hook() {
  unhook();
  if (forms_)
    activation_ = QObject::connect(forms_, &QMdiArea::subWindowActivated, this,
                                   [this](QMdiSubWindow* w) { RefreshButtons(w); });
  hooked_ = true;
}

void zkTaskBar::unhook() {
  QObject::disconnect(activation_);
  hooked_ = false;
}

int zkTaskBar::rowHeight() const {
  return zkSystemMetrics::GetSystemMetrics(4) - 2 + 2 * edgeY_ + 3;
}

void zkTaskBar::RefreshButtons(QWidget* active) {
  ScanForms(active);
  ApplyChanges();
}

void zkTaskBar::ResetEntries() {
  if (!scanned_) {
    scanned_ = true;
    entries_.clear();
  }
  for (clsIcon& e : entries_) e.ResetFlags();
}

void zkTaskBar::AddOrUpdateEntry(QMdiSubWindow* w) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [w](const clsIcon& e) { return e.hwnd == w; });
  if (it != entries_.end()) {
    it->Title = w->windowTitle().toStdString();
    it->IsChanged = true;  // every write of the title counts as a change, as the system's did
    it->State = stateOf(w);
    it->MarkSeen();
  } else {
    w->installEventFilter(this);
    clsIcon& e = entries_.emplace_back();
    e.Title = w->windowTitle().toStdString();
    e.hwnd = w;
    e.State = stateOf(w);
    e.Icon = w->windowIcon();
  }
}

void zkTaskBar::ScanForms(QWidget* active) {
  ResetEntries();
  if (!forms_) return;
  for (QMdiSubWindow* w : forms_->subWindowList(QMdiArea::CreationOrder))
    if (IsTaskForm(w)) AddOrUpdateEntry(w);
  active_ = 0;
  for (size_t i = 0; i < entries_.size();) {
    clsIcon& e = entries_[i];
    if (e.hwnd != nullptr && e.hwnd == active) {
      if (stateOf(e.hwnd) != 1) active_ = static_cast<int>(i) + 1;
      ++i;
    } else if (e.IsSeen() && e.hwnd != nullptr) {
      ++i;
    } else {
      entries_.erase(entries_.begin() + static_cast<ptrdiff_t>(i));
    }
  }
}

void zkTaskBar::ApplyChanges() {
  const int count = static_cast<int>(entries_.size());
  if (count != lastCount_) {
    repaint();
  } else {
    for (int i = 1; i <= count; ++i) {
      clsIcon& e = entries_[static_cast<size_t>(i - 1)];
      if (e.IsNew) {
        if (e.State == 1 && e.hwnd) e.hwnd->hide();
        repaint();
        break;
      }
      if (e.IsChanged) {
        if (e.State == 1 && e.hwnd) e.hwnd->hide();
        InvalidateButton(i);
      } else if (i == active_ && i != lastActive_) {
        InvalidateButton(lastActive_);
        InvalidateButton(i);
        lastActive_ = i;
      }
    }
  }
  lastCount_ = count;
}

bool zkTaskBar::GetButtonRect(int i, QRect& r) const {
  const int W = width(), H = height(), n = static_cast<int>(entries_.size());
  if (n == 0) return false;
  const int align = Align();
  if (align == 1 || align == 2) {
    const int top = 1, bottom = H - 1;
    if (bottom - top <= 0) return false;
    const int w = std::min(roundEven(static_cast<double>(W - 3) / n - 3), 145);
    const int left = (w + 3) * (i - 1) + 1;
    r = QRect(QPoint(left, top), QPoint(left + w, bottom));
    return true;
  }
  const int left = 1, right = W - 1;
  if (right - left <= 0) return false;
  const int h = rowHeight() - 3;
  const int top = (h + 3) * (i - 1) + 1, bottom = top + h;
  if (bottom > H) return false;
  r = QRect(QPoint(left, top), QPoint(right, bottom));
  return true;
}

int zkTaskBar::ButtonAtPoint(double x, double y) const {
  const int n = static_cast<int>(entries_.size());
  if (n == 0) return 0;
  const int W = width(), H = height(), align = Align();
  int t = 0;
  if (align == 1 || align == 2) {
    if (!(1 < y && y < H - 1)) return 0;
    const int w = std::min(roundEven(static_cast<double>(W - 3) / n - 3), 145);
    // A bar too narrow for its buttons has no button under any point (and no division by zero).
    if (w + 3 <= 0) return 0;
    t = static_cast<int>(std::floor((x - 1) / (w + 3))) + 1;
  } else {
    if (!(1 < x && x < W - 1)) return 0;
    const int h = rowHeight() - 3;
    if (h + 3 <= 0) return 0;
    t = static_cast<int>(std::floor((y - 1) / (h + 3))) + 1;
  }
  return t >= 0 && t <= n ? t : 0;
}

bool zkTaskBar::IsInButton(double x, double y, int i) const {
  QRect r;
  if (!GetButtonRect(i, r)) return false;
  const int align = Align();
  if (align == 1 || align == 2)
    return 1 < y && y < height() - 1 && r.left() < x && x < r.right() + 1;
  return 1 < x && x < width() - 1 && r.top() < y && y < r.bottom() + 1;
}

void zkTaskBar::InvalidateButton(int i) {
  QRect r;
  if (i >= 1 && i <= static_cast<int>(entries_.size()) && GetButtonRect(i, r)) update(r);
}

void zkTaskBar::ActivateEntry(int i) {
  if (i < 1 || i > static_cast<int>(entries_.size())) return;
  active_ = i;
  clsIcon& e = entries_[static_cast<size_t>(i - 1)];
  if (!e.hwnd) return;
  auto* sub = qobject_cast<QMdiSubWindow*>(e.hwnd.data());
  if (e.State == 1) {
    e.hwnd->show();
    e.hwnd->showNormal();
  }
  if (forms_ && sub != nullptr) forms_->setActiveSubWindow(sub);
}

void zkTaskBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), sysColor(15));
  if (!scanned_ || !UserMode()) return;
  for (int i = 1; i <= static_cast<int>(entries_.size()); ++i) {
    QRect r;
    if (!GetButtonRect(i, r)) continue;
    const clsIcon& e = entries_[static_cast<size_t>(i - 1)];
    const QRect box(QPoint(r.left() + edgeX_, r.top() + edgeY_), QPoint(r.right() - edgeX_ - 1, r.bottom() - edgeY_ - 1));
    QFont f = font();
    const QRect edge(r.topLeft(), QSize(r.width() - 1, r.height() - 1));
    if (i == active_) {
      drawEdge(p, edge, Edge::SunkenOuter);
      p.fillRect(box, sysColor(20));
      f.setBold(true);
    } else if (i == pressed_ && inside_) {
      drawEdge(p, edge, Edge::SunkenOuter);
      p.fillRect(box, sysColor(15));
    } else {
      drawEdge(p, edge, Edge::RaisedInner);
      p.fillRect(box, sysColor(15));
    }
    QRect content(QPoint(r.left() + edgeX_ + 1, r.top() + edgeY_), QPoint(r.right() - edgeX_ - 1, r.bottom() - edgeY_ - 1));
    const int c = content.height();
    if (!e.Icon.isNull()) e.Icon.paint(&p, QRect(content.left(), content.top() + (c - 16) / 2, 16, 16));
    content.setLeft(content.left() + 18);
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm(f);
    const QString title = fm.elidedText(QString::fromStdString(e.Title), Qt::ElideRight, content.width() - 2);
    p.drawText(content.adjusted(1, 0, -1, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, title);
  }
}

void zkTaskBar::showEvent(QShowEvent*) {
  if (UserMode()) {
    hook();
    savedToolTip_ = toolTip();
    RefreshButtons(forms_ ? forms_->activeSubWindow() : nullptr);
  }
  if (Align() == 1 || Align() == 2) ExtHeight(rowHeight() * TwipsPerPixelY());
}

void zkTaskBar::hideEvent(QHideEvent*) {
  if (!UserMode()) return;
  // A hidden bar follows the area no more: the windows it shows again stay shown.
  unhook();
  ShowHiddenWindows();
}

void zkTaskBar::ShowHiddenWindows() {
  pressed_ = 0;
  inside_ = false;
  for (clsIcon& e : entries_)
    if (e.State == 1 && e.hwnd) e.hwnd->show();
}

void zkTaskBar::mousePressEvent(QMouseEvent* e) {
  if (!UserMode() || e->button() != Qt::LeftButton) return;
  const int i = ButtonAtPoint(e->position().x(), e->position().y());
  pressed_ = i;
  inside_ = i > 0;
  if (i > 0) InvalidateButton(i);
}

void zkTaskBar::mouseMoveEvent(QMouseEvent* e) {
  if (!UserMode()) return;
  const QPointF p = e->position();
  if (pressed_ > 0) {
    const bool in = IsInButton(p.x(), p.y(), pressed_);
    if (in != inside_) {
      inside_ = in;
      InvalidateButton(pressed_);
    }
  } else if (e->buttons() == Qt::NoButton) {
    toolTipRule(p.x(), p.y());
  }
}

void zkTaskBar::mouseReleaseEvent(QMouseEvent* e) {
  if (!UserMode()) return;
  const QPointF p = e->position();
  if (pressed_ > 0) {
    const int i = pressed_;
    if (IsInButton(p.x(), p.y(), i)) ActivateEntry(i);
    if (inside_) InvalidateButton(i);
    pressed_ = 0;
    inside_ = false;
    update();
    return;
  }
  if (e->button() != Qt::RightButton) return;
  const int i = ButtonAtPoint(p.x(), p.y());
  QMenu* menu = nullptr;
  if (i < 1) {
    if (OnTaskbarMenuRequired) OnTaskbarMenuRequired(menu);
  } else {
    ActivateEntry(i);
    InvalidateButton(i);
    QWidget* frm = entries_[static_cast<size_t>(active_ - 1)].hwnd;
    if (frm != nullptr) frm->setFocus();
    if (OnWindowMenuRequired) OnWindowMenuRequired(frm, menu);
  }
  if (menu != nullptr) menu->popup(QCursor::pos());
}

void zkTaskBar::toolTipRule(double x, double y) {
  const int i = ButtonAtPoint(x, y);
  QRect r;
  if (i > 0 && GetButtonRect(i, r) && r.left() + edgeX_ < x && x < r.right() + 1 - edgeX_ &&
      r.top() + edgeY_ < y && y < r.bottom() + 1 - edgeY_) {
    const QString title = QString::fromStdString(entries_[static_cast<size_t>(i - 1)].Title);
    if (QFontMetrics(font()).horizontalAdvance(title) > r.width() - 22) {
      setToolTip(title);
      titleTip_ = true;
      return;
    }
  }
  if (titleTip_) {
    setToolTip(savedToolTip_);
    titleTip_ = false;
  }
}

bool zkTaskBar::eventFilter(QObject*, QEvent* e) {
  switch (e->type()) {
    case QEvent::WindowTitleChange:
    case QEvent::WindowStateChange:
    case QEvent::Close:
      if (hooked_)
        QTimer::singleShot(0, this, [this] {
          if (hooked_) RefreshButtons(forms_ ? forms_->activeSubWindow() : nullptr);
        });
      break;
    default:
      break;
  }
  return false;
}
