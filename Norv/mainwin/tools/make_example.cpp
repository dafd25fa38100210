// Writes the example workspace and its pictures into a folder laid out as a data folder:
//   <folder>/Picture/Beispiel.bmp   a colour picture drawn here
//   <folder>/Picture/Muster.bmp     a grey picture drawn here
//   <folder>/Projects/Beispiel.zkp  "Input (Datei)" reads Beispiel.bmp, "Negate" inverts it,
//                                   "Anzeige (Bild)" shows the result and "Text Out" its first
//                                   values (workspace text format 1.0)
// The processors are described by the libraries of the processor folder.
//
//   norvalis_make_example <folder> <processor folder>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "board/board.h"
#include "board/boxes.h"
#include "board/connections.h"
#include "board/wiring.h"
#include "board/zkp_file.h"
#include "procdb/catalogue.h"
#include "procdb/korvund_port.h"

namespace {

constexpr const char* kFileInput = "A891DDA0-DAF7-11d2-996F-56D8A1000000";
constexpr const char* kNegate = "B4D0B009-B46F-11d1-B2D1-F8B99FED8635";
constexpr const char* kPicShow = "1F713D56-5FFB-11d1-B1C0-0020182C2F2F";
constexpr const char* kTextOut = "433B7A50-A1E3-11d1-8BC2-0040335460AC";

QImage colourPicture() {
  QImage image(256, 192, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 192);
  sky.setColorAt(0, QColor(40, 90, 170));
  sky.setColorAt(1, QColor(190, 220, 250));
  p.fillRect(image.rect(), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 200, 40));
  p.drawEllipse(QPointF(196, 48), 26, 26);
  p.setBrush(QColor(60, 140, 60));
  p.drawPolygon(QPolygonF({QPointF(0, 192), QPointF(0, 130), QPointF(70, 90), QPointF(150, 140),
                           QPointF(256, 110), QPointF(256, 192)}));
  p.setBrush(QColor(200, 60, 50));
  p.drawRect(QRectF(40, 120, 50, 40));
  p.setBrush(QColor(120, 40, 30));
  p.drawPolygon(QPolygonF({QPointF(34, 120), QPointF(65, 96), QPointF(96, 120)}));
  p.end();
  return image;
}

QImage greyPicture() {
  QImage image(128, 128, QImage::Format_Grayscale8);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.scanLine(y)[x] = static_cast<uchar>(((x / 16 + y / 16) % 2 != 0 ? 160 : 60) + (x + y) / 8);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <folder> <processor folder>\n", argv[0]);
    return 2;
  }
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  const std::filesystem::path folder = argv[1];
  const std::string procs = argv[2];
  std::filesystem::create_directories(folder / "Picture");
  std::filesystem::create_directories(folder / "Projects");
  if (!colourPicture().convertToFormat(QImage::Format_RGB888).save(QString::fromStdString((folder / "Picture/Beispiel.bmp").string()), "BMP") ||
      !greyPicture().save(QString::fromStdString((folder / "Picture/Muster.bmp").string()), "BMP")) {
    std::fprintf(stderr, "cannot write the pictures\n");
    return 1;
  }

  procdb::KorvundPort port;
  auto catalogue = std::make_shared<procdb::zkProcessors>();
  catalogue->SetKernelPort(&port);
  catalogue->AddFromDLL(procs + "/Fundor.so");
  catalogue->AddFromDLL(procs + "/Pixmora.so");
  catalogue->SetKernelPort(nullptr);

  board::Board b;
  b.ProcessorDatabase = catalogue;
  int32_t x = 30;
  for (const char* id : {kFileInput, kNegate, kPicShow}) {
    if (!board::brdProz::AddBox(b, id)) {
      std::fprintf(stderr, "the processor %s is not described\n", id);
      return 1;
    }
    board::pbProcessor& box = b.Boxes.back();
    box.Frame.X1 = x;
    box.Frame.Y1 = 60;
    board::brdProz::LayoutBox(b, box);
    x += 210;
  }
  if (!board::brdProz::AddBox(b, kTextOut)) {
    std::fprintf(stderr, "the processor %s is not described\n", kTextOut);
    return 1;
  }
  board::pbProcessor& text = b.Boxes.back();
  text.Frame.X1 = 450;
  text.Frame.Y1 = 200;
  board::brdProz::LayoutBox(b, text);
  text.Param[2] = procdb::Variant(int32_t{12});  // ElemCount: the first twelve values
  text.Param[4] = procdb::Variant(int16_t{0});   // ObjNames: no label column
  b.Boxes[0].Param[1] = procdb::Variant("rfile://\\Picture\\Beispiel.bmp");
  b.Boxes[0].Param[3] = procdb::Variant("bmp");
  for (auto [from, to] : {std::pair{1, 2}, {2, 3}, {2, 4}}) {
    board::pbConnector c;
    c.ProzOut = from;
    c.PinOut = 1;
    c.ProzIn = to;
    c.PinIn = 1;
    b.Connections.push_back(c);
    board::brdCommFun::ChooseConnectionType(b, b.ConnCount(), 0);  // BYTE pictures
    board::brdConn::Route(b, b.ConnCount(), false);
  }
  b.ProjPath = folder.string();
  board::brdSave::SaveASCII_10(b, (folder / "Projects/Beispiel.zkp").string());
  return 0;
}
