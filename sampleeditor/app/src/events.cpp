// Wiring the controls' events to the form's handlers, the window's settings, its start and
// close, and loading, saving and switching sets through the editor state.
#include <QAbstractItemView>
#include <QApplication>
#include <QStyle>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <functional>
#include <utility>

#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkSaveWidget.h"
#include "platform/automation_error.h"
#include "platform/messagebox.h"
#include "sampleeditor/app/frmError.h"
#include "sampleeditor/app/frmStich.h"
#include "sampleeditor/folders.h"
#include "sampleeditor/texts.h"
#include "sampleeditor/zkButtonList.h"
#include "sampleeditor/zkPictureBox.h"
#include "input_block.h"

namespace {

int32_t position(const QTreeWidget* list, const QTreeWidgetItem* item) {
  return item == nullptr ? 0 : list->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) + 1;
}

// The keys that move a list's current row.
bool movesSelection(int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
  }
}

// A description box's text as the set keeps it: each line break of the box (Qt's LF) as the
// system's CR LF, the one line break a set file stores.
std::string boxText(QString text) { return text.replace(QChar('\n'), QLatin1String("\r\n")).toStdString(); }

std::string withoutTrailingSeparator(std::string s) {
  if (!s.empty() && (s.back() == '/' || s.back() == '\\')) s.pop_back();
  return s;
}

// Takes the application's quit (QCoreApplication::quit, the end of the session) while it lives
// and calls `asked` instead. Qt would first close the cutting dialog, which refuses while its
// kernel runs, and the quit would be dropped with the editor still open.
class QuitWatch : public QObject {
 public:
  explicit QuitWatch(std::function<void()> asked) : asked_(std::move(asked)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~QuitWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
  QuitWatch(const QuitWatch&) = delete;
  QuitWatch& operator=(const QuitWatch&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit) return false;
    asked_();
    event->ignore();
    return true;
  }

 private:
  std::function<void()> asked_;
};

}  // namespace

void frmStich::connectEvents() {
  connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
  connect(btnAbbr, &QPushButton::clicked, this, [this] { btnAbbr_Click(); });
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
  connect(btnSave, &QPushButton::clicked, this, [this] { btnSave_Click(); });
  connect(btnGrab, &QPushButton::clicked, this, [this] { btnGrab_Click(); });

  // Sets.
  connect(cboSets, &QComboBox::activated, this, [this](int index) {
    if (!updating_) cboSets_Click(index);
  });
  // Only what the user types records a name: picking a list entry also changes the edit text,
  // before `activated`, and must leave the current set's name for the switch's question.
  connect(cboSets->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!updating_) recordSetName(text);
  });

  // Pictures.
  connect(btnPath, &QToolButton::clicked, this, [this] { btnPath_Click(); });
  connect(btnÜ, &QPushButton::clicked, this, [this] { btnUe_Click(); });
  connect(btnÜA, &QPushButton::clicked, this, [this] { btnUeA_Click(); });
  connect(btnR, &QPushButton::clicked, this, [this] { btnR_Click(); });
  connect(btnRA, &QPushButton::clicked, this, [this] { btnRA_Click(); });
  connect(chkDouble, &QCheckBox::clicked, this, [this] { chkDouble_Click(); });
  connect(ListView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    if ((m_MouseShift & 1) == 0) previewChooser(item);
  });
  connect(ListView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    if ((m_MouseShift & 1) == 0) previewSet(item);
  });
  for (QTreeWidget* list : {ListView1, ListView2}) {
    list->viewport()->installEventFilter(this);
    list->installEventFilter(this);
  }
  connect(lvCItems, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { lvCItems_Click(position(lvCItems, item)); });
  lvCItems->installEventFilter(this);
  connect(zkButtonList1, &zkButtonList::Click, this, [this](int16_t index) { zkButtonList1_Click(index); });

  // Classes.
  lvCClasses->setEditTriggers(QAbstractItemView::EditKeyPressed);
  lvCClasses->installEventFilter(this);
  connect(btnCNew, &QPushButton::clicked, this, [this] { btnCNew_Click(); });
  connect(btnCRename, &QPushButton::clicked, this, [this] { btnCRename_Click(); });
  connect(btnCDel, &QPushButton::clicked, this, [this] { btnCDel_Click(); });
  connect(btnCStd, &QPushButton::clicked, this, [this] { btnCStd_Click(); });
  connect(lvCClasses, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    if (!updating_ && column == 0) classRenamed(item);
  });
  // The class chosen by a click, or by the arrow keys, is the one whose description the box shows
  // and edits: a selection moved by key must not leave the box writing into the class before.
  connect(lvCClasses, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { chooseClass(item); });
  connect(lvCClasses, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (!updating_ && item != nullptr) chooseClass(item);
  });
  connect(txtCDescription, &QPlainTextEdit::textChanged, this, [this] {
    if (updating_ || m_CurClass < 1 || m_CurClass > state_.ClassCount()) return;
    const QString text = txtCDescription->toPlainText();
    state_.SetClassDescription(m_CurClass, boxText(text));
    Filling filling(updating_);
    lvCClasses->topLevelItem(m_CurClass - 1)->setText(2, text);
  });
  // The class chosen as standard class is selected in the list and becomes the class whose
  // description the box shows and edits: the box must not go on writing into another class
  // while the list shows this one chosen.
  connect(cboStdClass, &QComboBox::activated, this, [this](int index) {
    if (updating_ || index < 0) return;
    selectClass(index);
    SetStdClass(false);
  });

  // Regions.
  lvROIs->setEditTriggers(QAbstractItemView::EditKeyPressed);
  lvROIs->installEventFilter(this);
  connect(btnROINew, &QPushButton::clicked, this, [this] { btnROINew_Click(); });
  connect(btnROIDel, &QPushButton::clicked, this, [this] { btnROIDel_Click(); });
  connect(btnROIRename, &QPushButton::clicked, this, [this] { btnROIRename_Click(); });
  connect(lvROIs, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    if (!updating_ && column == 0) regionRenamed(item);
  });
  connect(lvROIs, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { lvROIs_Click(position(lvROIs, item)); });
  connect(txtROIDescription, &QPlainTextEdit::textChanged, this, [this] {
    if (updating_ || m_CurROI < 1 || m_CurROI >= state_.RegionCount()) return;
    const QString text = txtROIDescription->toPlainText();
    state_.SetRegionDescription(m_CurROI, boxText(text));
    Filling filling(updating_);
    lvROIs->topLevelItem(m_CurROI - 1)->setText(1, text);
  });
  connect(cboROI, &QComboBox::currentIndexChanged, this, [this] {
    if (!updating_) cboROI_Click();
  });
  connect(zkPictureBox1, &zkPictureBox::ROIselect, this,
          [this](int32_t r, int32_t x, int32_t y, int32_t dx, int32_t dy) { ROIselect(r, x, y, dx, dy); });
  connect(zkPictureBox1, &zkPictureBox::ROImove, this,
          [this](int32_t r, int32_t x, int32_t y, int32_t dx, int32_t dy) { ROImove(r, x, y, dx, dy); });
  connect(zkPictureBox1, &zkPictureBox::LoadPicture, this,
          [this](int32_t x, int32_t y, int32_t planes, int32_t colors) { SetPicSize(x, y, planes, colors); });

  // Tool bar, timers and bars.
  connect(Slider1, &QSlider::valueChanged, this, [this] { Slider1_Change(); });
  Timer1->Timer = [this] { timer1Tick(); };
  Timer2->Timer = [this] { AutoplayStep(); };
  zkBar2->Resize = [this] { zkBar2_Resize(); };
  zkBar3->Resize = [this] {
    if (Tab() == 3) zkBar3_Resize();
  };
}

bool frmStich::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    if (watched == lvCClasses) lvCClasses_DeleteKey();
    if (watched == lvROIs) lvROIs_DeleteKey();
  }
  // A picture chosen with the keys counts as clicked.
  if (watched == lvCItems && event->type() == QEvent::KeyRelease &&
      movesSelection(static_cast<QKeyEvent*>(event)->key()))
    lvCItems_Click(position(lvCItems, lvCItems->currentItem()));
  // A region the keys move the selection to (arrows, Home, End, a typed first letter) is chosen as
  // a click chooses it, so that the description, the details and the delete button act on the
  // region the list shows selected.
  if (watched == lvROIs && event->type() == QEvent::KeyRelease) {
    QTreeWidgetItem* current = lvROIs->currentItem();
    if (current != nullptr && current->isSelected() && position(lvROIs, current) != m_CurROI)
      lvROIs_Click(position(lvROIs, current));
  }
  for (QTreeWidget* list : {ListView1, ListView2}) {
    if (watched == list && event->type() == QEvent::KeyRelease) {
      m_MouseShift = 0;
      // A picture chosen with the keys is shown as a clicked one is; extending the selection
      // with Shift loads none, as with the mouse.
      const auto* key = static_cast<QKeyEvent*>(event);
      if (!key->isAutoRepeat() && movesSelection(key->key()) && (key->modifiers() & Qt::ShiftModifier) == 0 &&
          list->currentItem() != nullptr)
        list == ListView1 ? previewChooser(list->currentItem()) : previewSet(list->currentItem());
    }
    if (watched != list->viewport()) continue;
    if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (QTreeWidgetItem* item = list->itemAt(mouse->position().toPoint()))
        list == ListView1 ? previewChooser(item) : previewSet(item);
      m_MouseShift = (mouse->modifiers() & Qt::ShiftModifier) ? 1 : 0;
    } else if (event->type() == QEvent::MouseButtonRelease) {
      // The click that follows the release still sees the press's Shift state.
      QMetaObject::invokeMethod(this, [this] { m_MouseShift = 0; }, Qt::QueuedConnection);
    }
  }
  return QWidget::eventFilter(watched, event);
}

// --- Settings ----------------------------------------------------------------------------------

void frmStich::ReadProp() {
  formLayout_ = std::make_unique<ostrakit::WidgetForm>(*this, true);
  listLayouts_.clear();
  for (QTreeWidget* list : {ListView1, ListView2, lvROIs, lvCClasses, lvCItems})
    listLayouts_.push_back(std::make_unique<ostrakit::TreeWidgetListView>(*list));
  stich::EditorLayout layout{formLayout_.get(), {}};
  for (auto& list : listLayouts_) layout.Lists.push_back(list.get());
  m_Save.Form = formLayout_.get();
  m_Save.Application = stich::kApplication;
  m_Save.Section = stich::kSettingsSection;
  settings_.Interval = Slider1->value();
  settings_.Bar2 = static_cast<int32_t>(zkBar2->ExtWidth());
  settings_.Bar3 = static_cast<int32_t>(zkBar3->ExtWidth());
  stich::ReadProp(settings_, state_.DataPath(), layout);
  Slider1->setValue(std::clamp(settings_.Interval, Slider1->minimum(), Slider1->maximum()));
  m_PathROI = settings_.PathROI;
  saveTag_ = settings_.SaveSatus;
  Toolbar1_ButtonMenuClick(settings_.SaveSatus);
  if (settings_.Bar2 > 0) zkBar2->resize(px(settings_.Bar2), zkBar2->height());
  if (settings_.Bar3 > 0) zkBar3->resize(px(settings_.Bar3), zkBar3->height());
}

void frmStich::WriteProp() {
  if (!formLayout_) return;
  stich::EditorLayout layout{formLayout_.get(), {}};
  for (auto& list : listLayouts_) layout.Lists.push_back(list.get());
  settings_.Interval = Slider1->value();
  settings_.PathROI = m_PathROI;
  settings_.SaveSatus = saveTag_;
  settings_.Bar2 = static_cast<int32_t>(zkBar2->ExtWidth());
  settings_.Bar3 = static_cast<int32_t>(zkBar3->ExtWidth());
  try {
    stich::WriteProp(settings_, layout);
  } catch (const plat::AutomationError& e) {
    plat::messageBox(e.description(), stich::kCaption, plat::MB_ICONERROR);
  }
}

// --- Start and close ---------------------------------------------------------------------------

bool frmStich::StartUp(const std::string& commandLine) {
  Slider1_Change();
  btnGrab->setEnabled(stich::GrabberAvailable(state_.ProgramFolder()));
  const bool go = state_.StartUp(commandLine);
  if (!go) return false;
  m_Path = withoutTrailingSeparator(state_.m_Path);
  nameFromFolder_ = false;
  ListFolder(m_Path);
  nameFromFolder_ = true;
  showSet();
  return true;
}

void frmStich::closeEvent(QCloseEvent* e) {
  // The cut's kernel runs below this call; the window closes when it is over.
  if (cutting_) {
    closeAfterCut_ = true;
    if (frmSave_) frmSave_->RequestCancel();
    e->ignore();
    return;
  }
  if (!state_.QueryUnload()) {
    e->ignore();
    return;
  }
  WriteProp();
  delete frmError_;
  frmSave_.reset();
  Timer1->Enabled(false);
  Timer2->Enabled(false);
  e->accept();
}

// --- Sets --------------------------------------------------------------------------------------

void frmStich::chooseClass(QTreeWidgetItem* item) {
  m_CurClass = position(lvCClasses, item);
  if (m_CurClass == 0) return;
  Filling filling(updating_);
  txtCDescription->setPlainText(QString::fromStdString(state_.Class(m_CurClass).Description));
}

void frmStich::selectClass(int index) {
  lvCClasses->clearSelection();
  if (QTreeWidgetItem* item = lvCClasses->topLevelItem(index)) {
    {
      Filling filling(updating_);
      lvCClasses->setCurrentItem(item);
    }
    item->setSelected(true);
    chooseClass(item);
  }
}

void frmStich::showSet() {
  const bool saved = state_.m_Saved;
  showClasses();
  showRegions();
  showPictures();
  {
    Filling filling(updating_);
    // The standard class is the chosen one: the description box shows and edits its description.
    selectClass(state_.StdClass());
    if (state_.PictureCount() > 0) {
      ListView2->topLevelItem(0)->setSelected(true);
      lvCItems->setCurrentItem(lvCItems->topLevelItem(0));
    }
  }
  showSetNames();
  ShowInfo();
  state_.m_Saved = saved;
}

void frmStich::showSetNames() {
  Filling filling(updating_);
  cboSets->clear();
  int widest = 0;
  for (const std::string& name : state_.cboSets.List) {
    cboSets->addItem(QString::fromStdString(name));
    widest = std::max(widest, cboSets->fontMetrics().horizontalAdvance(QString::fromStdString(name)));
  }
  // The drop-down list is as wide as the widest name and a scroll bar.
  cboSets->view()->setMinimumWidth(widest + cboSets->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
  cboSets->setCurrentIndex(state_.cboSets.ListIndex);
  cboSets->setEditText(QString::fromStdString(state_.cboSets.Text));
}

int32_t frmStich::LoadFile(const std::string& sFile) {
  const int32_t result = state_.LoadFile(sFile);
  showSet();
  return result;
}

bool frmStich::SaveSet(const std::string& name) {
  const size_t listed = state_.cboSets.List.size();
  const bool saved = state_.SaveSet(name);
  if (state_.cboSets.List.size() != listed) showSetNames();  // a new set's name was listed
  return saved;
}

void frmStich::recordSetName(const QString& text) {
  state_.cboSets.Text = text.toStdString();
  state_.cboSets.ListIndex = cboSets->findText(text, Qt::MatchFixedString);
  state_.cboSets_Change();
}

void frmStich::cboSets_Click(int index) {
  state_.cboSets_Click(index);
  showSet();
}

void frmStich::SaveRegions(int32_t mode) {
  if (cutting_) return;
  if (!frmSave_) frmSave_ = std::make_unique<frmSave>(*this);
  // The cut reads the picture on view for every region: autoplay must not step meanwhile.
  const bool autoplay = Timer2->Enabled();
  Timer2->Enabled(false);
  {
    const stich::app::InputBlock block(*this);
    const QuitWatch quit([this] {
      quitAfterCut_ = closeAfterCut_ = true;
      if (frmSave_) frmSave_->RequestCancel();
    });
    Filling cutting(cutting_);
    ::SaveRegions(*frmSave_, mode, saveButton_->icon());
  }
  Timer2->Enabled(autoplay);
  const bool quit = std::exchange(quitAfterCut_, false);
  // The quit goes on only when the window closed: Cancel at the question keeps both.
  if (std::exchange(closeAfterCut_, false))
    QTimer::singleShot(0, this, [this, quit] {
      if (close() && quit) QCoreApplication::quit();
    });
}

bool frmStich::DebugSetting() const {
  if (m_Save.Section.empty()) return stich::ReadDebug();
  return m_Save.ReadF("Debug", "False");
}

// The name of the region the picture box has selected, whose rectangle the boxes show and the
// cut takes: the region choice keeps its entry when a region is added, so its text can name
// another region, whose file the cut would then overwrite.
std::string frmStich::RegionName() const {
  const int32_t r = zkPictureBox1->GetSelectedROI() + 1;
  if (r > 0 && r < state_.RegionCount()) return state_.Region(r).Name;
  return cboROI->currentText().toStdString();
}

int32_t frmStich::ChosenPicture() const {
  const QList<QTreeWidgetItem*> selected = lvCItems->selectedItems();
  return selected.isEmpty() ? 0 : position(lvCItems, selected.first());
}

RegionBoxTexts frmStich::RegionBoxes() const {
  return {txtX->text().toStdString(), txtY->text().toStdString(), txtDX->text().toStdString(),
          txtDY->text().toStdString()};
}
