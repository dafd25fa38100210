#include "docs/sample_set_input_editor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "Ostrakit/zkAPI.h"
#include "detail.h"
#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkFreeText.h"
#include "Ostrakit/zkValue.h"
#include "docs/texts.h"
#include "platform/codepage.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "texts/texts.h"

namespace docs {

namespace {

QString text(int32_t n) { return QString::fromStdString(texts::GetResString(n)); }


void note(int32_t number) {
  plat::messageBox(texts::GetResString(number), texts::GetResString(2499), plat::MB_ICONERROR);
}

std::string textOf(const procdb::VariantArray& V, size_t i) {
  return i < V.size() && V[i].vt() == VT_BSTR ? V[i].text() : std::string();
}

// A whole number element; `fallback` when the element holds none.
int32_t numberOf(const procdb::VariantArray& V, size_t i, int32_t fallback) {
  if (i >= V.size()) return fallback;
  switch (V[i].vt()) {
    case VT_UI1: return V[i].byteVal();
    case VT_I2: return V[i].shortVal();
    case VT_I4: return V[i].longVal();
    default: return fallback;
  }
}

// A frame with a caption label on its left.
QGroupBox* frame(QWidget* parent, QWidget* content, int32_t label) {
  auto* box = new QGroupBox(parent);
  auto* row = new QHBoxLayout(box);
  if (label != 0) row->addWidget(new QLabel(text(label), box));
  row->addWidget(content, 1);
  return box;
}

// Waits with the hourglass pointer while alive.
struct WaitPointer {
  WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitPointer() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

SampleSetInputEditor::SampleSetInputEditor(QWidget* owner, std::string dataFolder)
    : dataFolder_(std::move(dataFolder)), form_(new QDialog(owner)) {
  QDialog& f = *form_;
  f.setObjectName("frmCfgSPInput");
  f.setWindowTitle(text(2461));
  f.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  cboSp_ = new QComboBox(&f);
  cboSp_->setObjectName("cboSp");
  cboROI_ = new QComboBox(&f);
  cboROI_->setObjectName("cboROI");
  cboImages_ = new QComboBox(&f);
  cboImages_->setObjectName("cboImages");
  optSingleImage_ = new QRadioButton(text(2464), &f);
  optSingleImage_->setObjectName("optSingleImage");
  optAllImage_ = new QRadioButton(text(2465), &f);
  optAllImage_->setObjectName("optAllImage");
  auto* pictures = new QWidget(&f);
  auto* pictureRows = new QVBoxLayout(pictures);
  pictureRows->setContentsMargins(0, 0, 0, 0);
  auto* options = new QHBoxLayout;
  options->addWidget(optSingleImage_);
  options->addWidget(optAllImage_);
  options->addStretch();
  pictureRows->addLayout(options);
  pictureRows->addWidget(cboImages_);
  auto* ok = new QPushButton(text(1), &f);
  ok->setObjectName("btnOK");
  ok->setDefault(true);
  auto* cancel = new QPushButton(text(2), &f);
  cancel->setObjectName("btnAbbr");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(&f);
  layout->addWidget(frame(&f, cboSp_, 2462));
  layout->addWidget(frame(&f, cboROI_, 2463));
  layout->addWidget(frame(&f, pictures, 0));
  layout->addLayout(buttons);
  f.setFixedSize(360, f.sizeHint().height());

  QObject::connect(cboSp_, &QComboBox::currentIndexChanged, &f, [this] {
    if (!filling_) FillSetLists();
  });
  QObject::connect(optSingleImage_, &QRadioButton::clicked, &f, [this] { SetSingleImage(true); });
  QObject::connect(optAllImage_, &QRadioButton::clicked, &f, [this] { SetSingleImage(false); });
  QObject::connect(ok, &QPushButton::clicked, &f, [this] { btnOK_Click(); });
  QObject::connect(cancel, &QPushButton::clicked, &f, &QDialog::reject);
}

SampleSetInputEditor::~SampleSetInputEditor() { delete form_; }

std::string SampleSetInputEditor::setsFolder() const {
  return zkFile().zkPathAddBackslash(dataFolder_) + "TestSets/";
}

bool SampleSetInputEditor::Start() {
  const zkFile file;
  const std::string current = file.GetFile(textOf(m_Par, 1), true);
  m_Sets.clear();
  zkFile walker;
  walker.ItemFound = [this](const std::string&, const std::string& name, bool&) { m_Sets.push_back(name); };
  std::string folder = setsFolder();
  walker.WalkDirTree(folder, "*.zks", dwWalkCurDirOnly);
  if (m_Sets.empty()) {
    note(3001);
    return false;
  }
  // In the order the project tree lists the same sets.
  std::stable_sort(m_Sets.begin(), m_Sets.end(),
                   [](const std::string& a, const std::string& b) { return plat::collate(a, b) < 0; });
  int k = -1;
  filling_ = true;
  cboSp_->clear();
  for (const std::string& set : m_Sets) {
    const std::string name = file.GetFile(set, true);
    if (name.empty()) continue;
    cboSp_->addItem(QString::fromStdString(name));
    if (k < 0 && plat::iequals(name, current)) k = cboSp_->count() - 1;
  }
  cboSp_->setCurrentIndex(-1);
  filling_ = false;
  cboSp_->setCurrentIndex(k);

  const int32_t roi = numberOf(m_Par, 2, -1);
  const int32_t picture = numberOf(m_Par, 3, -1);
  if (roi >= 0 && roi < cboROI_->count()) cboROI_->setCurrentIndex(roi);
  else if (cboROI_->count() > 0) cboROI_->setCurrentIndex(0);
  if (picture >= 0) {
    SetSingleImage(true);
    if (picture < cboImages_->count()) cboImages_->setCurrentIndex(picture);
  } else {
    SetSingleImage(false);
  }
  return true;
}

int SampleSetInputEditor::chosenSet() const {
  const std::string chosen = cboSp_->currentText().toStdString();
  for (size_t i = 0; i < m_Sets.size(); ++i)
    if (plat::iequals(zkFile().GetFile(m_Sets[i], true), chosen)) return static_cast<int>(i);
  return -1;
}

void SampleSetInputEditor::FillSetLists() {
  WaitPointer wait;
  // Neither list keeps entries of the set chosen before: OK would store that set's region or
  // picture number for this one.
  cboROI_->clear();
  cboImages_->clear();
  try {
    fillFailure_ = fillSetLists();
  } catch (...) {
    fillFailure_ = 3002;
  }
  if (fillFailure_ != 0) note(fillFailure_);
}

int32_t SampleSetInputEditor::fillSetLists() {
  const int i = chosenSet();
  if (i < 0) return 0;
  const std::string setFile = setsFolder() + m_Sets[static_cast<size_t>(i)];
  const zkAPI api;
  const std::string regions = api.GetPPs2("Common", "ROIs", "-1", setFile);
  // A count beyond 32 bits saturates, as the sample-set input reads it, and never wraps into a
  // small one.
  const int32_t n = static_cast<int32_t>(std::clamp<long long>(std::strtoll(regions.c_str(), nullptr, 10), INT32_MIN, INT32_MAX));
  for (int32_t j = 0; j < n; ++j) {
    const std::string name = ostrakit::DecodeLineBreaks(api.GetPPs2("ROI" + std::to_string(j), "Name", "", setFile));
    if (name.empty()) return 3003;
    cboROI_->addItem(QString::fromStdString(name));
  }
  if (cboROI_->count() == 0) return 3002;
  cboROI_->setCurrentIndex(0);

  zkValue items;
  const int32_t lines = api.GetPPSectionStr("Items", items, setFile);
  int widest = 0;
  for (int32_t line = 1; line <= lines; ++line) {
    const std::string value = items.array()->get({1, line}).toText();
    const std::string path = value.empty() ? std::string() : zkFile().zkDir(value, dataFolder_);
    if (path.empty()) return 3002;
    cboImages_->addItem(QString::fromStdString(path));
    widest = std::max(widest, form_->fontMetrics().horizontalAdvance(QString::fromStdString(path)));
  }
  if (cboImages_->count() == 0) return 3002;
  cboImages_->view()->setMinimumWidth(widest + form_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 7);
  cboImages_->setCurrentIndex(0);
  return 0;
}

int SampleSetInputEditor::DroppedWidth() const { return cboImages_->view()->minimumWidth(); }

void SampleSetInputEditor::SetSingleImage(bool flag) {
  optSingleImage_->setChecked(flag);
  optAllImage_->setChecked(!flag);
  cboImages_->setEnabled(flag);
}

void SampleSetInputEditor::btnOK_Click() {
  const int i = chosenSet();
  if (i < 0) return;
  // A set whose lists could not be filled is not stored: the form stays open on the failure's
  // text, for another set or Cancel.
  if (fillFailure_ != 0) {
    note(fillFailure_);
    return;
  }
  // The workspace's files hold Windows-1252: a set whose name they cannot hold is not stored, and
  // the form stays open on the note that names it.
  const std::string path = "Rfile://\\TestSets\\" + m_Sets[static_cast<size_t>(i)];
  if (const plat::Cp1252Encoding encoded = plat::encodeCp1252(path); !encoded.ok()) {
    plat::messageBox(Text(kTxtPathNotHeld, {m_Sets[static_cast<size_t>(i)], encoded.unheld}), texts::GetResString(2499),
                     plat::MB_OK | plat::MB_ICONEXCLAMATION);
    return;
  }
  if (m_Par.size() < 4) m_Par.resize(4);
  m_Par[1] = procdb::Variant(path);
  m_Par[2] = procdb::Variant(static_cast<int32_t>(cboROI_->currentIndex()));
  m_Par[3] = procdb::Variant(static_cast<int32_t>(optAllImage_->isChecked() ? -1 : cboImages_->currentIndex()));
  form_->accept();
}

}  // namespace docs
