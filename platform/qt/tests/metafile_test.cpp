// The metafile paint device: the placeable header and the records as the format lays them out,
// read by a walker written from the format's structure (wmf_layout.h), and the files as outside
// readers (libwmf, ImageMagick) draw them, beside what Qt draws of the same painting into a bitmap.
#include "platform/qt/metafile.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/qt/param_dialog.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/qt/testing/wmf_layout.h"
#include "platform/qt/testing/wmf_reader.h"

namespace {

using plat::qt::Metafile;

using plat::qt::testing::comparePictures;
using plat::qt::testing::dwordAt;
using plat::qt::testing::PictureComparison;
using plat::qt::testing::walkMetafile;
using plat::qt::testing::wordAt;
using plat::qt::testing::WmfFile;
using plat::qt::testing::WmfRecord;

QByteArray paint(QSize size, int dpi, const std::function<void(QPainter&)>& draw) {
  Metafile picture(size, dpi);
  QPainter p;
  EXPECT_TRUE(p.begin(&picture));
  draw(p);
  EXPECT_TRUE(p.end()) << picture.error();
  return picture.bytes();
}

// Every object a SELECTOBJECT or DELETEOBJECT names is one that is made and not yet deleted, each
// is made in the lowest free place of the table, as players fill it, and none is deleted while a
// state of the device has it selected. The most objects held at once.
struct ObjectTable {
  std::vector<bool> held;
  int most = 0;
  std::string fault;
};
ObjectTable replayObjects(const WmfFile& f) {
  ObjectTable t;
  // What each kind has selected now and in the states SAVEDC kept: 0 pen, 1 brush, 2 font.
  std::vector<std::vector<int>> kinds(1, std::vector<int>(3, -1));
  std::vector<int> kindOf;
  for (const WmfRecord& r : f.records) {
    if (r.function == 0x02FA || r.function == 0x02FC || r.function == 0x02FB) {
      size_t i = 0;
      while (i < t.held.size() && t.held[i]) ++i;
      if (i == t.held.size()) t.held.push_back(false), kindOf.push_back(-1);
      t.held[i] = true;
      kindOf[i] = r.function == 0x02FA ? 0 : r.function == 0x02FC ? 1 : 2;
      t.most = std::max(t.most, static_cast<int>(i) + 1);
    } else if (r.function == 0x012D || r.function == 0x01F0) {
      const size_t i = static_cast<uint16_t>(r.s(0));
      if (i >= t.held.size() || !t.held[i]) {
        t.fault = "a record names object " + std::to_string(i) + ", which is not held";
        return t;
      }
      if (r.function == 0x012D) {
        kinds.back()[static_cast<size_t>(kindOf[i])] = static_cast<int>(i);
      } else {
        for (const auto& state : kinds)
          if (std::find(state.begin(), state.end(), static_cast<int>(i)) != state.end()) {
            t.fault = "object " + std::to_string(i) + " is deleted while selected";
            return t;
          }
        t.held[i] = false;
      }
    } else if (r.function == 0x001E) {
      kinds.push_back(kinds.back());
    } else if (r.function == 0x0127) {
      if (kinds.size() < 2) {
        t.fault = "a RESTOREDC without its SAVEDC";
        return t;
      }
      kinds.pop_back();
    }
  }
  return t;
}

// What the format fixes of every file, whatever was drawn.
void expectWellFormed(const QByteArray& bytes, const WmfFile& f) {
  ASSERT_EQ(f.fault, "");
  EXPECT_EQ(f.key, 0x9AC6CDD7u);
  EXPECT_EQ(f.checksum, f.checksumOfFields);
  EXPECT_EQ(f.type, 1);
  EXPECT_EQ(f.headerWords, 9);
  EXPECT_EQ(f.version, 0x0300);
  EXPECT_EQ(qsizetype{f.sizeWords} * 2, bytes.size() - 22);
  uint32_t largest = 0;
  for (const WmfRecord& r : f.records) largest = std::max(largest, r.words);
  EXPECT_EQ(f.maxRecord, largest);
  ASSERT_FALSE(f.records.empty());
  EXPECT_EQ(f.records.back().function, 0);
  EXPECT_EQ(f.records.back().words, 3u);
  const ObjectTable t = replayObjects(f);
  EXPECT_EQ(t.fault, "");
  EXPECT_EQ(t.most, f.objects);
  // A POLYLINE or POLYGON has three points or more: readers skip shorter ones (a line of one
  // segment is a LINETO).
  for (const uint16_t function : {uint16_t{0x0325}, uint16_t{0x0324}})
    for (const WmfRecord* r : f.all(function)) EXPECT_GE(r->s(0), 3) << "a record 0x" << std::hex << function;
}

struct LayoutCase {
  const char* name;
  QSize size;
  int dpi;
  double scale;  // logical units per pixel
  QTransform transform;
  std::vector<QPointF> points;
};

TEST(Metafile, HeaderBoxUnitsAndAPolylinesPointsFollowTheLayout) {
  const std::vector<LayoutCase> cases = {
      {"small chart", QSize(420, 300), 96, 16, QTransform(), {{0, 0}, {10.5, 20.25}, {419, 299}}},
      {"wide picture", QSize(2000, 100), 120, 8, QTransform(), {{1, 1}, {1000, 50}, {1999, 99}}},
      {"moved and scaled", QSize(100, 100), 96, 16, QTransform::fromTranslate(10, 5).scale(2, 3), {{0, 0}, {5, 5}, {20, 1}}},
      {"larger than the units", QSize(40000, 20), 96, 16383.0 / 40000, QTransform(), {{0, 0}, {40000, 20}, {20000, 10}}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = paint(c.size, c.dpi, [&](QPainter& p) {
      p.setTransform(c.transform);
      p.setPen(QPen(Qt::red, 0));
      p.drawPolyline(c.points.data(), static_cast<int>(c.points.size()));
    });
    const WmfFile f = walkMetafile(bytes);
    expectWellFormed(bytes, f);
    EXPECT_EQ(f.left, 0);
    EXPECT_EQ(f.top, 0);
    EXPECT_EQ(f.right, std::lround(c.size.width() * c.scale));
    EXPECT_EQ(f.bottom, std::lround(c.size.height() * c.scale));
    EXPECT_EQ(f.inch, std::lround(c.dpi * c.scale));
    // The window is the bounding box.
    const auto ext = f.all(0x020C);
    ASSERT_EQ(ext.size(), 1u);
    EXPECT_EQ(ext[0]->s(0), f.bottom);
    EXPECT_EQ(ext[0]->s(1), f.right);
    const auto lines = f.all(0x0325);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0]->s(0), static_cast<int16_t>(c.points.size()));
    for (size_t i = 0; i < c.points.size(); ++i) {
      const QPointF at = c.transform.map(c.points[i]) * c.scale;
      EXPECT_EQ(lines[0]->s(1 + 2 * static_cast<int>(i)), std::lround(at.x())) << "point " << i;
      EXPECT_EQ(lines[0]->s(2 + 2 * static_cast<int>(i)), std::lround(at.y())) << "point " << i;
    }
    // The pen: red, one pixel wide as a cosmetic pen of width 0 is.
    const auto pens = f.all(0x02FA);
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(pens[0]->s(1), std::max(1L, std::lround(c.scale)));
    EXPECT_EQ(dwordAt(pens[0]->params, 6), 0x000000FFu);
  }
}

// The segments that LINETO records draw, in logical units, each from the current position: set by
// a MOVETO or the LINETO before, and unknown at the start and after a SAVEDC or a RESTOREDC (whose
// saved position players keep or not); a LINETO from an unknown position is a fault.
struct Segments {
  std::vector<std::array<int16_t, 4>> drawn;  // x0, y0, x1, y1
  int moves = 0;
  std::string fault;
};
Segments replaySegments(const WmfFile& f) {
  Segments out;
  std::optional<std::pair<int16_t, int16_t>> at;
  for (const WmfRecord& r : f.records) {
    if (r.function == 0x0214) {
      at.emplace(r.s(1), r.s(0));
      ++out.moves;
    } else if (r.function == 0x0213) {
      if (!at) {
        out.fault = "a LINETO from no known position";
        return out;
      }
      out.drawn.push_back({at->first, at->second, r.s(1), r.s(0)});
      at.emplace(r.s(1), r.s(0));
    } else if (r.function == 0x001E || r.function == 0x0127) {
      at.reset();
    }
  }
  return out;
}

// A line of one segment is a LINETO (readers skip a POLYLINE of two points): from a MOVETO to its
// start, which a segment that starts where the one before ended goes without, also the last
// segment of a long line; a clip between two segments makes the next one move again.
TEST(Metafile, ALineOfOneSegmentIsALineToFromAMoveToItsStart) {
  std::vector<QPointF> longLine;
  for (int i = 0; i < 8001; ++i) longLine.emplace_back(i % 200, i / 200 + 0.5 * (i % 2));
  const QByteArray bytes = paint(QSize(200, 100), 96, [&](QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(1, 2), QPointF(10, 20));
    p.drawLine(QPointF(10, 20), QPointF(30, 5));  // on from the end of the one before
    p.drawLine(QPointF(50, 50), QPointF(60, 50));
    p.drawPolyline(longLine.data(), static_cast<int>(longLine.size()));
    const QPointF two[] = {{70, 10}, {80, 90}};
    p.drawPolyline(two, 2);
    p.setClipRect(QRect(0, 0, 85, 100));
    p.drawLine(QPointF(80, 90), QPointF(90, 95));  // from the end of `two`, beyond the clip
  });
  const WmfFile f = walkMetafile(bytes);
  expectWellFormed(bytes, f);
  const Segments s = replaySegments(f);
  ASSERT_EQ(s.fault, "");
  using S = std::array<int16_t, 4>;
  const std::vector<S> expected = {{16, 32, 160, 320},  {160, 320, 480, 80},     {800, 800, 960, 800},
                                   {3184, 632, 0, 640}, {1120, 160, 1280, 1440}, {1280, 1440, 1440, 1520}};
  EXPECT_EQ(s.drawn, expected);
  // One MOVETO a segment but the second, whose start is where the first ended; the clipped one
  // moves again after its SAVEDC.
  EXPECT_EQ(s.moves, 5);
  // The long line's 8001 points: one POLYLINE of 8000, and its last segment a LINETO.
  const auto lines = f.all(0x0325);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->s(0), 8000);
}

struct PenCase {
  const char* name;
  QPen pen;
  QTransform transform;
  uint16_t style;  // the pen record's style word
  int16_t width;   // in logical units, 16 a pixel
};

// A pen of a pixel or less is written plain, its style the line's dashes alone: the ends and
// joins do not show at that width (Qt's default pen asks for square ends and bevelled joins). A
// wider one keeps its ends and joins, and every width is in logical units.
TEST(Metafile, APenOfAPixelIsPlainAndAWiderOneKeepsItsEndsAndJoins) {
  const std::vector<PenCase> cases = {
      {"cosmetic", QPen(Qt::red, 0), QTransform(), 0x0000, 16},
      {"Qt's default of one pixel", QPen(Qt::black, 1), QTransform(), 0x0000, 16},
      {"half a pixel", QPen(Qt::black, 0.5), QTransform(), 0x0000, 8},
      {"dashed", QPen(Qt::black, 1, Qt::DashLine), QTransform(), 0x0001, 16},
      {"flat ends, mitred", QPen(Qt::blue, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin), QTransform(), 0x2200, 32},
      {"square ends, bevelled", QPen(Qt::blue, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin), QTransform(), 0x1100, 48},
      {"round", QPen(Qt::blue, 3, Qt::DotLine, Qt::RoundCap, Qt::RoundJoin), QTransform(), 0x0002, 48},
      {"one pixel scaled to three", QPen(Qt::blue, 1, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin),
       QTransform::fromScale(3, 3), 0x1200, 48},
  };
  for (const PenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = paint(QSize(100, 100), 96, [&](QPainter& p) {
      p.setTransform(c.transform);
      p.setPen(c.pen);
      const QPointF points[] = {{5, 5}, {20, 30}, {25, 10}};
      p.drawPolyline(points, 3);
    });
    const WmfFile f = walkMetafile(bytes);
    expectWellFormed(bytes, f);
    const auto pens = f.all(0x02FA);
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(wordAt(pens[0]->params, 0), c.style);
    EXPECT_EQ(pens[0]->s(1), c.width);
  }
}

// An area filled with a gradient of any coordinate mode is an area of the gradient's mean colour:
// none is a picture (QPainter paints a gradient over the object's box as a picture of the area
// for a device that does not take it, as a chart's background is).
TEST(Metafile, AGradientOfAnyModeFillsWithItsMeanColourAndNoPicture) {
  for (const QGradient::CoordinateMode mode :
       {QGradient::LogicalMode, QGradient::ObjectBoundingMode, QGradient::ObjectMode, QGradient::StretchToDeviceMode}) {
    SCOPED_TRACE(static_cast<int>(mode));
    QLinearGradient gradient(QPointF(0, 0), QPointF(0, 1));
    gradient.setColorAt(0, QColor(0, 0, 255));
    gradient.setColorAt(1, QColor(255, 0, 255));
    gradient.setCoordinateMode(mode);
    const QByteArray bytes = paint(QSize(120, 100), 96, [&](QPainter& p) {
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(gradient);
      p.drawRoundedRect(QRectF(10, 10, 100, 80), 5, 5);
    });
    const WmfFile f = walkMetafile(bytes);
    expectWellFormed(bytes, f);
    EXPECT_TRUE(f.all(0x0F43).empty()) << "a picture";
    std::vector<uint32_t> colours;
    for (const WmfRecord* b : f.all(0x02FC))
      if (wordAt(b->params, 0) == 0) colours.push_back(dwordAt(b->params, 2));
    EXPECT_EQ(colours, std::vector<uint32_t>{0x00FF0080u});
    EXPECT_FALSE(f.all(0x0324).empty()) << "the area";
  }
}

// A line of more points than one record holds goes on in the next record from its last point.
TEST(Metafile, ALongPolylineGoesOnInTheNextRecordFromItsLastPoint) {
  std::vector<QPointF> points;
  for (int i = 0; i < 20000; ++i) points.emplace_back(i % 400, (i / 400) * 4 + (i % 2));
  const QByteArray bytes = paint(QSize(400, 200), 96, [&](QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.drawPolyline(points.data(), static_cast<int>(points.size()));
  });
  const WmfFile f = walkMetafile(bytes);
  expectWellFormed(bytes, f);
  std::vector<std::pair<int16_t, int16_t>> back;
  for (const WmfRecord* r : f.all(0x0325)) {
    const int n = r->s(0);
    const std::pair<int16_t, int16_t> start(r->s(1), r->s(2));
    if (!back.empty()) {
      EXPECT_EQ(start, back.back()) << "a record starts where the one before ended";
    }
    for (int i = back.empty() ? 0 : 1; i < n; ++i) back.emplace_back(r->s(1 + 2 * i), r->s(2 + 2 * i));
  }
  ASSERT_EQ(back.size(), points.size());
  for (size_t i = 0; i < points.size(); i += 997) {
    EXPECT_EQ(back[i].first, std::lround(points[i].x() * 16)) << i;
    EXPECT_EQ(back[i].second, std::lround(points[i].y() * 16)) << i;
  }
  EXPECT_GT(f.all(0x0325).size(), 1u);
}

// An area of more points than a record holds fails the painter's end with the reason, and the
// device then holds no file, so that no part of a drawing is written as if it were whole.
TEST(Metafile, AnAreaTheFormatCannotHoldFailsTheEndAndLeavesNoFile) {
  QPolygonF star;
  for (int i = 0; i < 70000; ++i) star << QPointF(50 + 40 * std::cos(i * 0.01), 50 + 40 * std::sin(i * 0.0137));
  Metafile picture(QSize(100, 100));
  QPainter p;
  ASSERT_TRUE(p.begin(&picture));
  p.setBrush(Qt::black);
  p.drawPolygon(star);
  EXPECT_FALSE(p.end());
  EXPECT_EQ(picture.error(), "an area of the drawing has more points than a metafile record holds");
  EXPECT_TRUE(picture.bytes().isEmpty());
  // A drawing that it holds, on the same device, is a file again.
  ASSERT_TRUE(p.begin(&picture));
  p.drawRect(10, 10, 20, 20);
  EXPECT_TRUE(p.end());
  EXPECT_EQ(picture.error(), "");
  EXPECT_EQ(walkMetafile(picture.bytes()).fault, "");
}

// Many colours make many objects; the table keeps its bound by deleting the ones no state
// selects, also under a clip (whose RESTOREDC brings back older selections), and an outside
// reader plays the file.
TEST(Metafile, TheObjectTableStaysBoundedAndNamesOnlyHeldObjects) {
  const QByteArray bytes = paint(QSize(300, 300), 96, [](QPainter& p) {
    for (int i = 0; i < 1000; ++i) {
      if (i % 100 == 0) p.setClipRect(QRect(i % 300 / 3, 0, 200, 300 - i % 300 / 3), i % 200 == 0 ? Qt::ReplaceClip : Qt::IntersectClip);
      if (i % 250 == 0) p.setClipping(false);
      p.setPen(QPen(QColor::fromHsv(i % 360, 255, 200 + i % 50), 1 + i % 3));
      p.setBrush(QColor::fromHsv((i * 7) % 360, 128, 255));
      p.drawRect(QRectF(i % 300, (i * 13) % 300, 10, 10));
    }
  });
  const WmfFile f = walkMetafile(bytes);
  expectWellFormed(bytes, f);
  EXPECT_LE(f.objects, 130);
  EXPECT_GE(f.all(0x01F0).size(), 1000u);
  EXPECT_EQ(f.all(0x041B).size(), 1000u);
  std::string why;
  EXPECT_FALSE(plat::qt::testing::renderMetafile(bytes, QSize(300, 300), &why).isNull()) << why;
}

struct TextCase {
  const char* name;
  QString text;
  QTransform transform;
  QByteArray onDisk;  // the strings of the text records, one after the other
  bool outlines;      // whether glyphs are drawn as their outlines
};

// A text in the code page is an EXTTEXTOUT on its baseline with one advance per character; a run
// of characters the code page cannot hold, or a text drawn turned, is the outlines of its glyphs.
TEST(Metafile, TextsInTheCodePageAreTextRecordsAndOthersTheirOutlines) {
  const plat::qt::DialogSession session;
  const std::vector<TextCase> cases = {
      {"Windows-1252", QString::fromUtf8("Größe 1,5 €"), QTransform(), QByteArray("Gr\xF6\xDF" "e 1,5 \x80"), false},
      {"odd length", QString("abc"), QTransform::fromTranslate(3, 4), QByteArray("abc"), false},
      {"outside the code page", QString::fromUtf8("Щи 12"), QTransform(), QByteArray(), true},
      {"turned", QString("12"), QTransform().rotate(90), QByteArray(), true},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    font.setBold(true);
    const QPointF at(20, 30);
    const QByteArray bytes = paint(QSize(200, 100), 96, [&](QPainter& p) {
      p.setTransform(c.transform);
      p.setFont(font);
      p.setPen(QColor(0, 0, 255));
      p.drawText(at, c.text);
    });
    const WmfFile f = walkMetafile(bytes);
    expectWellFormed(bytes, f);
    const auto texts = f.all(0x0A32);
    QByteArray strings;
    for (const WmfRecord* t : texts) strings += t->params.mid(8, t->s(2));
    EXPECT_EQ(strings, c.onDisk);
    EXPECT_EQ(!f.all(0x0324).empty() || !f.all(0x0538).empty(), c.outlines);
    if (c.outlines) continue;
    ASSERT_EQ(texts.size(), 1u);
    const WmfRecord& t = *texts[0];
    const QPointF base = c.transform.map(at) * 16;
    EXPECT_EQ(t.s(0), std::lround(base.y()));
    EXPECT_EQ(t.s(1), std::lround(base.x()));
    const int length = t.s(2);
    ASSERT_EQ(length, c.onDisk.size());
    EXPECT_EQ(t.s(3), 0);
    EXPECT_EQ(t.params.mid(8, length), c.onDisk);
    // One advance a character after the padded string, adding up to the text's width.
    const int advancesAt = 8 + (length + 1) / 2 * 2;
    ASSERT_EQ(t.params.size(), advancesAt + 2 * length);
    int sum = 0;
    for (int i = 0; i < length; ++i) sum += static_cast<int16_t>(wordAt(t.params, advancesAt + 2 * i));
    Metafile device(QSize(1, 1), 96);
    EXPECT_NEAR(sum, QFontMetricsF(font, &device).horizontalAdvance(c.text) * 16, 1);
    // Its font: 12 pixels, bold, the family's face name.
    const auto fonts = f.all(0x02FB);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0]->s(0), -12 * 16);
    EXPECT_EQ(fonts[0]->s(4), 700);
    EXPECT_EQ(fonts[0]->params.mid(18, 12), QByteArray("DejaVu Sans\0", 12));
    const auto colours = f.all(0x0209);
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_EQ(dwordAt(colours[0]->params, 0), 0x00FF0000u);
  }
}

// How far a reader's picture may lie from Qt's, and why.
struct ReaderBounds {
  const char* reader;
  double mean;         // the mean difference of the channels
  double colourLow;    // the least share of Qt's coloured ink it shows
  int lineThreshold;   // how much darker than white its thinnest lines are at least
  bool pictures;       // whether it places pictures
};

// libwmf draws without smoothing and fills an area's last column and row: it differs at edges
// alone. ImageMagick truncates a pen's width to whole points (a line of one pixel, 0.75 pt, comes
// out as a hairline a few levels darker than white, one of two pixels as 1 pt), takes a character
// height for the height of a line of text, which draws texts a sixth smaller, and scales a
// picture's place twice, so that its painting has no pictures.
const ReaderBounds kReaderBounds[] = {{"libwmf", 4.0, 0.85, 3, true}, {"ImageMagick", 5.0, 0.6, 1, false}};
// A case prints as its reader's name, which the names of the tests in ctest carry.
void PrintTo(const ReaderBounds& bounds, std::ostream* out) { *out << bounds.reader; }

class MetafileRead : public ::testing::TestWithParam<ReaderBounds> {};

// The painting of lines (a grid of thin ones, a line drawn segment by segment and a wide one),
// areas, texts, pictures (one turned), partly transparent colours and a clip shows in each outside
// reader as Qt draws it into a bitmap.
TEST_P(MetafileRead, AnOutsideReaderShowsThePaintingAsQtDrawsIt) {
  const ReaderBounds& bounds = GetParam();
  const plat::qt::testing::OutsideReader& reader = plat::qt::testing::outsideReader(bounds.reader);
  if (const std::string missing = reader.missing(); !missing.empty()) GTEST_SKIP() << missing;
  const plat::qt::DialogSession session;
  const QSize size(240, 240);
  const QRect panel(10, 180, 220, 55);
  QImage tile(16, 8, QImage::Format_RGB32);
  tile.fill(QColor(200, 40, 40));
  const auto draw = [&](QPainter& p) {
    p.fillRect(QRect(QPoint(0, 0), size), QColor(250, 250, 245));
    p.setPen(QPen(QColor(20, 20, 160), 3));
    p.drawLine(10, 10, 230, 60);
    p.setBrush(QColor(40, 160, 40));
    p.drawRect(20, 70, 60, 40);
    p.setBrush(QColor(255, 0, 0, 128));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(100, 70, 60, 60));
    QPainterPath holes;
    holes.addRect(170, 80, 60, 60);
    holes.addRect(185, 95, 30, 30);
    p.setBrush(QColor(0, 0, 0));
    p.drawPath(holes);
    if (bounds.pictures) {
      p.drawImage(QRect(20, 130, 64, 32), tile);
      p.save();
      p.translate(215, 160);
      p.rotate(30);
      p.drawImage(QRect(-12, -6, 24, 12), tile);
      p.restore();
    }
    p.setClipRect(QRect(100, 140, 60, 30));
    p.setBrush(QColor(250, 200, 0));
    p.drawRect(90, 130, 100, 100);
    p.setClipping(false);
    // On white, a grid of lines a pixel wide (Qt's default pen), as a chart's, and a line of two
    // pixels drawn segment by segment, as a chart's series.
    p.fillRect(panel, Qt::white);
    p.setPen(QPen(QColor(200, 200, 200), 1));
    for (int x = panel.left() + 20; x < panel.right(); x += 40)
      p.drawLine(QPointF(x + 0.3, panel.top()), QPointF(x + 0.3, panel.bottom()));
    for (int y = panel.top() + 10; y < panel.bottom(); y += 20)
      p.drawLine(QPointF(panel.left(), y + 0.6), QPointF(panel.right(), y + 0.6));
    p.setPen(QPen(QColor(230, 0, 230), 2));
    QPointF from(panel.left() + 5, panel.bottom() - 5);
    for (int k = 1; k <= 10; ++k) {
      const QPointF to(panel.left() + 5 + 21 * k, k % 2 == 0 ? panel.bottom() - 5 : panel.top() + 5);
      p.drawLine(from, to);
      from = to;
    }
    QFont font("DejaVu Sans");
    font.setPixelSize(14);
    p.setFont(font);
    p.setPen(Qt::black);
    p.setClipRect(QRect(110, 10, 100, 30));  // around the text, which stays whole
    p.drawText(QPointF(120, 30), QString::fromUtf8("Wert 12,5"));
  };
  QImage expected(size, QImage::Format_RGB32);
  expected.fill(Qt::white);
  {
    QPainter p(&expected);
    draw(p);
  }
  const QByteArray bytes = paint(size, 96, draw);
  std::string why;
  const QImage shown = reader.render(bytes, size, &why);
  ASSERT_FALSE(shown.isNull()) << why;
  shown.save(plat::qt::testing::screenshotPath((std::string("metafile_painting_") + reader.name + ".png").c_str()));
  expected.save(plat::qt::testing::screenshotPath("metafile_painting_qt.png"));
  const PictureComparison c = comparePictures(shown, expected, panel, bounds.lineThreshold);
  EXPECT_LT(c.share, 0.02) << "share of differing pixels";
  // Small as it is, the painting is mostly edges, which the two renderers put a pixel apart.
  EXPECT_LT(c.mean, bounds.mean) << "mean difference of the colour channels";
  // The text and the dark frame, which the blur thins out, show with about as many dark pixels;
  // the coloured line on the panel with about as much coloured ink.
  EXPECT_GT(c.darkRatio, 0.9) << "dark pixels";
  EXPECT_LT(c.darkRatio, 1.1) << "dark pixels";
  EXPECT_GT(c.colourRatio, bounds.colourLow) << "coloured ink";
  EXPECT_LT(c.colourRatio, 1.25) << "coloured ink";
  // The thin lines of the panel's grid are there.
  EXPECT_EQ(c.missingLines, std::vector<std::string>{});
  // The measures tell a wrong picture: a white one differs in most of the painted pixels, and one
  // without the panel's lines lacks their ink and the grid.
  QImage blank(size, QImage::Format_RGB32);
  blank.fill(Qt::white);
  EXPECT_GT(plat::qt::testing::differingShare(blank, expected), 0.15);
  EXPECT_GT(plat::qt::testing::meanDifference(blank, expected), 20);
  QImage lineless = expected;
  {
    QPainter p(&lineless);
    p.fillRect(panel, Qt::white);
  }
  const PictureComparison without = comparePictures(lineless, expected, panel, bounds.lineThreshold);
  EXPECT_LT(without.colourRatio, bounds.colourLow);
  EXPECT_FALSE(without.missingLines.empty());
}

INSTANTIATE_TEST_SUITE_P(Readers, MetafileRead, ::testing::ValuesIn(kReaderBounds),
                         [](const ::testing::TestParamInfo<ReaderBounds>& info) {
                           return std::string(info.param.reader);
                         });

}  // namespace
