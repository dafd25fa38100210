// Writes the control library's bitmap resources as PNG files and their resource list:
// 101 to 136, the progress bar's 2 x 32 bar pictures (shaded colours, gold textures, stripes), and
// 201 to 208, the caption bar's 13 x 13 black-on-white button symbols.
//   make_bitmaps <output folder>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Five anchor rows of a bar picture (top, 8, 16, 24, bottom), interpolated in between.
struct Anchors {
  QRgb top, row8, row16, row24, bottom;
};

QRgb mix(QRgb a, QRgb b, double t) {
  auto c = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
  return qRgb(c(qRed(a), qRed(b)), c(qGreen(a), qGreen(b)), c(qBlue(a), qBlue(b)));
}

QRgb scaled(QRgb c, double f) {
  return qRgb(static_cast<int>(qRed(c) * f), static_cast<int>(qGreen(c) * f), static_cast<int>(qBlue(c) * f));
}

// A shaded single colour: a little darker at the top, light near row 8, the colour at row 16,
// darker towards the bottom.
Anchors shaded(QRgb base) {
  return {scaled(base, 0.85), mix(base, qRgb(255, 255, 255), 0.9), base, scaled(base, 0.7), scaled(base, 0.4)};
}

Anchors anchorsOf(int id) {
  switch (id) {  // the rows that the pictures are known by
    case 101: return {0xFEFF28, 0xFFFFF2, 0xFDFFBE, 0xFCF96F, 0xFBEB0D};
    case 110: return {0x0E0346, 0xF1F1F1, 0x5F86CB, 0x380CA4, 0x0C0A0F};
    case 116: return {0x296736, 0xE4F9E6, 0x44BC3D, 0x1A6D33, 0x232D30};
    case 118: return {0x202222, 0xF5F6F5, 0xADABAD, 0x666666, 0x000000};
    case 119: return {0xBDBABB, 0xF8F8F8, 0xBDBABC, 0x7C807D, 0x626760};
    case 122: return {0xFBFBBE, 0xD5A349, 0xE6AF43, 0xCE9800, 0xCE9800};
    case 128: return {0x5DBFA2, 0x00F20D, 0x006F97, 0x00C8A4, 0x009A64};
    default: break;
  }
  static const QRgb singles[] = {
      0xFDFF50, 0xE6B800, 0xFF8C00, 0xE02020, 0x8B0000, 0xFF7FBF, 0xD000D0, 0xB090E0, 0x7030A0,
      0x3050C0, 0x60A0FF, 0x00C8E0, 0x008080, 0x20A020, 0x9ACD32, 0x44BC3D, 0x7A907A, 0xADABAD,
      0xBDBABC, 0x8B5A2B, 0xF0D070};
  if (id >= 101 && id <= 121) return shaded(singles[id - 101]);
  if (id <= 127) {  // gold textures: the gold of 122 with another light and dark band each
    const int k = id - 122;
    return {mix(0xFBFBBE, 0xCE9800, k * 0.1), mix(0xD5A349, 0xFFF0A0, k * 0.15), 0xE6AF43,
            mix(0xCE9800, 0x8B6500, k * 0.15), mix(0xCE9800, 0x6B4E00, k * 0.15)};
  }
  // Stripes: hues turned from one picture to the next.
  const int k = id - 128;
  auto hue = [k](int h, int s, int v) { return QColor::fromHsv((h + 40 * k) % 360, s, v).rgb(); };
  return {hue(160, 130, 190), hue(124, 255, 242), hue(196, 255, 151), hue(170, 255, 200), hue(140, 255, 154)};
}

QImage bar(int id) {
  const Anchors a = anchorsOf(id);
  const int rows[] = {0, 8, 16, 24, 31};
  const QRgb colours[] = {a.top, a.row8, a.row16, a.row24, a.bottom};
  QImage image(2, 32, QImage::Format_RGB32);
  for (int y = 0; y < 32; ++y) {
    int seg = 0;
    while (seg < 3 && y > rows[seg + 1]) ++seg;
    double t = static_cast<double>(y - rows[seg]) / (rows[seg + 1] - rows[seg]);
    QRgb c = mix(colours[seg], colours[seg + 1], t);
    image.setPixel(0, y, c);
    image.setPixel(1, y, id == 135 && y == 9 ? scaled(c, 0.8) : c);
  }
  return image;
}

// A 13 x 13 symbol from its rows ('#' black).
QImage symbol(const std::vector<const char*>& rows) {
  QImage image(13, 13, QImage::Format_Mono);
  image.setColor(0, qRgb(255, 255, 255));
  image.setColor(1, qRgb(0, 0, 0));
  image.fill(0);
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 13; ++x)
      if (rows[static_cast<size_t>(y)][x] == '#') image.setPixel(x, y, 1);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bitmaps <output folder>\n");
    return 2;
  }
  QDir out(QString::fromLocal8Bit(argv[1]));
  out.mkpath(".");
  QStringList files;
  auto save = [&](int id, const QImage& image) {
    QString name = QString("%1.png").arg(id);
    if (!image.save(out.filePath(name))) {
      std::fprintf(stderr, "make_bitmaps: cannot write %s\n", qPrintable(out.filePath(name)));
      std::exit(1);
    }
    files << name;
  };
  for (int id = 101; id <= 136; ++id) save(id, bar(id));
  const char* e = ".............";
  save(201, symbol({e, e, e, e, e, e, e, e, e, "..#########..", "..#########..", e, e}));
  save(202, symbol({e, e, "..##.........", "..##.........", "..##.........", "..##.........", "..##.........",
                    "..##.........", "..##.........", "..##.........", "..##.........", e, e}));
  save(203, symbol({e, e, ".........##..", ".........##..", ".........##..", ".........##..", ".........##..",
                    ".........##..", ".........##..", ".........##..", ".........##..", e, e}));
  save(204, symbol({e, e, "..#########..", "..#.......#..", "..#.......#..", "..#########..", "..#########..",
                    "..#.......#..", "..#.......#..", "..#.......#..", "..#########..", e, e}));
  save(205, symbol({e, e, "..#########..", "..######..#..", "..#...#...#..", "..#...#...#..", "..#...#...#..",
                    "..#...#...#..", "..#...#...#..", "..#...#...#..", "..#########..", e, e}));
  save(206, symbol({e, e, "..#########..", "..#...#####..", "..#...#...#..", "..#...#...#..", "..#...#...#..",
                    "..#...#...#..", "..#...#...#..", "..#...#...#..", "..#########..", e, e}));
  save(207, symbol({e, e, "..#########..", "..#########..", "..#.......#..", "..#.......#..", "..#.......#..",
                    "..#.......#..", "..#.......#..", "..#.......#..", "..#########..", e, e}));
  save(208, symbol({e, e, e, "...##...##...", "....##.##....", ".....###.....", "......#......",
                    ".....###.....", "....##.##....", "...##...##...", e, e, e}));
  QFile qrc(out.filePath("steuflor_bitmaps.qrc"));
  if (!qrc.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
  QTextStream s(&qrc);
  s << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/Steuflor\">\n";
  for (const QString& f : files) s << "    <file>" << f << "</file>\n";
  s << "  </qresource>\n</RCC>\n";
  return 0;
}
