#pragma once
// Fixtures of the board view tests: the offscreen application, a board model on the small
// testing catalogue, a board control shown offscreen, two-box workspace files, screenshots in
// the test output folder and pixel helpers.
#include <QApplication>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/boxes.h"
#include "board/connections.h"
#include "board/view/gdi_cache.h"
#include "board/view/zkBoard.h"
#include "board/wiring.h"
#include "board/zkp_file.h"
#include "norvalis/testing/files.h"
#include "platform/testing/messagebox_recorder.h"
#include "procdb/catalogue.h"
#include "procdb/testing/fake_catalogue.h"

namespace board::view::test {

using norvalis::testing::TempDir;
using procdb::testing::kNegateId;
using procdb::testing::kSourceId;
using procdb::testing::kThresholdId;
using procdb::testing::kViewId;

// The test program's application object, made offscreen on first use. It is never destroyed:
// once a window has been shown, destroying it among the program's exit handlers would touch Qt's
// own statics after they are gone.
inline QApplication& application() {
  static int argc = 1;
  static char name[] = "board_view_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

inline QColor rgb(COLORREF c) { return ToQColor(c); }
inline QColor pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// Saves a screenshot as <test output>/<name>.png and returns it as an image.
inline QImage screenshot(QWidget& widget, const std::string& name) {
  QDir().mkpath(BOARD_TEST_OUTPUT);
  const QImage shot = widget.grab().toImage();
  EXPECT_TRUE(shot.save(QString(BOARD_TEST_OUTPUT) + "/" + QString::fromStdString(name) + ".png"));
  return shot;
}

// A board on the testing catalogue with helpers that place laid-out boxes and routed
// connections, as a workspace file is made from.
struct ModelBoard {
  ModelBoard() { board.ProcessorDatabase = procdb::testing::smallTestingCatalogue(); }

  int32_t place(const char* funId, int32_t x, int32_t y) {
    EXPECT_TRUE(brdProz::AddBox(board, funId));
    pbProcessor& box = board.Boxes.back();
    box.Frame.X1 = x;
    box.Frame.Y1 = y;
    brdProz::LayoutBox(board, box);
    return board.BoxCount();
  }
  int32_t connect(int32_t outBox, int32_t outPin, int32_t inBox, int32_t inPin) {
    pbConnector c;
    c.ProzOut = outBox;
    c.PinOut = outPin;
    c.ProzIn = inBox;
    c.PinIn = inPin;
    board.Connections.push_back(c);
    brdCommFun::ChooseConnectionType(board, board.ConnCount(), -1);
    brdConn::Route(board, board.ConnCount(), false);
    return board.ConnCount();
  }

  Board board;
};

// The two-box workspace: "Bild lesen" at (60, 60) feeding "Schwelle" at (240, 150) through one
// BYTE connection.
inline std::string writeTwoBoxWorkspace(const TempDir& dir, const std::string& name = "two.zkp") {
  ModelBoard m;
  m.place(kSourceId, 60, 60);
  m.place(kThresholdId, 240, 150);
  m.connect(1, 1, 2, 1);
  const std::string path = dir / name;
  brdSave::SaveBin_20(m.board, path);
  return path;
}

// A shown board control of 640 by 400 pixels on the testing catalogue, with recorded signals.
class BoardControlTest : public ::testing::Test {
 protected:
  BoardControlTest() {
    application();
    control = std::make_unique<zkBoard>();
    control->setProcessorDatabase(procdb::testing::smallTestingCatalogue());
    control->resize(640, 400);
    control->show();
    QApplication::processEvents();
    QObject::connect(control.get(), &zkBoard::Changed, [this] { ++changed; });
    QObject::connect(control.get(), &zkBoard::RunError,
                     [this](int32_t v) { runErrors.push_back(v); });
    QObject::connect(control.get(), &zkBoard::LoadError,
                     [this](int32_t v) { loadErrors.push_back(v); });
    QObject::connect(control.get(), &zkBoard::LoadErrorExt,
                     [this](int32_t v, const QString&) { loadErrorsExt.push_back(v); });
  }

  // The view's picture as the screen shows it, with the feedback painted over it.
  QImage viewShot() { return control->picView()->grab().toImage(); }

  Board& state() { return control->State(); }

  TempDir dir;
  plat::testing::MessageBoxRecorder messages;
  std::unique_ptr<zkBoard> control;
  int changed = 0;
  std::vector<int32_t> runErrors;
  std::vector<int32_t> loadErrors;
  std::vector<int32_t> loadErrorsExt;
};

}  // namespace board::view::test
