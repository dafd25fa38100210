// zkProgressBar and its property page.
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <functional>

#include "Steuflor/zkProgressBar.h"
#include "controls.h"

using namespace steuflor;

zkProgressBar::zkProgressBar(QWidget* parent) : zkUserControl(parent) {
  lowColour_ = depth() > 0 && depth() < 16;
  setFocusPolicy(Qt::NoFocus);
  loadPicture();
}

void zkProgressBar::loadPicture() {
  if (lowColour_) {
    Picture1 = QImage(2, 32, QImage::Format_RGB32);
    Picture1.fill(sysColor(2));
    return;
  }
  QImage loaded = LoadResPicture(barColor_).toImage();
  if (!loaded.isNull()) {
    Picture1 = loaded;
  } else if (Picture1.isNull()) {
    Picture1 = QImage(2, 32, QImage::Format_RGB32);
    Picture1.fill(sysColor(2));
  }
}

void zkProgressBar::Refresh() {
  loadPicture();
  repaint();
}

void zkProgressBar::resizeSteps() {
  const int minW = static_cast<int>(std::ceil(40 / TwipsPerPixelX()));
  const int minH = static_cast<int>(std::ceil(40 / TwipsPerPixelY()));
  if (height() < minH) resize(width(), minH);
  if (width() < minW) resize(minW, height());
  loadPicture();
  Refresh();
}

void zkProgressBar::Min(int32_t v) { min_ = v; NotifyPropertyChanged("Min"); repaint(); }
void zkProgressBar::Max(int32_t v) { max_ = v; NotifyPropertyChanged("Max"); repaint(); }
void zkProgressBar::Value(int32_t v) { value_ = v; NotifyPropertyChanged("Value"); repaint(); }
void zkProgressBar::Enabled(bool v) { enabled_ = v; NotifyPropertyChanged("Enabled"); repaint(); }
void zkProgressBar::BackColor(uint32_t c) { backColor_ = c; NotifyPropertyChanged("BackColor"); resizeSteps(); }
void zkProgressBar::BarColor(int32_t v) {
  barColor_ = std::clamp(v, 101, 136);
  loadPicture();
  NotifyPropertyChanged("BarColor");
  resizeSteps();
}
void zkProgressBar::Appearance(int32_t v) { appearance_ = v; NotifyPropertyChanged("Appearance"); resizeSteps(); }
void zkProgressBar::SmallFrame(bool v) { smallFrame_ = v; NotifyPropertyChanged("SmallFrame"); resizeSteps(); }
void zkProgressBar::BorderStyle(int32_t v) { borderStyle_ = v; NotifyPropertyChanged("BorderStyle"); resizeSteps(); }

int zkProgressBar::FrameWidth() const {
  if (appearance_ != 0) return smallFrame_ ? 1 : 2;
  return borderStyle_;
}

int zkProgressBar::Extent() const {
  const int b = FrameWidth();
  const int inner = width() - 2 * b;
  int e;
  if (value_ > max_) e = inner;
  else if (max_ <= min_) e = value_ >= max_ ? inner : 0;
  else e = roundEven((static_cast<double>(value_) - min_) / (static_cast<double>(max_) - min_) * inner);
  return std::clamp(e, 0, std::max(inner, 0));
}

void zkProgressBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  DrawBar(p);
}

void zkProgressBar::DrawBar(QPainter& p) {
  const int W = width(), H = height(), b = FrameWidth(), e = Extent();
  const int h = H - 2 * b;
  if ((enabled_ || !UserMode()) && e > 0 && h > 0) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(b, b, e, h), Picture1, QRect(0, 0, 2, 32));
  }
  if (appearance_ != 0) drawEdge(p, rect(), smallFrame_ ? Edge::SunkenOuter : Edge::Sunken);
  else if (borderStyle_ == 1) drawEdge(p, rect(), Edge::Flat);
  const QRect rest(QPoint(b + e, b), QPoint(W - b - 1, H - b - 1));
  if (rest.isValid()) p.fillRect(rest, oleColor(backColor_));
}

void zkProgressBar::resizeEvent(QResizeEvent*) { resizeSteps(); }
void zkProgressBar::showEvent(QShowEvent*) { resizeSteps(); }

void zkProgressBar::InitProperties() {
  min_ = 0;
  max_ = 100;
  value_ = 70;
  barColor_ = 110;
  enabled_ = true;
  appearance_ = 1;
  smallFrame_ = false;
  borderStyle_ = 0;
  backColor_ = 0x8000000Fu;
  loadPicture();
}

void zkProgressBar::ReadProperties(const zkPropertyBag& bag) {
  min_ = bag.ReadProperty("Min", 0).toInt();
  max_ = bag.ReadProperty("Max", 100).toInt();
  value_ = bag.ReadProperty("Value", 70).toInt();
  BackColor(bag.ReadProperty("BackColor", 0x8000000Fu).toUInt());
  barColor_ = bag.ReadProperty("BarColor", 110).toInt();
  enabled_ = bag.ReadProperty("Enabled", true).toBool();
  appearance_ = bag.ReadProperty("Appearance", 1).toInt();
  smallFrame_ = bag.ReadProperty("SmallFrame", false).toBool();
  borderStyle_ = bag.ReadProperty("BorderStyle", 0).toInt();
  loadPicture();
}

void zkProgressBar::WriteProperties(zkPropertyBag& bag) {
  bag.WriteProperty("Min", min_, 0);
  bag.WriteProperty("Max", max_, 100);
  bag.WriteProperty("Value", value_, 70);
  bag.WriteProperty("BackColor", backColor_, 0x8000000Fu);
  bag.WriteProperty("BarColor", barColor_, 110);
  bag.WriteProperty("Enabled", enabled_, true);
  bag.WriteProperty("Appearance", appearance_, 1);
  bag.WriteProperty("SmallFrame", smallFrame_, false);
  bag.WriteProperty("BorderStyle", borderStyle_, 0);
}

// --- property page ---------------------------------------------------------------------------------

namespace {
int px(int twips, bool horizontal) {
  return roundEven(twips / (horizontal ? TwipsPerPixelX() : TwipsPerPixelY()));
}
QRect place(int l, int t, int w, int h) { return QRect(px(l, true), px(t, false), px(w, true), px(h, false)); }

// A label that shows a stretched picture and reports clicks.
class Swatch : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> clicked;

 protected:
  void mousePressEvent(QMouseEvent*) override {
    if (clicked) clicked();
  }
};
}  // namespace

ppProgBar::ppProgBar(QWidget* parent) : QWidget(parent) {
  setWindowTitle("Balkenfarbe");
  resize(px(5625, true), px(3195, false));
  QFont bold("Arial", 9);
  bold.setBold(true);
  auto* l0 = new QLabel("Farbe des Balkens:", this);
  l0->setFont(bold);
  l0->setGeometry(place(240, 120, 1815, 255));
  Image2 = new QLabel(this);
  Image2->setScaledContents(true);
  Image2->setGeometry(place(240, 600, 2055, 375));
  auto* l1 = new QLabel("Auswahl:", this);
  l1->setFont(bold);
  l1->setGeometry(place(2520, 120, 1815, 255));
  frame_ = new QWidget(this);
  frame_->setGeometry(place(2520, 480, 2895, 2535));
  for (int k = 1; k <= 5; ++k) {
    auto* swatch = new Swatch(frame_);
    swatch->setScaledContents(true);
    swatch->setGeometry(place(480, 120 + 480 * (k - 1), 2055, 375));
    swatch->clicked = [this, k] { ClickSwatch(k); };
    images_[k - 1] = swatch;
    numbers_[k - 1] = new QLabel("000", frame_);
    numbers_[k - 1]->setGeometry(place(120, 240 + 480 * (k - 1), k == 5 ? 400 : 405, 255));
  }
  scroll_ = new QScrollBar(Qt::Vertical, frame_);
  scroll_->setGeometry(place(2640, 0, 255, 2535));
  scroll_->setRange(0, 31);
  scroll_->setSingleStep(1);
  QObject::connect(scroll_, &QScrollBar::valueChanged, this, [this] { showSwatches(); });
  showSwatches();
}

void ppProgBar::showSwatches() {
  for (int k = 1; k <= 5; ++k) {
    const int n = scroll_->value() + k + 100;
    images_[k - 1]->setPixmap(LoadResPicture(n));
    numbers_[k - 1]->setText(QString::number(n));
  }
}

std::vector<int> ppProgBar::Swatches() const {
  std::vector<int> out;
  for (QLabel* l : numbers_) out.push_back(l->text().toInt());
  return out;
}

void ppProgBar::Scroll(int value) { scroll_->setValue(value); }

void ppProgBar::ClickSwatch(int k) {
  chosen_ = scroll_->value() + k + 100;
  Image2->setPixmap(LoadResPicture(chosen_));
  changed_ = true;
}

void ppProgBar::SelectedControls(zkProgressBar* first) {
  control_ = first;
  if (first == nullptr) return;
  chosen_ = std::clamp(first->BarColor(), 101, 136);
  Image2->setPixmap(LoadResPicture(chosen_));
}

void ppProgBar::ApplyChanges() {
  if (control_ != nullptr) control_->BarColor(chosen_);
  changed_ = false;
}
