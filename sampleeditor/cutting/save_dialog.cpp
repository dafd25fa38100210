// The dialog frmSave: its controls, loading and unloading, showing and closing.
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "Ostrakit/zkFile.h"
#include "Steuflor/zkProgressBar.h"
#include "Zentrov/Kernel.h"
#include "sampleeditor/cutting/extract_script.h"
#include "sampleeditor/cutting/frmSave.h"

namespace {

constexpr int kClientWidth = 360;
constexpr int kClientHeight = 112;

}  // namespace

void ProtocolTextView::ZOrder(int32_t) { text_->raise(); }

frmSave::frmSave(SaveRegionsHost& host)
    : QDialog(host.Window(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      host_(host),
      lblPicture_(new QLabel(this)),
      lblROI_(new QLabel(this)),
      zkProgressBar1_(new zkProgressBar(this)),
      btnCancel_(new QPushButton("Abbrechen", this)),
      txtOut_(new QTextEdit(this)),
      protocol_(txtOut_) {
  setWindowTitle("Bereiche speichern");
  auto* picture = new QLabel("Bild:", this);
  auto* region = new QLabel("Bereich:", this);
  picture->setGeometry(8, 8, 56, 17);
  lblPicture_->setGeometry(64, 8, kClientWidth - 72, 17);
  region->setGeometry(8, 30, 56, 17);
  lblROI_->setGeometry(64, 30, kClientWidth - 72, 17);
  zkProgressBar1_->InitProperties();
  zkProgressBar1_->SmallFrame(true);
  zkProgressBar1_->setGeometry(8, 54, kClientWidth - 16, 14);
  btnCancel_->setGeometry((kClientWidth - 96) / 2, 78, 96, 25);
  btnCancel_->setDefault(true);
  connect(btnCancel_, &QPushButton::clicked, this, [this] { cancel_ = true; });
  txtOut_->setReadOnly(true);
  txtOut_->hide();
  baseClientHeight_ = kClientHeight;
  setFixedSize(kClientWidth, kClientHeight);
}

frmSave::~frmSave() = default;

void frmSave::Load() {
  if (loaded_) return;
  loaded_ = true;
  setFixedSize(kClientWidth, baseClientHeight_);
  txtOut_->hide();
  if (host_.DebugSetting()) {
    txtOut_->setGeometry(0, baseClientHeight_, kClientWidth, 2 * baseClientHeight_);
    txtOut_->show();
    setFixedSize(kClientWidth, 3 * baseClientHeight_);
  }
}

void frmSave::Unload() {
  kernel_.reset();
  txtOut_->clear();
  loaded_ = false;
}

std::string frmSave::ScriptPath() const { return InstalledExtractScript(host_.AppPath()); }

void frmSave::SaveROI(int32_t mode) {
  Load();
  mode_ = mode;
  if (mode < 1) {
    QWidget* window = host_.Window();
    if (window) window->setCursor(Qt::WaitCursor);
    CutRegions(0);
    if (window) window->unsetCursor();
    return;
  }
  // Shown without Qt's modality (see the header); the loop runs until the dialog hides.
  QEventLoop shown;
  shown_ = &shown;
  show();
  if (isVisible()) shown.exec(QEventLoop::DialogExec);
  shown_ = nullptr;
}

void frmSave::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (mode_ >= 1 && !running_) QTimer::singleShot(0, this, [this] { CutRegions(mode_); });
}

void frmSave::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  if (shown_) shown_->exit();
}

// The title bar's close: refused while a run goes on (the run stops after the region in work);
// otherwise the dialog unloads, and with it the kernel.
void frmSave::closeEvent(QCloseEvent* e) {
  cancel_ = true;
  if (running_) {
    e->ignore();
    return;
  }
  Unload();
  done(QDialog::Rejected);
  e->accept();
}

// Escape is the cancel button: it asks the run to stop and closes nothing.
void frmSave::reject() { cancel_ = true; }

void SaveRegions(frmSave& dialog, int32_t mode, const QIcon& icon) {
  if (!zkFile().CheckFile(dialog.ScriptPath(), "", true)) return;
  dialog.setWindowIcon(icon);
  dialog.SaveROI(mode);
}
