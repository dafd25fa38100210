// Tool tips over rectangles of a widget: callbacks, events and tool bookkeeping.
#include <gtest/gtest.h>

#include <QChildEvent>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QTextDocument>
#include <QTest>

#include "Ostrakit/zkToolTip.h"
#include "gui_support.h"
#include "platform/qt/testing/wait.h"
#include "tool_tip_support.h"

namespace {

using namespace ostrakit;
namespace ot = ostrakit::testing;

void moveMouse(QWidget& w, QPoint p) {
  QMouseEvent e(QEvent::MouseMove, p, w.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

TEST(ToolTips, CallbackTextShowsAndTheEventsFollowTheMouse) {
  ot::app();
  QWidget board;
  board.resize(300, 200);
  board.show();
  zkToolTip tip;
  EXPECT_FALSE(tip.Enabled()) << "no tips before Init";
  tip.Init(TTS_ALWAYSTIP);
  tip.DelayTime(TTDT_INITIAL, 0);
  EXPECT_TRUE(tip.Enabled()) << "the tips show from Init on, and Enabled says so";
  ASSERT_TRUE(tip.AddTTRectCB(&board, 0, 0, 100, 100, TTF_ABSOLUTE, 1));
  ASSERT_TRUE(tip.AddTTRectCB(&board, 0, 0, 100, 100, TTF_ABSOLUTE, 1));  // same tool again
  EXPECT_EQ(tip.Count(), 1);

  std::vector<std::string> events;
  const std::string longText(120, 'x');  // longer than the system's 80-character buffer
  tip.NeedText = [&](int32_t id, std::string& text) {
    events.push_back("need " + std::to_string(id));
    text = longText;
  };
  tip.SHOW = [&](int32_t id, int32_t&) { events.push_back("show " + std::to_string(id)); };
  tip.POP = [&](int32_t id) { events.push_back("pop " + std::to_string(id)); };

  moveMouse(board, {10, 10});
  plat::qt::testing::waitPast(20);
  auto* label = qobject_cast<QLabel*>(tip.hwnd());
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->text().remove('\n').toStdString(), longText);  // wrapped where wider than the screen
  EXPECT_EQ(tip.Text(1, &board), longText);
  moveMouse(board, {150, 150});
  EXPECT_FALSE(label->isVisible());
  EXPECT_EQ(events, (std::vector<std::string>{"need 1", "show 1", "pop 1"}));

  tip.Enabled(false);
  moveMouse(board, {10, 10});
  plat::qt::testing::waitPast(20);
  EXPECT_FALSE(label->isVisible());
}

TEST(ToolTips, FixedTextsHitTestsAndTheOwnerPlacingTheTip) {
  ot::app();
  QWidget view;
  view.resize(200, 100);
  view.show();
  zkToolTip tip;
  EXPECT_FALSE(tip.AddTTRect(&view, 0, 0, 10, 10, "vor Init"));  // nothing before Init
  tip.Init(TTS_BALLOON | TTS_ALWAYSTIP);
  tip.AddTTRect(&view, 0, 0, 50, 50, "links", TTF_ABSOLUTE, 1);
  tip.AddTTRectCB(&view, 50, 0, 100, 50, TTF_ABSOLUTE, 2);
  EXPECT_EQ(tip.HitTest(60, 10, &view), 2);
  EXPECT_EQ(tip.HitTest(150, 10, &view), 0);
  EXPECT_EQ(tip.BubbleSize(&view, 1), -1);
  EXPECT_EQ(tip.BubbleSize(&view, 3), 0);
  tip.Text(1, &view, std::string(2000, 'a'));
  EXPECT_EQ(tip.Text(1, &view).size(), 1024u);

  tip.DelayTime(TTDT_AUTOMATIC, 0);
  tip.NeedText = [](int32_t, std::string& t) { t = "rechts"; };
  tip.SHOW = [&](int32_t, int32_t& placed) {
    tip.hwnd()->move(7, 9);
    placed = 1;
  };
  moveMouse(view, {60, 10});
  plat::qt::testing::waitPast(20);
  EXPECT_EQ(tip.hwnd()->pos(), QPoint(7, 9));
  EXPECT_FALSE(tip.DeleteTT(2));  // the system's answer, whether deleted or not
  EXPECT_EQ(tip.Count(), 1);
}

// The automatic setting gives the stay ten times the time and the reshow a fifth of it, the stay
// kept at the longest 32-bit time where ten times would pass it (it wrapped to -10).
TEST(ToolTips, TheAutomaticDelaysFollowTheTimeToTheLongest) {
  ot::app();
  zkToolTip tip;
  tip.Init();
  const struct {
    int32_t time, initial, autopop, reshow;
  } cases[] = {{1000, 1000, 10000, 200},
               {-1, 500, 5000, 100},
               {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX / 5}};
  for (const auto& c : cases) {
    tip.DelayTime(TTDT_AUTOMATIC, c.time);
    EXPECT_EQ(tip.DelayTime(TTDT_INITIAL), c.initial) << c.time;
    EXPECT_EQ(tip.DelayTime(TTDT_AUTOPOP), c.autopop) << c.time;
    EXPECT_EQ(tip.DelayTime(TTDT_RESHOW), c.reshow) << c.time;
  }
}

// The owners' way: a callback rectangle, then the text put, then tips on. The put text shows and
// no longer asks NeedText; the rectangle and redraw requests answer False as the system does.
TEST(ToolTips, TextPutOnACallbackToolIsShown) {
  ot::app();
  QWidget view;
  view.resize(200, 100);
  view.show();
  zkToolTip tip;
  tip.Init(TTS_ALWAYSTIP);
  tip.DelayTime(TTDT_INITIAL, 0);
  int asked = 0;
  tip.NeedText = [&](int32_t, std::string&) { ++asked; };
  tip.AddTTRectCB(&view, 0, 0, 100, 100, 128, 1);
  tip.Text(1, &view, "Punkt 3");
  tip.Enabled(true);
  moveMouse(view, {10, 10});
  plat::qt::testing::waitPast(20);
  auto* label = qobject_cast<QLabel*>(tip.hwnd());
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->text().toStdString(), "Punkt 3");
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(tip.Update());
  EXPECT_FALSE(tip.SetNewTTPos(1, 100, 0, 200, 100));
  EXPECT_EQ(tip.HitTest(150, 10, &view), 1);
}

// The tip window as the user sees it: every line of the text whole inside it, one line per text
// line unless a line is wider than MaxTipWidth, and then wrapped at that width; a word longer than
// the width is shown whole. The sizes come from the tip's own font.
TEST(ToolTips, ATipIsAsWideAsItsLinesAndWrapsOnlyBeyondTheLargestWidth) {
  ot::app();
  QWidget view;
  view.resize(300, 200);
  view.show();
  zkToolTip tip;
  tip.Init(TTS_ALWAYSTIP);
  tip.DelayTime(TTDT_INITIAL, 0);
  tip.AddTTRectCB(&view, 0, 0, 100, 100, TTF_ABSOLUTE, 1);
  std::string text;
  tip.NeedText = [&](int32_t, std::string& t) { t = text; };
  auto* label = qobject_cast<QLabel*>(tip.hwnd());
  ASSERT_NE(label, nullptr);

  // A line as wide as the screen allows: wider tips wrap to the screen's width.
  const std::string sentence =
      "Die Bildebene wird mit dem Schwellwert binarisiert, danach werden alle Regionen gezählt und "
      "ihre Flächen gemessen.";
  ASSERT_EQ(QString::fromStdString(sentence).size(), 114);
  ASSERT_LT(label->fontMetrics().horizontalAdvance(QString::fromStdString(sentence)) + 20,
            view.screen()->availableGeometry().width());
  const std::string path = " 12: /daten/bilder/probe_0001_links_oben.bmp";
  const struct {
    const char* name;
    std::string text;
    int32_t maxWidth;
    int lines;  // 0: wrapped, more than one line
  } cases[] = {
      {"a long line, no limit", sentence, -1, 1},
      {"a long line within the board's and the scatter view's limit", sentence, 32767, 1},
      {"the scatter view's tip of a point named by its file", path, 32767, 1},
      {"two lines", " 3: Apfel\n Klasse: 1 (Birne, reif und rot)", 32767, 2},
      {"a long line beyond the limit", sentence, 240, 0},
      {"a path wider than the limit", path, 100, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text = c.text;
    tip.MaxTipWidth(c.maxWidth);
    moveMouse(view, {150, 150});
    moveMouse(view, {10, 10});
    plat::qt::testing::waitPast(20);
    ASSERT_TRUE(label->isVisible());
    const QFontMetrics fm = label->fontMetrics();
    // The room the label leaves its text: inside the frame and margins, less its indent.
    const int room = label->contentsRect().width() - fm.horizontalAdvance('x');
    const int lines = (label->contentsRect().height() + fm.leading()) / fm.lineSpacing();
    int widestWord = 0;
    for (const QString& word : QString::fromStdString(c.text).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
      widestWord = std::max(widestWord, fm.horizontalAdvance(word));
    EXPECT_GE(room, widestWord) << "a word is cut";
    if (c.lines > 0) {
      EXPECT_EQ(lines, c.lines);
      if (c.maxWidth < 0 || c.maxWidth > 1000) {
        for (const QString& line : QString::fromStdString(c.text).split('\n'))
          EXPECT_GE(room, fm.horizontalAdvance(line)) << line.toStdString();
      }
    } else {
      EXPECT_LE(label->width(), c.maxWidth);
      EXPECT_GT(label->width(), c.maxWidth - widestWord) << "wraps well below the limit";
      EXPECT_GE(lines * room, fm.horizontalAdvance(QString::fromStdString(c.text))) << "lines are missing";
    }
    if (c.maxWidth == 32767 && c.text == sentence) ot::screenshot(*label, "tool_tip_long_line");
  }
}

// A tip wider than the pointer's screen, whatever MaxTipWidth allows: wrapped to the screen's
// width, after a blank where it can and inside a word only where the word alone is wider, and
// every character shown.
TEST(ToolTips, ATipWiderThanTheScreenIsWrappedToItsWidth) {
  ot::app();
  ot::TipOnScreen screen(*QGuiApplication::primaryScreen());
  const QRect area = screen.area;
  const QFontMetrics fm = screen.label->fontMetrics();
  const auto wider = [&](const QString& start, const QString& more) {
    QString text = start;
    while (fm.horizontalAdvance(text) < 2 * area.width()) text += more;
    return text.toStdString();
  };
  const struct {
    const char* name;
    std::string text;
    bool breaksWords;
  } cases[] = {
      {"a path", wider(" 12: /daten/bilder/serie_2026_12_17/probe", "_links_oben"), true},
      {"a sentence", wider("Die Bildebene wird", " mit dem Schwellwert binarisiert"), false},
      {"a word and a second line", wider("x", "x") + "\n Klasse: 1 (Birne)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect shown = screen.shownFor(c.text, area.topLeft() + QPoint(10, 10));
    QLabel& label = *screen.label;
    EXPECT_LE(shown.width(), area.width());
    EXPECT_TRUE(area.contains(shown)) << "the tip leaves the screen";
    const QStringList lines = label.text().split('\n');
    EXPECT_GE(lines.size(), 3);
    EXPECT_EQ(QString(label.text()).remove('\n').remove(' '), QString::fromStdString(c.text).remove('\n').remove(' '))
        << "characters are missing";
    // The room the label leaves its text: inside the frame and margins, less its indent.
    const int room = label.contentsRect().width() - fm.horizontalAdvance('x');
    for (const QString& line : lines) EXPECT_LE(fm.horizontalAdvance(line), room) << line.toStdString();
    EXPECT_GT(shown.width(), area.width() * 3 / 4) << "wrapped well below the screen's width";
    EXPECT_GE(label.contentsRect().height(), lines.size() * fm.lineSpacing() - fm.leading()) << "lines are cut";
    if (!c.breaksWords) {
      // Each line ends where a blank stood, which the break drops.
      EXPECT_EQ(lines.join(' ').toStdString(), c.text) << "a word is broken";
    }
    if (c.breaksWords && lines.size() > 3) ot::screenshot(label, "tool_tip_wider_than_the_screen");
  }
}

// A tip of any length shows what the pointer's screen holds: its text is cut to the lines that
// fit the screen's height, and every character up to the cut shows, in whole lines inside the
// screen (the rest of the text is not laid out, so the tip shows at once). A word as long as a
// path or a value can be, a sentence of as many characters, and as many lines.
TEST(ToolTips, ATipOfAnyLengthShowsEveryCharacterUpToWhatTheScreenHolds) {
  ot::app();
  ot::TipOnScreen screen(*QGuiApplication::primaryScreen());
  const QRect area = screen.area;
  const QFontMetrics fm = screen.label->fontMetrics();
  const auto repeated = [](const QString& start, const QString& more, qsizetype length) {
    QString text = start;
    while (text.size() < length) text += more;
    return text.left(length);
  };
  QString manyLines;
  for (int i = 1; manyLines.size() < 100'000; ++i) manyLines += QString("Zeile %1\n").arg(i);
  const struct {
    const char* name;
    QString text;
  } cases[] = {
      {"a word of 100,000 characters", repeated("/daten/bilder/serie", "_0123456789abcdefghijklmnopqrstuvwxyz", 100'000)},
      {"a sentence of 100,000 characters", repeated("Die Bildebene wird", " mit dem Schwellwert binarisiert", 100'000)},
      {"10,000 lines and more", manyLines},
  };
  const int screenLines = area.height() / fm.lineSpacing();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect shown = screen.shownFor(c.text.toStdString(), area.topLeft() + QPoint(10, 10));
    QLabel& label = *screen.label;
    EXPECT_TRUE(area.contains(shown)) << "the tip leaves the screen";
    const QStringList lines = label.text().split('\n');
    EXPECT_GE(lines.size(), screenLines - 3) << "the tip shows less than the screen holds";
    EXPECT_GE(label.contentsRect().height(), lines.size() * fm.lineSpacing() - fm.leading()) << "lines are cut";
    EXPECT_EQ(shown.height(), label.sizeHint().height()) << "the tip is cut";
    const int room = label.contentsRect().width() - fm.horizontalAdvance('x');
    for (const QString& line : lines) ASSERT_LE(fm.horizontalAdvance(line), room) << line.toStdString();
    // Every character up to the cut: the lines joined where the text broke them.
    const QString upToTheCut = lines.join(c.text.contains('\n') ? "\n" : c.text.contains(' ') ? " " : "");
    EXPECT_GT(upToTheCut.size(), 0);
    EXPECT_TRUE(c.text.startsWith(upToTheCut)) << "characters are missing:\n" << upToTheCut.left(200).toStdString();
    if (c.text.startsWith('/')) ot::screenshot(label, "tool_tip_long_word_cut_to_the_screen");
  }
}

// The most characters a tip's label handed to its text layout, seen where the label's text
// document changes (a label lays out a text with a title as a document).
class LaidOutText : public QObject {
 public:
  explicit LaidOutText(QLabel& label) { label.installEventFilter(this); }
  qsizetype longest = 0;

 private:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::ChildAdded) return false;
    if (auto* document = qobject_cast<QTextDocument*>(o); document != nullptr && !watched_.contains(document)) {
      watched_ << document;
      connect(document, &QTextDocument::contentsChanged, this,
              [this, document] { longest = std::max<qsizetype>(longest, document->characterCount()); });
    }
    static_cast<QChildEvent*>(e)->child()->installEventFilter(this);
    return false;
  }
  QList<QObject*> watched_;
};

// A tip of more than twice what its lines on the screen can hold (no character is narrower than a
// pixel) is cut to that before anything of it is laid out, so it shows at once.
TEST(ToolTips, ALongTipIsCutBeforeItIsLaidOut) {
  ot::app();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget view;
  view.setGeometry(area);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  zkToolTip tip;
  tip.Init(TTS_ALWAYSTIP);
  tip.DelayTime(TTDT_INITIAL, 0);
  tip.MaxTipWidth(32767);
  tip.SetTitle("Hinweis", 0);
  ASSERT_TRUE(tip.AddTTRectCB(&view, 0, 0, area.width(), area.height(), TTF_ABSOLUTE, 1));
  auto* label = qobject_cast<QLabel*>(tip.hwnd());
  ASSERT_NE(label, nullptr);
  const qsizetype lines = area.height() / label->fontMetrics().lineSpacing() + 1;
  const qsizetype most = lines * (area.width() + 1);
  QString sentence;
  while (sentence.size() <= 2 * most) sentence += "Die Bildebene wird mit dem Schwellwert binarisiert ";
  tip.NeedText = [&](int32_t, std::string& text) { text = sentence.toStdString(); };
  LaidOutText laidOut(*label);
  moveMouse(view, {10, 10});
  ASSERT_TRUE(QTest::qWaitFor([&] { return label->isVisible(); }, 1000));
  ASSERT_EQ(area.height() / label->fontMetrics().lineSpacing() + 1, lines);
  EXPECT_GT(laidOut.longest, 0);
  EXPECT_LE(laidOut.longest, most) << "of " << sentence.size() << " characters";
}

// The tip near the edges of the pointer's screen: 20 pixels below the pointer where it fits, moved
// left as far as the right edge asks, above the pointer where there is no room below, and never
// out of the screen's free area, however wide the tip.
TEST(ToolTips, ATipStaysOnThePointersScreen) {
  ot::app();
  ot::TipOnScreen screen(*QGuiApplication::primaryScreen());
  const QRect area = screen.area;
  const std::string longName = "/daten/bilder/probe_0001_links_oben_" + std::string(40, 'x') + ".bmp";
  const QRect free = screen.shownFor(longName, area.topLeft() + QPoint(10, 10));
  ASSERT_EQ(free.topLeft(), area.topLeft() + QPoint(10, 30));
  const int w = free.width(), h = free.height();
  ASSERT_GT(w, 300);
  ASSERT_LT(w, area.width());
  const std::string wide(400, 'x');
  const int wrapped = screen.shownFor(wide, area.topLeft() + QPoint(10, 10)).width();  // to the screen's width
  const int right = area.right() + 1, bottom = area.bottom() + 1;
  const struct {
    const char* name;
    std::string text;
    QPoint pointer;
    QPoint tip;  // where its top left corner goes
  } cases[] = {
      {"300 pixels left of the right edge", longName, {right - 300, area.top() + 10}, {right - w, area.top() + 30}},
      {"at the right edge", longName, {right - 1, area.top() + 10}, {right - w, area.top() + 30}},
      {"just above the bottom", longName, {area.left() + 10, bottom - 20}, {area.left() + 10, bottom - 20 - h}},
      {"at the bottom right corner", longName, {right - 1, bottom - 1}, {right - w, bottom - 1 - h}},
      {"wider than the screen", wide, {right - 300, area.top() + 10}, {right - wrapped, area.top() + 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect shown = screen.shownFor(c.text, c.pointer);
    EXPECT_EQ(std::pair(shown.x(), shown.y()), std::pair(c.tip.x(), c.tip.y()))
        << "size " << shown.width() << " x " << shown.height();
    EXPECT_GE(shown.top(), area.top());
    EXPECT_LE(shown.bottom(), area.bottom());
    if (shown.width() <= area.width()) {
      EXPECT_TRUE(area.contains(shown)) << "the tip leaves the screen";
    }
    EXPECT_FALSE(shown.contains(c.pointer)) << "the tip covers the pointer";
    if (c.pointer == QPoint(right - 1, bottom - 1)) ot::screenshot(*screen.label, "tool_tip_in_the_bottom_right_corner");
  }
}

// A tip taller than the room below and above the pointer goes beside it: right of it, or left
// where the right has no room, as low as the screen lets it. One that has no room beside the
// pointer either keeps the lines that fit the larger room above or below, and one taller than
// the screen those that fit the screen's height: whole lines, none cut through. Over the
// pointer, the tip's window would take the pointer from its owner, which hides the tip.
TEST(ToolTips, ATipTallerThanTheRoomAboveAndBelowLeavesThePointerFree) {
  ot::app();
  ot::TipOnScreen screen(*QGuiApplication::primaryScreen());
  const QRect area = screen.area;
  const QFontMetrics fm = screen.label->fontMetrics();
  const auto lines = [&](int count, int width) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
      QString line = QString(" Zeile %1 ").arg(i);
      while (fm.horizontalAdvance(line) < width) line += 'x';
      text += (i > 1 ? "\n" : "") + line.toStdString();
    }
    return text;
  };
  const int screenLines = area.height() / fm.lineSpacing();
  const std::string tall = lines(screenLines * 2 / 3, 100);
  const std::string tallAndWide = lines(screenLines * 2 / 3, area.width() * 3 / 5);
  const std::string tallerThanTheScreen = lines(screenLines * 3 / 2, 100);
  const int right = area.right() + 1, bottom = area.bottom() + 1;
  const QPoint middle = area.center();
  const QPoint high(area.center().x(), area.top() + area.height() / 3);
  enum Where { Right, Left, Below, Above };
  const struct {
    const char* name;
    std::string text;
    QPoint pointer;
    Where where;
    bool cut;
  } cases[] = {
      {"in the middle of the screen", tall, middle, Right, false},
      {"at the right edge", tall, {right - 10, middle.y()}, Left, false},
      {"taller than the screen", tallerThanTheScreen, middle, Right, true},
      {"with no room beside the pointer, high on the screen", tallAndWide, high, Below, true},
      {"with no room beside the pointer, low on the screen", tallAndWide, {high.x(), bottom - area.height() / 3}, Above, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect shown = screen.shownFor(c.text, c.pointer);
    EXPECT_FALSE(shown.contains(c.pointer)) << "the tip covers the pointer";
    EXPECT_TRUE(area.contains(shown)) << "the tip leaves the screen";
    switch (c.where) {
      case Right: EXPECT_EQ(shown.left(), c.pointer.x() + 20); break;
      case Left: EXPECT_EQ(shown.right(), c.pointer.x() - 5); break;
      case Below:
        EXPECT_EQ(shown.top(), c.pointer.y() + 20);
        EXPECT_GT(shown.bottom(), area.bottom() - fm.lineSpacing()) << "room for a line is left";
        break;
      case Above:
        EXPECT_LT(shown.top(), area.top() + fm.lineSpacing()) << "room for a line is left";
        EXPECT_EQ(shown.bottom(), c.pointer.y() - 1);
        break;
    }
    EXPECT_EQ(shown.size(), screen.label->sizeHint()) << "the tip is cut through a line";
    const qsizetype lines = screen.label->text().count('\n') + 1;
    EXPECT_EQ(lines < QString::fromStdString(c.text).count('\n') + 1, c.cut) << lines << " lines shown";
    EXPECT_TRUE(QString::fromStdString(c.text).startsWith(screen.label->text())) << "characters are missing";
    if (c.where == Left) ot::screenshot(*screen.label, "tool_tip_left_of_the_pointer");
    if (c.where == Below) ot::screenshot(*screen.label, "tool_tip_cut_below_the_pointer");
  }
}

}  // namespace
