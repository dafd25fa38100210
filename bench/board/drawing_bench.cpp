// The full redraw of a board of 200 boxes and 300 connections (background, grid, boxes, wires)
// into an offscreen picture, as the view does after a load, a paste or a resize. A frame of a
// 60 Hz screen is 16.7 ms. Beside it, the same board as a workspace file loaded into a shown
// board control and painted on the screen, as opening it in the workbench does: the goal is
// 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/boxes.h"
#include "board/connections.h"
#include "board/view/canvas.h"
#include "board/view/palette.h"
#include "board/view/zkBoard.h"
#include "board/zkp_file.h"
#include "board/wiring.h"
#include "procdb/catalogue.h"
#include "procdb/testing/fake_catalogue.h"

namespace {

constexpr const char* kMixerId = "33333333-0000-0000-0000-000000000001";
constexpr int kColumns = 20;
constexpr int kRows = 10;

QApplication& application() {
  static int argc = 1;
  static char name[] = "board_bench";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Made once and never destroyed: a static application object would go in the exit handlers,
  // after Qt's own statics it still uses (the program crashed on its way out).
  static QApplication& app = *new QApplication(argc, argv);
  return app;
}

// 200 boxes with two inputs and two outputs on a 20 by 10 grid; each box is fed from its left
// neighbour and, while there are fewer than 300 connections, from the box above.
board::Board largeBoard() {
  board::Board b;
  b.ProcessorDatabase = procdb::testing::smallTestingCatalogue();
  const auto mixer = b.ProcessorDatabase->Add(kMixerId);
  mixer->Caption = "Mischer";
  for (int i = 0; i < 2; ++i) {
    mixer->PinIn()->Add()->DataType = 0x1d;
    mixer->PinOut()->Add()->DataType = 0x1d;
  }
  b.ConnectorColorByDatatype = true;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      board::brdProz::AddBox(b, kMixerId);
      b.Boxes.back().Frame.X1 = 30 + c * 120;
      b.Boxes.back().Frame.Y1 = 30 + r * 120;
    }
  }
  const auto index = [](int r, int c) { return r * kColumns + c + 1; };
  const auto link = [&b](int from, int pin, int to) {
    board::pbConnector wire;
    wire.ProzOut = from;
    wire.PinOut = pin;
    wire.ProzIn = to;
    wire.PinIn = pin;
    wire.DataType = pin == 1 ? 0 : 3;
    b.Connections.push_back(wire);
  };
  for (int r = 0; r < kRows; ++r)
    for (int c = 1; c < kColumns; ++c) link(index(r, c - 1), 1, index(r, c));
  for (int r = 1; r < kRows && b.ConnCount() < 300; ++r)
    for (int c = 0; c < kColumns && b.ConnCount() < 300; ++c)
      link(index(r - 1, c), 2, index(r, c));
  board::brdCommFun::LayoutAll(b);
  return b;
}

void redraw(board::Board& b, const board::view::BoardPalette& palette, QImage& image) {
  QPainter p(&image);
  QFont font;
  font.setFamilies({"Tahoma", "DejaVu Sans Condensed"});
  font.setPointSizeF(6.75);
  font.setStyleStrategy(QFont::NoAntialias);
  p.setFont(font);
  board::view::BoardCanvas canvas(p, b, palette, {0, 0, image.width(), image.height()});
  canvas.DrawGrid(-b.ScrollH, -b.ScrollV, image.width() - b.ScrollH, image.height() - b.ScrollV);
  canvas.DrawAll(false);
}

void BoardRedraw(benchmark::State& state) {
  application();
  board::Board b = largeBoard();
  const board::view::BoardPalette palette =
      board::view::CreatePalette(board::view::BoardGdi(), 0);
  QImage image(kColumns * 120 + 60, kRows * 120 + 60, QImage::Format_RGB32);
  redraw(b, palette, image);
  const board::pbRect& frame = b.Boxes.back().Frame;
  if (b.BoxCount() != 200 || b.ConnCount() != 300 ||
      image.pixelColor(frame.X1 + 4, frame.Y2 - 4) != QColor(128, 128, 128))
    state.SkipWithError("the board was not drawn");
  for (auto _ : state) {
    redraw(b, palette, image);
    benchmark::DoNotOptimize(image.constBits());
  }
}

// The large board saved in both workspace formats, loaded into a shown control of 1280 by 800
// pixels and painted.
void LoadAndDraw(benchmark::State& state) {
  application();
  board::Board b = largeBoard();
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("board_bench_" + std::to_string(::getpid()) + ".zkp")).string();
  if (state.range(0) == 2)
    board::brdSave::SaveBin_20(b, path);
  else
    board::brdSave::SaveASCII_10(b, path);
  board::view::zkBoard control;
  control.setProcessorDatabase(b.ProcessorDatabase);
  control.setConnectorColorByDatatype(true);
  control.resize(1280, 800);
  control.show();
  QApplication::processEvents();
  for (auto _ : state) {
    control.LoadFile(QString::fromStdString(path));
    control.picView()->repaint();
  }
  if (control.State().BoxCount() != 200 || control.State().ConnCount() != 300)
    state.SkipWithError("the workspace was not loaded");
  std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BoardRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadAndDraw)->Arg(2)->Arg(1)->ArgName("format")->Unit(benchmark::kMillisecond);
