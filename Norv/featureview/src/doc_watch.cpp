// The feature-space window: its frame around the scatter view, the document-window contract,
// activation against the main window's bar, and the view's events.
#include "featureview/doc_watch.h"

#include <QComboBox>
#include <QFont>
#include <QEvent>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>

#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkPrintJob.h"
#include "Ostrakit/zkScreen.h"
#include "docs/doc_host.h"
#include "featureview/nwatch.h"
#include "featureview/preview.h"
#include "featureview/watch_bar.h"
#include "platform/messagebox.h"
#include "platform/replace_file.h"
#include "texts/texts.h"

namespace featureview {

namespace {

// The width of the sunken edge around the view, in pixels.
constexpr int kEdge = 2;
// The window's background colour as a system colour.
constexpr int32_t kWindowColor = static_cast<int32_t>(0x80000005u);

// Runs one step of a handler whose failures are passed over.
template <class F>
void ignoring(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

}  // namespace

WatchHost::WatchHost() = default;
WatchHost::~WatchHost() = default;

frmPreView& WatchHost::PreViewForm() {
  if (!preView_) preView_ = std::make_unique<frmPreView>();
  return *preView_;
}

frmDocWatch::frmDocWatch(docs::DocHost& host, WatchHost& main, QWidget* parent)
    : DocWindow(docs::DocKind::Watch, host, parent), main_(main) {
  setObjectName("frmDocWatch");
  SetCaption(texts::GetResString(2481));
  view_ = new nWatch(this);
  view_->setObjectName("NWatch1");
  view_->SetBackColor(kWindowColor);
  view_->SetZoom(100);
  view_->SetSelector(true);
  view_->SetNNStyle(1);
  QFont font("MS Sans Serif");
  font.setPointSizeF(8.25);
  view_->setFont(font);
  view_->SetPreViewForm(&main_.PreViewForm());
  view_->PointClick = [this](int32_t id, int16_t& shift) { NWatch1_PointClick(id, shift); };
  view_->CangeZoom = [this](int32_t& zoom) { NWatch1_CangeZoom(zoom); };
  // The first load squares the client area: 3690 by 3420 twips become a square of the height.
  const int side = static_cast<int>(std::lround(3420 / ostrakit::TwipsPerPixelY()));
  SetPreferredSize(QSize(side, side));
  followFrame();
}

frmDocWatch::~frmDocWatch() = default;

docs::nWatch& frmDocWatch::NWatch1() { return *view_; }

// --- the contract ---------------------------------------------------------------------------------

void frmDocWatch::Reset() { view_->Reset(); }
void frmDocWatch::PrintOut() {
  // The view prints silently, as the board does; the window reports.
  ostrakit::PrintJob([this](QPrinter& printer) {
    if (!view_->PrintOut(printer)) RaisePrinterError();
    return true;
  });
}
void frmDocWatch::Copy() { view_->CopyToClipboard(); }

void frmDocWatch::Edit(docs::EditCommand command) {
  if (command == docs::EditCommand::Copy) Copy();
}

void frmDocWatch::Save(const std::string& path) {
  if (!zkFile().CheckForWrite(path, Caption(), true)) return;
  try {
    view_->Save(path, 0);
  } catch (const plat::FileWriteFailure& e) {
    // A file the system did not let us write is no fault of the program: one plain message that
    // names the file and the cause.
    plat::messageBox(zkFile().WriteFailure(e.path(), e.cause()), Caption(), plat::MB_OK | plat::MB_ICONHAND);
  }
}

int32_t frmDocWatch::Zoom() const { return view_->Zoom(); }
void frmDocWatch::SetZoom(int32_t percent) { view_->SetZoom(percent); }
bool frmDocWatch::AutoRefresh() const { return view_->AutoRefresh(); }
void frmDocWatch::SetAutoRefresh(bool on) { view_->SetAutoRefresh(on); }

void frmDocWatch::Draw() {
  int32_t whole = 0;
  view_->DrawQ(false, whole);
}

// --- activation -------------------------------------------------------------------------------------

void frmDocWatch::Activate() {
  active_ = true;
  nWatchBar& bar = main_.NWatchBar1();
  ignoring([&] { host_.SetActiveDocWindow(this); });
  main_.SetActiveDocWatch(this);
  ignoring([&] { view_->SetAutoRefresh(false); });
  ignoring([&] { bar.ZCount(view_->ZCount()); });
  ignoring([&] { bar.Zoom(view_->Zoom()); });
  ignoring([&] { bar.Z(view_->Z() + 1); });
  ignoring([&] { bar.CboX()->setCurrentIndex(view_->Axis_X() + 1); });
  ignoring([&] { bar.CboY()->setCurrentIndex(view_->Axis_Y() + 1); });
  ignoring([&] { bar.PointSize(view_->PointSize()); });
  ignoring([&] { bar.EnableZoom(true); });
  ignoring([&] { bar.EnableZ(true); });
  ignoring([&] { main_.NW2TB(*view_); });
  ignoring([&] { view_->SetAutoRefresh(true); });
}

void frmDocWatch::Deactivate() {
  active_ = false;
  nWatchBar& bar = main_.NWatchBar1();
  ignoring([&] { bar.EnableZ(false); });
  ignoring([&] { bar.EnableZoom(false); });
  ignoring([&] { bar.ZCount(0); });
}

void frmDocWatch::followFrame() {
  auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (frame == frame_) return;
  if (frame_ != nullptr) disconnect(frame_, nullptr, this, nullptr);
  frame_ = frame;
  if (frame_ == nullptr) return;
  connect(frame_, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
    const bool was = before.testFlag(Qt::WindowActive);
    const bool is = now.testFlag(Qt::WindowActive);
    if (!was && is) Activate();
    else if (was && !is && active_) Deactivate();
  });
}

bool frmDocWatch::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ParentChange: followFrame(); break;
    case QEvent::WindowActivate:
      if (isWindow()) Activate();
      break;
    case QEvent::WindowDeactivate:
      if (isWindow() && active_) Deactivate();
      break;
    default: break;
  }
  return DocWindow::event(event);
}

void frmDocWatch::FormUnload() {
  if (active_) Deactivate();
  main_.SetActiveDocWatch(nullptr);
  ignoring([&] { host_.ForgetActiveDocWindow(*this); });
  ignoring([&] { view_->Unload(); });
}

// --- frame ---------------------------------------------------------------------------------------------

void frmDocWatch::resizeEvent(QResizeEvent* event) {
  DocWindow::resizeEvent(event);
  view_->setGeometry(kEdge, kEdge, std::max(0, width() - 2 * kEdge), std::max(0, height() - 2 * kEdge));
}

void frmDocWatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame edge;
  edge.initFrom(this);
  edge.rect = rect();
  edge.lineWidth = kEdge / 2;
  edge.midLineWidth = 0;
  edge.state |= QStyle::State_Sunken;
  style()->drawPrimitive(QStyle::PE_Frame, &edge, &painter, this);
}

// --- the view's events ------------------------------------------------------------------------------------

void frmDocWatch::NWatch1_PointClick(int32_t point, int16_t shift) {
  ignoring([&] {
    if (point < 1 || static_cast<size_t>(point) >= pointFiles_.size()) return;
    const std::string& file = pointFiles_[static_cast<size_t>(point)];
    if (file.empty() || !QFileInfo(QString::fromStdString(file)).isFile()) return;
    main_.zkTree_ShowItem(file, "", shift);
  });
}

void frmDocWatch::NWatch1_CangeZoom(int32_t zoom) {
  ignoring([&] { main_.NWatchBar1().Zoom(zoom); });
}

}  // namespace featureview
