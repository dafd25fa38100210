#include "docs/workspace_window.h"

#include <QResizeEvent>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkSave.h"
#include "Ostrakit/zkPrintJob.h"
#include "board/edit/editor.h"
#include "board/view/zkBoard.h"
#include "detail.h"
#include "docs/doc_host.h"
#include "docs/param_editing.h"
#include "platform/messagebox.h"
#include "texts/texts.h"

namespace docs {

namespace {

constexpr UINT kWorkspaceCreated = 1027;
constexpr UINT kWorkspaceUnloaded = 1028;

// Tells the outside client window (when there is one) and lets pending messages through.
void tellClient(HWND client, UINT message) {
  if (client != nullptr) plat::SendMessage(client, message, 0, 0);
  plat::pumpOneMessage();
}

// Runs a handler of the window and reports its failure in the common error message.
template <class F>
void trap(const char* procedure, F&& f) {
  detail::trap("frmDocWorkSpace", procedure, std::forward<F>(f));
}

}  // namespace

WorkspaceWindow::WorkspaceWindow(DocHost& host, QWidget* parent)
    : DocWindow(DocKind::WorkSpace, host, parent), board_(new board::view::zkBoard(this)) {
  board::edit::AttachEditor(*board_);
  board_->move(0, 0);
  connect(board_, &board::view::zkBoard::Changed, this, [this] { trap("zkBoard1_Changed", [this] { zkBoard1_Changed(); }); });
  connect(board_, &board::view::zkBoard::RunError, this,
          [this](int32_t lOK) { trap("zkBoard1_RunError", [&] { zkBoard1_RunError(lOK); }); });
  connect(board_, &board::view::zkBoard::LoadErrorExt, this, [this](int32_t lNR, const QString& vInfo) {
    trap("zkBoard1_LoadErrorExt", [&] { zkBoard1_LoadErrorExt(lNR, vInfo); });
  });
  connect(board_, &board::view::zkBoard::LoadProgress, this,
          [this](int32_t v) { trap("zkBoard1_LoadProgress", [&] { host_.SetProgress(v); }); });
  connect(board_, &board::view::zkBoard::ShowProperty, this, [this](QString& FunID, procdb::VariantArray& V) {
    trap("zkBoard1_ShowProperty", [&] { zkBoard1_ShowProperty(FunID.toStdString(), V); });
  });
  connect(board_, &board::view::zkBoard::ShowInfo, this,
          [this](QString& FunID, procdb::VariantArray&) { host_.ShowProcessorInfo(FunID.toStdString()); });
  SetPreferredSize(QSize(560, 360));
  trap("Form_Initialize", [this] { tellClient(host_.ClientWindow(), kWorkspaceCreated); });
}

WorkspaceWindow::~WorkspaceWindow() = default;

void WorkspaceWindow::Load() {
  trap("Form_Load", [this] {
    board_->setConnectorColorByDatatype(host_.ConnectorColorByDatatype());
    board_->setProjPath(QString::fromStdString(host_.RelPathBase()));
    board_->setAppPath(QString::fromStdString(host_.ProgramFolder()));
    host_.WorkspaceLoaded();
  });
}

std::string WorkspaceWindow::FileName() const { return board_->FileName().toStdString(); }
void WorkspaceWindow::SetFileName(const std::string& name) { board_->setFileName(QString::fromStdString(name)); }
bool WorkspaceWindow::Saved() const { return board_->Saved(); }
void WorkspaceWindow::SetSaved(bool saved) { board_->setSaved(saved); }
bool WorkspaceWindow::ShowTipText() const { return board_->ShowTipText(); }
void WorkspaceWindow::SetShowTipText(bool on) { board_->setShowTipText(on); }
int32_t WorkspaceWindow::UndoCount() const { return board_->UndoCount(); }

void WorkspaceWindow::LoadFile(const std::string& path) {
  board_->LoadFile(QString::fromStdString(path));
  zkBoard1_Changed();
}

void WorkspaceWindow::Save(const std::string& path) {
  if (!zkFile().CheckForWrite(path, "", true)) return;
  // A file that was not written (the board said why) leaves the window's name and its "*".
  if (board_->SaveFile(QString::fromStdString(path))) SetCaption(zkFile().GetFile(path));
}

bool WorkspaceWindow::CheckError(std::string& sStream) {
  board_->setProjPath(QString::fromStdString(host_.RelPathBase()));
  QString text = QString::fromStdString(sStream);
  const bool compiles = board_->CheckError(text);
  sStream = text.toStdString();
  return compiles;
}

void WorkspaceWindow::PrintOut() {
  // The board prints silently, as its control does for other programs; the window reports.
  ostrakit::PrintJob([this](QPrinter& printer) {
    if (!board_->PrintOut(printer)) RaisePrinterError();
    return true;
  });
}

void WorkspaceWindow::Edit(EditCommand command) {
  switch (command) {
    case EditCommand::Undo: board_->Undo(); break;
    case EditCommand::Cut: board_->Cut(); break;
    case EditCommand::Copy: board_->Copy(); break;
    case EditCommand::Paste: board_->Paste(); break;
    case EditCommand::SelectAll: board_->SelectAll(); break;
  }
}

void WorkspaceWindow::zkBoard1_Changed() {
  std::string caption = Caption();
  const bool marked = !caption.empty() && caption.back() == '*';
  if (board_->Saved() && marked) {
    caption.pop_back();
    SetCaption(caption);
  } else if (!board_->Saved() && !marked) {
    SetCaption(caption + "*");
  }
}

void WorkspaceWindow::zkBoard1_ShowProperty(const std::string& FunID, procdb::VariantArray& V) {
  ParamEditContext context;
  context.Catalogue = board_->ProcessorDatabase();
  context.ProgramFolder = host_.ProgramFolder();
  context.RelPathBase = [this] { return host_.RelPathBase(); };
  context.Owner = this;
  context.Title = texts::GetResString(2501);
  EditBoxParameters(FunID, V, context);
}

void WorkspaceWindow::zkBoard1_RunError(int32_t lOK) { host_.WorkspaceCompiled(lOK == 0); }

void WorkspaceWindow::zkBoard1_LoadErrorExt(int32_t lNR, const QString& vInfo) {
  const std::string info = vInfo.toStdString();
  std::string line;
  const auto text = [](int32_t n) { return texts::GetResString(n); };
  if (lNR & 1) line += text(2381) + " ";
  if (lNR & 512) line += text(2431) + " " + info + " ";
  if (lNR & 2) line += info + " " + text(2391) + " ";
  if (lNR & 2048) line += info + " " + text(2361) + " ";
  if (lNR & 4096) line += info + " " + text(2351) + " ";
  if (lNR & 1024) line += info + " " + text(2371) + " ";
  if (lNR & 8192) line += info + " " + text(2401) + " ";
  host_.AppendProtocol(line + "\r\n");
}

bool WorkspaceWindow::QueryUnload() {
  bool close = true;
  trap("Form_QueryUnload", [&] {
    if (board_->Saved()) return;
    std::string caption = Caption();
    if (!caption.empty() && caption.back() == '*') caption.pop_back();
    const std::string question = zkCommon().Ins(texts::GetResString(10), caption);
    switch (plat::messageBox(question, texts::GetResString(2501),
                             plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION)) {
      case plat::IDYES:
        if (!FileName().empty()) {
          // A file that cannot be written is reported by the board; the window stays open.
          board_->SaveFile(QString::fromStdString(FileName()));
          close = board_->Saved();
        } else {
          // Cancelling Save As keeps the window, so that nothing unsaved is lost.
          host_.FileSaveAs(*this);
          close = board_->Saved();
        }
        break;
      case plat::IDNO: break;
      default: close = false; break;
    }
  });
  return close;
}

void WorkspaceWindow::FormUnload() {
  trap("Form_Unload", [this] {
    host_.WorkspaceUnloaded(*this);
    tellClient(host_.ClientWindow(), kWorkspaceUnloaded);
    host_.LayoutStore().WriteS("ChildWindowState", std::to_string(WindowState()));
    board_->Unload();
  });
}

void WorkspaceWindow::resizeEvent(QResizeEvent* event) {
  DocWindow::resizeEvent(event);
  board_->setGeometry(0, 0, event->size().width(), event->size().height());
}

}  // namespace docs
