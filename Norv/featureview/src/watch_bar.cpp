// The scatter-view bar: its boxes, the events they raise and its layout.
#include "featureview/watch_bar.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkScreen.h"
#include "Ostrakit/zkValue.h"
#include "engine/unexpected_error.h"
#include "platform/automation_error.h"
#include "platform/numeric.h"
#include "texts/texts.h"

namespace featureview {

namespace {

constexpr std::array<int32_t, 8> kZoomPercent{100, 150, 200, 300, 400, 600, 800, 1000};
constexpr std::array<int32_t, 12> kSizes{1, 2, 3, 4, 5, 7, 10, 15, 20, 30, 50, 70};

int pxX(double twips) { return static_cast<int>(std::lround(twips / ostrakit::TwipsPerPixelX())); }
double twipsX(int pixels) { return pixels * static_cast<double>(ostrakit::TwipsPerPixelX()); }

// Sets the flag for a scope and puts its former value back.
class Filling {
 public:
  explicit Filling(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~Filling() { flag_ = was_; }
  Filling(const Filling&) = delete;
  Filling& operator=(const Filling&) = delete;

 private:
  bool& flag_;
  bool was_;
};

// A typed text as a number in the user's format; none when it reads as no number.
std::optional<double> typedNumber(const std::string& text) {
  if (!zkCommon().zkIsNumeric(text)) return std::nullopt;
  return zkValue(text).toDouble();
}

// The whole number of a value, halves to even; a value beyond 32 bits raises the overflow error.
int32_t wholeNumber(double v) {
  const double r = plat::roundHalfEven(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0))
    throw plat::AutomationError(6, "nWatchBar", ostrakit::runtimeErrorText(6));
  return static_cast<int32_t>(r);
}

// The width a combo box needs beside its text: frame and drop-down button.
int boxChrome(const QComboBox& box) {
  QStyleOptionComboBox option;
  option.initFrom(&box);
  return box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(0, box.fontMetrics().height()), &box).width();
}

}  // namespace

nWatchBar::nWatchBar(QWidget* parent) : QToolBar(parent) {
  setObjectName("NWatchBar1");
  setWindowTitle("NWatchBar1");
  panel_ = new QWidget(this);
  panel_->setObjectName("nWatchBar");
  addWidget(panel_);
  lblSize_ = new QLabel(panel_);
  lblSize_->hide();

  Filling fill(filling_);
  const std::array<QString, 5> captions{"Zoom:", " X:", " Y:", " Z:",
                                        QString::fromStdString(texts::GetResString(6010))};
  const std::array<const char*, 5> names{"cboZoom", "cboX", "cboY", "cboZ", "cboSize"};
  for (size_t i = 0; i < cbo_.size(); ++i) {
    lbl_[i] = new QLabel(captions[i], panel_);
    lbl_[i]->setObjectName(QString("lbl%1").arg(i));
    cbo_[i] = new QComboBox(panel_);
    cbo_[i]->setObjectName(names[i]);
  }
  QComboBox* zoom = cbo_[0];
  QComboBox* size = cbo_[4];
  for (QComboBox* typed : {zoom, size}) {
    typed->setEditable(true);
    typed->setInsertPolicy(QComboBox::NoInsert);
    typed->setCompleter(nullptr);
    typed->lineEdit()->installEventFilter(this);
  }
  for (int32_t p : kZoomPercent) zoom->addItem(QString::number(p) + "%");
  zoom->setCurrentIndex(0);
  zoom_ = 100;
  connect(zoom, &QComboBox::activated, this, [this](int index) { zoomChosen(index); });

  const auto listEvent = [this](QComboBox* box, Event nWatchBar::*event) {
    connect(box, &QComboBox::currentIndexChanged, this, [this, event](int index) {
      if (filling_ || index < 0 || !(this->*event)) return;
      int32_t value = index - 1;
      try {
        (this->*event)(value);
      } catch (...) {
      }
    });
  };
  listEvent(cbo_[1], &nWatchBar::ChangeX);
  listEvent(cbo_[2], &nWatchBar::ChangeY);
  listEvent(cbo_[3], &nWatchBar::ChangeZ);
  SetFeatureCount(0);

  for (int32_t s : kSizes) size->addItem(QString::number(s));
  size->setCurrentIndex(static_cast<int>(std::find(kSizes.begin(), kSizes.end(), 20) - kSizes.begin()));
  pointSize_ = 20;
  connect(size, &QComboBox::currentIndexChanged, this, [this, size](int index) {
    if (filling_ || index < 0) return;
    try {
      int32_t value = size->itemText(index).toInt();
      if (ChangeSize) ChangeSize(value);
      pointSize_ = size->itemText(index).toInt();
    } catch (...) {
    }
  });
  Selector(false);
}

nWatchBar::~nWatchBar() = default;

// --- properties ----------------------------------------------------------------------------------

void nWatchBar::Selector(bool on) {
  selector_ = on;
  for (size_t i : {1u, 2u}) {
    cbo_[i]->setVisible(on);
    lbl_[i]->setVisible(on);
  }
  layoutBar();
  if (PropertyChanged) PropertyChanged("Selector");
}

void nWatchBar::InitProperties() { selector_ = false; }

void nWatchBar::ReadProperties(const zkPropertyBag& bag) {
  selector_ = bag.ReadProperty("Selector", false).toBool();
}

void nWatchBar::WriteProperties(zkPropertyBag& bag) const { bag.WriteProperty("Selector", selector_, false); }

int32_t nWatchBar::Zoom() const {
  QString text = cbo_[0]->currentText();
  text.chop(1);
  return text.trimmed().toInt();
}

void nWatchBar::Zoom(int32_t percent) {
  cbo_[0]->setEditText(QString::number(percent) + "%");
  zoom_ = percent;
}

bool nWatchBar::EnableZoom() const { return cbo_[0]->isEnabled(); }

void nWatchBar::EnableZoom(bool on) {
  cbo_[0]->setEnabled(on);
  lbl_[0]->setEnabled(on);
}

int32_t nWatchBar::Z() const { return cbo_[3]->currentIndex(); }
void nWatchBar::Z(int32_t listIndex) { cbo_[3]->setCurrentIndex(listIndex); }

void nWatchBar::PointSize(int32_t size) {
  QComboBox* box = cbo_[4];
  const auto find = [box, size] {
    for (int i = 0; i < box->count(); ++i)
      if (box->itemText(i).toInt() == size) return i;
    return -1;
  };
  int found = find();
  if (found < 0) {
    box->addItem(QString::number(size));
    found = find();
  }
  box->setCurrentIndex(found);
  box->setEditText(box->itemText(found));
  pointSize_ = box->itemText(found).toInt();
}

int32_t nWatchBar::ZCount() const { return cbo_[3]->count(); }
void nWatchBar::ZCount(int32_t count) { SetFeatureCount(count); }

bool nWatchBar::EnableZ() const { return cbo_[3]->isEnabled(); }

void nWatchBar::EnableZ(bool on) {
  for (size_t i = 1; i < cbo_.size(); ++i) {
    cbo_[i]->setEnabled(on);
    lbl_[i]->setEnabled(on);
  }
}

// --- methods ---------------------------------------------------------------------------------------

std::string nWatchBar::SetFeatures(std::span<const std::string> names) {
  Filling fill(filling_);
  const std::array<QString, 3> first{"2D-X", "2D-Y", QString::fromStdString(texts::GetResString(6011))};
  const auto measure = [this](const QString& text) {
    lblSize_->setText(text);
    lblSize_->adjustSize();
    return lblSize_->width();
  };
  // The first entries count too, so that they stay readable; the box adds its own frame and
  // drop-down button to the text width.
  int widest = 0;
  for (const QString& entry : first) widest = std::max(widest, measure(entry));
  for (const std::string& name : names) widest = std::max(widest, measure(QString::fromStdString(name)));
  const int width = pxX(std::clamp(twipsX(widest), 500.0, 1500.0)) + boxChrome(*cbo_[1]);
  for (size_t i = 1; i <= 3; ++i) {
    QComboBox* box = cbo_[i];
    box->clear();
    box->addItem(first[i - 1]);
    for (const std::string& name : names) box->addItem(QString::fromStdString(name));
    box->resize(width, box->sizeHint().height());
    box->setCurrentIndex(0);
  }
  layoutBar();
  return {};
}

void nWatchBar::SetFeatureCount(int32_t count) {
  Filling fill(filling_);
  try {
    std::vector<std::string> names;
    for (int32_t i = 1; i <= count; ++i) names.push_back(std::to_string(i));
    SetFeatures(names);
  } catch (...) {
  }
}

void nWatchBar::Refresh() { layoutBar(); }

void nWatchBar::layoutBar() {
  const int height = cbo_[0]->sizeHint().height();
  const int gap = pxX(100);
  int right = 0;
  const auto place = [&](QWidget* w, int top) {
    w->move(right == 0 ? 0 : right + gap, top);
    right = w->x() + w->width();
  };
  const auto placeLabel = [&](size_t i) {
    lbl_[i]->adjustSize();
    place(lbl_[i], (height - lbl_[i]->height()) / 2);
  };
  const auto placeBox = [&](size_t i) {
    if (i == 0 || i == 4) cbo_[i]->resize(pxX(i == 0 ? 600 : 300) + boxChrome(*cbo_[i]), height);
    else cbo_[i]->resize(cbo_[i]->width(), height);
    place(cbo_[i], 0);
  };
  placeLabel(0);
  placeBox(0);
  for (size_t i = 1; i < cbo_.size(); ++i) {
    if (!selector_ && (i == 1 || i == 2)) continue;
    placeLabel(i);
    placeBox(i);
  }
  panel_->setFixedSize(right + gap, height);
  if (isWindow()) adjustSize();
}

void nWatchBar::resizeEvent(QResizeEvent* event) {
  QToolBar::resizeEvent(event);
  layoutBar();
}

// --- box handlers ------------------------------------------------------------------------------------

void nWatchBar::zoomChosen(int index) {
  if (filling_ || index < 0 || index >= static_cast<int>(kZoomPercent.size())) return;
  try {
    int32_t zoom = kZoomPercent[static_cast<size_t>(index)];
    if (ChangeZoom) ChangeZoom(zoom);
    zoom_ = zoom;
  } catch (...) {
  }
}

void nWatchBar::zoomEntered() {
  const std::string rest = zkCommon().StringCut(cbo_[0]->currentText().toStdString(), "%");
  if (const std::optional<double> typed = typedNumber(rest)) {
    zoom_ = wholeNumber(*typed);
    if (ChangeZoom) ChangeZoom(zoom_);
  }
  cbo_[0]->setEditText(QString::number(zoom_) + "%");
}

void nWatchBar::sizeEntered() {
  if (const std::optional<double> typed = typedNumber(cbo_[4]->currentText().toStdString())) {
    pointSize_ = wholeNumber(std::clamp(*typed, 0.0, 140.0));
    if (ChangeSize) ChangeSize(pointSize_);
  }
  cbo_[4]->setEditText(QString::number(pointSize_));
}

bool nWatchBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      try {
        if (watched == cbo_[0]->lineEdit()) zoomEntered();
        else if (watched == cbo_[4]->lineEdit()) sizeEntered();
        else return false;
      } catch (...) {
        const engine::ErrorInfo e = engine::CurrentError();
        engine::ShowUnexpectedError(e.description, e.number, "nWatchBar::cbo_KeyPress");
      }
      return true;
    }
  }
  return QToolBar::eventFilter(watched, event);
}

}  // namespace featureview
