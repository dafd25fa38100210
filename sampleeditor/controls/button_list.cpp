#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <qdrawutil.h>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkScreen.h"
#include "platform/automation_error.h"
#include "sampleeditor/zkButtonList.h"

namespace {

QColor oleToQColor(uint32_t ole) {
  const auto rgb = static_cast<uint32_t>(zkSystemColors::TranslateColor(ole));
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>((rgb >> 16) & 0xFF));
}

int systemScrollWidth(const QWidget* w) {
  return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
}

}  // namespace

zkButtonList::zkButtonList(QWidget* parent)
    : zkUserControl(parent), m_VScroll1(new QScrollBar(Qt::Vertical, this)) {
  m_VScroll1->setRange(1, 1);
  m_VScroll1->setValue(1);
  m_VScroll1->setEnabled(false);
  connect(m_VScroll1, &QScrollBar::valueChanged, this, [this] { ShowCaptions(); });
  makeButton()->hide();
  InitProperties();
}

zkButtonList::~zkButtonList() = default;

QPushButton* zkButtonList::makeButton() {
  auto* b = new QPushButton(this);
  if (!m_Command1.empty()) {
    b->setFont(m_Command1.front()->font());
    b->setEnabled(m_Command1.front()->isEnabled());
  }
  applyBackColor(b);
  const int number = static_cast<int>(m_Command1.size());
  connect(b, &QPushButton::clicked, this, [this, number] {
    Q_EMIT Click(static_cast<int16_t>(m_VScroll1->value() + number - 1));
  });
  m_Command1.push_back(b);
  return b;
}

void zkButtonList::applyBackColor(QWidget* w) const {
  QPalette pal = w->palette();
  const QColor c = oleToQColor(m_BackColor);
  pal.setColor(QPalette::Window, c);
  pal.setColor(QPalette::Button, c);
  w->setPalette(pal);
}

int16_t zkButtonList::Add(const std::string& sCaption, const std::string& sKey,
                          const std::string& sTag) {
  m_Entries.push_back({sCaption, sKey, sTag});
  Layout();
  return 0;
}

void zkButtonList::Clear() {
  m_Entries.clear();
  Layout();
}

void zkButtonList::Remove(int16_t Index) {
  if (Index < 0 || Index >= static_cast<int>(m_Entries.size())) {
    const std::string source = objectName().isEmpty() ? ClassName() : objectName().toStdString();
    throw plat::AutomationError(ostrakit::errSubscript, source,
                                ostrakit::runtimeErrorText(ostrakit::errSubscript));
  }
  m_Entries.erase(m_Entries.begin() + Index);
  Layout();
}

void zkButtonList::Rename(int16_t Index, const QVariant& vCaption, const QVariant& vKey,
                          const QVariant& vTag) {
  if (Index >= 0 && Index < static_cast<int>(m_Entries.size())) {
    ButtonEntry& e = m_Entries[static_cast<size_t>(Index)];
    if (vCaption.isValid()) e.Caption = vCaption.toString().toStdString();
    if (vKey.isValid()) e.Key = vKey.toString().toStdString();
    if (vTag.isValid()) e.Tag = vTag.toString().toStdString();
  }
  Layout();
}

void zkButtonList::Refresh() {
  repaint();
  Layout();
}

void zkButtonList::ButtonHeight(int16_t v) {
  m_ButtonHeight = v;
  NotifyPropertyChanged("ButtonHeight");
  Layout();
}

void zkButtonList::BackColor(uint32_t c) {
  m_BackColor = c;
  applyBackColor(this);
  for (QPushButton* b : m_Command1) applyBackColor(b);
  NotifyPropertyChanged("BackColor");
}

void zkButtonList::Enabled(bool v) {
  setEnabled(v);
  for (QPushButton* b : m_Command1) b->setEnabled(v);
  NotifyPropertyChanged("Enabled");
}

QFont zkButtonList::Font() const { return m_Command1.front()->font(); }

void zkButtonList::Font(const QFont& f) {
  for (QPushButton* b : m_Command1) b->setFont(f);
  NotifyPropertyChanged("Font");
}

void zkButtonList::Layout() {
  if (m_ButtonHeight <= 0) return;
  update();  // the sunken edge is drawn by paintEvent
  const int cw = width();
  const int ch = height();
  const int sw = systemScrollWidth(this);
  const int h = m_ButtonHeight;
  const int n = static_cast<int>(m_Entries.size());
  m_Command1.front()->setGeometry(2, 2, cw - sw - 4, h);
  m_VScroll1->setGeometry(cw - sw - 2, 2, sw, ch - 4);
  int i = 0;
  for (int f = ch - 4; f >= h; f -= h, ++i) {
    if (i >= static_cast<int>(m_Command1.size())) makeButton();
    QPushButton* b = m_Command1[static_cast<size_t>(i)];
    b->setGeometry(2, h * i + 2, cw - sw - 4, h);
    b->setVisible(i < n);
  }
  m_Fitting = i;
  for (size_t j = static_cast<size_t>(i); j < m_Command1.size(); ++j) m_Command1[j]->hide();
  // The position comes back into 1..maximum when entries went away (1 when everything fits).
  m_VScroll1->setEnabled(n > m_Fitting);
  m_VScroll1->setRange(1, std::max(1, n - m_Fitting + 1));
  ShowCaptions();
  m_VScroll1->update();
  update();
}

void zkButtonList::ShowCaptions() {
  const int v = m_VScroll1->value();
  for (size_t i = 0; i < m_Command1.size(); ++i) {
    QPushButton* b = m_Command1[i];
    if (b->isHidden()) continue;
    const size_t e = static_cast<size_t>(v) + i - 1;
    b->setText(e < m_Entries.size() ? QString::fromStdString(m_Entries[e].Caption) : QString());
  }
}

void zkButtonList::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  qDrawShadePanel(&p, rect(), palette(), true, 2);
}

void zkButtonList::resizeEvent(QResizeEvent*) { Layout(); }

void zkButtonList::InitProperties() {
  m_BackColor = 0x8000000Fu;
  applyBackColor(this);
  setEnabled(true);
  for (QPushButton* b : m_Command1) b->setFont(AmbientFont());
  m_ButtonHeight = 23;
}

void zkButtonList::ReadProperties(const zkPropertyBag& bag) {
  m_BackColor = bag.ReadProperty("BackColor", 0x8000000Fu).toUInt();
  applyBackColor(this);
  setEnabled(bag.ReadProperty("Enabled", true).toBool());
  const QFont font = bag.ReadProperty("Font", AmbientFont()).value<QFont>();
  for (QPushButton* b : m_Command1) b->setFont(font);
  m_ButtonHeight = static_cast<int16_t>(bag.ReadProperty("ButtonHeight", 23).toInt());
}

void zkButtonList::WriteProperties(zkPropertyBag& bag) {
  bag.WriteProperty("BackColor", m_BackColor, 0x8000000Fu);
  bag.WriteProperty("Enabled", isEnabled(), true);
  bag.WriteProperty("Font", Font(), AmbientFont());
  bag.WriteProperty("ButtonHeight", m_ButtonHeight, 23);
}
