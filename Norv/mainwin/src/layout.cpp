// The main window's layout: restoring and storing it, keeping it sane on resize, the View
// menu's bar switches and default settings, and closing the window, also during a run.
#include <QAction>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
#include <QCloseEvent>
#include <QDataStream>
#include <QLayout>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkScreen.h"
#include "Steuflor/zkBar.h"
#include "board/view/zkBoard.h"
#include "docs/workspace_window.h"
#include "kernel_client/kernel_port.h"
#include "mainwin/main_window.h"
#include "mainwin/server_entry.h"
#include "mainwin/services.h"
#include "platform/c_numbers.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/settings.h"

namespace mainwin {

namespace {

std::string boolText(bool v) { return v ? "True" : "False"; }

std::string handleText(HWND hwnd) { return std::to_string(reinterpret_cast<uintptr_t>(hwnd)); }

int pixelsX(double twips) { return static_cast<int>(std::lround(twips / ostrakit::TwipsPerPixelX())); }
int pixelsY(double twips) { return static_cast<int>(std::lround(twips / ostrakit::TwipsPerPixelY())); }

// A stored band width in pixels; 0 when the text holds no usable width.
int bandLength(const std::string& stored) {
  char* end = nullptr;
  const double twips = plat::strtodC(stored.c_str(), &end);
  if (end == stored.c_str() || !std::isfinite(twips) || twips < 1 || twips > 1e7) return 0;
  return std::max(1, pixelsX(twips));
}

// Gives tool bars their lengths within their rows. Qt keeps such a length (the one a user gives a
// bar by dragging its handle) only in the window's saved state, where each bar's record is its
// object name, its shown flag, its place in the row and that length: the lengths are written into
// the state of the window as it stands and the state is restored. A state whose records are not
// found as expected is left alone, and the bars keep the lengths they ask for.
void setBandLengths(QMainWindow& window, const std::vector<std::pair<const QToolBar*, int>>& lengths) {
  QByteArray state = window.saveState();
  bool changed = false;
  for (const auto& [bar, length] : lengths) {
    QByteArray name;
    {
      QDataStream out(&name, QIODevice::WriteOnly);
      out.setVersion(QDataStream::Qt_DefaultCompiledVersion);
      out << bar->objectName();
    }
    const qsizetype at = state.indexOf(name);
    if (at < 0 || state.indexOf(name, at + 1) >= 0) continue;
    const qsizetype lengthAt = at + name.size() + 1 + 4;  // after the shown flag and the place
    if (lengthAt + 4 > state.size()) continue;
    for (int i = 0; i < 4; ++i)
      state[lengthAt + i] = static_cast<char>((static_cast<uint32_t>(length) >> (24 - 8 * i)) & 0xFF);
    changed = true;
  }
  if (changed) window.restoreState(state);
}

}  // namespace

QObject* MainWindow::GetChild(const std::string& name) const {
  const QString wanted = QString::fromStdString(name);
  for (QObject* child : findChildren<QObject*>())
    if (child->objectName().compare(wanted, Qt::CaseInsensitive) == 0) return child;
  return nullptr;
}

void MainWindow::LoadSettings() {
  trap("LoadSettings", [this] {
    m_Save.ReadPosition();
    // The bars are restored against the window's real client area.
    if (layout() != nullptr) layout()->activate();
    if (centralWidget()->layout() != nullptr) centralWidget()->layout()->activate();
    RegisterServer(messageStore_, handleText(hWnd_));

    // The bands of the top bar area, in their order: each names its control and whether it
    // starts a new row. The bars are placed again one after another in that order.
    const char* defaults[] = {"ToolBar1", "ToolBar2", "NWatchBar1"};
    const bool newRowDefaults[] = {false, false, true};
    std::vector<QToolBar*> placed;
    std::vector<std::pair<const QToolBar*, int>> lengths;
    for (int n = 1; n <= 3; ++n) {
      const std::string band = "Band" + std::to_string(n);
      auto* bar = qobject_cast<QToolBar*>(GetChild(m_Save.ReadS(band + "_Child", defaults[n - 1])));
      if (bar == nullptr || std::find(placed.begin(), placed.end(), bar) != placed.end()) continue;
      const bool newRow = n > 1 && m_Save.ReadF(band + "_NewRow", boolText(newRowDefaults[n - 1]));
      const bool hidden = bar->isHidden();
      removeToolBar(bar);
      if (newRow) addToolBarBreak(Qt::TopToolBarArea);
      addToolBar(Qt::TopToolBarArea, bar);
      bar->setVisible(!hidden);
      placed.push_back(bar);
      if (const int length = bandLength(m_Save.ReadS(band + "_Width", "")); length > 0) lengths.emplace_back(bar, length);
    }
    setBandLengths(*this, lengths);

    const double protocolSize = zkBar1_->height() > 0 ? zkBar1_->ExtHeight() : zkBar1_->NormalSize();
    m_Save.ReadZkBar(*zkBar1_, static_cast<int32_t>(std::lround(protocolSize)), 0, true);
    m_Save.ReadZkBar(*zkBar2_, static_cast<int32_t>(std::lround(zkBar2_->ExtWidth())), 0, true);
    Item("mnuViewProtocol")->setChecked(zkBar1_->WindowState() != 3);
    Item("mnuViewExpl")->setChecked(zkBar2_->WindowState() != 3);
    readTreeLayout();

    Item("mnuViewStatusBar")->setChecked(m_Save.ReadF("Statbar", "True"));
    SetConnectorColorByDatatype(m_Save.ReadF("ConnectorColorByDatatype", "True"));
    statusBar()->setVisible(Item("mnuViewStatusBar")->isChecked());

    ReadToolBar2Settings();
    recent_.Restore(m_Save);
    showRecentFiles(180);
  });
}

void MainWindow::showRecentFiles(int width) {
  Item("mnuFileSlash3")->setVisible(recent_.Visible(0));
  for (int i = 0; i < RecentFiles::kMaxEntries; ++i) {
    QAction* item = mru_[static_cast<size_t>(i)];
    const std::optional<std::string>& path = recent_.Entry(i);
    item->setVisible(recent_.Visible(i));
    item->setProperty("Tag", QString::fromStdString(path.value_or("")));
    if (path && !path->empty())
      item->setText(QString("&%1 ").arg(i + 1) +
                    QString::fromStdString(zkCommon().GetShortText(font(), *path, width)));
  }
}

void MainWindow::NewRecentItem(const std::string& path) {
  recent_.Add(path, m_Save);
  showRecentFiles(250);
}

void MainWindow::ForgetRecentItem(const std::string& path) {
  recent_.Remove(path, m_Save);
  showRecentFiles(250);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  trap("MDIForm_Activate", [this] {
    statusBar()->setVisible(Item("mnuViewStatusBar")->isChecked());
    PlaceProgressBar();
  });
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  MDIForm_Resize();
}

void MainWindow::MDIForm_Resize() {
  try {
    if (isMinimized()) return;
    if (width() < pixelsX(3000)) resize(pixelsX(3000), height());
    const int statusHeight = statusBar()->height();
    const int k = statusBar()->isVisible() ? 2 : 1;
    const int limit1 = pixelsY(zkBar1_->LimitLeft());
    const int maxHeight = height() - limit1 - toolBar1_->height() - statusHeight * k;
    if (zkBar1_->height() > maxHeight) zkBar1_->ExtHeight(maxHeight * ostrakit::TwipsPerPixelY());
    else if (zkBar1_->WindowState() == 0 && zkBar1_->height() < limit1) zkBar1_->ExtHeight(zkBar1_->LimitLeft());
    const int limit2 = pixelsX(zkBar2_->LimitLeft());
    const int maxWidth = width() - limit2;
    if (zkBar2_->width() > maxWidth) zkBar2_->ExtWidth(maxWidth * ostrakit::TwipsPerPixelX());
    else if (zkBar2_->WindowState() == 0 && zkBar2_->width() < limit2) zkBar2_->ExtWidth(zkBar2_->LimitLeft());
    PlaceProgressBar();
  } catch (...) {
  }
}

// --- View menu -----------------------------------------------------------------------------------

void MainWindow::mnuViewToolbar_Click() {
  trap("mnuViewToolbar_Click", [this] { toolBar1_->setVisible(Item("mnuViewToolbar")->isChecked()); });
}

void MainWindow::mnuViewStatusBar_Click() {
  trap("mnuViewStatusBar_Click", [this] { statusBar()->setVisible(Item("mnuViewStatusBar")->isChecked()); });
}

void MainWindow::mnuViewExpl_Click() {
  trap("mnuViewExpl_Click", [this] { zkBar2_->WindowState(Item("mnuViewExpl")->isChecked() ? 0 : 3); });
}

void MainWindow::mnuViewProtocol_Click() {
  trap("mnuViewProtocol_Click", [this] { zkBar1_->WindowState(Item("mnuViewProtocol")->isChecked() ? 0 : 3); });
}

void MainWindow::mnuViewConnectorColorByDatatype_Click() {
  trap("mnuViewConnectorColorByDatatype_Click", [this] {
    SetConnectorColorByDatatype(Item("mnuViewConnectorColorByDatatype")->isChecked());
  });
}

void MainWindow::mnuViewDefault_Click() {
  try {
    if (plat::messageBox(GetResString(4005), GetResString(2501),
                         plat::MB_OKCANCEL | plat::MB_ICONQUESTION) != plat::IDOK)
      return;
    plat::DeleteAllSettings(kApp);
    LoadSettings();
  } catch (...) {
  }
}

// --- closing ---------------------------------------------------------------------------------------

bool MainWindow::closeDocWindows() {
  const std::vector<docs::DocWindow*> windows = DocWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if (!(*it)->Unload()) return false;
  return true;
}

bool MainWindow::closingSteps() {
  bool closed = false;
  trap("MDIForm_Unload", [this, &closed] {
    // Every document window may refuse (an unsaved workspace asks first); then the program
    // stays as it is, its message windows and engine included.
    if (!closeDocWindows()) return;
    closed = true;
    closed_ = true;
    if (UnloadCompanions) UnloadCompanions();
    m_oKernel.reset();
    context_.EnginePort->resetState();
    if (!isMinimized()) storeLayout();
    // Only this window's own entry is given up: a workbench started later keeps its own, and one
    // started earlier that still runs gets the entry back.
    UnregisterServer(messageStore_, handleText(hWnd_));
  });
  return closed;
}

void MainWindow::finishPendingClose() {
  if (kernelRunning_) return;
  switch (std::exchange(pendingClose_, PendingClose::None)) {
    case PendingClose::None: break;
    case PendingClose::Window: closingSteps(); break;
    case PendingClose::Program: CloseByProgram(); break;
  }
}

void MainWindow::storeLayout() {
  m_Save.WritePosition();
  // The bands in the order they are shown: row by row, left to right.
  std::vector<QToolBar*> bands;
  for (QToolBar* bar : findChildren<QToolBar*>())
    if (toolBarArea(bar) == Qt::TopToolBarArea) bands.push_back(bar);
  std::stable_sort(bands.begin(), bands.end(), [](const QToolBar* a, const QToolBar* b) {
    return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
  });
  int n = 0;
  for (QToolBar* bar : bands) {
    const std::string band = "Band" + std::to_string(++n);
    m_Save.WriteS(band + "_Width", std::to_string(std::lround(bar->width() * ostrakit::TwipsPerPixelX())));
    m_Save.WriteS(band + "_NewRow", boolText(toolBarBreak(bar)));
    m_Save.WriteS(band + "_Child", bar->objectName().toStdString());
  }
  m_Save.WriteZkBar(*zkBar1_);
  Item("mnuViewProtocol")->setChecked(zkBar1_->WindowState() != 3);
  m_Save.WriteZkBar(*zkBar2_);
  Item("mnuViewExpl")->setChecked(zkBar2_->WindowState() != 3);
  m_Save.WriteS("Statbar", boolText(Item("mnuViewStatusBar")->isChecked()));
  m_Save.WriteS("ConnectorColorByDatatype", boolText(ConnectorColorByDatatype()));
  StoreToolBar2Settings();
  storeTreeLayout();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  try {
    if (!kernelRunning_) {
      if (closingSteps()) event->accept();
      return;
    }
    if (!closingByProgram_ &&
        plat::messageBox(GetResString(4001), GetResString(2501), plat::MB_OKCANCEL | plat::MB_ICONQUESTION) !=
            plat::IDOK)
      return;
    // The run ends at its next stop test. Until then its processor libraries, the kernel's state
    // and its output windows are in use further down the call stack: the closing steps (and, when
    // the program asked, the close itself) follow as soon as the run is over.
    stopRun();
    if (closingByProgram_) pendingClose_ = PendingClose::Program;
    else if (pendingClose_ == PendingClose::None) pendingClose_ = PendingClose::Window;
  } catch (...) {
  }
}

}  // namespace mainwin
