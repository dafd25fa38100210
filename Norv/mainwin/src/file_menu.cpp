// Workspace windows and the File menu: New, Open (pictures, workspaces, workspace lists), Close,
// Save, Save As, Print, Print set-up, the recently used files and Exit.
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <exception>
#include <filesystem>
#include <utility>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkForm.h"
#include "Ostrakit/zkScreen.h"
#include "Steuflor/zkBar.h"
#include "board/records.h"
#include "board/zkp_file.h"
#include "board/view/zkBoard.h"
#include "docs/picture_window.h"
#include "docs/workspace_window.h"
#include "mainwin/about.h"
#include "mainwin/main_window.h"
#include "mainwin/own_texts.h"
#include "mainwin/print_refusal.h"
#include "mainwin/print_text.h"
#include "mainwin/services.h"
#include "platform/automation_error.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/qt/file_dialog.h"
#include "platform/replace_file.h"
#include "tree/view/nTree.h"

namespace mainwin {

namespace {

// A filter text of the numbered table ("description|pattern|description|pattern") as a file
// dialog's name filters (each description names its pattern in parentheses).
QStringList nameFilters(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) filters << parts[i];
  return filters;
}

QStringList nameFilters(int32_t text) { return nameFilters(ResText(text)); }

// The extension of each filter of such a text ("zkp" for "*.zkp"; "" for a pattern of several
// or no extension).
QStringList filterSuffixes(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList suffixes;
  for (qsizetype i = 1; i < parts.size(); i += 2) {
    const QString& pattern = parts[i];
    const bool single = pattern.startsWith("*.") && pattern.indexOf('*', 1) < 0 && !pattern.contains(';');
    suffixes << (single ? pattern.mid(2) : QString());
  }
  return suffixes;
}

// What the board's readers find wrong while a workspace file loads, collected for the one message
// that tells the user why the file was not loaded.
class LoadFindings {
 public:
  explicit LoadFindings(board::view::zkBoard& board) {
    const auto add = [this](int32_t code, const QString& info) {
      std::string text = info.toStdString();
      if (code & board::LE_PROC_NOFOUND) text = OwnText(kTxtUnknownProcessor, {text});
      if (!text.empty()) texts_.push_back(std::move(text));
    };
    connections_[0] = QObject::connect(&board, &board::view::zkBoard::LoadError, add);
    connections_[1] = QObject::connect(&board, &board::view::zkBoard::LoadErrorExt, add);
  }
  ~LoadFindings() {
    for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
  }
  LoadFindings(const LoadFindings&) = delete;
  LoadFindings& operator=(const LoadFindings&) = delete;

  // The findings, each naming the file: a reader's text that does not name it follows a first
  // line that does.
  std::string Message(const std::string& path) const {
    std::string message;
    bool named = false;
    for (const std::string& text : texts_) {
      if (!message.empty()) message += "\r\n";
      message += text;
      named = named || text.find(path) != std::string::npos;
    }
    if (named) return message;
    const std::string first = OwnText(kTxtWorkspaceNotLoaded, {path});
    return message.empty() ? first : first + "\r\n" + message;
  }

 private:
  std::vector<std::string> texts_;
  QMetaObject::Connection connections_[2];
};

// The extension of a name in small letters ("" for none): "jpeg" is a JPEG's name as "jpg" is.
std::string extensionOf(const std::string& name) {
  std::string extension = zkFile().GetExtension(name);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

std::string lastThree(const std::string& name) {
  std::string tail = name.size() >= 3 ? name.substr(name.size() - 3) : name;
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail;
}

// Makes the folder of a file just saved the current one; a folder that is gone is left alone (the
// save said so in its message).
void enterFolder(const std::string& folder) {
  const std::string real = plat::findPathNoCase(folder);
  std::error_code ec;
  if (!real.empty() && std::filesystem::is_directory(real, ec)) zkFile().zkChDir(folder);
}

}  // namespace

std::string MainWindow::dataPath() const { return GetDataPath(context_.ProgramFolder); }

std::string MainWindow::FileCaption(const docs::DocWindow& window) {
  std::string caption = window.Caption();
  if (!caption.empty() && caption.back() == '*') caption.pop_back();
  return caption;
}

// --- workspaces ----------------------------------------------------------------------------------

bool MainWindow::HasWorkspace() const {
  try {
    for (docs::DocWindow* w : DocWindows())
      if (w->Kind() == docs::DocKind::WorkSpace) return true;
  } catch (...) {
  }
  return false;
}

bool MainWindow::CloseWorkspace() {
  // Asked again while the question is up: the workspace is being asked about and stays.
  if (closeQuestion_) return false;
  for (docs::DocWindow* w : DocWindows()) {
    auto* workspace = qobject_cast<docs::WorkspaceWindow*>(w);
    if (workspace == nullptr) continue;
    // The question and a save let window messages through: the window stays alive until they are
    // over, whatever closes it meanwhile.
    const docs::DocWindow::Hold hold(*workspace);
    if (!workspace->Saved()) {
      const std::string question = zkCommon().Ins(GetResString(10), FileCaption(*workspace));
      int answer = plat::IDCANCEL;
      {
        const struct Asking {
          bool& flag;
          explicit Asking(bool& f) : flag(f) { flag = true; }
          ~Asking() { flag = false; }
        } asking{closeQuestion_};
        answer = plat::messageBox(question, GetResString(2501), plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION);
      }
      if (workspace->Unloaded()) return true;
      switch (answer) {
        case plat::IDYES:
          saveDocument(*workspace);
          // Not written (Save As cancelled, or the file refused with its message): the window and
          // its changes stay.
          if (!workspace->Saved()) return false;
          break;
        case plat::IDNO: workspace->SetSaved(true); break;
        default: return false;
      }
    }
    return workspace->Unload();
  }
  return true;
}

docs::WorkspaceWindow* MainWindow::newWorkspaceWindow() {
  auto* window = new docs::WorkspaceWindow(*this);
  AddDocWindow(window);
  workspaceWindow_ = window;
  window->Load();
  return window;
}

void MainWindow::applyChildWindowState(docs::DocWindow& window) {
  const std::string state = m_Save.ReadS("ChildWindowState", "0");
  if (state != "1") window.SetWindowState(std::atoi(state.c_str()));
}

void MainWindow::OpenWorkspace(const std::string& path) {
  if (openGuard_) {
    waitingOpens_.push_back(path);
    return;
  }
  // The opens that waited follow, each reporting its own failure; a failure of the first still
  // reaches the caller, after them.
  std::exception_ptr failure;
  try {
    openWorkspace(path);
  } catch (...) {
    failure = std::current_exception();
  }
  while (!waitingOpens_.empty()) {
    // The main window closed meanwhile: the opens that waited are for a program that has ended.
    if (closed_) {
      waitingOpens_.clear();
      break;
    }
    const std::string next = std::move(waitingOpens_.front());
    waitingOpens_.pop_front();
    trap("OpenWorkspace", [&] { openWorkspace(next); });
  }
  if (failure) std::rethrow_exception(failure);
}

void MainWindow::openWorkspace(const std::string& path) {
  if (path.empty()) return;
  openGuard_ = true;
  struct Guard {
    MainWindow& w;
    bool locked = false;
    void unlock() {
      if (!std::exchange(locked, false)) return;
      QApplication::restoreOverrideCursor();
      w.toolBar1_->setUpdatesEnabled(true);
    }
    ~Guard() {
      unlock();
      w.openGuard_ = false;
    }
  } guard{*this};
  // A file that is not there, a folder, or one the user may not read is said so, not passed over
  // or taken for a damaged workspace.
  if (!zkFile().CheckForRead(path, GetResString(2501), true)) return;
  if (!CloseWorkspace()) return;
  // The main window closed while its question was up: no workspace is opened after it.
  if (closed_ || HasWorkspace()) return;

  toolBar1_->setUpdatesEnabled(false);
  zkForm().AddTextRTF(txtOut_, "");
  QApplication::setOverrideCursor(Qt::WaitCursor);
  guard.locked = true;

  docs::WorkspaceWindow* window = newWorkspaceWindow();
  // The load lets window messages through (each finding written to the protocol pane): the window
  // stays alive until it is over, whatever closes it meanwhile.
  const docs::DocWindow::Hold hold(*window);
  board::view::zkBoard& board = window->zkBoard1();
  board.setProcessorDatabase(context_.Catalogue);
  LoadFindings findings(board);
  window->LoadFile(path);
  // Closed while it loaded (its close box, File > New, the main window's close): nothing more is
  // done with it.
  if (closed_ || window->Unloaded()) return;
  board.setMainHWnd(static_cast<int>(reinterpret_cast<uintptr_t>(hWnd_)));
  if (board.FileName().isEmpty()) {
    // The file is no workspace (damaged, cut short, empty, of another version): no window stays
    // open for it, nothing is marked changed and the recently used list keeps what it had. The
    // protocol pane has the board's lines; the message names the file and says why.
    window->SetSaved(true);
    window->Unload();
    guard.unlock();
    plat::messageBox(findings.Message(path), GetResString(2501), plat::MB_OK | plat::MB_ICONEXCLAMATION);
    return;
  }
  window->SetCaption(zkFile().GetFile(path));
  window->zkBoard1_Changed();
  window->SetShowTipText(true);
  window->parentWidget()->show();
  applyChildWindowState(*window);
  NewRecentItem(path);

  plat::pumpOneMessage();
  if (zkBar2_->isVisible()) zkBar2_->setFocus();
}

void MainWindow::mnuFileNew_Click() {
  trap("mnuFileNew_Click", [this] {
    if (!CloseWorkspace()) return;
    ++newWorkspaceCounter_;
    docs::WorkspaceWindow* window = newWorkspaceWindow();
    window->SetShowTipText(true);
    window->zkBoard1().setProcessorDatabase(context_.Catalogue);
    window->SetCaption("Project" + std::to_string(newWorkspaceCounter_));
    window->SetSaved(true);
    window->zkBoard1().setMainHWnd(static_cast<int>(reinterpret_cast<uintptr_t>(hWnd_)));
    window->parentWidget()->show();
    applyChildWindowState(*window);
    SetPicture(ToolBar1Button(kPosScriptGo), kPicCompileErrors);
    ToolBar1Button(kPosLifeGrab)->setEnabled(true);
  });
}

// --- File/Open -------------------------------------------------------------------------------------

void MainWindow::mnuFileOpen_Click() {
  const QPointer<docs::DocWindow> kept = activeDocWindow_;
  trap("mnuFileOpen_Click", [this] {
    QFileDialog dialog(this, QString::fromStdString(OwnText(kTxtOpenDialogTitle)));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filters = nameFilters(50001);
    dialog.setNameFilters(filters);
    if (openFilterIndex_ >= 0 && openFilterIndex_ < filters.size()) dialog.selectNameFilter(filters[openFilterIndex_]);
    const std::string folder = openFolder_.empty() ? dataPath() + "/Projects" : openFolder_;
    dialog.setDirectory(QString::fromStdString(plat::nativePath(folder)));
    if (plat::qt::runFileDialog(dialog) != QDialog::Accepted) return;
    const std::string file = GetDialogFileName(dialog);
    if (file.empty()) return;
    openFolder_ = zkFile().GetPath(file);
    openFilterIndex_ = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    OpenDocumentFile(file);
  });
  QApplication::restoreOverrideCursor();
  update();
  try {
    zkFile().zkChDir(context_.ProgramFolder);
  } catch (...) {
  }
  activeDocWindow_ = kept;
}

void MainWindow::OpenDocumentFile(const std::string& path) {
  // A name that is no file, a folder, or a file the user may not read is said as such whatever
  // kind its name gives.
  if (!zkFile().CheckForRead(path, GetResString(2501), true)) return;
  const std::string kind = extensionOf(path);
  if (board::brdSave::IsWorkspaceFile(path)) {
    // A workspace is told by its start, whatever its name.
    OpenWorkspace(path);
  } else if (kind == "bmp" || kind == "jpg" || kind == "jpeg" || kind == "gif" || kind == "png") {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Pointer {
      ~Pointer() { QApplication::restoreOverrideCursor(); }
    } pointer;
    std::vector<std::string> captions;
    for (docs::DocWindow* w : DocWindows()) captions.push_back(w->Caption());
    if (docs::frmDocPic* picture = NewPictureWindow(path)) {
      picture->SetCaption(zkForm().zkCaption(captions, path));
      picture->parentWidget()->show();
    }
  } else if (kind == "zkp") {
    OpenWorkspace(path);
  } else if (kind == "zkl") {
    RunWorkspaceList(path);
  } else {
    plat::messageBox(OwnText(kTxtNotOpenedKind, {path}), GetResString(2501), plat::MB_OK | plat::MB_ICONEXCLAMATION);
  }
}

void MainWindow::RunWorkspaceList(const std::string& path) {
  workspaceList_.Load(path, context_.ProgramFolder);
  const std::vector<zkWorkspaceList::Entry> entries = workspaceList_.m_ProjectFiles();
  for (size_t i = 0; i < entries.size(); ++i) {
    workspaceListIndex_ = static_cast<int32_t>(i + 1);
    // A workspace that is not there is reported and passed over; the one run before stays closed.
    if (entries[i].Missing()) {
      const std::string note = OwnText(kTxtListEntryMissing, {entries[i].Written});
      workspaceList_.Add2LogFile(note);
      AppendProtocol(note);
      continue;
    }
    OpenWorkspace(entries[i].Path);
    if (workspaceWindow_.isNull() ||
        !plat::iequals(plat::nativePath(workspaceWindow_->FileName()), plat::nativePath(entries[i].Path)))
      continue;
    mnuWSScriptGoAndDel_Click();
    if (stopRequested_) break;
  }
  workspaceList_.SetEnabled(false);
}

// --- File/Close, Save, Save As -----------------------------------------------------------------

void MainWindow::mnuFileClose_Click() {
  trap("mnuFileClose_Click", [this] {
    QMdiSubWindow* sub = mdiArea_->currentSubWindow();
    if (sub == nullptr) return;
    // With the focus in the protocol pane or the project tree the main window itself is the
    // active form, and it is not closed from here.
    const QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && !mdiArea_->isAncestorOf(focus)) return;
    if (auto* doc = qobject_cast<docs::DocWindow*>(sub->widget())) doc->Unload();
    else sub->close();
  });
}

void MainWindow::saveDocument(docs::DocWindow& window) {
  if (!window.FileName().empty()) {
    window.Save(window.FileName());
    enterFolder(zkFile().GetPath(window.FileName()));
  } else {
    FileSaveAs(window);
  }
}

void MainWindow::mnuFileSave_Click() {
  trap("mnuFileSave_Click", [this] {
    if (docs::DocWindow* window = GetActiveDocWindow()) saveDocument(*window);
  });
  update();
  zkTree_->Refresh();
}

void MainWindow::mnuFileSaveAs_Click() {
  trap("mnuFileSaveAs_Click", [this] {
    if (docs::DocWindow* window = GetActiveDocWindow()) FileSaveAs(*window);
  });
}

void MainWindow::FileSaveAs(docs::DocWindow& window) {
  int32_t filter = 0;
  std::string folder;
  switch (window.Kind()) {
    case docs::DocKind::WorkSpace:
      filter = 50002;
      folder = workspacesFolder_.empty() ? dataPath() + "/Projects" : workspacesFolder_;
      break;
    case docs::DocKind::Pic:
      filter = 50003;
      folder = picturesFolder_.empty() ? dataPath() + "/Picture" : picturesFolder_;
      break;
    case docs::DocKind::TxtOut:
      filter = 50004;
      folder = textsFolder_.empty() ? dataPath() : textsFolder_;
      break;
    case docs::DocKind::Watch:
      filter = 50005;
      folder = picturesFolder_.empty() ? dataPath() : picturesFolder_;
      break;
    case docs::DocKind::Chart:
      filter = 50006;
      folder = picturesFolder_.empty() ? dataPath() : picturesFolder_;
      break;
    default: return;
  }
  QFileDialog dialog(this, ResText(12));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const std::string windowFilter = window.SaveFilter();
  const QString filterText = windowFilter.empty() ? ResText(filter) : QString::fromStdString(windowFilter);
  const QStringList filters = nameFilters(filterText);
  dialog.setNameFilters(filters);
  // A name typed without extension gets the one of the chosen file type.
  const QStringList suffixes = filterSuffixes(filterText);
  const auto suffixFor = [&filters, &suffixes](const QString& nameFilter) {
    const qsizetype i = filters.indexOf(nameFilter);
    return i >= 0 && i < suffixes.size() ? suffixes[i] : QString();
  };
  dialog.setDefaultSuffix(suffixFor(dialog.selectedNameFilter()));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, &suffixFor](const QString& chosen) { dialog.setDefaultSuffix(suffixFor(chosen)); });
  std::string proposed = window.FileName();
  if (proposed.empty()) {
    proposed = FileCaption(window);
  } else {
    folder = zkFile().GetPath(proposed);
    proposed = zkFile().GetFile(proposed);
  }
  dialog.setDirectory(QString::fromStdString(plat::nativePath(folder)));
  dialog.selectFile(QString::fromStdString(proposed));
  if (plat::qt::runFileDialog(dialog) != QDialog::Accepted) return;
  const std::string file = GetDialogFileName(dialog);
  if (file.empty()) return;
  SaveDocumentAs(window, file, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1);
}

void MainWindow::SaveDocumentAs(docs::DocWindow& window, const std::string& path, int filterIndex) {
  const std::string kind = lastThree(path);
  const std::string folder = zkFile().GetPath(path);
  auto* workspace = qobject_cast<docs::WorkspaceWindow*>(&window);
  const int version = workspace != nullptr ? workspace->zkBoard1().FileVersion() : 0;
  if (kind == "zkp" && workspace != nullptr) {
    workspacesFolder_ = folder;
    workspace->zkBoard1().setFileVersion(filterIndex == 2 ? 1 : 2);
  } else if (kind == "bmp" || kind == "wmf" || kind == "vtc" ||
             ((kind == "jpg" || kind == "peg") && window.Kind() == docs::DocKind::Pic)) {
    // JPEG is the picture window's alone: every other window would write its own form under a
    // JPEG name, or nothing.
    picturesFolder_ = folder;
  } else if (kind == "txt" || kind == "rtf") {
    textsFolder_ = folder;
  } else if (window.Kind() != docs::DocKind::Pic) {
    // The picture window refuses another extension with its own message; here the refusal is
    // said as well, so that no save ends without either writing or a word.
    plat::messageBox(OwnText(kTxtNotSavedExtension, {zkFile().GetFile(path)}), GetResString(2501),
                     plat::MB_OK | plat::MB_ICONEXCLAMATION);
    return;
  }
  window.Save(path);
  // Only a workspace that was written enters the recently used list; one that was not keeps its
  // file and the format it is written in.
  if (workspace != nullptr && workspace->Saved() && workspace->FileName() == path) NewRecentItem(path);
  else if (workspace != nullptr) workspace->zkBoard1().setFileVersion(version);
  enterFolder(folder);
}

// --- Print, Print set-up -----------------------------------------------------------------------

void MainWindow::mnuFilePrint_Click() {
  trap("mnuFilePrint_Click", [this] {
    QWidget* focus = QApplication::focusWidget();
    docs::DocWindow* doc = nullptr;
    for (QWidget* w = focus; w != nullptr && doc == nullptr; w = w->parentWidget())
      doc = qobject_cast<docs::DocWindow*>(w);
    const bool pane = doc == nullptr && focus == txtOut_;
    if (doc == nullptr && !pane) doc = activeDocWindow_.data();
    if (doc == nullptr && !pane) return;
    // Nowhere to print (no printer of the system, no file chosen), or a printer that cannot begin
    // a page (a file in a folder that is gone or takes no new file), is a setting for the user to
    // make, not a fault to report: said once, plainly. Nowhere to print is said before any
    // question and before anything is painted (a page begun there would leave the printer
    // unusable for the file chosen afterwards); a page that could not be begun comes back as the
    // printer error, and the printer stays usable. A PDF file is written like any file the user
    // keeps (ostrakit::PrintJob): one that could not be written is said with its cause, as a
    // failed save is. A failed print renews the program's printer, so it is asked for afresh.
    const auto refused = [](const std::string& text) {
      plat::messageBox(text, GetResString(2501), plat::MB_OK | plat::MB_ICONEXCLAMATION);
    };
    if (!ostrakit::CanPrint(ostrakit::CurrentPrinter())) {
      refused(PrintRefusal(ostrakit::CurrentPrinter()));
      return;
    }
    try {
      if (!pane) {
        doc->PrintOut();
      } else if (plat::messageBox(GetResString(4002), windowTitle().toStdString(), plat::MB_OKCANCEL) == plat::IDOK) {
        PrintText(txtOut_->toPlainText().replace("\n", "\r\n").toStdString(), zkBar1_->Caption());
      }
    } catch (const plat::AutomationError& e) {
      if (e.number() != ostrakit::errPrinter) throw;
      refused(PrintRefusal(ostrakit::CurrentPrinter()));
    } catch (const plat::FileWriteFailure& e) {
      refused(PrintFileRefusal(e.path(), e.cause()));
    }
  });
}

void MainWindow::mnuFilePrintSetup_Click() {
  trap("mnuFilePrintSetup_Click", [this] {
    QPrinter& printer = ostrakit::CurrentPrinter();
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, txtOut_->textCursor().hasSelection());
    // The dialog sets the printer up and prints nothing: its title and its button say so.
    dialog.setWindowTitle(QString::fromStdString(GetResString(2442)));
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
      if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    // With no file set up the dialog would propose one of its own, which File > Print does not
    // use until the dialog is confirmed: it shows the file the printer has, none.
    if (printer.outputFileName().isEmpty())
      if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) file->clear();
    dialog.exec();
  });
}

// --- recently used files, Exit -----------------------------------------------------------------

void MainWindow::mnuFileMRU_Click(int index) {
  trap("mnuFileMRU_Click", [this, index] {
    const std::string path = mru_[static_cast<size_t>(index)]->property("Tag").toString().toStdString();
    if (zkFile().CheckFile(path, windowTitle().toStdString(), true)) OpenWorkspace(path);
  });
}

void MainWindow::mnuFileEnd_Click() {
  trap("mnuFileEnd_Click", [this] { CloseByProgram(); });
}

void MainWindow::CloseByProgram() {
  closingByProgram_ = true;
  if (!close()) closingByProgram_ = false;
}

// --- Window and "?" menus ------------------------------------------------------------------------

void MainWindow::mnuWindowCloseChilds_Click() {
  trap("mnuWindowCloseChilds_Click", [this] {
    for (docs::DocWindow* w : DocWindows())
      if (docs::IsOutputKind(w->Kind())) w->Unload();
  });
}

void MainWindow::mnuHelpAbout_Click() {
  trap("mnuHelpAbout_Click", [this] {
    frmAbout about(this);
    about.exec();
  });
}

}  // namespace mainwin
