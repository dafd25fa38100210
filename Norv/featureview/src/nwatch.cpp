// The scatter view: construction, properties, the property bag, delivery and the axes.
#include "featureview/nwatch.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <cmath>

#include "Ostrakit/zkCommon.h"
#include "nwatch_impl.h"
#include "platform/automation_error.h"
#include "featureview/rounding.h"
#include "texts/texts.h"
#include "watch_colors.h"

namespace featureview {

namespace {

constexpr const char* kApplication = "Norvalis2";

// Holds AutoRefresh off for a scope.
class AutoRefreshOff {
 public:
  explicit AutoRefreshOff(WatchProperties& p) : p_(p), saved_(p.AutoRefresh) { p_.AutoRefresh = false; }
  ~AutoRefreshOff() { p_.AutoRefresh = saved_; }

 private:
  WatchProperties& p_;
  bool saved_;
};

}  // namespace

nWatch::nWatch(QWidget* parent, std::unique_ptr<VoronoiPort> voronoi, std::unique_ptr<HostPins> host)
    : zkUserControl(parent), d_(std::make_unique<Impl>(this)) {
  d_->voronoi = voronoi ? std::move(voronoi) : std::make_unique<GitterelVoronoi>();
  d_->host = host ? std::move(host) : std::make_unique<KernelHostPins>();
  setFocusPolicy(Qt::StrongFocus);

  d_->picView = new WatchPicture(this);
  d_->picView->setFont(QFont("Tahoma", 7));
  d_->HScroll1 = new QScrollBar(Qt::Horizontal, this);
  d_->VScroll1 = new QScrollBar(Qt::Vertical, this);
  d_->HScroll2 = new QScrollBar(Qt::Horizontal, this);
  d_->VScroll2 = new QScrollBar(Qt::Vertical, this);
  for (QScrollBar* s : {d_->HScroll2, d_->VScroll2}) {
    s->setRange(-1, -1);
    s->setValue(-1);
    s->hide();
  }
  d_->btnHome = new QPushButton(this);
  d_->btnHome->hide();
  d_->BTN = new QPushButton(this);
  d_->BTN->hide();
  d_->picPreView = new WatchNavigator(this);
  d_->picPreView->setToolTip("Navigator");
  d_->lblTip = new zkLabel(this);
  d_->lblTip->AutoSize(true);
  d_->lblTip->BorderStyle(1);
  d_->lblTip->hide();
  // Moves over the label count as moves over the picture below it.
  d_->lblTip->MouseMove = [this](int16_t& button, int16_t& shift, float& x, float& y) {
    d_->pictureMouseMove(button, shift, x + d_->lblTip->x(), y + d_->lblTip->y(), QCursor::pos());
  };
  setMouseTracking(true);

  d_->picView->setObjectName("picView");
  d_->picPreView->setObjectName("picPreView");
  d_->HScroll1->setObjectName("HScroll1");
  d_->VScroll1->setObjectName("VScroll1");
  d_->HScroll2->setObjectName("HScroll2");
  d_->VScroll2->setObjectName("VScroll2");
  d_->btnHome->setObjectName("btnHome");
  d_->BTN->setObjectName("BTN");
  d_->lblTip->setObjectName("lblTip");
  d_->Timer1.setInterval(200);
  d_->tmrMove.setInterval(40);
  QObject::connect(&d_->Timer1, &QTimer::timeout, this, [this] {
    d_->Timer1.stop();
    d_->LastDrawTime = 0;
    d_->ForceRedraw = true;
    d_->layout();
    d_->ForceRedraw = false;
  });
  QObject::connect(&d_->tmrMove, &QTimer::timeout, this, [this] { d_->autoScrollTick(); });
  QObject::connect(d_->HScroll1, &QScrollBar::valueChanged, this, [this](int v) { d_->panScrolled(true, v); });
  QObject::connect(d_->VScroll1, &QScrollBar::valueChanged, this, [this](int v) { d_->panScrolled(false, v); });
  QObject::connect(d_->HScroll2, &QScrollBar::valueChanged, this, [this](int v) { d_->selectorChanged(true, v); });
  QObject::connect(d_->VScroll2, &QScrollBar::valueChanged, this, [this](int v) { d_->selectorChanged(false, v); });
  QObject::connect(d_->HScroll2, &QScrollBar::sliderMoved, this, [this](int v) { d_->selectorScrolled(true, v); });
  QObject::connect(d_->VScroll2, &QScrollBar::sliderMoved, this, [this](int v) { d_->selectorScrolled(false, v); });
  QObject::connect(d_->btnHome, &QPushButton::clicked, this, [this] { d_->homeClicked(); });

  // The point tips: one callback tool over the whole picture, its text set as the mouse moves.
  const zkCommon common;
  d_->toolTip = std::make_unique<zkToolTip>();
  if (common.ReadKeyF(kApplication, "BalloonTipWW", false)) {
    d_->toolTip->Init(TTS_BALLOON | TTS_ALWAYSTIP);
    d_->toolTip->SetMargin(-5, -5, -5, -5);
  } else {
    d_->toolTip->Init(TTS_ALWAYSTIP);
  }
  bool ok = false;
  const int delay = QString::fromStdString(common.ReadKey(kApplication, "TTDelayWW", "100")).toInt(&ok);
  d_->toolTip->DelayTime(TTDT_INITIAL, ok ? delay : 100);
  d_->toolTip->MaxTipWidth(32767);
  // The callback answers the text of the point under the mouse, which the mouse handling sets.
  d_->toolTip->NeedText = [this](int32_t, std::string& text) { text = d_->tipText.empty() ? "Text" : d_->tipText; };
  d_->toolTip->AddTTRectCB(d_->picView, 0, 0, 20 * std::max(1, width()), 20 * std::max(1, height()),
                           TTF_ABSOLUTE, 1);
  d_->toolTip->Enabled(false);

  InitProperties();
}

nWatch::~nWatch() = default;

QWidget* nWatch::picView() const { return d_->picView; }
const QImage& nWatch::hdc() const { return d_->image; }

// --- property bag ---------------------------------------------------------------------------

void nWatch::InitProperties() {
  model_.Props = WatchProperties{};
  setFont(AmbientFont());
  setEnabled(true);
}

void nWatch::ReadProperties(const zkPropertyBag& bag) {
  const WatchProperties def;
  WatchProperties& p = model_.Props;
  auto i32 = [&](const char* name, int32_t v) { return bag.ReadProperty(name, v).toInt(); };
  auto b = [&](const char* name, bool v) { return bag.ReadProperty(name, v).toBool(); };
  p.BackColor = i32("BackColor", def.BackColor);
  p.Enabled = b("Enabled", def.Enabled);
  p.BackStyle = static_cast<int16_t>(i32("BackStyle", def.BackStyle));
  p.BorderStyle = static_cast<int16_t>(i32("BorderStyle", def.BorderStyle));
  p.PointSize = i32("PointSize", def.PointSize);
  p.MinSize = i32("MinSize", def.MinSize);
  p.MaxSize = i32("MaxSize", def.MaxSize);
  p.PointStyle = i32("PointStyle", def.PointStyle);
  p.Zoom = bag.ReadProperty("Zoom", 100.0).toDouble() / 100;
  p.ScrollBars = b("ScrollBars", def.ScrollBars);
  p.FrameSize = i32("FrameSize", def.FrameSize);
  p.Z = i32("Z", def.Z);
  p.Delay = i32("Delay", def.Delay);
  p.AutoRefresh = b("AutoRefresh", def.AutoRefresh);
  p.Selector = b("Selector", def.Selector);
  p.PreViewSize = i32("PreViewSize", def.PreViewSize);
  p.ShowTipText = b("ShowTipText", def.ShowTipText);
  p.TesselState = i32("TesselState", def.TesselState);
  p.VoronoiGrid = i32("VoronoiGrid", def.VoronoiGrid);
  p.DelaunayGrid = i32("DelaunayGrid", def.DelaunayGrid);
  p.ClassAreas = i32("ClassAreas", def.ClassAreas);
  p.PointText = b("PointText", def.PointText);
  p.PointBorder = b("PointBorder", def.PointBorder);
  p.NNStyle = i32("NNStyle", def.NNStyle);
  p.PointTransparent = b("PointTransparent", def.PointTransparent);
  setEnabled(p.Enabled);
  setFont(bag.ReadProperty("Font", AmbientFont()).value<QFont>());
  d_->HScroll1->setVisible(p.ScrollBars);
  d_->VScroll1->setVisible(p.ScrollBars);
}

void nWatch::WriteProperties(zkPropertyBag& bag) {
  const WatchProperties def;
  const WatchProperties& p = model_.Props;
  bag.WriteProperty("BackColor", p.BackColor, def.BackColor);
  bag.WriteProperty("Enabled", isEnabled(), def.Enabled);
  bag.WriteProperty("Font", font(), AmbientFont());
  bag.WriteProperty("BackStyle", p.BackStyle, def.BackStyle);
  bag.WriteProperty("BorderStyle", p.BorderStyle, def.BorderStyle);
  bag.WriteProperty("PointSize", p.PointSize, def.PointSize);
  bag.WriteProperty("MinSize", p.MinSize, def.MinSize);
  bag.WriteProperty("MaxSize", p.MaxSize, def.MaxSize);
  bag.WriteProperty("PointStyle", p.PointStyle, def.PointStyle);
  bag.WriteProperty("Zoom", p.Zoom * 100, 100.0);
  bag.WriteProperty("ScrollBars", p.ScrollBars, def.ScrollBars);
  bag.WriteProperty("FrameSize", p.FrameSize, def.FrameSize);
  bag.WriteProperty("Z", p.Z, def.Z);
  bag.WriteProperty("Delay", p.Delay, def.Delay);
  bag.WriteProperty("AutoRefresh", p.AutoRefresh, def.AutoRefresh);
  bag.WriteProperty("Selector", p.Selector, def.Selector);
  bag.WriteProperty("PreViewSize", p.PreViewSize, def.PreViewSize);
  bag.WriteProperty("ShowTipText", p.ShowTipText, def.ShowTipText);
  bag.WriteProperty("TesselState", p.TesselState, def.TesselState);
  bag.WriteProperty("VoronoiGrid", p.VoronoiGrid, def.VoronoiGrid);
  bag.WriteProperty("DelaunayGrid", p.DelaunayGrid, def.DelaunayGrid);
  bag.WriteProperty("ClassAreas", p.ClassAreas, def.ClassAreas);
  bag.WriteProperty("PointText", p.PointText, def.PointText);
  bag.WriteProperty("PointBorder", p.PointBorder, def.PointBorder);
  bag.WriteProperty("NNStyle", p.NNStyle, def.NNStyle);
  bag.WriteProperty("PointTransparent", p.PointTransparent, def.PointTransparent);
}

// --- plain properties -----------------------------------------------------------------------

#define NWATCH_PLAIN(Type, Name)                          \
  Type nWatch::Name() const { return model_.Props.Name; } \
  void nWatch::Set##Name(Type v) {                        \
    model_.Props.Name = v;                                \
    NotifyPropertyChanged(#Name);                         \
  }
NWATCH_PLAIN(bool, ShowTipText)
NWATCH_PLAIN(bool, AutoRefresh)
NWATCH_PLAIN(bool, PointText)
NWATCH_PLAIN(bool, PointTransparent)
NWATCH_PLAIN(int32_t, VoronoiGrid)
NWATCH_PLAIN(int32_t, DelaunayGrid)
NWATCH_PLAIN(int32_t, ClassAreas)
NWATCH_PLAIN(int16_t, BackStyle)
NWATCH_PLAIN(int16_t, BorderStyle)
NWATCH_PLAIN(int32_t, FrameSize)
NWATCH_PLAIN(int32_t, Delay)
NWATCH_PLAIN(int32_t, PreViewSize)
NWATCH_PLAIN(int32_t, TesselState)
NWATCH_PLAIN(bool, PointBorder)
#undef NWATCH_PLAIN

bool nWatch::Selector() const { return model_.Props.Selector; }
void nWatch::SetSelector(bool on) {
  model_.Props.Selector = on;
  NotifyPropertyChanged("Selector");
}

int32_t nWatch::NNStyle() const { return model_.Props.NNStyle; }
void nWatch::SetNNStyle(int32_t style) {
  model_.Props.NNStyle = style;
  if (style == 0) model_.ClearSelection();
  NotifyPropertyChanged("NNStyle");
}

int32_t nWatch::PointStyle() const { return model_.Props.PointStyle; }
void nWatch::SetPointStyle(int32_t style) {
  model_.Props.PointStyle = style;
  NotifyPropertyChanged("PointStyle");
  model_.Calc_Shapes();
}

int32_t nWatch::PointSize() const { return model_.Props.PointSize; }
void nWatch::SetPointSize(int32_t size) {
  model_.Props.PointSize = size;
  NotifyPropertyChanged("PointSize");
  model_.Calc_Shapes();
  d_->redraw();
}

int32_t nWatch::Z() const { return model_.Props.Z; }
void nWatch::SetZ(int32_t feature) {
  if (!model_.Props.AutoRefresh || feature == model_.Props.Z) return;
  model_.Props.Z = feature;
  NotifyPropertyChanged("Z");
  model_.Calc_Shapes();
  d_->redraw();
}

int32_t nWatch::BackColor() const { return model_.Props.BackColor; }
void nWatch::SetBackColor(int32_t color) {
  model_.Props.BackColor = color;
  NotifyPropertyChanged("BackColor");
  d_->picView->update();
  d_->layout();
}

int32_t nWatch::MinSize() const { return model_.Props.MinSize; }
void nWatch::SetMinSize(int32_t size) {
  model_.Props.MinSize = size;
  NotifyPropertyChanged("MinSize");
  d_->layout();
}

int32_t nWatch::MaxSize() const { return model_.Props.MaxSize; }
void nWatch::SetMaxSize(int32_t size) {
  model_.Props.MaxSize = size;
  NotifyPropertyChanged("MaxSize");
  d_->layout();
}

bool nWatch::ScrollBars() const { return model_.Props.ScrollBars; }
void nWatch::SetScrollBars(bool on) {
  model_.Props.ScrollBars = on;
  NotifyPropertyChanged("ScrollBars");
  d_->HScroll1->setVisible(on);
  d_->VScroll1->setVisible(on);
  d_->layout();
}

int32_t nWatch::Zoom() const { return nint(model_.Props.Zoom * 100); }
void nWatch::SetZoom(double percent) {
  WatchProperties& p = model_.Props;
  const double old = p.Zoom;
  d_->press.PressZoom = static_cast<float>(old);
  const double factor = std::clamp(percent / 100, 1.0, 100.0);
  if (factor != 1) {
    geometry_.ScrollX = nint(geometry_.ScrollX * factor / old);
    geometry_.ScrollY = nint(geometry_.ScrollY * factor / old);
  } else {
    geometry_.ScrollX = geometry_.ScrollY = 0;
  }
  p.Zoom = factor;
  NotifyPropertyChanged("Zoom");
  Calc_Scroll();
  d_->ForceRedraw = true;
  d_->layout();
  d_->ForceRedraw = false;
}

WatchBarLink* nWatch::Bar() const { return d_->barUsable() ? d_->bar : nullptr; }
void nWatch::SetBar(WatchBarLink* bar) {
  d_->bar = bar;
  d_->barObject = dynamic_cast<QObject*>(bar);
  if (!bar) return;
  if (QComboBox* y = bar->CboY()) y->setEnabled(model_.XSpread);
  if (QComboBox* x = bar->CboX()) x->setEnabled(model_.YSpread);
  if (QComboBox* z = bar->CboZ()) z->setEnabled(false);
  SetPointSize(bar->PointSize());
}

int32_t nWatch::PointCount() const { return model_.PointCount(); }
void nWatch::SetPointCount(int32_t) {
  const bool design = !UserMode();
  throw plat::AutomationError(design ? 394 : 393, "nWatch",
                              design ? "Property is write-only" : "Property is read-only");
}
int32_t nWatch::ZCount() const { return model_.ZCount(); }

// --- delivery -------------------------------------------------------------------------------

std::string nWatch::Points_Set_XY(const NumberTable& points) {
  std::string answer = model_.Points_Set_XY(points);
  if (!answer.empty()) return answer;
  try {
    d_->SetupAxisSelectors(false);
    if (points.Rows >= 2 && model_.CellDisplayOn() && d_->voronoi->Available()) model_.ComputeCells(*d_->voronoi);
  } catch (...) {
    return texts::GetResString(6003);
  }
  return {};
}

namespace {
void enableBarBoxes(WatchBarLink* bar, const WatchModel& m) {
  if (!bar) return;
  if (QComboBox* y = bar->CboY()) y->setEnabled(m.XSpread);
  if (QComboBox* x = bar->CboX()) x->setEnabled(m.YSpread);
  if (QComboBox* z = bar->CboZ()) z->setEnabled(true);
}
}  // namespace

std::string nWatch::Points_Set_Values(const NumberTable& values) {
  std::string answer = model_.Points_Set_Values(values);
  if (!answer.empty()) return answer;
  try {
    enableBarBoxes(Bar(), model_);
    d_->SetupAxisSelectors(true);
  } catch (...) {
    return texts::GetResString(6002);
  }
  return {};
}

std::string nWatch::Points_Load_Values() {
  bool loaded = false;
  model_.Points_Load_Values(*d_->host, &loaded);
  if (loaded) {
    try {
      enableBarBoxes(Bar(), model_);
      d_->SetupAxisSelectors(true);
    } catch (...) {
      d_->host->Warning(texts::GetResString(6009));
    }
  }
  return {};
}

std::string nWatch::Points_Set_Caption(const TextTable& names) {
  const QFontMetricsF metrics(QFont("Arial", 7), d_->picView);
  return model_.Points_Set_Caption(names, [&](const std::string& text) {
    const QSizeF size = metrics.size(Qt::TextSingleLine, QString::fromStdString(text));
    return std::pair<double, double>(size.width(), size.height());
  });
}

std::string nWatch::Points_Set_Classes(const NumberTable& classes) { return model_.Points_Set_Classes(classes); }
int32_t nWatch::Class_Add(const std::string& caption, int32_t color, int32_t symbol) {
  return model_.Class_Add(caption, color, symbol);
}
int32_t nWatch::Class_Count() const { return model_.Class_Count(); }
int32_t nWatch::Symbol_Add(const Table<int32_t>& vertices) { return model_.Symbol_Add(vertices); }
int32_t nWatch::GetPointColor(int32_t index) const { return model_.GetPointColor(index); }
std::string nWatch::GetCaption(int32_t id) const { return model_.GetCaption(id); }
int32_t nWatch::GetClass(int32_t id) const { return model_.GetClass(id); }

std::string nWatch::SetFeatures(const std::vector<std::string>& names) {
  model_.FeatureNames = names;
  return {};
}

void nWatch::Reset() {
  model_.Reset();
  d_->sprites.Clear();
  d_->TipPoint = d_->HotPoint = 0;
  d_->MouseMode = 0;
  for (QScrollBar* s : {d_->HScroll1, d_->VScroll1}) s->setProperty("Tag", "0");
  const QSignalBlocker h(d_->HScroll2), v(d_->VScroll2);
  for (QScrollBar* s : {d_->HScroll2, d_->VScroll2}) {
    s->setRange(-1, -1);
    s->setValue(-1);
  }
}

void nWatch::Unload() {
  d_->bar = nullptr;
  d_->barObject = nullptr;
  preViewForm_ = nullptr;
}

// --- axes -----------------------------------------------------------------------------------

int32_t nWatch::Axis_X() const { return model_.Axis_X; }
int32_t nWatch::Axis_Y() const { return model_.Axis_Y; }
void nWatch::SetAxis_X(int32_t feature) { d_->setAxis(true, feature); }
void nWatch::SetAxis_Y(int32_t feature) { d_->setAxis(false, feature); }

void nWatch::Impl::setAxis(bool horizontal, int32_t feature) {
  WatchModel& m = q->model_;
  if (feature == (horizontal ? m.Axis_X : m.Axis_Y)) return;
  const bool more = horizontal ? m.SetAxis_X(feature) : m.SetAxis_Y(feature);
  // The selector follows; its change reaches the bar, whose answer finds the axis set already.
  QScrollBar* s = horizontal ? HScroll2 : VScroll2;
  if (feature != s->value() && feature >= s->minimum() && feature <= s->maximum()) s->setValue(feature);
  if (!more) return;
  computeCellsIfStale();
  if (m.Props.AutoRefresh) {
    m.Calc_Shapes();
    q->Calc_Scroll();
    redraw();
  }
}

void nWatch::Impl::computeCellsIfStale() {
  WatchModel& m = q->model_;
  if (m.CellDisplayOn() && !m.CellsValid) m.ComputeCells(*voronoi);
}

void nWatch::Impl::SetupAxisSelectors(bool withValues) {
  AutoRefreshOff hold(q->model_.Props);
  VScroll2->setEnabled(q->model_.XSpread);
  HScroll2->setEnabled(q->model_.YSpread);
  if (!withValues) return;
  const int32_t last = q->model_.PointCount() >= 1 ? static_cast<int32_t>(q->model_.Points[1].Values.size()) - 1 : -1;
  for (QScrollBar* s : {HScroll2, VScroll2}) {
    s->setRange(-1, std::max(-1, last));
    s->setValue(-1);
  }
}

}  // namespace featureview
