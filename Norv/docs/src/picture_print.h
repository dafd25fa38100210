#pragma once
// The page the picture window prints, drawn on any paint device (a printer, or an image in the
// tests): the caption in Tahoma 12 bold centred across the page, halfway down the top margin,
// and the picture at about its size on `screen` (its pixels stretched by the device's resolution
// over the screen's) with its top-left corner 20 mm from the left and 25 mm from the top. A
// picture too large for the page within the same margins on the right and at the bottom is
// reduced in proportion to fit.
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QString>

namespace docs {

void PaintPicturePage(QPainter& painter, const QImage& picture, const QString& caption,
                      const QPaintDevice& screen);

}  // namespace docs
