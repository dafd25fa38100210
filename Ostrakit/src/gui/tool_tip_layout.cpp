// Placing a tip window beside the pointer and breaking its text to a width.
#include "tool_tip_layout.h"

#include <QFontMetrics>
#include <algorithm>

namespace ostrakit::gui {

QRect placeTip(QSize size, QPoint pointer, QPoint below, int above, const QRect& area) {
  const int right = area.right() + 1, bottom = area.bottom() + 1;
  const int x = std::clamp(below.x(), area.left(), std::max(area.left(), right - size.width()));
  const int roomBelow = bottom - below.y(), roomAbove = above - area.top();
  if (size.height() <= roomBelow) return {QPoint(x, std::max(area.top(), below.y())), size};
  if (size.height() <= roomAbove) return {QPoint(x, above - size.height()), size};
  const int height = std::min(size.height(), area.height());
  const int y = std::clamp(below.y(), area.top(), bottom - height);
  if (pointer.x() + kTipRightOfPointer + size.width() <= right)
    return {pointer.x() + kTipRightOfPointer, y, size.width(), height};
  if (pointer.x() - kTipLeftOfPointer - size.width() >= area.left())
    return {pointer.x() - kTipLeftOfPointer - size.width(), y, size.width(), height};
  if (roomBelow >= roomAbove) return {x, below.y(), size.width(), std::max(0, roomBelow)};
  return {x, area.top(), size.width(), std::max(0, roomAbove)};
}

QStringList wrapLines(const QString& text, const QFont& font, int width) {
  const QFontMetrics fm(font);
  const auto fits = [&](const QString& line) { return fm.horizontalAdvance(line) <= width; };
  QStringList lines;
  for (const QString& paragraph : text.split('\n')) {
    QString line;
    bool started = false;
    for (const QString& word : paragraph.split(' ')) {
      QString joined = started ? line + ' ' + word : word;
      if (started && !fits(joined) && !word.isEmpty()) {
        while (line.endsWith(' ')) line.chop(1);
        lines << line;
        joined = word;
      }
      line = joined;
      started = true;
      // A word wider than the whole width: as many characters on each line as fit.
      while (!fits(line)) {
        qsizetype n = 1;
        while (n < line.size() && fits(line.left(n + 1))) ++n;
        if (n < line.size() && line[n].isLowSurrogate()) ++n;
        if (n >= line.size()) break;
        lines << line.left(n);
        line = line.mid(n);
      }
    }
    lines << line;
  }
  return lines;
}

}  // namespace ostrakit::gui
