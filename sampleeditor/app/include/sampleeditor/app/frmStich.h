#pragma once
// frmStich: the main window of the sample-set editor, caption "Norvalis - Stichprobeneditor".
//
// One set at a time, held by stich::EditorState (sampleeditor/core); the window shows it in
// three tabs and calls the state for every change:
//   1 "Stichprobe anlegen"    the picture chooser (a folder's bitmaps), the set's pictures, the
//                             standard class, the set name and a stretched preview;
//   2 "Ausschnitte festlegen" the regions of interest, drawn and dragged in the picture box;
//   3 "Klassen festlegen"     the classes, and one class per picture in the region chosen in
//                             cboROI, assigned with the class buttons.
// Below the tabs: "&Grabber", "&Speichern", "Schl&ießen", "&Abbrechen". On tabs 2 and 3 a player
// bar steps through the pictures, plays them one after the other, chooses the target folder of
// cut regions and cuts them.
//
// Parallel views: lvCClasses, cboStdClass and zkButtonList1 hold the classes in class order;
// lvROIs, the entries from 1 of cboROI and the picture box's rectangles hold the regions in
// region order; ListView2 and lvCItems hold the pictures in set order. A region's rectangle is
// kept in the state as the user placed it: a new region where the picture box put it, and every
// drag in the picture box. The picture box fits regions into the picture on view; that fitting
// is shown, not stored, so a region survives a smaller picture unchanged.
//
// Message boxes carry the window caption: questions the question icon, refusals the stop icon,
// hints the exclamation icon. Layout steps and tab changes never report errors.
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Ostrakit/zkPathDialog.h"
#include "platform/messages.h"
#include "Steuflor/zkBar.h"
#include "Steuflor/zkTimer.h"
#include "sampleeditor/app/frmError.h"
#include "sampleeditor/cutting/SaveRegionsHost.h"
#include "sampleeditor/cutting/frmSave.h"
#include "sampleeditor/editor_state.h"
#include "sampleeditor/settings.h"

class zkPictureBox;
class zkButtonList;

namespace ostrakit {
class WidgetForm;
class TreeWidgetListView;
}  // namespace ostrakit

// The tool bar's save modes: the menu entry keys of the save button, in mode order (0, 1, 2).
inline constexpr const char* kSaveModeKeys[3] = {"btnSaveROI", "btnSaveAllROI", "btnSaveAllROI2"};

class frmStich : public QWidget, public stich::EditorView, public SaveRegionsHost {
 public:
  // Builds the window and its controls (the form's initialisation): the picture count line
  // shows "0 Elemente" and the tool bar is disabled. programFolder is the editor's own folder
  // (base of the data folder, of the grab program and of the cutting script).
  explicit frmStich(std::string programFolder, QWidget* parent = nullptr);
  ~frmStich() override;

  stich::EditorState& State() { return state_; }

  // --- Start (the program's start procedure runs these in order) --------------------------
  // Builds the picture tool bar's buttons and the save button's menu; disables the tool bar.
  void InitToolbar();
  // Reads and stores the editor's own settings (section "Stich").
  void ReadProp();
  void WriteProp();
  // The start's set steps (the first class as standard class, region 0, the folders, the list
  // of sets, the command line's set) and the views of the result. False when the program is to
  // end at once: the missing-pictures dialog of the command line's set was cancelled.
  bool StartUp(const std::string& commandLine);

  // --- Sets ---------------------------------------------------------------------------------
  // Loads the set file and shows it; the state's answer (3 cancelled, else the missing-pictures
  // dialog's exit state, 0 when nothing was missing).
  int32_t LoadFile(const std::string& sFile);
  // Saves the set under the name; true when written.
  bool SaveSet(const std::string& name);
  // The text of cboSets becomes the current set's name (typed by the user or given by the
  // program; picking a list entry is cboSets_Click).
  void recordSetName(const QString& text);
  // The user chose entry `index` of cboSets.
  void cboSets_Click(int index);
  // The picture count line and the tool bar's state.
  void SetItemCount(int32_t lCount);
  void SetPicSize(int32_t width, int32_t height, int32_t planes, int32_t colors);
  // The info line: the selected region's name (or "(gesamtes Bild)") and the file name of the
  // picture on view, the one a cut takes.
  void ShowInfo();
  // Selects picture k of lvCItems, scrolls it into view and treats it as clicked.
  void SelectPicture(int32_t k);

  // --- Classes --------------------------------------------------------------------------------
  void btnCNew_Click();
  void btnCRename_Click();
  void btnCDel_Click();
  void btnCStd_Click();
  // Makes the class selected in lvCClasses the standard class; with fAll every picture gets it
  // in the current region.
  void SetStdClass(bool fAll);
  // The Delete key in the class list: asks, then deletes.
  void lvCClasses_DeleteKey();
  // lvCClasses' selected class position (from 1), 0 when none.
  int32_t SelectedClass() const;
  int32_t m_CurClass = 0;

  // --- Regions --------------------------------------------------------------------------------
  void btnROINew_Click();
  void btnROIDel_Click();
  void btnROIRename_Click();
  void lvROIs_DeleteKey();
  void lvROIs_Click(int32_t r);
  // A new entry shown in cboROI: the picture box selects the region, lvCItems shows its classes.
  void cboROI_Click();
  // The picture box's events.
  void ROIselect(int32_t ROI, int32_t X, int32_t Y, int32_t dX, int32_t dY);
  void ROImove(int32_t ROI, int32_t X, int32_t Y, int32_t dX, int32_t dY);
  // The rectangle in the boxes of "Details"; its size is the size of the next new region.
  void showRectangle(int32_t X, int32_t Y, int32_t dX, int32_t dY);
  int32_t m_CurROI = 0;
  int32_t m_ROIWidth = 0;
  int32_t m_ROIHeight = 0;

  // --- Pictures -------------------------------------------------------------------------------
  void btnPath_Click();
  // Lists the bitmaps of `folder` in the chooser (the hidden file list's folder is set).
  void ListFolder(const std::string& folder);
  void ShowPath(const std::string& folder);
  // Appends chooser item i (from 1) to the set: the picture lists, and the standard class in
  // every region.
  void AddItem(int32_t i);
  void btnUe_Click();   // ">"
  void btnUeA_Click();  // ">>"
  void btnR_Click();    // "<"
  void btnRA_Click();   // "<<"
  void chkDouble_Click();
  // Item k of lvCItems chosen: the picture box loads it, ListView2 selects it, the info line.
  // The events it lets through first may choose another picture (a class button's second click
  // assigns and steps on): the later choice is the one shown, and this one stops.
  void lvCItems_Click(int32_t k);
  // The class button Index (0-based class index) pressed: the selected picture gets the class
  // in the current region and the next picture is chosen.
  void zkButtonList1_Click(int32_t Index);
  void btnSave_Click();
  void btnOK_Click();
  void btnAbbr_Click();
  void btnGrab_Click();
  std::string m_Path;  // the chooser's folder

  // --- Tab strip, layout, tool bar and autoplay -------------------------------------------
  // The tab shown, 1 to 3.
  int32_t Tab() const { return TabStrip1->currentIndex() + 1; }
  void TabStrip1_Click();
  void ArrangeControls();
  void EnableToolbar1(bool f);
  // A tool-bar button pressed, by key ("btnFR", "btnR", "btnF", "btnFF", "btnLoop", "btnStop",
  // "btnPath", "btnSave").
  void Toolbar1_ButtonClick(const std::string& key);
  // The save button's menu entry with that key chosen: the button takes its image and tool tip.
  void Toolbar1_ButtonMenuClick(const std::string& key);
  // The save button's current action (its tag), one of kSaveModeKeys.
  std::string SaveButtonTag() const { return saveTag_; }
  QAction* ToolbarButton(const std::string& key) const;
  void AutoplayStep();
  void Slider1_Change();
  // Cuts regions out of pictures in the mode (0 the selected region, 1 every region of the
  // picture on view, 2 every region of every picture) through the cutting dialog, loaded on
  // first use; reports a missing cutting script. The kernel's run lets pending events through:
  // meanwhile the window takes no input and autoplay holds (it goes on after the cut), and a
  // request to close the window (its close box, the application's quit) stops the cut after the
  // region in work; the window then closes as at any close, and a quit goes on once it closed.
  void SaveRegions(int32_t mode);
  // The cutting dialog while it is loaded (null before its first use and after the editor was
  // closed).
  frmSave* SaveDialog() const { return frmSave_.get(); }
  // Target folder of cut regions, ending with a separator.
  std::string m_PathROI;
  int32_t m_ResizePass = 0;
  int32_t m_Gap = 0;  // the layout unit: 4 screen pixels

  // --- Controls ---------------------------------------------------------------------------------
  QTabBar* TabStrip1;
  QFrame* tabPanel_;  // the tab strip's client area, which holds the tabs' controls
  QPushButton* btnAbbr;
  QPushButton* btnOK;
  QPushButton* btnSave;
  QPushButton* btnGrab;
  // Tab 1.
  zkBar* zkBar2;
  QWidget* bar2Client;
  QLabel* lblCaption;
  QComboBox* cboSets;
  QLabel* txtStdClass;
  QComboBox* cboStdClass;
  QToolButton* btnPath;
  QLineEdit* txtPath;
  QTreeWidget* ListView1;
  QListWidget* Datei1;  // hidden: every file of the chooser's folder (property "Path")
  QTreeWidget* ListView2;
  QPushButton* btnÜ;
  QPushButton* btnÜA;
  QPushButton* btnRA;
  QPushButton* btnR;
  QCheckBox* chkDouble;
  QLabel* txtPicCount;
  QLabel* txtSize;
  // Tab 2.
  QGroupBox* fraROIMain;
  QTreeWidget* lvROIs;
  QPushButton* btnROINew;
  QPushButton* btnROIDel;
  QPushButton* btnROIRename;
  QLabel* lblROIDescription;
  QPlainTextEdit* txtROIDescription;
  QGroupBox* fraROIDetail;
  QLineEdit* txtX;
  QLineEdit* txtY;
  QLineEdit* txtDX;
  QLineEdit* txtDY;
  // Tab 3.
  zkBar* zkBar3;
  QWidget* bar3Client;
  QGroupBox* fraCClasses;
  QTreeWidget* lvCClasses;
  QPushButton* btnCNew;
  QPushButton* btnCRename;
  QPushButton* btnCDel;
  QPushButton* btnCStd;
  QLabel* lblCDescription;
  QPlainTextEdit* txtCDescription;
  QGroupBox* fraCItems;
  QTreeWidget* lvCItems;
  QLabel* lblROI;
  QComboBox* cboROI;
  zkButtonList* zkButtonList1;
  // Tabs 2 and 3, and the preview of tab 1.
  QLineEdit* txtInfo;
  QFrame* Picture1;
  zkPictureBox* zkPictureBox1;
  QFrame* fraPlayer;
  QToolBar* Toolbar1;
  QToolButton* saveButton_;  // the drop-down button "btnSave" of Toolbar1
  QSlider* Slider1;
  QLabel* txtTime;
  zkTimer* Timer1;
  zkTimer* Timer2;
  frmError* MissingDialog() const { return frmError_; }

  // --- EditorView -------------------------------------------------------------------------------
  int32_t ShowMissingFiles(stich::EditorState& state) override;
  void ShowPicture(int32_t k) override;
  void SetBusy(bool busy) override;

  // --- SaveRegionsHost: what the cutting dialog reads -----------------------------------------
  QWidget* Window() override { return this; }
  std::string AppPath() const override { return state_.ProgramFolder(); }
  std::string PathROI() const override { return m_PathROI; }
  bool DebugSetting() const override;
  zkPictureBox& PictureBox() override { return *zkPictureBox1; }
  int32_t PictureCount() const override { return ListView2->topLevelItemCount(); }
  int32_t RegionCount() const override { return lvROIs->topLevelItemCount(); }
  RegionBoxTexts RegionBoxes() const override;
  std::string RegionName() const override;
  void FirstPicture() override { Toolbar1_ButtonClick("btnFR"); }
  void NextPicture() override { Toolbar1_ButtonClick("btnF"); }
  int32_t ChosenPicture() const override;
  void ChoosePicture(int32_t k) override { SelectPicture(k); }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void createTab1();
  void createTab2();
  void createTab3();
  void createPictureArea();
  // A bar whose width the user can drag, without caption and buttons, holding one client widget.
  zkBar* makeBar(const char* name, int32_t limitLeft, int width, QWidget*& client);
  void connectEvents();
  // The views rebuilt from the state.
  void showSet();
  // The set-name box shows the state's list, entry and text.
  void showSetNames();
  void showClasses();
  void showRegions();
  void showPictures();
  // The class column of lvCItems for the region cboROI shows.
  void showRegionClasses();
  void setClassColumn(int32_t k);
  void setStdMark();
  // The picture box loads the file (with reread, even under the name on view: a user's choice
  // shows the file as it is now); a picture that cannot be read is reported in one message. The
  // info line then names the picture on view.
  void loadPicture(const std::string& path, bool reread = false);
  // No picture on view when the one on view left the set (it was one of `removed`, and no
  // picture of the set has its path now).
  void dropRemovedPicture(const std::vector<std::string>& removed);
  // The picture box's regions set to the rectangles kept in the state (a region at X or Y 0
  // stays there whatever the scrolling); placeRegions also fits them into the picture on view.
  void setRegionRects();
  void placeRegions();
  void arrangeTab1();
  void arrangeTab3();
  void arrangePictureArea(int left, int width);
  void zkBar2_Resize();
  void zkBar3_Resize();
  void timer1Tick();
  // The item's class becomes the chosen one, whose description the description box shows and
  // edits.
  void chooseClass(QTreeWidgetItem* item);
  // The class at `index` (from 0), when there is one, is the only one selected in the list, its
  // current row and the chosen class.
  void selectClass(int index);
  // An in-place edit of a list item ended.
  void classRenamed(QTreeWidgetItem* item);
  // A name refused: says why, puts the old name back and opens the name for editing again.
  void refuseName(QTreeWidgetItem* item, const std::string& oldName, const std::string& why);
  void regionRenamed(QTreeWidgetItem* item);
  void previewChooser(QTreeWidgetItem* item);
  void previewSet(QTreeWidgetItem* item);
  std::string chooserPath(const QTreeWidgetItem* item) const;
  int32_t regionShown() const;
  void removePictures(std::vector<int32_t> positions);
  int px(double twips) const;

  stich::EditorState state_;
  stich::EditorSettings settings_;
  // The form's settings object: application "Norvalis2", section "Stich", bound to the window
  // by ReadProp.
  zkSave m_Save;
  std::unique_ptr<ostrakit::WidgetForm> formLayout_;
  std::vector<std::unique_ptr<ostrakit::TreeWidgetListView>> listLayouts_;
  zkPathDialog m_PathDialog;
  QPointer<frmError> frmError_;
  std::unique_ptr<frmSave> frmSave_;
  std::string saveTag_ = kSaveModeKeys[0];
  QMenu* saveMenu_ = nullptr;
  bool updating_ = false;  // views being filled: their change signals are not user edits
  // Sets updating_ while it lives and puts the previous value back.
  struct Filling {
    explicit Filling(bool& f) : flag(f), was(f) { flag = true; }
    ~Filling() { flag = was; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;
    bool& flag;
    bool was;
  };
  int16_t m_MouseShift = 0;
  bool bar2Handled_ = false;  // the bar's Resize handler ran for the last move
  bool nameFromFolder_ = true;
  uint32_t pictureChoices_ = 0;  // pictures chosen in lvCItems so far
  bool cutting_ = false;        // SaveRegions is running
  bool closeAfterCut_ = false;  // the window was asked to close during a cut
  bool quitAfterCut_ = false;   // the application was asked to quit during a cut
  plat::PumpHook previousPump_;  // the pump hook before this window installed its own
};
