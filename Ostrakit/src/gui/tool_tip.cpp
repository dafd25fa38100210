// zkToolTip: rectangles of widgets with tips, shown in one tip window per object.
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <set>
#include <vector>

#include "Ostrakit/zkToolTip.h"
#include "gui.h"
#include "tool_tip_layout.h"

namespace {

struct Tool {
  QPointer<QWidget> owner;
  int32_t id;
  QRect rect;
  std::string text;
  bool callback;
  int32_t flags;
};

QColor fromRgb(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
int32_t toRgb(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

QRect rectOf(int32_t l, int32_t t, int32_t r, int32_t b) { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)); }

}  // namespace

struct zkToolTip::Impl : QObject {
  zkToolTip& owner;
  std::unique_ptr<QLabel> tip;
  int32_t style = 0;
  bool active = true;
  std::vector<Tool> tools;
  std::set<QWidget*> watched;    // owners with the filter installed
  std::set<QWidget*> callbacks;  // owners that carry a callback tool: they raise the events
  int initial = 500, autopop = 5000, reshow = 100;
  int32_t marginTop = 0, marginLeft = 0, marginBottom = 0, marginRight = 0;
  int32_t backColor = 0, fontColor = 0, maxWidth = -1;
  std::string title;
  int32_t titleIcon = 0;
  QTimer showTimer, popTimer;
  Tool* pending = nullptr;   // the tool under the mouse, waiting for the initial delay
  Tool* shown = nullptr;     // the tool whose tip is up
  bool ownerPlaced = false;  // the SHOW handler placed the tip that is up
  QPoint trackPos;
  bool tracking = false;

  explicit Impl(zkToolTip& o) : owner(o) {
    showTimer.setSingleShot(true);
    popTimer.setSingleShot(true);
    QObject::connect(&showTimer, &QTimer::timeout, this, [this] {
      if (pending != nullptr) show(*pending, QCursor::pos());
    });
    QObject::connect(&popTimer, &QTimer::timeout, this, [this] { hide(); });
  }
  ~Impl() override {
    for (QWidget* w : watched) w->removeEventFilter(this);
  }

  Tool* find(QWidget* w, int32_t id) {
    for (Tool& t : tools)
      if (t.owner == w && t.id == id) return &t;
    return nullptr;
  }
  Tool* at(QWidget* w, QPoint p) {
    for (Tool& t : tools)
      if (t.owner == w && t.rect.contains(p)) return &t;
    return nullptr;
  }
  void watch(QWidget* w) {
    if (!watched.insert(w).second) return;
    w->setMouseTracking(true);
    w->installEventFilter(this);
    QObject::connect(w, &QObject::destroyed, this, [this, w] {
      watched.erase(w);
      callbacks.erase(w);
      std::erase_if(tools, [w](const Tool& t) { return t.owner == nullptr || t.owner == w; });
      pending = shown = nullptr;
      if (tip) tip->hide();
    });
  }

  void show(Tool& t, QPoint at) {
    const bool events = callbacks.count(t.owner) != 0;
    const int32_t id = t.id;
    QPointer<QWidget> w = t.owner;
    if (t.callback) {
      std::string text;
      if (events && owner.NeedText) owner.NeedText(id, text);
      Tool* again = find(w, id);
      if (again == nullptr) return;
      again->text = text;
    }
    Tool* tool = find(w, id);
    if (tool == nullptr || tool->text.empty()) return;
    int32_t placed = 0;
    if (events && owner.SHOW) owner.SHOW(id, placed);
    tool = find(w, id);
    if (tool == nullptr || !tip) return;
    ownerPlaced = placed != 0;
    fillAndPlace(*tool, at);
    tip->show();
    shown = tool;
    if (!tracking) popTimer.start(autopop);
  }

  // Where the tip of tool `t` goes, `at` being the pointer or, while tracking, the position the
  // owner gave: its place and size. The tip goes 20 pixels below the pointer, or centred below
  // the tool with TTF_CENTERTIP. Placed by the control (not tracking), it stays inside the free
  // area of the pointer's screen and off the pointer.
  QRect placement(const Tool& t, QPoint at) const {
    QPoint below = tracking ? at : at + QPoint(0, ostrakit::gui::kTipBelowPointer);
    int top = at.y();
    if ((t.flags & TTF_CENTERTIP) != 0 && t.owner) {
      below = t.owner->mapToGlobal(QPoint(t.rect.center().x() - tip->width() / 2, t.rect.bottom() + 1));
      top = t.owner->mapToGlobal(t.rect.topLeft()).y();
    }
    const QRect area = screenArea(at);
    if (tracking || area.isEmpty()) return {below, tip->size()};
    return ostrakit::gui::placeTip(tip->size(), at, below, top, area);
  }

  // Fills the shown tip again and, unless its owner placed it, places it at the pointer (or the
  // tracking position) as it is now: a text given while the tip shows is the tip of the
  // pointer's present place, which may lie far from where the tip first showed.
  void refresh() {
    fillAndPlace(*shown, tracking ? trackPos : QCursor::pos());
  }

  // The free area of the screen that holds `at`, or of the primary screen where none does.
  static QRect screenArea(QPoint at) {
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
  }

  // Puts the text of `t` into the tip window, sized for the free area `area` of the pointer's
  // screen.
  void fill(const Tool& t, const QRect& area, int height = -1) {
    tip->setContentsMargins(std::max(0, marginLeft), std::max(0, marginTop),
                            std::max(0, marginRight), std::max(0, marginBottom));
    fit(QString::fromStdString(title), QString::fromStdString(t.text),
        area.isEmpty() ? QSize() : QSize(area.width(), height >= 0 ? height : area.height()));
  }

  // Fills the tip of `t` for the pointer (or tracking position) `at` and places it there; a tip
  // that its place would cut is filled again with the lines that fit there.
  void fillAndPlace(const Tool& t, QPoint at) {
    const QRect area = screenArea(at);
    fill(t, area);
    if (ownerPlaced) return;
    QRect place = placement(t, at);
    if (place.height() < tip->height()) {
      fill(t, area, place.height());
      place = placement(t, at);
    }
    tip->setGeometry(place);
  }

  void setLines(const QStringList& heading, const QStringList& body) {
    if (title.empty()) {
      tip->setTextFormat(Qt::PlainText);
      tip->setText(body.join('\n'));
      return;
    }
    const auto html = [](const QStringList& lines) {
      QStringList escaped;
      for (const QString& line : lines) escaped << line.toHtmlEscaped();
      return escaped.join("<br>");
    };
    tip->setTextFormat(Qt::RichText);
    tip->setText("<b>" + html(heading) + "</b><br>" + html(body));
  }

  // Sizes the tip window to its title and text. Each line is as wide as it needs; only a tip
  // wider than MaxTipWidth wraps, at that width, and a word (up to the next blank) longer than
  // the width is shown whole on one line. No tip is wider than the screen: there a line also
  // breaks inside a word, so that every character shows. Nor is a tip taller than the room it
  // gets (`room`: the screen's width and the height the tip may take; empty when unknown): its
  // text is cut to the lines that fit before it is laid out, so a text of any length costs about
  // the same, and the tip then loses whole lines at its end. (A label left to wrap by itself
  // picks a narrow width of its own, cuts long words and breaks a path at its slashes.)
  void fit(const QString& heading, const QString& text, QSize room) {
    tip->setMaximumWidth(QWIDGETSIZE_MAX);
    tip->setWordWrap(false);
    QFont bold = tip->font();
    bold.setBold(true);
    const QFontMetrics fm(tip->font()), fmBold(bold);
    const int screenWidth = room.isEmpty() ? QWIDGETSIZE_MAX : room.width();
    qsizetype most = 1 << 30;  // the most lines of the text that can show
    QString body = text;
    if (!room.isEmpty()) {
      most = std::max(1, room.height() / std::max(1, fm.lineSpacing()));
      body = ostrakit::gui::cutToLines(text, tip->font(), most, screenWidth);
    }
    QStringList lines = body.split('\n');
    setLines({heading}, lines);
    const QSize natural = tip->sizeHint();
    int widestLine = title.empty() ? 0 : fmBold.horizontalAdvance(heading), widestWord = 0;
    for (const QString& line : lines) {
      widestLine = std::max(widestLine, fm.horizontalAdvance(line));
      for (const QString& word : line.split(' ', Qt::SkipEmptyParts))
        widestWord = std::max(widestWord, fm.horizontalAdvance(word));
    }
    // What the frame, the margins and the indent add to the text's own width.
    const int extra = std::max(0, natural.width() - widestLine);
    const int limit = std::min(maxWidth < 0 ? QWIDGETSIZE_MAX : std::max(maxWidth, widestWord + extra), screenWidth);
    QStringList headingLines{heading};
    if (natural.width() > limit) {
      const int width = limit - extra;
      headingLines = title.empty() ? QStringList{} : ostrakit::gui::wrapLines(heading, bold, width);
      lines = ostrakit::gui::wrapLines(body, tip->font(), width, most);
      setLines(headingLines, lines);
    }
    // The frame, the margins and the title take some of the height too: the last lines go
    // where they would not show whole.
    for (int over; !room.isEmpty() && lines.size() > 1 && (over = tip->sizeHint().height() - room.height()) > 0;) {
      lines.resize(std::max<qsizetype>(1, lines.size() - (over + fm.lineSpacing() - 1) / std::max(1, fm.lineSpacing())));
      setLines(headingLines, lines);
    }
    const QSize size = tip->sizeHint();
    tip->resize(std::min(size.width(), limit), size.height());
  }

  void hide() {
    showTimer.stop();
    popTimer.stop();
    pending = nullptr;
    Tool* was = std::exchange(shown, nullptr);
    if (tip) tip->hide();
    if (was != nullptr && callbacks.count(was->owner) != 0 && owner.POP) owner.POP(was->id);
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (w == nullptr || watched.count(w) == 0) return false;
    switch (e->type()) {
      case QEvent::MouseMove: {
        if (!active || tracking) break;
        Tool* t = at(w, static_cast<QMouseEvent*>(e)->position().toPoint());
        if (t == shown && t != nullptr) break;
        if (shown != nullptr) hide();
        if (t != pending) {
          pending = t;
          if (t != nullptr) showTimer.start(initial);
          else showTimer.stop();
        }
        break;
      }
      case QEvent::Leave:
      case QEvent::MouseButtonPress:
      case QEvent::Hide:
        if (!tracking) hide();
        break;
      case QEvent::ToolTip:
        return at(w, static_cast<QHelpEvent*>(e)->pos()) != nullptr;
      default:
        break;
    }
    return false;
  }

  bool add(QWidget* w, QRect r, std::string text, bool callback, int32_t fl, int32_t id) {
    if (w == nullptr) return false;
    if (callback) callbacks.insert(w);
    watch(w);
    if (Tool* t = find(w, id)) {
      *t = Tool{w, id, r, std::move(text), callback, fl};
    } else {
      tools.push_back(Tool{w, id, r, std::move(text), callback, fl});
      pending = shown = nullptr;  // the vector may have moved its tools
      if (tip) tip->hide();
    }
    return true;
  }
};

zkToolTip::zkToolTip() = default;
zkToolTip::~zkToolTip() = default;

void zkToolTip::Init(int32_t Style) {
  if (d_ || ostrakit::gui::application() == nullptr) return;
  d_ = std::make_unique<Impl>(*this);
  // The tips show from here on, and Enabled says so; before, it read false while they showed.
  enabled_ = d_->active;
  d_->style = Style;
  d_->tip = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
  d_->tip->setForegroundRole(QPalette::ToolTipText);
  d_->tip->setBackgroundRole(QPalette::ToolTipBase);
  d_->tip->setAutoFillBackground(true);
  d_->tip->setFrameStyle(QFrame::Box | QFrame::Plain);
  d_->tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // a tip cut to the screen loses its last lines
  if ((Style & TTS_BALLOON) != 0) d_->tip->setStyleSheet("QLabel { border: 1px solid; border-radius: 6px; }");
  QPalette pal = QApplication::palette();
  d_->backColor = toRgb(pal.color(QPalette::ToolTipBase));
  d_->fontColor = toRgb(pal.color(QPalette::ToolTipText));
}

void zkToolTip::DelayTime(int32_t DTType, int32_t time) {
  if (!d_) return;
  Impl& d = *d_;
  switch (DTType) {
    case TTDT_AUTOMATIC:
      d.initial = time < 0 ? 500 : time;
      // Ten times the time, as long as that is a 32-bit time: a longer one stays the longest.
      d.autopop = time < 0 ? 5000 : static_cast<int32_t>(std::min<int64_t>(int64_t{10} * time, INT32_MAX));
      d.reshow = time < 0 ? 100 : time / 5;
      break;
    case TTDT_RESHOW: d.reshow = time < 0 ? 100 : time; break;
    case TTDT_AUTOPOP: d.autopop = time < 0 ? 5000 : time; break;
    case TTDT_INITIAL: d.initial = time < 0 ? 500 : time; break;
    default: break;
  }
}

int32_t zkToolTip::DelayTime(int32_t DTType) const {
  if (!d_) return 0;
  switch (DTType) {
    case TTDT_RESHOW: return d_->reshow;
    case TTDT_AUTOPOP: return d_->autopop;
    case TTDT_INITIAL: return d_->initial;
    default: return 0;
  }
}

bool zkToolTip::AddTTRect(QWidget* hwnd, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                          const std::string& TTText, int32_t fl, int32_t ID) {
  return d_ && d_->add(hwnd, rectOf(Left, Top, Right, Bottom), TTText, false, fl, ID);
}

bool zkToolTip::AddTTRectCB(QWidget* hwnd, int32_t Left, int32_t Top, int32_t Right,
                            int32_t Bottom, int32_t fl, int32_t ID) {
  return d_ && d_->add(hwnd, rectOf(Left, Top, Right, Bottom), {}, true, fl, ID);
}

int32_t zkToolTip::Count() const { return d_ ? static_cast<int32_t>(d_->tools.size()) : 0; }

bool zkToolTip::DeleteTT(int32_t ID) {
  if (!d_) return false;
  d_->hide();
  std::erase_if(d_->tools, [ID](const Tool& t) { return t.id == ID; });
  return false;
}

bool zkToolTip::SetNewTTPos(int32_t ID, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  if (!d_) return false;
  for (Tool& t : d_->tools)
    if (t.id == ID) t.rect = rectOf(Left, Top, Right, Bottom);
  return false;
}

void zkToolTip::newToolRect(const RECT& r, QWidget* hwnd, int32_t ID) {
  if (!d_) return;
  if (Tool* t = d_->find(hwnd, ID)) t->rect = rectOf(r.Left, r.Top, r.Right, r.Bottom);
}

int32_t zkToolTip::BubbleSize(QWidget* hwnd, int32_t ID) const {
  return d_ && d_->find(hwnd, ID) != nullptr ? -1 : 0;
}

int32_t zkToolTip::HitTest(int32_t xPos, int32_t yPos, QWidget* hwnd) const {
  if (!d_) return 0;
  Tool* t = d_->at(hwnd, QPoint(xPos, yPos));
  return t != nullptr ? t->id : 0;
}

bool zkToolTip::AdjustRect(bool fLarger, RECT& r) const {
  if (!d_) return false;
  int frame = d_->tip->frameWidth();
  int l = std::max(0, d_->marginLeft) + frame, t = std::max(0, d_->marginTop) + frame;
  int rr = std::max(0, d_->marginRight) + frame, b = std::max(0, d_->marginBottom) + frame;
  int s = fLarger ? 1 : -1;
  r.Left -= s * l;
  r.Top -= s * t;
  r.Right += s * rr;
  r.Bottom += s * b;
  return true;
}

bool zkToolTip::SetTrackActivate(bool Activate, QWidget* hwnd, int32_t ID) {
  if (!d_) return false;
  Impl& d = *d_;
  d.hide();
  d.tracking = Activate;
  if (!Activate) return true;
  Tool* t = d.find(hwnd, ID);
  if (t == nullptr) {
    d.tracking = false;
    return false;
  }
  d.show(*t, d.trackPos);
  return true;
}

bool zkToolTip::SetTrackPosition(int32_t ScreenXPos, int32_t ScreenYPos) {
  if (!d_) return false;
  d_->trackPos = QPoint(ScreenXPos, ScreenYPos);
  if (d_->tracking && d_->tip->isVisible()) d_->tip->move(d_->trackPos);
  return true;
}

bool zkToolTip::Update() {
  if (!d_ || d_->shown == nullptr) return false;
  d_->refresh();
  return false;
}

bool zkToolTip::SetTitle(const std::string& Titel, int32_t Icon) {
  if (!d_) return false;
  d_->title = Titel;
  d_->titleIcon = Icon;
  return true;
}

std::string zkToolTip::Text(int32_t ID, QWidget* hwnd) const {
  if (!d_) return {};
  Tool* t = d_->find(hwnd, ID);
  if (t == nullptr) return {};
  QString s = QString::fromStdString(t->text);
  return s.size() > 1024 ? s.left(1024).toStdString() : t->text;
}

void zkToolTip::Text(int32_t ID, QWidget* hwnd, const std::string& text) {
  if (!d_) return;
  if (Tool* t = d_->find(hwnd, ID)) {
    // A text put on a callback tool replaces the callback: the tool shows this text from now on.
    t->text = text;
    t->callback = false;
    if (t == d_->shown) Update();
  }
}

void zkToolTip::GetMargin(int32_t& TopText, int32_t& LeftText, int32_t& BottomText,
                          int32_t& RightText) const {
  if (!d_) return;
  TopText = d_->marginTop;
  LeftText = d_->marginLeft;
  BottomText = d_->marginBottom;
  RightText = d_->marginRight;
}

void zkToolTip::SetMargin(int32_t TopText, int32_t LeftText, int32_t BottomText, int32_t RightText) {
  if (!d_) return;
  d_->marginTop = TopText;
  d_->marginLeft = LeftText;
  d_->marginBottom = BottomText;
  d_->marginRight = RightText;
}

int32_t zkToolTip::BackColor() const { return d_ ? d_->backColor : 0; }
void zkToolTip::BackColor(int32_t color) {
  if (!d_) return;
  d_->backColor = color;
  QPalette pal = d_->tip->palette();
  pal.setColor(QPalette::ToolTipBase, fromRgb(color));
  d_->tip->setPalette(pal);
}

int32_t zkToolTip::FontColor() const { return d_ ? d_->fontColor : 0; }
void zkToolTip::FontColor(int32_t color) {
  if (!d_) return;
  d_->fontColor = color;
  QPalette pal = d_->tip->palette();
  pal.setColor(QPalette::ToolTipText, fromRgb(color));
  d_->tip->setPalette(pal);
}

int32_t zkToolTip::MaxTipWidth() const { return d_ ? d_->maxWidth : 0; }
void zkToolTip::MaxTipWidth(int32_t width) {
  if (d_) d_->maxWidth = width;
}

QWidget* zkToolTip::hwnd() const { return d_ ? d_->tip.get() : nullptr; }

void zkToolTip::Enabled(bool v) {
  if (!d_) return;
  enabled_ = v;
  d_->active = v;
  if (!v) d_->hide();
}
