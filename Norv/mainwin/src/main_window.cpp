// The main window's construction: actions, menus, tool bar 1, the caption bars with the protocol
// pane, the status bar, and the services the document windows ask of their host.
#include "mainwin/main_window.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>

#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkForm.h"
#include "Ostrakit/zkScreen.h"
#include "Steuflor/zkAlignLayout.h"
#include "Steuflor/zkBar.h"
#include "Steuflor/zkProgressBar.h"
#include "board/view/zkBoard.h"
#include "docs/picture_window.h"
#include "docs/workspace_window.h"
#include "mainwin/frame_titles.h"
#include "mainwin/own_texts.h"
#include "mainwin/pictures.h"
#include "mainwin/project_tree.h"
#include "mainwin/run_keys.h"
#include "mainwin/services.h"
#include "platform/automation_error.h"
#include "platform/messagebox.h"
#include "tree/view/nTree.h"

namespace mainwin {

MainWindow::MainWindow(MainWindowContext context, QWidget* parent)
    : QMainWindow(parent), context_(std::move(context)) {
  setObjectName("frmMain");
  setWindowTitle(ResText(2501));
  hWnd_ = plat::CreateMessageWindow("frmMain", [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
  m_Save.Application = kApp;
  m_Save.Section = kSectionMain;
  m_Save.Form = &formAdapter_;
  messageStore_.Application = kApp;
  messageStore_.Section = kSectionMessages;
  createActions();
  createMenus();
  InitToolBars();
  createBars();
  createProjectTree();
  createStatusBar();
  registerOutputWindows();
  createParamCommands();
  createEditMenus();
  installClientMessages();
  setAcceptDrops(true);
  resize(900, 640);
  LocalizeForm(this);
  updateMenus();
}

MainWindow::~MainWindow() {
  disconnect(qApp, nullptr, this, nullptr);
  // The document windows ask their host on the way out; they go first.
  if (mdiArea_ != nullptr) {
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) delete sub;
  }
  EndRemoteMessages(hWnd_);
  plat::DestroyMessageWindow(hWnd_);
}

void MainWindow::CreateEngine() {
  m_oKernel = std::make_shared<engine::zkNKernel>(*context_.EnginePort, this);
}

void MainWindow::trap(const char* procedure, const std::function<void()>& f) {
  try {
    f();
  } catch (...) {
    ShowUnexpectedError("frmMain", procedure);
  }
}

QAction* MainWindow::addItem(const std::string& name, int32_t text, const QKeySequence& shortcut,
                             void (MainWindow::*slot)()) {
  auto* action = new QAction(ResText(text), this);
  action->setObjectName(QString::fromStdString(name));
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  if (slot != nullptr) connect(action, &QAction::triggered, this, slot);
  items_[name] = action;
  return action;
}

QAction* MainWindow::Item(const std::string& name) const {
  auto it = items_.find(name);
  return it == items_.end() ? nullptr : it->second;
}

void MainWindow::createActions() {
  addItem("mnuFileNew", 1051, QKeySequence("Ctrl+N"), &MainWindow::mnuFileNew_Click);
  addItem("mnuFileOpen", 1061, QKeySequence("Ctrl+O"), &MainWindow::mnuFileOpen_Click);
  addItem("mnuFileClose", 1101, QKeySequence("Ctrl+F4"), &MainWindow::mnuFileClose_Click);
  addItem("mnuFileSave", 1071, QKeySequence("Ctrl+S"), &MainWindow::mnuFileSave_Click);
  addItem("mnuFileSaveAs", 1081, QKeySequence("Ctrl+U"), &MainWindow::mnuFileSaveAs_Click);
  addItem("mnuFilePrint", 1091, {}, &MainWindow::mnuFilePrint_Click);
  addItem("mnuFilePrintSetup", 2442, QKeySequence("Ctrl+P"), &MainWindow::mnuFilePrintSetup_Click);
  // Building a script is never offered: the item stays hidden and carries no command; its
  // enabled state follows the workspace window like the other workspace commands.
  addItem("mnuFileScript", 1411, {}, nullptr)->setEnabled(false);
  for (int i = 0; i < RecentFiles::kMaxEntries; ++i) {
    QAction* mru = addItem("mnuFileMRU" + std::to_string(i), 0, {}, nullptr);
    connect(mru, &QAction::triggered, this, [this, i] { mnuFileMRU_Click(i); });
    mru->setVisible(false);
    mru_[static_cast<size_t>(i)] = mru;
  }
  addItem("mnuFileEnd", 1111, {}, &MainWindow::mnuFileEnd_Click);

  for (auto [name, text] : {std::pair{"mnuViewToolbar", 1161}, {"mnuViewStatusBar", 1171},
                            {"mnuViewExpl", 1181}, {"mnuViewProtocol", 1191},
                            {"mnuViewConnectorColorByDatatype", 50035}}) {
    QAction* a = addItem(name, text, {}, nullptr);
    a->setCheckable(true);
    a->setChecked(true);
  }
  connect(Item("mnuViewToolbar"), &QAction::triggered, this, &MainWindow::mnuViewToolbar_Click);
  connect(Item("mnuViewStatusBar"), &QAction::triggered, this, &MainWindow::mnuViewStatusBar_Click);
  connect(Item("mnuViewExpl"), &QAction::triggered, this, &MainWindow::mnuViewExpl_Click);
  connect(Item("mnuViewProtocol"), &QAction::triggered, this, &MainWindow::mnuViewProtocol_Click);
  connect(Item("mnuViewConnectorColorByDatatype"), &QAction::triggered, this,
          &MainWindow::mnuViewConnectorColorByDatatype_Click);
  addItem("mnuViewDefault", 1361, {}, &MainWindow::mnuViewDefault_Click);

  // A run key held down starts one run, not one per key repeat: the actions pass over the
  // repeats marked as such, and runKeys_ also those the window system leaves unmarked.
  addItem("mnuWSScriptGo", 1211, QKeySequence("F5"), &MainWindow::mnuWSScriptGo_Click)->setAutoRepeat(false);
  addItem("mnuWSScriptGoAndDel", 1401, QKeySequence("Ctrl+F5"), &MainWindow::mnuWSScriptGoAndDel_Click)
      ->setAutoRepeat(false);
  runKeys_ = std::make_unique<RunKeyRepeats>(*this);
  // "&Erstellen" (build without running) has no command either: hidden, enabled with the
  // workspace window.
  addItem("mnuWSScriptOnly", 1221, {}, nullptr)->setVisible(false);
  addItem("mnuWSCompile", 1231, QKeySequence("F7"), &MainWindow::mnuWSCompile_Click);
  addItem("mnuWSLifeGrab", 1241, {}, &MainWindow::mnuWSLifeGrab_Click);
  addItem("mnuWSStop", 1491, QKeySequence("F12"), &MainWindow::mnuWSStop_Click);
  addItem("mnuWSStopCurProc", 2131, QKeySequence("Ctrl+F12"), &MainWindow::mnuWSStopCurProc_Click);
  for (const char* name : {"mnuWSScriptGo", "mnuWSScriptGoAndDel", "mnuWSScriptOnly", "mnuWSCompile",
                           "mnuWSLifeGrab", "mnuWSStop", "mnuWSStopCurProc"})
    Item(name)->setEnabled(false);

  addItem("mnuWindowCloseChilds", 1391, QKeySequence("Ctrl+D"), &MainWindow::mnuWindowCloseChilds_Click);
  addItem("mnuHelpAbout", 1341, {}, &MainWindow::mnuHelpAbout_Click);
}

void MainWindow::createMenus() {
  const auto separator = [this](QMenu* menu, const std::string& name) {
    QAction* s = menu->addSeparator();
    s->setObjectName(QString::fromStdString(name));
    items_[name] = s;
    return s;
  };
  QMenu* file = menuBar()->addMenu(ResText(1001));
  file->setObjectName("mnuFile");
  file->addActions({Item("mnuFileNew"), Item("mnuFileOpen"), Item("mnuFileClose")});
  separator(file, "mnuFileSlash1");
  file->addActions({Item("mnuFileSave"), Item("mnuFileSaveAs"), Item("mnuFilePrint"),
                    Item("mnuFilePrintSetup")});
  separator(file, "mnuFileSlash2");
  file->addAction(Item("mnuFileScript"));
  separator(file, "mnuFileSlash3")->setVisible(false);
  for (QAction* mru : mru_) file->addAction(mru);
  separator(file, "mnuFileSlash4");
  file->addAction(Item("mnuFileEnd"));

  QMenu* view = menuBar()->addMenu(ResText(1021));
  view->setObjectName("mnuView");
  view->addActions({Item("mnuViewToolbar"), Item("mnuViewStatusBar"), Item("mnuViewExpl"),
                    Item("mnuViewProtocol"), Item("mnuViewConnectorColorByDatatype")});
  view->addSeparator();
  view->addAction(Item("mnuViewDefault"));

  QMenu* project = menuBar()->addMenu(ResText(1031));
  project->setObjectName("mnuWS");
  project->addActions({Item("mnuWSScriptGo"), Item("mnuWSScriptGoAndDel"), Item("mnuWSScriptOnly"), Item("mnuWSCompile"),
                       Item("mnuWSLifeGrab"), Item("mnuWSStop"), Item("mnuWSStopCurProc")});

  QMenu* window = menuBar()->addMenu(ResText(1041));
  window->setObjectName("mnuWindow");
  window->addAction(Item("mnuWindowCloseChilds"));

  QMenu* help = menuBar()->addMenu(ResText(1311));
  help->setObjectName("mnuHelp");
  help->addAction(Item("mnuHelpAbout"));
}

namespace {

struct ToolBar1Entry {
  const char* key;  // null for a separator
  int picture;
  int32_t tip;
};

// Positions 1 to 20; the run control addresses 17 to 20 by position.
constexpr ToolBar1Entry kToolBar1[] = {
    {"New", 1, 1051},     {"Open", 2, 1061},        {"Save", 3, 1071},     {"SaveAS", 4, 1081},
    {nullptr, 0, 0},      {"Print", 14, 1091},      {nullptr, 0, 0},       {"Cut", 5, 1351},
    {"Copy", 6, 1131},    {"Paste", 7, 1141},       {nullptr, 0, 0},       {"Undo", 15, 1121},
    {nullptr, 0, 0},      {"Delete", 8, 1371},      {"SetEdit", 25, 1151}, {nullptr, 0, 0},
    {"ScriptGo", 23, 1211}, {"LifeGrab", 43, 1241}, {"Stop", 24, 1421},    {"StopCurProc", 50, 2131},
};

}  // namespace

void MainWindow::InitToolBars() {
  toolBar1_ = addToolBar(QStringLiteral("ToolBar1"));
  toolBar1_->setObjectName("ToolBar1");
  toolBar1_->setIconSize(QSize(24, 24));
  for (const ToolBar1Entry& e : kToolBar1) {
    if (e.key == nullptr) {
      toolBar1_->addSeparator();
    } else {
      QAction* a = toolBar1_->addAction(ResText(e.tip));
      a->setObjectName(e.key);
      a->setToolTip(ResText(e.tip).remove('&'));
      SetPicture(a, e.picture);
      const QString key = e.key;
      connect(a, &QAction::triggered, this, [this, key] { ToolBar1_ButtonClick(key); });
    }
  }
  // Nothing runs yet: Stop and Stop current processor wait for a run, and Loop mode for a
  // workspace that compiles.
  ToolBar1Button(kPosStop)->setEnabled(false);
  ToolBar1Button(kPosStopCurProc)->setEnabled(false);
  ToolBar1Button(kPosLifeGrab)->setEnabled(false);
  createToolBar2();
}

QAction* MainWindow::ToolBar1Button(int position) const {
  const QList<QAction*> actions = toolBar1_->actions();
  return position >= 1 && position <= actions.size() ? actions[position - 1] : nullptr;
}

int MainWindow::Picture(const QAction* button) { return button->property("Picture").toInt(); }

void MainWindow::SetPicture(QAction* button, int picture) {
  button->setProperty("Picture", picture);
  button->setIcon(ToolBarPicture(picture));
}

void MainWindow::ToolBar1_ButtonClick(const QString& key) {
  trap("ToolBar1_ButtonClick", [&] {
    using Slot = void (MainWindow::*)();
    const std::pair<const char*, Slot> commands[] = {
        {"New", &MainWindow::mnuFileNew_Click},         {"Open", &MainWindow::mnuFileOpen_Click},
        {"Save", &MainWindow::mnuFileSave_Click},       {"SaveAS", &MainWindow::mnuFileSaveAs_Click},
        {"Print", &MainWindow::mnuFilePrint_Click},     {"Cut", &MainWindow::mnuEditCut_Click},
        {"Copy", &MainWindow::mnuEditCopy_Click},       {"Paste", &MainWindow::mnuEditPaste_Click},
        {"Undo", &MainWindow::mnuEditUndo_Click},       {"SetEdit", &MainWindow::mnuEditStich_Click},
        {"ScriptGo", &MainWindow::mnuWSScriptGo_Click},
        {"LifeGrab", &MainWindow::mnuWSLifeGrab_Click}, {"Stop", &MainWindow::mnuWSStop_Click},
        {"StopCurProc", &MainWindow::mnuWSStopCurProc_Click}};
    for (const auto& [name, slot] : commands)
      if (key.compare(name, Qt::CaseInsensitive) == 0) {
        (this->*slot)();
        return;
      }
    if (key.compare("Delete", Qt::CaseInsensitive) == 0) zkTree_->Del_Node();
  });
}

void MainWindow::createBars() {
  auto* client = new QWidget(this);
  client->setObjectName("MDIClient");
  auto* layout = new zkAlignLayout(client);
  const auto makeBar = [client](const char* name, const char* designCaption, const char* tag,
                                int32_t align, double normalSize) {
    auto* bar = new zkBar(client);
    bar->setObjectName(name);
    bar->InitProperties();
    bar->Align(align);
    bar->Caption(designCaption);
    bar->setProperty("Tag", tag);
    bar->MaxButton(false);
    bar->NormalSize(normalSize);
    if (align == 3) bar->ExtWidth(normalSize);
    else bar->ExtHeight(normalSize);
    return bar;
  };
  zkBar1_ = makeBar("zkBar1", "Protokoll", "1191", 2, 1815);
  zkBar2_ = makeBar("zkBar2", "Projektexplorer", "1181", 3, 3285);
  txtOut_ = new ProtocolTextBox(zkBar1_);
  txtOut_->setObjectName("txtOut");
  txtOut_->setAcceptRichText(true);
  txtOut_->installEventFilter(this);
  mdiArea_ = new QMdiArea(client);
  mdiArea_->setObjectName("MDIArea");
  layout->addWidget(zkBar1_);
  layout->addWidget(zkBar2_);
  layout->addWidget(mdiArea_);
  setCentralWidget(client);

  const auto barState = [this](const char* item) {
    return [this, item](int32_t& state) {
      trap(item[7] == 'P' ? "zkBar1_ButtonClick" : "zkBar2_ButtonClick", [&] {
        if (state == 3) Item(item)->setChecked(false);
      });
    };
  };
  zkBar1_->ButtonClick = barState("mnuViewProtocol");
  zkBar2_->ButtonClick = barState("mnuViewExpl");
  const auto doubleClick = [this](zkBar* bar, const char* procedure) {
    return [this, bar, procedure] {
      trap(procedure, [bar] {
        if (bar->WindowState() == 0) bar->WindowState(1);
        else if (bar->WindowState() == 1) bar->WindowState(0);
      });
    };
  };
  zkBar1_->DblClick = doubleClick(zkBar1_, "zkBar1_DblClick");
  zkBar2_->DblClick = doubleClick(zkBar2_, "zkBar2_DblClick");
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    if (sub != nullptr)
      if (auto* doc = qobject_cast<docs::DocWindow*>(sub->widget())) activeDocWindow_ = doc;
    updateMenus();
  });
  connect(qApp, &QApplication::focusChanged, this, [this] { updateMenus(); });
}

void MainWindow::updateMenus() {
  bool document = false;
  for (docs::DocWindow* w : DocWindows()) document = document || Shown(*w);
  // Cut and Print also serve the protocol pane while it has the focus.
  const bool pane = document || QApplication::focusWidget() == txtOut_;
  const std::pair<const char*, bool> commands[] = {
      {"mnuFileSave", document}, {"mnuFileSaveAs", document}, {"mnuFilePrint", pane}, {"mnuEditCut", pane}};
  for (const auto& [name, on] : commands)
    if (QAction* item = Item(name)) item->setEnabled(on);
  const std::pair<int, bool> buttons[] = {{kPosSave, document}, {kPosSaveAs, document}, {kPosPrint, pane}, {kPosCut, pane}};
  for (const auto& [position, on] : buttons) ToolBar1Button(position)->setEnabled(on);
}

void MainWindow::createStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("sbStatusBar");
  panel1_ = new QLabel(bar);
  panel2_ = new QLabel(bar);
  panel2_->setMinimumWidth(160);
  panel3_ = new QWidget(bar);
  panel3_->setMinimumWidth(160);
  bar->addWidget(panel1_, 1);
  bar->addPermanentWidget(panel2_);
  bar->addPermanentWidget(panel3_);
  progressBar_ = new zkProgressBar(panel3_);
  progressBar_->setObjectName("zkProgressBar1");
  progressBar_->InitProperties();
  progressBar_->Min(0);
  progressBar_->Max(100);
  progressBar_->Value(0);
  progressBar_->hide();
  panel3_->installEventFilter(this);
}

void MainWindow::PlaceProgressBar() {
  const double tx = ostrakit::TwipsPerPixelX(), ty = ostrakit::TwipsPerPixelY();
  const double p = std::nearbyint(tx * 3);
  const auto px = [](double twips, double perPixel) { return static_cast<int>(std::lround(twips / perPixel)); };
  const double panelWidth = panel3_->width() * tx;
  const double barHeight = panel3_->height() * ty;
  progressBar_->setGeometry(px(p, tx), px(p + 10, ty), px(panelWidth - 2 * p, tx), px(barHeight - 2 * p, ty));
}

int32_t MainWindow::Progress() const { return progressBar_->Value(); }

void MainWindow::SetProgress(int32_t value) {
  if (value == 100) {
    progressBar_->hide();
  } else {
    progressBar_->show();
    progressBar_->Max(100);
  }
  progressBar_->Value(value);
}

std::string MainWindow::CurrentProc() const { return panel2_->text().toStdString(); }
void MainWindow::SetCurrentProc(const std::string& text) { panel2_->setText(QString::fromStdString(text)); }

void MainWindow::txtOut_GotFocus() { zkBar1_->Activated(true); }
void MainWindow::txtOut_LostFocus() { zkBar1_->Activated(false); }
void MainWindow::txtOut_KeyDown() { richTextKeyDown_ = true; }
void MainWindow::txtOut_KeyUp() { richTextKeyDown_ = false; }

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtOut_) {
    switch (event->type()) {
      case QEvent::FocusIn: txtOut_GotFocus(); break;
      case QEvent::FocusOut:
        // A key still down when the focus leaves (Ctrl of Ctrl+Tab) is released where the focus
        // went: no key is held in the pane any more, and the Edit commands must not stay blocked.
        txtOut_KeyUp();
        txtOut_LostFocus();
        break;
      case QEvent::KeyPress: txtOut_KeyDown(); break;
      case QEvent::KeyRelease: txtOut_KeyUp(); break;
      default: break;
    }
  } else if (watched == panel3_ && event->type() == QEvent::Resize) {
    PlaceProgressBar();
  } else if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
             qobject_cast<QMdiSubWindow*>(watched) != nullptr) {
    updateMenus();
  }
  return QMainWindow::eventFilter(watched, event);
}

// --- documents ---------------------------------------------------------------------------------

QMdiSubWindow* MainWindow::AddDocWindow(docs::DocWindow* window) {
  QMdiSubWindow* sub = mdiArea_->addSubWindow(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // The frame's own menu gives its close the key Ctrl+F4 too; two commands of one key answer none
  // ("ambiguous shortcut"). File > Close is the one command of that key: it asks before an unsaved
  // workspace closes, so the frame's copy of the key is taken off.
  if (QMenu* menu = sub->systemMenu()) {
    for (QAction* action : menu->actions()) {
      QList<QKeySequence> keys = action->shortcuts();
      if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4)) > 0) action->setShortcuts(keys);
    }
  }
  // The commands that need a document follow the frames as they are shown, hidden and closed.
  sub->installEventFilter(this);
  connect(sub, &QObject::destroyed, this, &MainWindow::updateMenus, Qt::QueuedConnection);
  sub->setWindowTitle(window->windowTitle());
  KeepTitleMark(*sub);
  sub->resize(sub->sizeHint());
  sub->hide();
  PlaceNewFrame(sub);
  return sub;
}

void MainWindow::PlaceNewFrame(QMdiSubWindow* sub) {
  const QRect area(QPoint(0, 0), mdiArea_->viewport()->size());
  // The frames that stand in the area or wait to be shown; closed ones may linger until the
  // event loop deletes them.
  std::vector<QMdiSubWindow*> open;
  for (QMdiSubWindow* other : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
    auto* doc = qobject_cast<docs::DocWindow*>(other->widget());
    if (other != sub && !other->isMinimized() && (doc == nullptr || !doc->Unloaded())) open.push_back(other);
  }
  if (area.isEmpty()) return;
  // A frame larger than the area is cut to it.
  sub->resize(sub->size().boundedTo(area.size()));

  // Beside the frame placed last, at its top, when the frame fits there at no less than half its
  // width and height (a run's text output stands beside its picture, not over it).
  if (!open.empty()) {
    const QRect last = open.back()->geometry();
    const QPoint corner(last.right() + 1, last.top());
    const QSize room(area.right() - corner.x() + 1, area.bottom() - corner.y() + 1);
    const QSize size = sub->size().boundedTo(room);
    if (area.contains(corner) && size.width() * 2 >= sub->width() && size.height() * 2 >= sub->height()) {
      sub->setGeometry(QRect(corner, size));
      return;
    }
  }

  // Otherwise a cascade: each new frame one title bar below and to the right of the last corner
  // taken, so that earlier frames keep their title bars in sight. A frame that would reach past
  // the area's lower or right edge starts the cascade again at the top, one step further right.
  const int step = std::max(sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub), 16);
  const auto taken = [&](QPoint corner) {
    return std::any_of(open.begin(), open.end(), [corner](const QMdiSubWindow* other) { return other->pos() == corner; });
  };
  const auto fits = [&](QPoint corner) { return area.contains(QRect(corner, sub->size())); };
  for (int start = 0; start + sub->width() <= area.width(); start += step)
    for (QPoint corner(start, 0); fits(corner); corner += QPoint(step, step))
      if (!taken(corner)) {
        sub->move(corner);
        return;
      }
  sub->move(0, 0);  // every corner taken: the first one again
}

bool MainWindow::Shown(const docs::DocWindow& window) {
  // The window inside a minimised frame is hidden; the frame is what the user sees.
  const QWidget* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
  return frame != nullptr ? frame->isVisible() : window.isVisible();
}

namespace {

// The picture window's error for a file its loader cannot read ("Ungültiges Bild").
constexpr int32_t kErrInvalidPicture = 481;

}  // namespace

docs::frmDocPic* MainWindow::NewPictureWindow(const std::string& path) {
  auto* window = new docs::frmDocPic(*this);
  QMdiSubWindow* sub = AddDocWindow(window);
  bool loaded = false;
  struct Dispose {
    QMdiSubWindow* sub;
    const bool& loaded;
    ~Dispose() {
      if (!loaded) delete sub;
    }
  } dispose{sub, loaded};
  loaded = LoadPictureInto(*window, path, true);
  return loaded ? window : nullptr;
}

bool MainWindow::LoadPictureInto(docs::frmDocPic& window, const std::string& path, bool fNew) {
  try {
    return window.LoadPic(path, fNew);
  } catch (const plat::AutomationError& e) {
    if (e.number() != kErrInvalidPicture) throw;
    // A file the user may not read is said so, not as one that holds no picture.
    const zkFile file;
    const int refused = file.ReadRefusal(path);
    plat::messageBox(refused != 0 ? file.ReadFailure(path, refused) : OwnText(kTxtNoPicture, {path}),
                     GetResString(2501), plat::MB_OK | plat::MB_ICONEXCLAMATION);
    return false;
  }
}

std::vector<docs::DocWindow*> MainWindow::DocWindows() const {
  std::vector<docs::DocWindow*> out;
  for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder))
    if (auto* doc = qobject_cast<docs::DocWindow*>(sub->widget()); doc != nullptr && !doc->Unloaded())
      out.push_back(doc);
  return out;
}

docs::DocWindow* MainWindow::GetActiveDocWindow() {
  if (QMdiSubWindow* sub = mdiArea_->currentSubWindow()) {
    auto* doc = qobject_cast<docs::DocWindow*>(sub->widget());
    activeDocWindow_ = doc != nullptr && !doc->Unloaded() ? doc : nullptr;
  } else if (activeDocWindow_.isNull()) {
    const std::vector<docs::DocWindow*> windows = DocWindows();
    if (!windows.empty()) {
      activeDocWindow_ = windows.front();
      if (auto* sub = qobject_cast<QMdiSubWindow*>(windows.front()->parentWidget())) sub->raise();
    }
  } else if (!Shown(*activeDocWindow_)) {
    activeDocWindow_ = nullptr;
  }
  return activeDocWindow_;
}

void MainWindow::SetOutputWindowFactory(int32_t oType, OutputWindowFactory factory) {
  outputFactories_[oType] = std::move(factory);
}

// --- docs::DocHost -------------------------------------------------------------------------------

std::string MainWindow::RelPathBase() {
  if (workspaceWindow_.isNull()) return GetRelPathBase(context_.ProgramFolder, nullptr);
  const std::string file = workspaceWindow_->FileName();
  return GetRelPathBase(context_.ProgramFolder, &file);
}

void MainWindow::AppendProtocol(const std::string& text) {
  zkForm().AddText2Ctrl(txtOut_, text, true);
  plat::pumpOneMessage();
}

namespace {

// The six commands that the workspace window enables while it is open.
constexpr const char* kWorkspaceCommands[] = {"mnuFileScript", "mnuWSScriptGo", "mnuWSScriptGoAndDel",
                                              "mnuWSScriptOnly", "mnuWSCompile", "mnuWSLifeGrab"};

}  // namespace

void MainWindow::WorkspaceLoaded() {
  for (const char* name : kWorkspaceCommands) Item(name)->setEnabled(true);
}

void MainWindow::WorkspaceCompiled(bool compiles) {
  QAction* go = ToolBar1Button(kPosScriptGo);
  const int picture = compiles ? kPicCompiles : kPicCompileErrors;
  if (Picture(go) != picture) SetPicture(go, picture);
  if (!compiles) ToolBar1Button(kPosLifeGrab)->setEnabled(false);
  else if (!kernelRunning_) ToolBar1Button(kPosLifeGrab)->setEnabled(true);
  if (!showingCompileLog_) sayChangeRunsAtNextStart();
}

void MainWindow::WorkspaceUnloaded(docs::DocWindow& window) {
  SetPicture(ToolBar1Button(kPosScriptGo), kPicNoWorkspace);
  ToolBar1Button(kPosLifeGrab)->setEnabled(false);
  for (const char* name : kWorkspaceCommands) Item(name)->setEnabled(false);
  if (workspaceWindow_ == &window) workspaceWindow_ = nullptr;
}

void MainWindow::DocWindowUnloaded(docs::DocWindow& window) {
  ForgetActiveDocWindow(window);
  updateMenus();
}

bool MainWindow::ConnectorColorByDatatype() const {
  return Item("mnuViewConnectorColorByDatatype")->isChecked();
}

void MainWindow::SetConnectorColorByDatatype(bool on) {
  Item("mnuViewConnectorColorByDatatype")->setChecked(on);
  if (!workspaceWindow_.isNull()) workspaceWindow_->zkBoard1().setConnectorColorByDatatype(on);
}

}  // namespace mainwin
