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

QStringList wrapLines(const QString& text, const QFont& font, int width, qsizetype maxLines) {
  const QFontMetrics fm(font);
  const auto fits = [&](const QString& line) { return fm.horizontalAdvance(line) <= width; };
  QStringList lines;
  for (const QString& paragraph : text.split('\n')) {
    QString line;
    bool started = false;
    for (const QString& word : paragraph.split(' ')) {
      if (lines.size() >= maxLines) return lines;
      QString joined = started ? line + ' ' + word : word;
      if (started && !fits(joined) && !word.isEmpty()) {
        while (line.endsWith(' ')) line.chop(1);
        lines << line;
        joined = word;
      }
      line = joined;
      started = true;
      // A word wider than the whole width: as many characters on each line as fit, found from
      // the characters' own widths and then measured, so that each line costs its own length.
      // (More characters than pixels never fit: none is narrower than a pixel.)
      qsizetype from = 0;
      while (lines.size() < maxLines) {
        const qsizetype rest = line.size() - from;
        if (rest <= width && fits(line.mid(from))) break;
        qsizetype n = 0;
        for (int used = 0; n < rest; ++n) {
          used += fm.horizontalAdvance(line[from + n]);
          if (used > width) break;
        }
        while (n > 1 && !fits(line.mid(from, n))) --n;
        while (n < rest && fits(line.mid(from, n + 1))) ++n;
        n = std::max<qsizetype>(n, 1);
        if (n < rest && line[from + n].isLowSurrogate()) ++n;
        if (n >= rest) break;
        lines << line.mid(from, n);
        from += n;
      }
      if (from > 0) line = line.mid(from);
    }
    if (lines.size() >= maxLines) return lines;
    lines << line;
  }
  return lines;
}

QString cutToLines(const QString& text, const QFont& font, qsizetype lines, int width) {
  const QFontMetrics fm(font);
  width = std::max(width, 1);
  qsizetype end = std::min<qsizetype>(text.size(), lines * width);
  int narrowest = width;
  for (qsizetype k = 0; k < end && narrowest > 1; ++k) narrowest = std::min(narrowest, fm.horizontalAdvance(text[k]));
  end = std::min<qsizetype>(end, lines * (width / std::max(narrowest, 1) + 1));
  qsizetype breaks = 0;
  for (qsizetype k = 0; k < end; ++k)
    if (text[k] == '\n' && ++breaks == lines) end = k;
  if (end < text.size() && end > 0 && text[end].isLowSurrogate()) --end;
  return text.left(end);
}

}  // namespace ostrakit::gui
