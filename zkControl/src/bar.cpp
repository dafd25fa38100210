// zkBar: layout, window states, properties, persistence, undocking and the splitter drag.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkForm.h"
#include "Steuflor/zkAlignLayout.h"
#include "Steuflor/zkBar.h"
#include "controls.h"
#include "floating.h"

using namespace steuflor;

namespace {

constexpr int kBorder = 5;
constexpr int kMargin = 2;

int b2i(bool v) { return v ? 1 : 0; }

// The parent form as the layout store sees it (twips).
class ParentView : public zkSaveBarParent {
 public:
  explicit ParentView(QWidget* bar) : bar_(bar) {}
  double Width() const override { return form() ? form()->width() * TwipsPerPixelX() : 0; }
  double Height() const override { return form() ? form()->height() * TwipsPerPixelY() : 0; }
  double ScaleWidth() const override { return Width(); }
  double ScaleHeight() const override { return Height(); }

 private:
  QWidget* form() const { return bar_->parentWidget(); }
  QWidget* bar_;
};

// The drag band: a halftone rectangle over the form, drawn as an overlay widget.
class Band : public QWidget {
 public:
  explicit Band(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName("zkBarDragBand");
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(Qt::NoPen);
    QBrush brush = zkForm().GetHalftoneBrush();
    brush.setColor(Qt::black);
    p.setBrush(brush);
    p.drawRect(rect());
  }
};

}  // namespace

zkBar::zkBar(QWidget* parent) : zkUserControl(parent) {
  sub_ = new zkSubClassing(this);
  sub_->InitProperties();
  sub_->Enabled(false);
  btnMin_ = new zkFlatButton(this);
  btnNorm_ = new zkFlatButton(this);
  btnMax_ = new zkFlatButton(this);
  btnClose_ = new zkFlatButton(this);
  lbl_ = new zkLabel(this);
  lbl_->InitProperties();
  lbl_->Caption("lbl");
  lbl_->AlignmentV(ZentriertV);
  for (zkFlatButton* b : {btnMin_, btnNorm_, btnMax_, btnClose_}) b->InitProperties();
  btnMin_->setObjectName("btnMin");
  btnNorm_->setObjectName("btnNorm");
  btnMax_->setObjectName("btnMax");
  btnClose_->setObjectName("btnClose");
  lbl_->setObjectName("lbl");

  sub_->AddMsg(ostrakit::WM_SHOWWINDOW);
  sub_->message = [this](HWND, UINT& msg, WPARAM& wParam, LPARAM&, bool&) {
    if (msg == ostrakit::WM_SHOWWINDOW && wParam != 0 && undocked_ && floating_) floating_->show();
  };
  btnMin_->Click = [this] { minimise(); };
  btnNorm_->Click = [this] { restore(); };
  btnMax_->Click = [this] { maximise(); };
  btnClose_->Click = [this] { close(); };
  lbl_->DblClick = [this] { captionDoubleClick(); };
  lbl_->MouseDown = [this](int16_t&, int16_t&, float&, float&) { Activated(true); };

  setMouseTracking(true);
  parentView_ = std::make_unique<ParentView>(this);
  Activated(false);
  QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    bool inside = now != nullptr && (now == this || isAncestorOf(now));
    if (inside != activated_) Activated(inside);
  });
}

zkBar::~zkBar() {
  if (floating_) delete floating_.data();
}

zkFlatButton* zkBar::Button(int index) const {
  zkFlatButton* const buttons[] = {btnMin_, btnNorm_, btnMax_, btnClose_};
  return index >= 0 && index < 4 ? buttons[index] : nullptr;
}

QWidget* zkBar::Content() const {
  for (QObject* o : children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w == nullptr || w == sub_ || w == lbl_ || w == btnMin_ || w == btnNorm_ || w == btnMax_ ||
        w == btnClose_ || w == overlay_ || w->isWindow())
      continue;
    return w;
  }
  return undocked_ && floating_ ? floating_->ChildObj.data() : nullptr;
}

zkSaveBarParent* zkBar::Parent() { return parentView_.get(); }

::UndockedBar* zkBar::UndockedBar() {
  if (!undockedBar_) undockedBar_ = std::make_shared<::UndockedBar>();
  return undockedBar_.get();
}

void zkBar::UndockedBar(std::shared_ptr<::UndockedBar> u) { undockedBar_ = std::move(u); }

// --- properties ------------------------------------------------------------------------------------

void zkBar::BackColor(uint32_t c) { backColor_ = c; NotifyPropertyChanged("BackColor"); layout(); }
void zkBar::Enabled(bool v) { setEnabled(v); NotifyPropertyChanged("Enabled"); layout(); }
void zkBar::Font(const QFont& f) {
  lbl_->Font(f);
  setFont(f);
  NotifyPropertyChanged("Font");
  layout();
}
void zkBar::BackStyle(int16_t v) { backStyle_ = v; NotifyPropertyChanged("BackStyle"); layout(); }
void zkBar::BorderStyle(int16_t v) { borderStyle_ = v; NotifyPropertyChanged("BorderStyle"); layout(); }
void zkBar::Refresh() {
  repaint();
  layout();
}
void zkBar::Caption(const std::string& c) { lbl_->Caption(c); NotifyPropertyChanged("Caption"); layout(); }
void zkBar::NormalSize(double v) {
  normalSize_ = static_cast<float>(v);
  dockedSize_ = static_cast<int32_t>(std::lround(v));
  NotifyPropertyChanged("NormalSize");
}
void zkBar::BtnAnimation(bool v) {
  btnAnimation_ = v;
  NotifyPropertyChanged("BtnAnimation");
  for (zkFlatButton* b : {btnMin_, btnNorm_, btnMax_, btnClose_}) b->Animation(v);
}
void zkBar::Auto(bool v) { auto_ = v; NotifyPropertyChanged("Auto"); }
void zkBar::MinButton(bool v) { minButton_ = v; SetButtons(); NotifyPropertyChanged("MinButton"); layout(); }
void zkBar::MaxButton(bool v) { maxButton_ = v; SetButtons(); NotifyPropertyChanged("MaxButton"); layout(); }
void zkBar::CloseButton(bool v) { closeButton_ = v; SetButtons(); NotifyPropertyChanged("CloseButton"); layout(); }

void zkBar::Activated(bool v) {
  activated_ = v;
  const bool active = v && state_ != zkMinimized;
  lbl_->BackColor(static_cast<uint32_t>(zkSystemColors::GetSysColor(active ? 2 : 3)));
  lbl_->ForeColor(static_cast<uint32_t>(zkSystemColors::GetSysColor(active ? 9 : 19)));
}

int32_t zkBar::LimitLeft() const { return roundEven(limitLeft_ * TwipsPerPixelX()); }
void zkBar::LimitLeft(int32_t twips) {
  limitLeft_ = roundEven(std::max(twips, 0) / TwipsPerPixelX());
  NotifyPropertyChanged("LimitLeft");
  layout();
}

int32_t zkBar::ClientTop() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return roundEven(y() * TwipsPerPixelY() + client_.top() * TwipsPerPixelY());
}
int32_t zkBar::ClientLeft() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return roundEven(x() * TwipsPerPixelX() + client_.left() * TwipsPerPixelX());
}
int32_t zkBar::ClientWidth() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return roundEven(client_.width() * TwipsPerPixelX());
}
int32_t zkBar::ClientHeight() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return roundEven(client_.height() * TwipsPerPixelY());
}
void zkBar::ClientTop(int32_t t) { client_.moveTop(roundEven(t / TwipsPerPixelY())); NotifyPropertyChanged("ClientTop"); }
void zkBar::ClientLeft(int32_t t) { client_.moveLeft(roundEven(t / TwipsPerPixelX())); NotifyPropertyChanged("ClientLeft"); }
void zkBar::ClientWidth(int32_t t) { client_.setWidth(roundEven(t / TwipsPerPixelX())); NotifyPropertyChanged("ClientWidth"); }
void zkBar::ClientHeight(int32_t t) { client_.setHeight(roundEven(t / TwipsPerPixelY())); NotifyPropertyChanged("ClientHeight"); }
void zkBar::SizeMode(int32_t v) { sizeMode_ = v; NotifyPropertyChanged("SizeMode"); }
void zkBar::AutoSizeClient(bool v) { autoSizeClient_ = v; NotifyPropertyChanged("AutoSizeClient"); }
void zkBar::MinimizedPosition(int32_t v) { minimizedPosition_ = v; NotifyPropertyChanged("MinimizedPosition"); }
void zkBar::LockWndUpdate(bool v) { lockWndUpdate_ = v; NotifyPropertyChanged("LockWndUpdate"); }
void zkBar::AllowUndocking(bool v) { allowUndocking_ = v; NotifyPropertyChanged("AllowUndocking"); }

int32_t zkBar::MinSize() const {
  const int th = captionHeight();
  const int n = b2i(minButton_) + b2i(maxButton_) + b2i(closeButton_) + b2i(minButton_ || maxButton_);
  switch (Align()) {
    case 1: case 2: return roundEven(th * TwipsPerPixelY());
    case 0: case 3: case 4: return roundEven(th * TwipsPerPixelX() * n);
    default: return 0;
  }
}

// --- layout ----------------------------------------------------------------------------------------

int zkBar::captionHeight() const { return roundEven(lbl_->TextHeight("Éq")); }

bool zkBar::widthSized() const { return Align() != 1 && Align() != 2; }
bool zkBar::sizedSideways() const { return Align() == 3 || Align() == 4; }

void zkBar::SetButtons() {
  btnMin_->setVisible(minButton_);
  btnMax_->setVisible(maxButton_);
  btnNorm_->setVisible(minButton_ || maxButton_);
  btnClose_->setVisible(closeButton_);
  const int a = Align();
  btnMin_->Picture(LoadResPicture(a == 3 ? 202 : a == 4 ? 203 : 201).toImage());
  btnNorm_->Picture(LoadResPicture(a == 3 ? 205 : a == 4 ? 206 : 204).toImage());
  btnMax_->Picture(LoadResPicture(207).toImage());
  btnClose_->Picture(LoadResPicture(208).toImage());
}

void zkBar::layout() {
  if (!auto_ || state_ == zkUndocked) return;
  if (lockWndUpdate_) setUpdatesEnabled(false);
  const int SW = width(), SH = height();
  const int a = Align();
  const bool anyButton = minButton_ || maxButton_ || closeButton_;
  int th = 0;
  if (lbl_->Caption().empty() && !anyButton) {
    lbl_->hide();
  } else {
    th = captionHeight();
    lbl_->show();
  }
  const int n = b2i(minButton_) + b2i(maxButton_) + b2i(closeButton_) + b2i(minButton_ || maxButton_);
  int m = anyButton ? ((a == 3 || a == 4) ? th * n + 5 : th * 4 + 5) : th * 4;
  // A bar docked right keeps its minimum as a size on its own side (the drag compares sizes).
  minSize_ = std::max(m, limitLeft_);

  int mL = 0, mT = 0, mR = 0, mB = 0, bL = 0, bT = 0, bR = 0, bB = 0, x0 = 0, y0 = 0;
  bool vertical = false;
  QWidget* content = Content();
  switch (state_) {
    case zkNormal:
      if (a == 3) { bR = kBorder; x0 = SW - bR - mR; }
      else if (a == 4) { bL = kBorder; x0 = mL; }
      else if (a == 2) { if (sizeMode_ != 0) { bT = kBorder; y0 = mT; } }
      else if (a == 1) { bB = kBorder; y0 = SH - mB - bB; }
      else {
        zkCommon c;
        if (c.GetBit(sizeMode_, 0)) bL = kBorder;
        if (c.GetBit(sizeMode_, 1)) bR = kBorder;
        if (c.GetBit(sizeMode_, 2)) bT = kBorder;
        if (c.GetBit(sizeMode_, 3)) bB = kBorder;
        x0 = SW - bR;
      }
      if (content != nullptr && !undocked_) content->setVisible(true);
      break;
    case zkMinimized:
      if (a == 3) { vertical = true; mR = kMargin; }
      else if (a == 4) { vertical = true; mL = kMargin; }
      else if (a == 2) mT = kMargin;
      else if (a == 1) mB = kMargin;
      else vertical = minimizedPosition_ == zkLEFT || minimizedPosition_ == zkRIGHT;
      if (content != nullptr) content->setVisible(false);
      break;
    default:
      break;
  }
  const int L = mL + bL, T = mT + bT, R = mR + bR, B = mB + bB;
  const int k = b2i(minButton_ || maxButton_) + b2i(minButton_) + b2i(maxButton_) + b2i(btnClose_->isVisibleTo(this));
  lbl_->TextVertikal(vertical);
  if (vertical) {
    lbl_->setGeometry(L, T + k * th, th, SH - k * th);
    btnMin_->setGeometry(L, T, th, th);
    btnNorm_->setGeometry(L, T + b2i(minButton_) * th, th, th);
    btnMax_->setGeometry(L, T + (b2i(minButton_) + b2i(maxButton_)) * th, th, th);
    btnClose_->setGeometry(L, T + (b2i(minButton_) + b2i(maxButton_) + b2i(minButton_ || maxButton_)) * th, th, th);
  } else {
    lbl_->setGeometry(L, T, SW - (L + R) - k * th, th);
    btnMin_->setGeometry(SW - R - (2 + b2i(maxButton_) + b2i(closeButton_)) * th, T, th, th);
    btnNorm_->setGeometry(SW - R - (1 + b2i(maxButton_) + b2i(closeButton_)) * th, T, th, th);
    btnMax_->setGeometry(SW - R - (1 + b2i(closeButton_)) * th, T, th, th);
    btnClose_->setGeometry(SW - R - th, T, th, th);
    if (hasWidthZone_) widthZone_ = QRect(QPoint(x0, 0), QPoint(x0 + 6, SH - T - B));
    if (hasHeightZone_) heightZone_ = QRect(QPoint(0, y0), QPoint(SW - R, y0 + 6));
    client_ = QRect(L, T + th, SW - (L + R), SH - (T + B + th));
  }
  if (state_ == zkNormal) normalSize_ = static_cast<float>(widthSized() ? ExtWidth() : ExtHeight());
  switch (state_) {
    case zkNormal: btnMin_->Enabled(true); btnNorm_->Enabled(false); btnMax_->Enabled(true); break;
    case zkMinimized: btnMin_->Enabled(false); btnNorm_->Enabled(true); btnMax_->Enabled(true); break;
    case zkMaximized: btnMin_->Enabled(true); btnNorm_->Enabled(true); btnMax_->Enabled(false); break;
    default: break;
  }
  btnClose_->Enabled(true);
  if (content != nullptr && !undocked_ && state_ != zkMinimized && autoSizeClient_) {
    for (QObject* o : children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w == nullptr || w == sub_ || w == lbl_ || w == btnMin_ || w == btnNorm_ || w == btnMax_ ||
          w == btnClose_ || w == overlay_ || w->isWindow())
        continue;
      w->setGeometry(client_);
    }
  }
  if (lockWndUpdate_) setUpdatesEnabled(true);
  if (Resize) Resize();
}

void zkBar::resizeEvent(QResizeEvent*) { layout(); }

void zkBar::showEvent(QShowEvent*) {
  const int a = Align();
  hasHeightZone_ = hasWidthZone_ = false;
  if (a == 3 || a == 4) hasWidthZone_ = true;
  else if (a == 1 || a == 2) hasHeightZone_ = true;
  else if (sizeMode_ == zkLEFT || sizeMode_ == zkRIGHT) hasWidthZone_ = true;
  else if (sizeMode_ == zkTOP || sizeMode_ == zkBOTTOM) hasHeightZone_ = true;
  if (!hasHeightZone_) heightZone_.reset();
  if (!hasWidthZone_) widthZone_.reset();
  SetButtons();
  layout();
  lbl_->Refresh();
  update();
}

void zkBar::paintEvent(QPaintEvent*) {
  if (backStyle_ == 0) return;
  QPainter p(this);
  p.fillRect(rect(), oleColor(backColor_));
}

// --- window states ---------------------------------------------------------------------------------

void zkBar::raiseButtonClick(int32_t button) {
  if (ButtonClick) ButtonClick(button);
}

void zkBar::saveNormal() {
  if (state_ == zkNormal) normalSize_ = static_cast<float>(sizedSideways() ? ExtWidth() : ExtHeight());
}

void zkBar::minimise() {
  const int a = Align();
  if (a == 3 || a == 4) {
    lbl_->TextVertikal(true);
    saveNormal();
    state_ = zkMinimized;
    ExtWidth((btnMin_->width() + 2) * TwipsPerPixelX());
  } else if (a == 2 || a == 0) {
    // A bar that is not docked minimises to its caption strip like a bottom bar, so that
    // restoring, which gives such a bar its height back, undoes it.
    saveNormal();
    state_ = zkMinimized;
    ExtHeight((btnMin_->height() + 2) * TwipsPerPixelY());
  }
  Activated(false);
  raiseButtonClick(1);
  Refresh();
}

void zkBar::restore() {
  lbl_->TextVertikal(false);
  const int a = Align();
  if (a != 1) {
    state_ = zkNormal;
    if (sizedSideways())
      ExtWidth(normalSize_);
    else
      ExtHeight(normalSize_);
  }
  raiseButtonClick(0);
  Refresh();
}

void zkBar::maximise() {
  lbl_->TextVertikal(false);
  const int a = Align();
  QWidget* form = parentWidget();
  if (form != nullptr && a != 1) {
    saveNormal();
    state_ = zkMaximized;
    if (a == 3) ExtWidth(zkForm().InWidthTwp(form));
    else if (a == 4) ExtWidth(zkForm().InWidthTwp(form) + 5);
    else if (a == 2) ExtHeight(zkForm().InHeightTwp(form));
    else {
      // Not docked: as tall as the form's client area, the bottom edge kept.
      const double h = zkForm().InHeightTwp(form);
      ExtTop(ExtTop() + ExtHeight() - h);
      ExtHeight(h);
    }
  }
  raiseButtonClick(2);
  Refresh();
}

void zkBar::close() {
  if (Align() != 1) {
    saveNormal();
    state_ = zkClosed;
    if (sizedSideways())
      ExtWidth(0);
    else
      ExtHeight(0);
  }
  raiseButtonClick(3);
}

void zkBar::WindowState(int32_t v) {
  switch (v) {
    case 0: restore(); break;
    case 1: minimise(); break;
    case 2: maximise(); break;
    case 3: close(); break;
    case 4: captionDoubleClick(); break;
    default: break;
  }
  NotifyPropertyChanged("WindowState");
  raiseButtonClick(v);
}

// --- undocking -------------------------------------------------------------------------------------

void zkBar::captionDoubleClick() {
  if (!allowUndocking_ && state_ != zkUndocked) {
    if (DblClick) DblClick();
    return;
  }
  if (undocked_)
    dockBack();
  else
    undock();
}

void zkBar::undock() {
  QWidget* form = parentWidget();
  auto* floating = new frmParent(form);
  floating_ = floating;
  QWidget* content = Content();
  floating->ChildObj = content;
  if (content != nullptr) {
    content->setParent(floating);
    content->setVisible(true);
  }
  floating->CaptionLabel = lbl_;
  floating->UndockedBar(UndockedBar());
  floating->zkBarCtl(this);
  floating->setWindowTitle(QString::fromStdString(Caption()));
  undockedBar_->ApplyPosition();
  floating->SubClassing(true);
  if (!closeButton_)
    floating->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  if (content != nullptr) zkForm().MoveToForm(floating, content);
  if (form != nullptr && form->isVisible()) {
    floating->show();
  } else if (form != nullptr) {
    sub_->hwnd(form);
    sub_->Enabled(true);
  }
  state_ = zkUndocked;
  setVisible(false);
  const int a = Align();
  if (a == 3 || a == 4) {
    dockedSize_ = static_cast<int32_t>(std::lround(ExtWidth()));
    ExtWidth(0);
  } else if (a == 1 || a == 2) {
    dockedSize_ = static_cast<int32_t>(std::lround(ExtHeight()));
    ExtHeight(0);
  }
  undocked_ = true;
  zkAlignLayout::Rearrange(form);
}

void zkBar::dockBack() {
  sub_->hwnd(parentWidget());
  sub_->Enabled(false);
  QPointer<frmParent> floating = floating_;
  if (floating && floating->ChildObj) floating->ChildObj->setParent(this);
  if (floating) floating->Unload();
  floating_ = nullptr;
  undocked_ = false;
  WindowState(UndockedBar()->DockedWindowState());
  if (state_ != zkClosed && dockedSize_ > 0) {
    const int a = Align();
    if (a == 3 || a == 4) {
      ExtWidth(dockedSize_);
    } else if (a == 1 || a == 2) {
      // The top the bar had docked is set as the control always set it; on a form with an
      // align layout the rearrangement below places the bar at its edge again.
      ExtHeight(dockedSize_);
      ExtTop(ExtHeight() + 200);
    }
    setVisible(true);
  }
  if (QWidget* content = Content(); content != nullptr && state_ == zkMinimized) content->hide();
  zkAlignLayout::Rearrange(parentWidget());
  layout();
}

// --- splitter drag ---------------------------------------------------------------------------------

int zkBar::HitTestHeightZone(QPointF p) const {
  if (!heightZone_) return 0;
  const QRect& z = *heightZone_;
  return p.x() >= z.left() && p.x() <= z.right() && p.y() >= z.top() && p.y() <= z.bottom() ? 1 : 0;
}

int zkBar::HitTestWidthZone(QPointF p) const {
  if (!widthZone_) return 0;
  const QRect& z = *widthZone_;
  return p.x() >= z.left() && p.x() <= z.right() && p.y() >= z.top() && p.y() <= z.bottom() ? 1 : 0;
}

int zkBar::DragOffset(double X, double Y) const {
  const int m = minSize_;
  if (!heightDrag_) {
    if (Align() == 4) {
      // Docked right: the bar grows to the left; its width is SW - d.
      const double w = width() - (X - x0_);
      if (w < m) return minButton_ ? width() - btnMin_->width() : width() - m;
      if (w > width() + reach_ - m) return maxButton_ ? -reach_ : m - reach_;
      return roundEven(X - x0_);
    }
    if (X < m) return roundEven(minButton_ ? btnMin_->width() - anchor_ : m - anchor_);
    if (X > reach_ - m) return roundEven(maxButton_ ? reach_ - anchor_ : reach_ - m - anchor_);
    return roundEven(X - x0_);
  }
  const int SH = height();
  if (Y > SH - m) return minButton_ ? SH - btnMin_->height() : SH - m;
  if (Y < SH - bottom_ + m) return maxButton_ ? SH - bottom_ : SH - bottom_ + m;
  return roundEven(Y - y0_);
}

void zkBar::showBand(const QRect& r) {
  band_ = r;
  QWidget* top = window();
  if (!overlay_) overlay_ = new Band(top);
  overlay_->setGeometry(QRect(mapTo(top, r.topLeft()), r.size()));
  overlay_->show();
  overlay_->raise();
}

void zkBar::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || state_ != zkNormal || dragging_) return;
  const QPointF p = e->position();
  QRect zone;
  if (HitTestHeightZone(p) != 0) {
    heightDrag_ = true;
    zone = *heightZone_;
  } else if (HitTestWidthZone(p) != 0) {
    heightDrag_ = false;
    zone = *widthZone_;
  } else {
    return;
  }
  x0_ = roundEven(p.x());
  y0_ = roundEven(p.y());
  anchor_ = zone.right() - 4;
  QWidget* form = parentWidget();
  const int left = form != nullptr ? x() : 0;
  reach_ = Align() == 4 ? left : (form != nullptr ? form->width() : width()) - left;
  bottom_ = roundEven(height() + (form != nullptr ? y() : 0));
  startBand_ = QRect(zone.left(), zone.top(), zone.right() - zone.left(), zone.bottom() - zone.top());
  dragging_ = true;
  showBand(startBand_);
}

void zkBar::mouseMoveEvent(QMouseEvent* e) {
  const QPointF p = e->position();
  if (dragging_) {
    const int d = DragOffset(p.x(), p.y());
    showBand(heightDrag_ ? startBand_.translated(0, d) : startBand_.translated(d, 0));
    return;
  }
  if (state_ != zkNormal) {
    unsetCursor();
    return;
  }
  SetSizeCursor(p);
}

int zkBar::SetSizeCursor(QPointF p) {
  int pointer = 0;
  if (p.x() >= 0 && p.y() >= 0 && p.x() <= width() && p.y() <= height()) {
    if (HitTestHeightZone(p) != 0) pointer = 7;
    else if (HitTestWidthZone(p) != 0) pointer = 9;
  }
  if (pointer == 7) setCursor(Qt::SizeVerCursor);
  else if (pointer == 9) setCursor(Qt::SizeHorCursor);
  else unsetCursor();
  return pointer;
}

void zkBar::mouseReleaseEvent(QMouseEvent* e) {
  unsetCursor();
  if (!dragging_) return;
  dragging_ = false;
  state_ = zkNormal;
  if (overlay_) overlay_->hide();
  band_ = QRect();
  const QPointF p = e->position();
  const int d = DragOffset(p.x(), p.y());
  if (!heightDrag_) {
    const int w = Align() == 4 ? width() - d : width() + d;
    const bool belowMinimum = Align() == 4 ? width() - (p.x() - x0_) < minSize_ : p.x() < minSize_;
    const int farEdge = Align() == 4 ? width() + reach_ : reach_;
    if (minButton_ && (belowMinimum || btnMin_->width() >= w)) minimise();
    else if (w >= farEdge && maxButton_) maximise();
    else ExtWidth(w * TwipsPerPixelX());
  } else {
    const int h = height() - d;
    if (minButton_ && btnMin_->height() + 2 >= h) minimise();
    else if (h < bottom_) ExtHeight(h * TwipsPerPixelY());
    else maximise();
  }
  if (Resize) Resize();
  Refresh();
}

// --- persistence -----------------------------------------------------------------------------------

void zkBar::InitProperties() {
  state_ = zkNormal;
  normalSize_ = 0;
  btnAnimation_ = auto_ = minButton_ = maxButton_ = closeButton_ = autoSizeClient_ = true;
  limitLeft_ = 0;
  sizeMode_ = zkRIGHT;
  minimizedPosition_ = zkLEFT;
  lockWndUpdate_ = allowUndocking_ = false;
  activated_ = false;
}

void zkBar::ReadProperties(const zkPropertyBag& bag) {
  backColor_ = bag.ReadProperty("BackColor", 0x00FFFFFFu).toUInt();
  setEnabled(bag.ReadProperty("Enabled", true).toBool());
  QFont f = bag.ReadProperty("Font", AmbientFont()).value<QFont>();
  lbl_->Font(f);
  setFont(f);
  backStyle_ = static_cast<int16_t>(bag.ReadProperty("BackStyle", 1).toInt());
  borderStyle_ = static_cast<int16_t>(bag.ReadProperty("BorderStyle", 0).toInt());
  lbl_->Caption(bag.ReadProperty("Caption", "lbl").toString().toStdString());
  lbl_->setVisible(!lbl_->Caption().empty());
  state_ = bag.ReadProperty("WindowState", 0).toInt();
  normalSize_ = bag.ReadProperty("NormalSize", 0).toFloat();
  BtnAnimation(bag.ReadProperty("BtnAnimation", true).toBool());
  auto_ = bag.ReadProperty("Auto", true).toBool();
  minButton_ = bag.ReadProperty("MinButton", true).toBool();
  maxButton_ = bag.ReadProperty("MaxButton", true).toBool();
  closeButton_ = bag.ReadProperty("CloseButton", true).toBool();
  limitLeft_ = roundEven(bag.ReadProperty("LimitLeft", 0.0).toDouble() / TwipsPerPixelX());
  sizeMode_ = bag.ReadProperty("SizeMode", static_cast<int>(zkRIGHT)).toInt();
  autoSizeClient_ = bag.ReadProperty("AutoSizeClient", true).toBool();
  minimizedPosition_ = bag.ReadProperty("MinimizedPosition", static_cast<int>(zkLEFT)).toInt();
  lockWndUpdate_ = bag.ReadProperty("LockWndUpdate", false).toBool();
  allowUndocking_ = bag.ReadProperty("AllowUndocking", false).toBool();
}

void zkBar::WriteProperties(zkPropertyBag& bag) {
  bag.WriteProperty("BackColor", backColor_, 0x00FFFFFFu);
  bag.WriteProperty("Enabled", isEnabled(), true);
  bag.WriteProperty("Font", lbl_->Font(), AmbientFont());
  bag.WriteProperty("BackStyle", backStyle_, 1);
  bag.WriteProperty("BorderStyle", borderStyle_, 0);
  bag.WriteProperty("Caption", QString::fromStdString(lbl_->Caption()), "lbl");
  bag.WriteProperty("WindowState", state_, 0);
  bag.WriteProperty("NormalSize", static_cast<float>(normalSize_), 0.0f);
  bag.WriteProperty("BtnAnimation", btnAnimation_, true);
  bag.WriteProperty("Auto", auto_, true);
  bag.WriteProperty("MinButton", minButton_, true);
  bag.WriteProperty("MaxButton", maxButton_, true);
  bag.WriteProperty("CloseButton", closeButton_, true);
  bag.WriteProperty("LimitLeft", static_cast<double>(limitLeft_ * TwipsPerPixelX()), 0.0);
  bag.WriteProperty("SizeMode", sizeMode_, static_cast<int>(zkRIGHT));
  bag.WriteProperty("AutoSizeClient", autoSizeClient_, true);
  bag.WriteProperty("MinimizedPosition", minimizedPosition_, static_cast<int>(zkLEFT));
  bag.WriteProperty("LockWndUpdate", lockWndUpdate_, false);
  bag.WriteProperty("AllowUndocking", allowUndocking_, false);
}
