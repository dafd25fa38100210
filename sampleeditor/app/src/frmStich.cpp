// The main window's controls, the views it fills from the editor state, and what the state asks
// of its window.
#include "sampleeditor/app/frmStich.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "Ostrakit/zkSaveWidget.h"
#include "Steuflor/zkUserControl.h"
#include "platform/automation_error.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/qt/pump_hook.h"
#include "sampleeditor/app/frmError.h"
#include "sampleeditor/app/toolbar_images.h"
#include "sampleeditor/texts.h"
#include "sampleeditor/zkButtonList.h"
#include "sampleeditor/zkPictureBox.h"
#include "skip_failure.h"

namespace {

QTreeWidget* makeList(QWidget* parent, const char* name, const QStringList& columns) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setHeaderLabels(columns);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return list;
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setAutoDefault(false);
  return button;
}

// A box that shows a value the user cannot type over, on the window's background so that it
// does not look like an entry field.
QLineEdit* makeReadOnly(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  box->setPalette(palette);
  return box;
}

// Widens every column of the list whose caption would be cut.
void fitCaptions(QTreeWidget* list) {
  QHeaderView* header = list->header();
  for (int c = 0; c < header->count(); ++c)
    header->resizeSection(c, std::max(header->sectionSize(c), header->sectionSizeHint(c)));
}

}  // namespace

frmStich::frmStich(std::string programFolder, QWidget* parent)
    : QWidget(parent), state_(std::move(programFolder), this) {
  setObjectName("frmStich");
  setWindowTitle(stich::kCaption);
  setMinimumSize(640, 400);
  m_Gap = static_cast<int32_t>(std::lround(4 * steuflor::TwipsPerPixelX()));
  m_PathDialog.Caption("Quellverzeichnis");
  createControls();
  connectEvents();
  resize(820, 600);
  SetPicSize(0, 0, 0, 0);
  SetItemCount(0);
  // A cut runs the automation kernel on this thread; its pump keeps the window drawn and lets
  // the cutting dialog's cancel through.
  previousPump_ = plat::setPumpHook(plat::qt::qtPumpHook());
}

frmStich::~frmStich() { plat::setPumpHook(std::move(previousPump_)); }

int frmStich::px(double twips) const {
  return static_cast<int>(std::lround(twips / steuflor::TwipsPerPixelX()));
}

void frmStich::createControls() {
  TabStrip1 = new QTabBar(this);
  TabStrip1->setObjectName("TabStrip1");
  TabStrip1->addTab("Stichprobe anlegen");
  TabStrip1->addTab("Ausschnitte festlegen");
  TabStrip1->addTab("Klassen festlegen");
  TabStrip1->setDrawBase(false);
  tabPanel_ = new QFrame(this);
  tabPanel_->setObjectName("tabPanel");
  tabPanel_->setFrameShape(QFrame::StyledPanel);

  btnAbbr = makeButton(this, "btnAbbr", "&Abbrechen");
  btnOK = makeButton(this, "btnOK", "Schl&ießen");
  btnSave = makeButton(this, "btnSave", "&Speichern");
  btnGrab = makeButton(this, "btnGrab", "&Grabber");

  createPictureArea();
  createTab1();
  createTab2();
  createTab3();

  Timer1 = new zkTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->Interval(100);
  Timer1->Enabled(true);
  Timer1->hide();
  Timer2 = new zkTimer(this);
  Timer2->setObjectName("Timer2");
  Timer2->Enabled(false);
  Timer2->hide();
}

zkBar* frmStich::makeBar(const char* name, int32_t limitLeft, int width, QWidget*& client) {
  auto* bar = new zkBar(tabPanel_);
  bar->setObjectName(name);
  bar->InitProperties();
  bar->Caption("");
  bar->MinButton(false);
  bar->MaxButton(false);
  bar->CloseButton(false);
  bar->LimitLeft(limitLeft);
  bar->BackColor(0x8000000Fu);
  bar->resize(width, 300);
  client = new QWidget(bar);
  client->setObjectName(QString(name) + "Client");
  return bar;
}

void frmStich::createTab1() {
  zkBar2 = makeBar("zkBar2", 1989, px(5057), bar2Client);

  txtStdClass = new QLabel("Standardklasse:", bar2Client);
  txtStdClass->setObjectName("txtStdClass");
  cboStdClass = new QComboBox(bar2Client);
  cboStdClass->setObjectName("cboStdClass");
  btnPath = new QToolButton(bar2Client);
  btnPath->setObjectName("btnPath");
  btnPath->setIcon(stich::app::ToolbarImage(7));
  btnPath->setToolTip("Quellverzeichnis");
  txtPath = makeReadOnly(bar2Client, "txtPath");
  Datei1 = new QListWidget(bar2Client);
  Datei1->setObjectName("Datei1");
  Datei1->setSortingEnabled(false);
  Datei1->hide();
  ListView1 = makeList(bar2Client, "ListView1", {"Datei"});
  ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListView1->setSortingEnabled(true);
  ListView1->sortByColumn(0, Qt::AscendingOrder);
  ListView2 = makeList(bar2Client, "ListView2", {"Datei", "Pfad"});
  ListView2->setSelectionMode(QAbstractItemView::ExtendedSelection);
  btnÜ = makeButton(bar2Client, "btnÜ", ">");
  btnÜA = makeButton(bar2Client, "btnÜA", ">>");
  btnRA = makeButton(bar2Client, "btnRA", "<<");
  btnR = makeButton(bar2Client, "btnR", "<");
  for (QPushButton* b : {btnÜ, btnÜA, btnRA, btnR}) b->setFixedWidth(32);
  chkDouble = new QCheckBox("Doppelte Auswahl zulassen", bar2Client);
  chkDouble->setObjectName("chkDouble");
  txtPicCount = new QLabel(bar2Client);
  txtPicCount->setObjectName("txtPicCount");

  lblCaption = new QLabel("Stichprobe:", tabPanel_);
  lblCaption->setObjectName("lblCaption");
  cboSets = new QComboBox(tabPanel_);
  cboSets->setObjectName("cboSets");
  cboSets->setEditable(true);
  cboSets->setInsertPolicy(QComboBox::NoInsert);
  cboSets->setMinimumContentsLength(16);
  txtSize = new QLabel(tabPanel_);
  txtSize->setObjectName("txtSize");
}

void frmStich::createTab2() {
  fraROIMain = new QGroupBox("Bereiche", tabPanel_);
  fraROIMain->setObjectName("fraROIMain");
  fraROIMain->resize(260, 300);
  lvROIs = makeList(fraROIMain, "lvROIs", {"Kurzbezeichnung", "Beschreibung"});
  fitCaptions(lvROIs);
  btnROINew = makeButton(fraROIMain, "btnROINew", "&Neu");
  btnROIDel = makeButton(fraROIMain, "btnROIDel", "&Löschen");
  btnROIRename = makeButton(fraROIMain, "btnROIRename", "&Umbenennen");
  lblROIDescription = new QLabel("Beschreibung:", fraROIMain);
  txtROIDescription = new QPlainTextEdit(fraROIMain);
  txtROIDescription->setObjectName("txtROIDescription");
  txtROIDescription->setEnabled(false);
  auto* main = new QVBoxLayout(fraROIMain);
  main->addWidget(lvROIs, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnROINew);
  buttons->addWidget(btnROIDel);
  buttons->addWidget(btnROIRename);
  main->addLayout(buttons);
  main->addWidget(lblROIDescription);
  txtROIDescription->setFixedHeight(48);
  main->addWidget(txtROIDescription);

  fraROIDetail = new QGroupBox("Details", tabPanel_);
  fraROIDetail->setObjectName("fraROIDetail");
  auto* grid = new QGridLayout(fraROIDetail);
  txtX = makeReadOnly(fraROIDetail, "txtX");
  txtY = makeReadOnly(fraROIDetail, "txtY");
  txtDX = makeReadOnly(fraROIDetail, "txtDX");
  txtDY = makeReadOnly(fraROIDetail, "txtDY");
  grid->addWidget(new QLabel("X:", fraROIDetail), 0, 0);
  grid->addWidget(txtX, 0, 1);
  grid->addWidget(new QLabel("Y:", fraROIDetail), 0, 2);
  grid->addWidget(txtY, 0, 3);
  grid->addWidget(new QLabel("Breite:", fraROIDetail), 1, 0);
  grid->addWidget(txtDX, 1, 1);
  grid->addWidget(new QLabel("Höhe:", fraROIDetail), 1, 2);
  grid->addWidget(txtDY, 1, 3);
  // The region frame above takes this width: at least what its row of buttons needs, so that no
  // caption is cut.
  fraROIDetail->resize(std::max(260, fraROIMain->minimumSizeHint().width()), fraROIDetail->sizeHint().height());
}

void frmStich::createTab3() {
  zkBar3 = makeBar("zkBar3", 1014, px(4524) + 60, bar3Client);

  fraCClasses = new QGroupBox("Klassen", bar3Client);
  fraCClasses->setObjectName("fraCClasses");
  fraCClasses->resize(300, 190);
  lvCClasses = makeList(fraCClasses, "lvCClasses", {"Kurzbezeichnung", "Std", "Beschreibung", "Index"});
  lvCClasses->setColumnWidth(0, 90);
  lvCClasses->setColumnWidth(1, 30);
  fitCaptions(lvCClasses);
  btnCNew = makeButton(fraCClasses, "btnCNew", "&Neu");
  btnCRename = makeButton(fraCClasses, "btnCRename", "&Umbenennen");
  btnCDel = makeButton(fraCClasses, "btnCDel", "&Löschen");
  btnCDel->setEnabled(false);
  btnCStd = makeButton(fraCClasses, "btnCStd", "S&tandard");
  lblCDescription = new QLabel("Beschreibung:", fraCClasses);
  lblCDescription->setObjectName("lblCDescription");
  txtCDescription = new QPlainTextEdit(fraCClasses);
  txtCDescription->setObjectName("txtCDescription");
  txtCDescription->setEnabled(false);

  fraCItems = new QGroupBox("Stichprobenelemente", bar3Client);
  fraCItems->setObjectName("fraCItems");
  lvCItems = makeList(fraCItems, "lvCItems", {"Datei", "Klasse"});
  lvCItems->setSelectionMode(QAbstractItemView::SingleSelection);
  lblROI = new QLabel("Bereich:", fraCItems);
  lblROI->setObjectName("lblROI");
  cboROI = new QComboBox(fraCItems);
  cboROI->setObjectName("cboROI");
  zkButtonList1 = new zkButtonList(fraCItems);
  zkButtonList1->setObjectName("zkButtonList1");
  zkButtonList1->InitProperties();
  zkButtonList1->resize(px(1800), 200);
}

void frmStich::createPictureArea() {
  txtInfo = makeReadOnly(tabPanel_, "txtInfo");
  Picture1 = new QFrame(tabPanel_);
  Picture1->setObjectName("Picture1");
  Picture1->setFrameShape(QFrame::StyledPanel);
  zkPictureBox1 = new zkPictureBox(Picture1);
  zkPictureBox1->setObjectName("zkPictureBox1");
  zkPictureBox1->InitProperties();

  fraPlayer = new QFrame(tabPanel_);
  fraPlayer->setObjectName("fraPlayer");
  Toolbar1 = new QToolBar(fraPlayer);
  Toolbar1->setObjectName("Toolbar1");
  Toolbar1->setIconSize(QSize(16, 16));
  Slider1 = new QSlider(Qt::Horizontal, fraPlayer);
  Slider1->setObjectName("Slider1");
  Slider1->setRange(0, 21);
  Slider1->setValue(10);
  Slider1->setFixedWidth(120);
  txtTime = new QLabel(fraPlayer);
  txtTime->setObjectName("txtTime");
  txtTime->setFixedWidth(48);
}

// --- Views filled from the state -------------------------------------------------------------

void frmStich::showClasses() {
  Filling filling(updating_);
  lvCClasses->clear();
  cboStdClass->clear();
  zkButtonList1->Clear();
  for (int32_t p = 1; p <= state_.ClassCount(); ++p) {
    const stich::ClassEntry& c = state_.Class(p);
    auto* item = new QTreeWidgetItem(lvCClasses, {QString::fromStdString(c.Name), QString(),
                                                  QString::fromStdString(c.Description), QString::number(p)});
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    cboStdClass->addItem(QString::fromStdString(c.Name));
    zkButtonList1->Add(c.Name);
  }
  setStdMark();
  btnCDel->setEnabled(state_.ClassCount() > 1);
  txtCDescription->setEnabled(state_.ClassCount() > 0);
}

void frmStich::setStdMark() {
  Filling filling(updating_);
  for (int i = 0; i < lvCClasses->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = lvCClasses->topLevelItem(i);
    item->setText(1, i == state_.StdClass() ? "Ja" : "");
    item->setText(3, QString::number(i + 1));
  }
  cboStdClass->setCurrentIndex(state_.StdClass());
}

void frmStich::showRegions() {
  Filling filling(updating_);
  lvROIs->clear();
  cboROI->clear();
  cboROI->addItem(stich::kWholePicture);
  zkPictureBox1->ROI_Clear();
  for (int32_t r = 1; r < state_.RegionCount(); ++r) {
    const stich::RegionEntry& region = state_.Region(r);
    auto* item = new QTreeWidgetItem(lvROIs, {QString::fromStdString(region.Name),
                                              QString::fromStdString(region.Description)});
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    cboROI->addItem(QString::fromStdString(region.Name));
    zkPictureBox1->ROI_Add(region.X, region.Y, region.dX, region.dY);
  }
  placeRegions();
  txtROIDescription->setEnabled(state_.RegionCount() > 1);
  cboROI->setCurrentIndex(state_.ShownRegion);
  cboROI_Click();
}

void frmStich::showPictures() {
  Filling filling(updating_);
  ListView2->clear();
  lvCItems->clear();
  const QIcon icon = stich::app::PictureIcon();
  for (int32_t k = 1; k <= state_.PictureCount(); ++k) {
    const stich::PictureEntry& p = state_.Picture(k);
    const QString file = QString::fromStdString(p.File);
    auto* row = new QTreeWidgetItem(ListView2, {file, QString::fromStdString(p.Folder)});
    row->setIcon(0, icon);
    auto* item = new QTreeWidgetItem(lvCItems, {file, QString()});
    item->setIcon(0, icon);
  }
  chkDouble->setChecked(state_.DoubleSelection());
  showRegionClasses();
  SetItemCount(state_.PictureCount());
}

int32_t frmStich::regionShown() const { return cboROI->currentIndex() < 0 ? 0 : cboROI->currentIndex(); }

void frmStich::setClassColumn(int32_t k) {
  QTreeWidgetItem* item = lvCItems->topLevelItem(k - 1);
  if (item == nullptr || state_.ClassCount() == 0) return;
  item->setText(1, QString::fromStdString(state_.Class(state_.ShownClass(k, regionShown())).Name));
}

void frmStich::showRegionClasses() {
  for (int32_t k = 1; k <= state_.PictureCount(); ++k) setClassColumn(k);
}

// --- Lines below the lists -----------------------------------------------------------------

void frmStich::SetItemCount(int32_t lCount) {
  txtPicCount->setText(QString::fromStdString(stich::ItemCountText(lCount)));
  EnableToolbar1(lCount > 0);
}

void frmStich::SetPicSize(int32_t width, int32_t height, int32_t planes, int32_t colors) {
  txtSize->setText(QString::fromStdString(stich::PicSizeText(width, height, planes, colors)));
}

void frmStich::ShowInfo() {
  const int32_t s = zkPictureBox1->GetSelectedROI();
  std::string region = stich::kWholePicture;
  if (s >= 0 && s + 1 < state_.RegionCount()) region = state_.Region(s + 1).Name;
  const std::string& shown = zkPictureBox1->FileName();
  const size_t cut = shown.find_last_of("/\\");
  const std::string file = cut == std::string::npos ? shown : shown.substr(cut + 1);
  txtInfo->setText(QString::fromStdString(stich::InfoText(region, file)));
}

void frmStich::SelectPicture(int32_t k) {
  QTreeWidgetItem* item = lvCItems->topLevelItem(k - 1);
  if (item == nullptr) return;
  lvCItems->setCurrentItem(item);
  lvCItems->scrollToItem(item);
  lvCItems_Click(k);
}

// --- EditorView --------------------------------------------------------------------------------

int32_t frmStich::ShowMissingFiles(stich::EditorState& state) {
  delete frmError_;
  frmError_ = new frmError(state, this);
  frmError_->exec();
  const int32_t exit = frmError_->ExitState;
  delete frmError_;
  return exit;
}

void frmStich::ShowPicture(int32_t k) {
  if (k < 1 || k > state_.PictureCount()) return;
  loadPicture(state_.ItemPath(k));
}

void frmStich::setRegionRects() {
  stich::app::skipOnFailure([&] {
    const int32_t current = zkPictureBox1->ROI();
    for (int32_t r = 1; r < state_.RegionCount() && r <= zkPictureBox1->ROICount(); ++r) {
      const stich::RegionEntry& region = state_.Region(r);
      zkPictureBox1->ROI(r);
      zkPictureBox1->X(region.X);
      zkPictureBox1->Y(region.Y);
      zkPictureBox1->dX(region.dX);
      zkPictureBox1->dY(region.dY);
    }
    zkPictureBox1->ROI(current);
  });
}

void frmStich::placeRegions() {
  setRegionRects();
  // The same name loads nothing; it fits the regions into the picture on view and repaints.
  stich::app::skipOnFailure([&] { zkPictureBox1->LoadPic(zkPictureBox1->FileName()); });
}

void frmStich::loadPicture(const std::string& path, bool reread) {
  SetBusy(true);
  try {
    // The picture box fits regions into the picture it shows; every picture starts from the
    // rectangles the user placed, so a smaller picture before it leaves no trace.
    setRegionRects();
    zkPictureBox1->LoadPic(path, reread);
  } catch (const plat::AutomationError& e) {
    SetBusy(false);
    SetPicSize(0, 0, 0, 0);
    ShowInfo();
    plat::messageBox(path + "\r\n" + e.description(), stich::kCaption, plat::MB_ICONERROR);
    return;
  }
  // A picture that cannot be shown has no size of its own to show.
  if (!zkPictureBox1->FailureNote().empty()) SetPicSize(0, 0, 0, 0);
  ShowInfo();
  SetBusy(false);
}

void frmStich::dropRemovedPicture(const std::vector<std::string>& removed) {
  const std::string& shown = zkPictureBox1->FileName();
  const auto same = [&shown](const std::string& path) { return plat::iequals(path, shown); };
  if (shown.empty() || std::none_of(removed.begin(), removed.end(), same)) return;
  for (int32_t k = 1; k <= state_.PictureCount(); ++k)
    if (same(state_.ItemPath(k))) return;
  zkPictureBox1->ClearPic();
  SetPicSize(0, 0, 0, 0);
  ShowInfo();
}

void frmStich::SetBusy(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}
