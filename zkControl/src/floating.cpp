// frmParent: the floating window of an undocked bar.
#include <QCloseEvent>
#include <cmath>

#include "Ostrakit/zkForm.h"
#include "floating.h"

using namespace ostrakit;

namespace {
int px(double twips, float tpp) { return static_cast<int>(std::lround(twips / tpp)); }
}  // namespace

frmParent::frmParent(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  resize(px(6030, steuflor::TwipsPerPixelX()), px(3195, steuflor::TwipsPerPixelY()));
  sub_ = new zkSubClassing(this);
  sub_->InitProperties();
  sub_->Enabled(false);
  sub_->hwnd(this);
  sub_->AddMsg(WM_SYSCOMMAND);
  sub_->AddMsg(WM_NCLBUTTONDBLCLK);
  sub_->message = [this](HWND, UINT& msg, WPARAM& wParam, LPARAM&, bool&) {
    if (msg == WM_NCLBUTTONDBLCLK) {
      EventNCLDblClick();
      SubClassing(false);
    } else if (msg == WM_SYSCOMMAND && wParam == SC_CLOSE && bar_ && bar_->CloseButton()) {
      EventClose();
      SubClassing(false);
      // Switching off inside the handler swallows this message, so the window closes itself
      // here: the bar docks back closed, as the close box promises.
      close();
    }
  };
}

void frmParent::zkBarCtl(zkBar* bar) {
  bar_ = bar;
  if (undocked_ != nullptr) undocked_->DockedWindowState(bar->WindowState());
}

void frmParent::UndockedBar(::UndockedBar* u) {
  undocked_ = u;
  if (u != nullptr) u->Form(this);
}

void frmParent::SubClassing(bool fEnable) { sub_->Enabled(fEnable); }

void frmParent::EventClose() {
  if (undocked_ != nullptr) undocked_->DockedWindowState(zkClosed);
  if (bar_) bar_->WindowState(zkClosed);
}

void frmParent::EventNCLDblClick() {
  if (undocked_ != nullptr) undocked_->StorePosition();
  if (CaptionLabel) SendMessage(zkWindow(CaptionLabel.data()), WM_LBUTTONDBLCLK, 0, 0);
}

void frmParent::Unload() {
  unloading_ = true;
  SubClassing(false);
  hide();
  deleteLater();
}

void frmParent::resizeEvent(QResizeEvent*) {
  if (ChildObj) zkForm().MoveToForm(this, ChildObj);
}

void frmParent::closeEvent(QCloseEvent* e) {
  if (unloading_) return;
  // The window unloads: it remembers its place and the bar docks back.
  SubClassing(false);
  if (undocked_ != nullptr) undocked_->StorePosition();
  e->accept();
  if (CaptionLabel) SendMessage(zkWindow(CaptionLabel.data()), WM_LBUTTONDBLCLK, 0, 0);
}

bool frmParent::event(QEvent* e) {
  // The window's own handling of WM_SYSCOMMAND: SC_CLOSE closes it, as the close box does.
  if (e->type() == zkMessageEvent::eventType()) {
    auto* m = static_cast<zkMessageEvent*>(e);
    if (m->msg == WM_SYSCOMMAND && m->wParam == SC_CLOSE) {
      close();
      return true;
    }
  }
  return QWidget::event(e);
}

frmParent* UndockedBar::FloatingWindow() const { return formWidget_ ? form_ : nullptr; }
void UndockedBar::Form(frmParent* form) {
  form_ = form;
  formWidget_ = form;
}
zkSaveRect* UndockedBar::Form() {
  frmParent* form = FloatingWindow();
  return form != nullptr ? &form->Layout() : nullptr;
}

void UndockedBar::StorePosition() {
  frmParent* form_ = FloatingWindow();
  if (form_ == nullptr) return;
  const zkSaveForm& at = form_->Layout();
  top_ = static_cast<int32_t>(at.Top());
  left_ = static_cast<int32_t>(at.Left());
  width_ = static_cast<int32_t>(at.Width());
  height_ = static_cast<int32_t>(at.Height());
}

void UndockedBar::ApplyPosition() {
  frmParent* form_ = FloatingWindow();
  if (form_ == nullptr || top_ <= 0 || width_ <= 0) return;
  zkSaveForm& at = form_->Layout();
  at.Top(top_);
  at.Left(left_);
  at.Width(width_);
  at.Height(height_);
}
