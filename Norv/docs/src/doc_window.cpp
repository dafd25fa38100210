#include "docs/doc_window.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "Ostrakit/Ostrakit.h"
#include "docs/doc_host.h"
#include "platform/automation_error.h"

namespace docs {

const char* FormName(DocKind kind) {
  switch (kind) {
    case DocKind::WorkSpace: return "frmDocWorkSpace";
    case DocKind::Pic: return "frmDocPic";
    case DocKind::TxtOut: return "frmDocTxtOut";
    case DocKind::Chart: return "frmDocChart";
    case DocKind::Watch: return "frmDocWatch";
    case DocKind::Grid: return "frmDocGrid";
  }
  return "";
}

bool IsOutputKind(DocKind kind) {
  return kind == DocKind::Pic || kind == DocKind::TxtOut || kind == DocKind::Watch ||
         kind == DocKind::Chart;
}

DocMembers MembersOf(DocKind kind) {
  constexpr DocMembers common = kPrintOut | kCopy | kSave;
  switch (kind) {
    case DocKind::WorkSpace: return common | kCut | kPaste | kSelectAll | kUndo | kFileName;
    case DocKind::Pic: return common | kPaste | kFileName | kZoom;
    case DocKind::TxtOut: return common | kCut | kPaste | kSelectAll | kUndo | kFileName | kStart;
    case DocKind::Chart:
    case DocKind::Watch: return common | kStart;
    case DocKind::Grid: return 0;
  }
  return 0;
}

DocMember MemberOf(EditCommand command) {
  switch (command) {
    case EditCommand::Undo: return kUndo;
    case EditCommand::Cut: return kCut;
    case EditCommand::Copy: return kCopy;
    case EditCommand::Paste: return kPaste;
    case EditCommand::SelectAll: return kSelectAll;
  }
  return kCopy;
}

DocWindow::DocWindow(DocKind kind, DocHost& host, QWidget* parent)
    : QWidget(parent), host_(host), kind_(kind) {
  setObjectName(FormName(kind));
  setAttribute(Qt::WA_DeleteOnClose);
}

DocWindow::~DocWindow() = default;

namespace {

QWidget* frameOf(const QWidget* w) {
  auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  return sub != nullptr ? static_cast<QWidget*>(sub) : const_cast<QWidget*>(w);
}

}  // namespace

std::string DocWindow::Caption() const { return frameOf(this)->windowTitle().toStdString(); }

void DocWindow::ZOrder(int32_t position) {
  QWidget* frame = frameOf(this);
  if (position != 0) {
    frame->lower();
    return;
  }
  auto* sub = qobject_cast<QMdiSubWindow*>(frame);
  if (sub != nullptr && sub->mdiArea() != nullptr) sub->mdiArea()->setActiveSubWindow(sub);
  frame->raise();
}

void DocWindow::SetCaption(const std::string& caption) {
  const QString title = QString::fromStdString(caption);
  setWindowTitle(title);
  frameOf(this)->setWindowTitle(title);
}

void DocWindow::SetPreferredSize(const QSize& size) {
  preferredSize_ = size;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->resize(sub->sizeHint());
  else resize(size);
}

int32_t DocWindow::WindowState() const {
  const Qt::WindowStates s = frameOf(this)->windowState();
  if (s & Qt::WindowMinimized) return 1;
  if (s & Qt::WindowMaximized) return 2;
  return 0;
}

void DocWindow::SetWindowState(int32_t state) {
  QWidget* frame = frameOf(this);
  switch (state) {
    case 1: frame->showMinimized(); break;
    case 2: frame->showMaximized(); break;
    default: frame->showNormal(); break;
  }
}

void DocWindow::RaisePrinterError() const {
  throw plat::AutomationError(ostrakit::errPrinter, Name(), ostrakit::runtimeErrorText(ostrakit::errPrinter));
}

bool DocWindow::Unload() {
  if (unloaded_) return true;
  return frameOf(this)->close();
}

void DocWindow::closeEvent(QCloseEvent* event) {
  if (unloaded_) {
    event->accept();
    return;
  }
  if (!QueryUnload()) {
    event->ignore();
    return;
  }
  event->accept();
  unloaded_ = true;
  FormUnload();
  host_.DocWindowUnloaded(*this);
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (holds_ > 0) {
    // Deleting at close would happen at the next pass of the event loop, which a held window's
    // own Start may reach: neither the window nor its frame (whose close follows this event)
    // deletes itself; the frame only hides, and the hold's end deletes both.
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (sub != nullptr) sub->setAttribute(Qt::WA_DeleteOnClose, false);
    return;
  }
  if (sub != nullptr) sub->setAttribute(Qt::WA_DeleteOnClose);
}

DocWindow::Hold::Hold(DocWindow& window) : window_(window) { ++window_.holds_; }

DocWindow::Hold::~Hold() {
  if (--window_.holds_ > 0 || !window_.unloaded_) return;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window_.parentWidget())) sub->deleteLater();
  else window_.deleteLater();
}

}  // namespace docs
