// The Chart box's parameter editor.
#include "docs/chart_editor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "docs/chart_data.h"
#include "docs/texts.h"

namespace docs {

namespace {

QString text(int32_t id) { return QString::fromStdString(GetResString(id)); }

// A small picture of the chart kind.
QPixmap kindPicture(int32_t kind) {
  QPixmap pix(64, 48);
  pix.fill(Qt::white);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(6, 42, 60, 42);
  p.drawLine(6, 42, 6, 4);
  const auto& colours = ChartColourTable();
  const int heights[2][5] = {{14, 26, 20, 32, 24}, {8, 18, 12, 22, 16}};
  for (int s = 0; s < 2; ++s) {
    const ChartColour& c = colours[static_cast<size_t>(s + 1)];
    const QColor colour(c.r, c.g, c.b);
    QPolygonF line;
    for (int k = 0; k < 5; ++k) {
      const double x = 10 + k * 11, top = 42 - heights[s][k];
      if (kind == kBars2D || kind == kBars3D) {
        const QRectF bar(x + s * 4, top, 4, heights[s][k]);
        if (kind == kBars3D) {
          p.setBrush(colour.darker(140));
          p.drawPolygon(QPolygonF({bar.topRight(), bar.topRight() + QPointF(2, -2),
                                   bar.bottomRight() + QPointF(2, -2), bar.bottomRight()}));
        }
        p.setBrush(colour);
        p.drawRect(bar);
      } else {
        line << QPointF(x, top);
      }
    }
    if (kind == kLines2D) {
      p.setPen(QPen(colour.darker(120), 2));
      p.drawPolyline(line);
      p.setPen(QPen(Qt::black, 1));
    } else if (kind == kSurface3D) {
      line << QPointF(54, 42) << QPointF(10, 42);
      p.setBrush(colour);
      p.drawPolygon(line.translated(s * 4, -s * 4));
    }
  }
  return pix;
}

}  // namespace

frmCfgChart::frmCfgChart(QWidget* owner) : HostEditorForm(owner) {
  setWindowTitle(text(2457));
  auto* kinds = new QFrame(this);
  kinds->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(kinds);
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) {
    imgChart[i] = new QLabel(kinds);
    imgChart[i]->setPixmap(kindPicture(i));
    imgChart[i]->installEventFilter(this);
    optChart[i] = new QRadioButton(text(2449 + i), kinds);
    group->addButton(optChart[i], i);
    grid->addWidget(imgChart[i], i / 2, (i % 2) * 2);
    grid->addWidget(optChart[i], i / 2, (i % 2) * 2 + 1);
  }
  auto* separator = new QFrame(this);
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);
  chkUseXY = new QCheckBox(text(2453), this);
  lblMatrix = new QLabel(text(2458), this);
  udMatrix = new QSpinBox(this);
  udMatrix->setRange(-32768, 32767);
  udMatrix->setValue(1);
  txtMatrix = udMatrix->findChild<QLineEdit*>();
  lblAusgeben = new QLabel(text(2459), this);
  chkExtraPlans = new QCheckBox(text(2454), this);
  optDataInCol = new QRadioButton(text(2455), this);
  optDataInRow = new QRadioButton(text(2456), this);
  optDataInCol->setChecked(true);
  btnOK = new QPushButton(text(1), this);
  btnAbbr = new QPushButton(text(2), this);
  btnOK->setDefault(true);

  auto* matrixRow = new QHBoxLayout;
  matrixRow->addWidget(chkUseXY);
  matrixRow->addStretch();
  matrixRow->addWidget(lblMatrix);
  matrixRow->addWidget(udMatrix);
  matrixRow->addWidget(lblAusgeben);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnAbbr);
  auto* all = new QVBoxLayout(this);
  all->addWidget(kinds);
  all->addWidget(separator);
  all->addLayout(matrixRow);
  all->addWidget(chkExtraPlans);
  all->addWidget(optDataInCol);
  all->addWidget(optDataInRow);
  all->addLayout(buttons);
  all->setSizeConstraint(QLayout::SetFixedSize);

  connect(chkUseXY, &QCheckBox::toggled, this, [this] { chkUseXY_Click(); });
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
  connect(btnAbbr, &QPushButton::clicked, this, &QDialog::reject);
  chkUseXY_Click();
}

frmCfgChart::~frmCfgChart() = default;

bool frmCfgChart::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 0; i < 4; ++i) {
    if (watched != imgChart[i]) continue;
    if (event->type() == QEvent::MouseButtonPress) optChart[i]->setChecked(true);
    if (event->type() == QEvent::MouseButtonDblClick) {
      optChart[i]->setChecked(true);
      btnOK_Click();
    }
  }
  return HostEditorForm::eventFilter(watched, event);
}

void frmCfgChart::chkUseXY_Click() {
  const bool on = chkUseXY->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{lblMatrix, lblAusgeben, udMatrix}) w->setEnabled(on);
}

bool frmCfgChart::FillForm() {
  try {
    if (m_Par.size() < 7) CannotShow();
    const int32_t kind = Whole(2);
    if (kind < 0 || kind > 3) CannotShow();
    optChart[kind]->setChecked(true);
    SetCheck(*chkUseXY, 3);
    const int32_t matrix = Whole(4);
    if (matrix < udMatrix->minimum() || matrix > udMatrix->maximum()) CannotShow();
    udMatrix->setValue(matrix);
    SetCheck(*chkExtraPlans, 5);
    (Whole(6) != 0 ? optDataInRow : optDataInCol)->setChecked(true);
    chkUseXY_Click();
  } catch (...) {
    // The fresh values keep the box's configuration file: OK writes only elements 2 to 6, and
    // the file the box names would otherwise be lost with values the form could not show.
    const procdb::Variant cfgFile = m_Par.size() > 1 ? m_Par[1] : procdb::Variant();
    m_Par.assign(7, procdb::Variant());
    m_Par[1] = cfgFile;
    optChart[kLines2D]->setChecked(true);
    chkUseXY_Click();
  }
  return true;
}

void frmCfgChart::btnOK_Click() {
  int32_t kind = 4;
  for (int32_t i = 3; i >= 0; --i)
    if (optChart[i]->isChecked()) kind = i;
  if (m_Par.size() < 7) m_Par.resize(7);
  m_Par[2] = procdb::Variant(kind);
  m_Par[3] = procdb::Variant(CheckValue(*chkUseXY));
  m_Par[4] = procdb::Variant(static_cast<int16_t>(udMatrix->value()));
  m_Par[5] = procdb::Variant(CheckValue(*chkExtraPlans));
  m_Par[6] = procdb::Variant(static_cast<int16_t>(optDataInRow->isChecked() ? -1 : 0));
  accept();
}

}  // namespace docs
