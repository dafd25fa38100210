#pragma once
// The page the picture window prints, drawn on any paint device (a printer, or an image in the
// tests): the caption in Tahoma 12 bold centred across the page, halfway down the top margin,
// and the picture at one device pixel per picture pixel with its top-left corner 20 mm from the
// left and 25 mm from the top. dpiX and dpiY are the device's resolution, pageWidth its width in
// device pixels.
#include <QImage>
#include <QPainter>
#include <QString>

namespace docs {

void PaintPicturePage(QPainter& painter, const QImage& picture, const QString& caption, int dpiX,
                      int dpiY, int pageWidth);

}  // namespace docs
