#pragma once
// What the controls' tests share: the application object, small bitmap files made in a temporary
// folder, and a picture box shown with a view of a chosen size.
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Ostrakit/zkScreen.h"
#include "platform/qt/testing/dialog_driver.h"
#include "sampleeditor/zkPictureBox.h"

namespace controls_test {

using plat::qt::testing::application;
using plat::qt::testing::screenshot;

// The colour of picture pixel (x, y) in the pictures the tests write: every pixel tells its place.
inline QRgb pixelAt(int x, int y) { return qRgb(x & 0xFF, y & 0xFF, (x / 256 * 40 + y / 256 * 7) & 0xFF); }

inline QImage patternImage(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, pixelAt(x, y));
  return img;
}

class TempFolder {
 public:
  TempFolder() { EXPECT_TRUE(dir_.isValid()); }
  // Writes a w x h picture in the format the name's ending gives (the ending case-insensitive).
  std::string picture(const std::string& name, int w, int h, const char* format = nullptr) const {
    const std::string path = file(name);
    EXPECT_TRUE(patternImage(w, h).save(QString::fromStdString(path), format));
    return path;
  }
  std::string file(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }

 private:
  QTemporaryDir dir_;
};

inline int scrollWidth() { return zkSystemMetrics::GetSystemMetrics(2); }
inline int scrollHeight() { return zkSystemMetrics::GetSystemMetrics(3); }

// A shown picture box whose view (the control less the scroll-bar bands) is vw x vh.
inline std::unique_ptr<zkPictureBox> shownBox(int vw, int vh) {
  application();
  auto box = std::make_unique<zkPictureBox>();
  box->resize(vw + scrollWidth(), vh + scrollHeight());
  box->show();
  return box;
}

}  // namespace controls_test
