#pragma once
// Where a tip window goes on the screen and how its text breaks into lines: geometry only, no
// widget.
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

namespace ostrakit::gui {

// How far a tip keeps from the pointer's hot spot below and right of it, where the pointer's
// own picture lies.
inline constexpr int kTipBelowPointer = 20;
inline constexpr int kTipRightOfPointer = 20;
// How far a tip left of the pointer ends before the hot spot.
inline constexpr int kTipLeftOfPointer = 4;

// The place and size of a tip of `size` in the free area `area` of the pointer's screen, the
// pointer at `pointer`. `below` is where its top left corner goes below the pointer (or below
// its tool), `above` the line its bottom edge keeps above when it goes over the pointer (or its
// tool). The tip is kept inside `area`; it goes below where it fits, else above; a tip taller
// than both goes beside the pointer, right or else left of it, and where neither side has room
// it is cut to the larger room above or below. So the tip never lies under the pointer: there
// it would take the pointer from its owner, which hides it.
QRect placeTip(QSize size, QPoint pointer, QPoint below, int above, const QRect& area);

// The first `maxLines` lines of `text` in `font`, none wider than `width` pixels where a character
// fits: a line breaks after a blank, and inside a word only where the word alone is wider. The
// text's own line breaks stay; blanks at a break are dropped. The work grows with the characters
// of the lines returned, not with the rest of a long word.
QStringList wrapLines(const QString& text, const QFont& font, int width, qsizetype maxLines = 1 << 30);

// The start of `text` that can show in `lines` lines of `width` pixels in `font`: at most that
// many of its own lines, and no more characters than that many lines of its narrowest character
// hold (of a character without width, as a pixel wide). So a text of any length is cut to what a
// screen can show before it is laid out.
QString cutToLines(const QString& text, const QFont& font, qsizetype lines, int width);

}  // namespace ostrakit::gui
