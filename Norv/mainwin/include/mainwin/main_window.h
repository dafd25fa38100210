#pragma once
// frmMain: the workbench's main window, a multiple-document frame.
//
// Layout: the menu bar (File, Edit, View, Project, Window, "?"), tool bars 1 and 2 and the
// scatter-view bar in the top bands, the document
// area in the middle, the protocol bar zkBar1 (a caption bar holding the protocol pane txtOut,
// with the line of the run's notes above its text) at the bottom, the project-navigator bar zkBar2 at the left (its content, the project tree, is
// placed there by the tree's own code through TreeBar), and the status bar with the current
// processor in panel 2 and the progress bar over panel 3.
//
// Program-wide state lives here: the run flags (KernelRunning, StopRequested,
// StopCurProcRequested, LoopMode), the active document window, the open workspace window, the
// workspace list and its index, the client window and the key flag of the protocol pane.
//
// Seams for the other areas of the workbench:
//  - GetActiveDocWindow / ActiveDocWindow: the document window commands act on; its kind and its
//    capability queries (docs::DocWindow) tell what it answers.
//  - TreeBar: the caption bar that hosts the project tree.
//  - SetOutputWindowFactory: the window a run opens for an output type (7 scatter view, 8 text,
//    9 chart); the picture window (4) and the text output window (8) are built in. A type without a factory ends the run with a
//    message that names it.
//  - AddDocWindow: places a document window in the document area (hidden until shown), its
//    frame beside the one placed last when there is room, else cascaded below the frames already
//    open, always inside the area, so that none hides another entirely.
//
// Errors: every command and event handler traps its errors and reports them in the common error
// message (ShowUnexpectedError) under "frmMain" and its own name; OpenWorkspace and
// CloseWorkspace pass errors to their caller. What the user can mend is said plainly instead: a
// file refused, a name of a kind not written, a print with nowhere to print (File/Print asks the
// printer before any window paints, and names Print Setup) or whose page could not be begun (the
// printer error of a window's PrintOut or of PrintText: the file and the cause, or the printer,
// PrintRefusal).
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Ostrakit/zkSave.h"
#include "Ostrakit/zkSaveWidget.h"
#include "docs/doc_host.h"
#include "docs/doc_window.h"
#include "docs/workspace_window.h"
#include "engine/run.h"
#include "featureview/doc_watch.h"
#include "mainwin/protocol_text_box.h"
#include "mainwin/recent_files.h"
#include "mainwin/workspace_list.h"
#include "platform/messages.h"

class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QLabel;
class QMimeData;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTextEdit;
class QToolBar;
class zkBar;
class zkProgressBar;

namespace procdb {
class zkProcessors;
class zkToolBoxes;
}  // namespace procdb

namespace tree::view {
class nTree;
}

namespace docs {
class frmDocPic;
class nWatch;
}


namespace mainwin {

class RunKeyRepeats;
using featureview::nWatchBar;

// What the main window is made with.
struct MainWindowContext {
  std::string ProgramFolder;    // the program folder, without a final separator
  std::string ProcessorFolder;  // the processor library folder ("" when it does not exist)
  bool DebugMode = false;       // the setting Debug
  std::shared_ptr<procdb::zkProcessors> Catalogue;  // the processor catalogue
  std::shared_ptr<procdb::zkToolBoxes> ToolBoxes;   // its tool boxes (null: made from Catalogue)
  engine::KernelPort* EnginePort = nullptr;         // the run engine's kernel port (not owned)
};

// Tool bar 1 positions that the run control addresses, and the pictures of "ScriptGo".
enum ToolBar1Position : int {
  kPosSave = 3, kPosSaveAs = 4, kPosPrint = 6, kPosCut = 8,
  kPosScriptGo = 17, kPosLifeGrab = 18, kPosStop = 19, kPosStopCurProc = 20
};
enum ToolBarPicture : int { kPicCompiles = 21, kPicCompileErrors = 22, kPicNoWorkspace = 23 };

class MainWindow : public QMainWindow,
                   public docs::DocHost,
                   public engine::KernelListener,
                   public featureview::WatchHost {
  Q_OBJECT
 public:
  explicit MainWindow(MainWindowContext context, QWidget* parent = nullptr);
  ~MainWindow() override;

  // --- start-up ----------------------------------------------------------------------------------
  // The run engine m_oKernel (made by the start-up; ScriptGo makes it again when it is gone).
  void CreateEngine();
  engine::zkNKernel* Engine() const { return m_oKernel.get(); }
  // The main window's message-window handle: what the kernel library and outside clients know
  // the main window by. Its procedure is zkSubClassing1_message.
  HWND hWnd() const { return hWnd_; }
  // Called by the closing steps to unload the splash and the hidden message window.
  std::function<void()> UnloadCompanions;

  // --- layout, settings, shutdown ---------------------------------------------------------------
  // Restores the window's place, bands, bars, status bar, connector colours and recently used
  // files from the layout store, and writes "hWndServer".
  void LoadSettings();
  // The first child of the main window whose object name equals `name` without regard to case.
  QObject* GetChild(const std::string& name) const;
  zkSave& LayoutStore() override { return m_Save; }
  zkSave& MessageStore() { return messageStore_; }

  // --- protocol pane, status bar -------------------------------------------------------------------
  QTextEdit& ProtocolPane() const { return *txtOut_; }
  // The line of notes the pane keeps above its text through a run.
  const QLabel& ProtocolNotes() const { return txtOut_->NotesLine(); }
  zkBar& ProtocolBar() const { return *zkBar1_; }
  zkBar& TreeBar() const { return *zkBar2_; }
  int32_t Progress() const;
  void SetProgress(int32_t value) override;
  std::string CurrentProc() const;
  void SetCurrentProc(const std::string& text);
  zkProgressBar& ProgressBar() const { return *progressBar_; }
  // Keeps the progress bar over panel 3 of the status bar.
  void PlaceProgressBar();

  // --- documents -----------------------------------------------------------------------------------
  QMdiArea& DocumentArea() const { return *mdiArea_; }
  QMdiSubWindow* AddDocWindow(docs::DocWindow* window);
  // A new picture window in the document area showing the picture file, still hidden; null when
  // there is no such file, or when the file is no picture, which a message naming it tells. Either
  // way nothing is left behind when the picture does not load.
  docs::frmDocPic* NewPictureWindow(const std::string& path);
  // Loads the picture file into the window (`LoadPic`); a file that is no picture, or that the user
  // may not read, is said in one message naming it, and the window keeps what it showed.
  bool LoadPictureInto(docs::frmDocPic& window, const std::string& path, bool fNew);
  std::vector<docs::DocWindow*> DocWindows() const;
  docs::DocWindow* ActiveDocWindow() const { return activeDocWindow_; }
  void SetActiveDocWindow(docs::DocWindow* window) override { activeDocWindow_ = window; }
  void ForgetActiveDocWindow(docs::DocWindow& window) override {
    if (activeDocWindow_ == &window) activeDocWindow_ = nullptr;
  }
  docs::DocWindow* GetActiveDocWindow();
  // Whether the document window's frame is shown in the document area (also when minimised).
  static bool Shown(const docs::DocWindow& window);
  docs::WorkspaceWindow* WorkspaceWindow() const { return workspaceWindow_; }
  using OutputWindowFactory = std::function<docs::DocWindow*(MainWindow&)>;
  void SetOutputWindowFactory(int32_t oType, OutputWindowFactory factory);

  // --- workspaces and the File menu ------------------------------------------------------------
  // Opens the workspace file in a new workspace window, after the open one was closed (with its
  // question). A file that is not there, a folder or a file the user may not read is said so in
  // the object library's words, whoever asked (a name that is empty names nothing and is passed
  // over). Window messages are let through while a workspace loads and while the question is up:
  // an open that arrives meanwhile waits for the one at work and follows it once that is over,
  // so nothing is closed or freed under a load or a question.
  void OpenWorkspace(const std::string& path);
  // Closes the open workspace window, asking first when it has unsaved changes; false when the
  // user cancelled, when the changes could not be written, and when the question about it is up
  // already (asked again from a message let through meanwhile).
  bool CloseWorkspace();
  bool HasWorkspace() const;
  void NewRecentItem(const std::string& path);
  // Forgets a workspace deleted from the project tree (a folder: every workspace in it).
  void ForgetRecentItem(const std::string& path);
  const RecentFiles& Recent() const { return recent_; }
  // The File/Open steps after the dialog, which the command line takes for each file it names: a
  // name that is no file, a folder or a file the user may not read is said as such (the object
  // library's words); a workspace is told by its start whatever its name; then a picture (".bmp",
  // ".jpg", ".jpeg", ".gif", ".png"), a workspace or a workspace list by the file's extension; a
  // file of any other kind is not opened, and one message names it.
  void OpenDocumentFile(const std::string& path);
  // The File/Save As steps after the dialog, for `window`: filterIndex is the chosen filter (1..).
  // A name whose last three characters name none of the kinds Save As hands on ("zkp" for a
  // workspace; "bmp", "wmf", "vtc", "txt", "rtf"; "jpg" and "peg" for a picture) saves nothing
  // and says so in one message; a window refuses a kind it does not write in one message too.
  void SaveDocumentAs(docs::DocWindow& window, const std::string& path, int filterIndex);
  // Runs every workspace of a list file (File/Open of a ".zkl").
  void RunWorkspaceList(const std::string& path);
  zkWorkspaceList& WorkspaceList() { return workspaceList_; }
  int32_t WorkspaceListIndex() const { return workspaceListIndex_; }

  // --- the project tree in TreeBar (project_tree.cpp) ---------------------------------------------
  // The control zkTree; Tree_ini is the start-up's (mainwin/project_tree.h has the rest).
  tree::view::nTree& zkTree() const { return *zkTree_; }
  // The test-set notices of the program's message window: 1086 and 1087 reload the tree's test
  // sets (true); other messages give false.
  bool OnTestSetNotice(UINT msg);
  // The handlers of the tree's events; each traps and reports its own errors.
  void zkTree_ShowItem(const std::string& File, const std::string& TestSet, int16_t Shift) override;
  void zkTree_ProzAdd(const std::string& Fun);
  void zkTree_LoadProject(const std::string& sProject);
  void zkTree_EditTestSet(const std::string& sTestSet);
  void zkTree_ShowWorkspace();
  void zkTree_ToolBarButton(const std::string& sButton);

  // --- run state -----------------------------------------------------------------------------------
  bool KernelRunning() const override { return kernelRunning_; }
  bool StopRequested() const { return stopRequested_; }
  // Stop current processor was chosen in the pass going now: it stops that pass's processor (an
  // output window ends its output), and the next pass runs it again.
  bool StopCurProcRequested() const;
  // The pass of the run going now (or of the run that went last), from 1; 0 before the first pass
  // of a run has begun.
  int32_t RunPass() const { return runPass_; }
  bool LoopMode() const { return loopMode_; }
  bool RichTextKeyDown() const { return richTextKeyDown_; }
  HWND ClientWindow() const override { return clientWindow_; }
  void EnterRunState();
  void LeaveRunState();
  bool ConnectorColorByDatatype() const override;
  void SetConnectorColorByDatatype(bool on);

  // --- menu and tool-bar items --------------------------------------------------------------------
  // The item of that name ("mnuFileNew", "mnuWSScriptGo", "mnuFileMRU3", ...), null when none.
  QAction* Item(const std::string& name) const;
  QToolBar& ToolBar1() const { return *toolBar1_; }
  // Tool bar 1's item at a 1-based position (separators count).
  QAction* ToolBar1Button(int position) const;
  // The picture a tool bar item shows (its index in the tool bars' picture list).
  static int Picture(const QAction* button);
  void SetPicture(QAction* button, int picture);

  // --- docs::DocHost ---------------------------------------------------------------------------------
  std::string ProgramFolder() const override { return context_.ProgramFolder; }
  std::string RelPathBase() override;
  void AppendProtocol(const std::string& text) override;
  void WorkspaceLoaded() override;
  void WorkspaceCompiled(bool compiles) override;
  void WorkspaceUnloaded(docs::DocWindow& window) override;
  void DocWindowUnloaded(docs::DocWindow& window) override;
  void FileSaveAs(docs::DocWindow& window) override;
  bool StopRunRequested() const override { return stopRequested_; }
  bool StopProcRequested() const override { return StopCurProcRequested(); }
  int32_t LoopPass() const override;
  void OutputStopped() override;
  void SetRichTextKeyDown(bool down) override { richTextKeyDown_ = down; }
  void SetMousePointer(int32_t pointer) override;
  void ShowProcessorInfo(const std::string& funId) override;
  // The zoom box of NWatchBar1: the percent shown, the zoom box and its label enabled, the axis,
  // Z and size boxes enabled.
  void ShowZoom(int32_t percent) override;
  void EnableZoom(bool on) override;
  void EnableZ(bool on) override;

  // --- engine::KernelListener ------------------------------------------------------------------------
  void KernelStarted() override;
  void RunProgress(int32_t lValue, const std::string& sProc, const std::string& vInfo) override;
  void SetProtocoll(const std::string& sStr, int32_t OutPutType) override;
  void AddProtocoll(const std::string& sStr, int32_t OutPutType) override;
  void RunNote(const std::string& sStr) override;
  void ShowOutputWindow(int32_t oType, engine::knlCommand& cmd, const std::string& vValue,
                        std::string& sError) override;

 public Q_SLOTS:
  // File menu.
  void mnuFileNew_Click();
  void mnuFileOpen_Click();
  void mnuFileClose_Click();
  void mnuFileSave_Click();
  void mnuFileSaveAs_Click();
  void mnuFilePrint_Click();
  void mnuFilePrintSetup_Click();
  void mnuFileMRU_Click(int index);
  void mnuFileEnd_Click();
  // Project menu.
  void mnuWSScriptGo_Click();
  void mnuWSScriptGoAndDel_Click();
  void mnuWSLifeGrab_Click();
  void mnuWSCompile_Click();
  void mnuWSStop_Click();
  void mnuWSStopCurProc_Click();
  // View menu: the bars, the connector colours and the default settings.
  void mnuViewToolbar_Click();
  void mnuViewStatusBar_Click();
  void mnuViewExpl_Click();
  void mnuViewProtocol_Click();
  void mnuViewConnectorColorByDatatype_Click();
  void mnuViewDefault_Click();
  // Edit/"Prozessor suchen" (Ctrl+F): the processor search, not modal; Extras/Options (and the
  // hidden View entry): the options dialog, modal.
  void mnuEditSearch_Click();
  void mnuExtrasOpt_Click();
  // Window menu: close the output windows.
  void mnuWindowCloseChilds_Click();
  // "?" menu: the about box.
  void mnuHelpAbout_Click();
  // Edit menu (edit_menu.cpp): the five editing commands act on the focused document window, on
  // the protocol pane (as its key combination) or on the current document window; the sample-set
  // editor for the test set selected in the tree.
  void mnuEditUndo_Click();
  void mnuEditCut_Click();
  void mnuEditCopy_Click();
  void mnuEditPaste_Click();
  void mnuEditSelectAll_Click();
  void mnuEditStich_Click();
  // View/ZizuziZedidar (tool_bars.cpp): the four switches and the three choices (item 1..).
  void mnuViewWWTipText_Click();
  void mnuViewWWSelector_Click();
  void mnuViewWWPointText_Click();
  void mnuViewWWPointTransparent_Click();
  void mnuViewWWNNsub_Click(int16_t Index);
  void mnuViewWWPointStylesub_Click(int16_t Index);
  void mnuViewWWGridsub_Click(int16_t Index);
  // Window menu (edit_menu.cpp): cascade, one below the other, side by side, icons.
  void mnuWindowUeberlappende_Click();
  void mnuWindowHorizontal_Click();
  void mnuWindowVertical_Click();
  void mnuWindowSymbole_Click();
  // "?" menu and F1: opens HelpFile (in the program folder) unless a request is still going on;
  // without that file (none is built or installed with the program) it says that no help is
  // installed.
  void mnuHelpOpen_Click();
  // Closes the main window as the program's own code does (File/Exit, the end of the session):
  // during a run without the question, and the program ends.
  void CloseByProgram();
  // Tool bar 1: the command of the button with that key (compared without regard to case).
  void ToolBar1_ButtonClick(const QString& key);

 public:
  // --- tool bar 2, the scatter-view bar and the display state of scatter views (tool_bars.cpp) ---
  // Tool bar 2 holds the display state: the check buttons "btnTipText", "btnSelector",
  // "btnPointText", "btnPointTransparent" (pressed = checked) and the drop-down buttons
  // "btnPointNN", "btnPointStyle", "btnGrid", whose property "Tag" is the chosen entry (1..) and
  // whose menu holds the entries (property "Tag": the entry's picture, "Index": 1..).
  QToolBar& ToolBar2() const { return *toolBar2_; }
  nWatchBar& NWatchBar1() const override { return *nWatchBar1_; }
  // Tool bar 2's button (its face action) of that key, compared without regard to case; null when
  // none.
  QAction* ToolBar2Button(const QString& key) const;
  // The drop-down entry `index` (1..) of a tool bar 2 button; null when none.
  QAction* ToolBar2Entry(const QString& buttonKey, int index) const;
  // A click on a tool bar 2 button (after its pressed state changed) and the choice of an entry.
  void ToolBar2_ButtonClick(QAction* Button);
  void ToolBar2_ButtonMenuClick(QAction* ButtonMenu);
  // Copies the display state into the scatter view of `form` (only a "frmDocWatch"; anything else,
  // null included, is passed over) and redraws it when `refresh`.
  void TB2NW(docs::DocWindow* form, bool refresh) override;
  // Sets the View/ZizuziZedidar check marks from tool bar 2.
  void TB2Menu();
  // Copies a scatter view's settings into tool bar 2, the ZizuziZedidar items and the bar.
  void NW2TB(docs::nWatch& view) override;
  // The scatter-view bar's events, acting on the feature-space window activated last
  // (ActiveDocWatch); the zoom acts on the current document window when that one zooms (a picture
  // window). Errors are ignored.
  void NWatchBar1_ChangeZoom(int32_t& zoom);
  void NWatchBar1_ChangeX(int32_t& x);
  void NWatchBar1_ChangeY(int32_t& y);
  void NWatchBar1_ChangeZ(int32_t& z);
  void NWatchBar1_ChangeSize(int32_t& size);
  // Restores and stores tool bar 2's state ("wwTipText" ... "wwVoronoi" in section "Main").
  void ReadToolBar2Settings();
  void StoreToolBar2Settings();

  // --- messages from outside clients and code inside the program (client_messages.cpp) ----------
  // The procedure of the main window's message window hWnd(): 1025 run, 1026 stop, 1035 stop the
  // current processor, 1045 protocol text, 1047 picture output (only from this program's own
  // thread), 1055 prepare a run for a client, 1056 run for the client; other messages are passed
  // over. Errors are reported under "zkSubClassing1_message". Always returns 0.
  LRESULT zkSubClassing1_message(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

  // --- files dragged onto the main window (drag_drop.cpp) --------------------------------------
  // Whether the drag is accepted: a file list whose first file ends in ".bmp" or ".zkp".
  bool MDIForm_OLEDragOver(const QMimeData& data);
  // Opens a single dropped picture in a new picture window or a workspace; anything else does
  // nothing.
  void MDIForm_OLEDragDrop(const QMimeData& data);

  // The help file chosen at start ("HilforDe.chm" or "HilforEn.chm"), opened by Help.
  std::string HelpFile;
  // The flags of the editing commands forwarded to the protocol pane (Undo, Cut, Copy, Paste,
  // Select All) and of a Help request being passed on.
  bool EditKeySent(docs::EditCommand command) const { return EditKeysSent[static_cast<size_t>(command)]; }
  bool HelpRequestActive() const { return helpRequestActive_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:

  void createActions();
  void createMenus();
  // Tool bar 1's twenty positions and tool bar 2's check and drop-down buttons, each with its
  // key, picture and tool-tip text.
  void InitToolBars();
  // The protocol pane's focus lights its bar; its keys raise and lower RichTextKeyDown, which the
  // Edit commands read.
  void txtOut_GotFocus();
  void txtOut_LostFocus();
  void txtOut_KeyDown();
  void txtOut_KeyUp();
  void createBars();
  void createStatusBar();
  // Save, Save As, Print and Cut (menu items and tool bar 1 buttons) are enabled while a document
  // window is shown; Print and Cut also while the protocol pane has the focus.
  void updateMenus();
  void createParamCommands();
  QAction* addItem(const std::string& name, int32_t text, const QKeySequence& shortcut,
                   void (MainWindow::*slot)());
  // Runs f and reports its failure in the common error message under "frmMain::procedure".
  void trap(const char* procedure, const std::function<void()>& f);

  // Run control: ScriptGo runs (runScript) and then finishes a close asked during the run.
  void ScriptGo(bool fLoop, bool fPrepareOnly);
  void runScript(bool fLoop, bool fPrepareOnly);
  // A run request is taken (fLoop: a continuous run): the run is marked before anything is let
  // through, its stop requests, pass count and notes start anew.
  void beginRun(bool fLoop);
  void stopRun();
  // In a run that holds its compiled commands, a compile of the board meanwhile: the change runs
  // at the next start. The note is kept in sight through the run's passes, and said at the end of
  // the pane once after each clearing of it.
  void sayChangeRunsAtNextStart();
  // The notes of the run going (run_notes.cpp): what the user must know for the rest of the run
  // (the engine's notes, the compile result of F7, the change note, an output stopped by Stop
  // current processor). Every pass replaces the pane's text; the notes stay in the pane's line
  // of notes above it until the next run begins or F7 outside a run gives a new result.
  enum class NoteKind { Engine, CompileLog, CompileWarning, Change, OutputStopped };
  struct KeptNote {
    NoteKind kind;
    std::string text;
    int32_t type;  // an engine::ProtocolClass
  };
  // Keeps a note: the engine's notes each once, the change note once; a compile result or a
  // stopped output takes the place of the one kept before (an empty text drops it).
  void keepRunNote(NoteKind kind, std::string text, int32_t type);
  void clearRunNotes();
  void showRunNotes();
  // Kernel events.
  void registerOutputWindows();
  // Places a new document frame: beside the frame placed last when it fits there at half its
  // size or more, else at the first free corner of the cascade where it fits in the area.
  void PlaceNewFrame(QMdiSubWindow* sub);
  docs::DocWindow* outputWindowOf(engine::knlCommand& cmd) const;
  void bindOutputWindow(engine::knlCommand& cmd, docs::DocWindow* window);
  // AddProtocoll without letting messages through, for text said inside another handler's work.
  void appendProtocol(const std::string& sStr, int32_t OutPutType);
  // Edit, Window and "?" menus, tool bar 2 and the scatter-view bar, client messages.
  void createEditMenus();
  void createToolBar2();
  void editCommand(docs::EditCommand command, const char* procedure);
  void wwSwitch(const char* button, const char* item, const char* procedure);
  void installClientMessages();
  // The project tree.
  void createProjectTree();
  void readTreeLayout();
  void storeTreeLayout();
  // Layout and shutdown.
  void MDIForm_Resize();
  // The closing steps; false, with nothing else done, when a document window refuses to close
  // (an unsaved workspace whose question was cancelled).
  bool closingSteps();
  // A close asked during a run waits for the run to end (its libraries, kernel state and output
  // windows are in use until then); this carries it out once the run is over.
  void finishPendingClose();
  void storeLayout();
  bool closeDocWindows();
  // File menu.
  docs::WorkspaceWindow* newWorkspaceWindow();
  // One open of OpenWorkspace, with the open guard set throughout.
  void openWorkspace(const std::string& path);
  void applyChildWindowState(docs::DocWindow& window);
  void saveDocument(docs::DocWindow& window);
  void showRecentFiles(int width);
  std::string dataPath() const;
  // The window's caption without the "*" that marks unsaved changes: the name of its file, or of
  // a new workspace.
  static std::string FileCaption(const docs::DocWindow& window);
  void workspaceOpened();

  MainWindowContext context_;
  HWND hWnd_ = nullptr;
  std::shared_ptr<engine::zkNKernel> m_oKernel;
  zkSave m_Save;
  zkSave messageStore_;
  ostrakit::WidgetForm formAdapter_{*this, true, true};

  QMdiArea* mdiArea_ = nullptr;
  QToolBar* toolBar1_ = nullptr;
  QToolBar* toolBar2_ = nullptr;
  nWatchBar* nWatchBar1_ = nullptr;
  std::array<bool, 5> EditKeysSent{};
  bool helpRequestActive_ = false;
  zkBar* zkBar1_ = nullptr;
  zkBar* zkBar2_ = nullptr;
  tree::view::nTree* zkTree_ = nullptr;
  ProtocolTextBox* txtOut_ = nullptr;
  QLabel* panel1_ = nullptr;
  QLabel* panel2_ = nullptr;
  QWidget* panel3_ = nullptr;
  zkProgressBar* progressBar_ = nullptr;
  std::map<std::string, QAction*> items_;
  // Keeps the repeats of a held run key (F5, Ctrl+F5) away from the run commands.
  std::unique_ptr<RunKeyRepeats> runKeys_;
  std::array<QAction*, RecentFiles::kMaxEntries> mru_{};
  RecentFiles recent_;
  std::map<int32_t, OutputWindowFactory> outputFactories_;

  QPointer<docs::DocWindow> activeDocWindow_;
  QPointer<docs::WorkspaceWindow> workspaceWindow_;
  zkWorkspaceList workspaceList_;
  int32_t workspaceListIndex_ = 0;

  // Set from the moment a run request is taken until its run has ended, before anything is let
  // through: a second request meanwhile is refused.
  bool kernelRunning_ = false;
  // The run going holds the commands it was compiled with: a compile now runs at the next start.
  bool runHoldsScript_ = false;
  bool changeNoteInPane_ = false;   // the change note was said since the pane was last cleared
  bool showingCompileLog_ = false;  // Compile is writing its log: the note follows the log
  bool stopRequested_ = false;
  int32_t stopCurProcPass_ = 0;     // the pass in which Stop current processor was chosen; 0 none
  int32_t runPass_ = 0;             // passes begun in the run (each begins with its SetProtocoll)
  bool loopRun_ = false;            // the run going (or last) was started as a continuous run
  bool stopNotePending_ = false;    // an output stopped: the call's warning is kept as a note
  std::vector<KeptNote> runNotes_;
  bool loopMode_ = false;
  bool richTextKeyDown_ = false;
  HWND clientWindow_ = nullptr;
  bool closingByProgram_ = false;
  // A close asked during the run: none, from the window itself (answered OK: the closing steps,
  // the window stays), or by the program (the window closes).
  enum class PendingClose { None, Window, Program } pendingClose_ = PendingClose::None;
  bool openGuard_ = false;
  // The opens that arrived while one was at work, in their order.
  std::deque<std::string> waitingOpens_;
  // True while CloseWorkspace's question is up.
  bool closeQuestion_ = false;
  // Set once the closing steps have run: an open still at work or waiting stops there.
  bool closed_ = false;
  int32_t newWorkspaceCounter_ = 0;
  std::string openFolder_;
  int openFilterIndex_ = 0;
  std::string workspacesFolder_, picturesFolder_, textsFolder_;
};

}  // namespace mainwin
