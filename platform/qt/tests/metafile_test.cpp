// The metafile paint device: the placeable header and the records as the format lays them out,
// read by a walker written here from the format's structure, and the files as an outside reader
// (libwmf) draws them, beside what Qt draws of the same painting into a bitmap.
#include "platform/qt/metafile.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/qt/param_dialog.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/qt/testing/wmf_reader.h"

namespace {

using plat::qt::Metafile;

uint16_t word(const QByteArray& b, qsizetype at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
uint32_t dword(const QByteArray& b, qsizetype at) { return word(b, at) | (uint32_t{word(b, at + 2)} << 16); }

struct WmfRecord {
  uint32_t words = 0;
  uint16_t function = 0;
  QByteArray params;
  int16_t s(int i) const { return static_cast<int16_t>(word(params, 2 * i)); }
};

// A metafile read field by field from its published layout; `fault` says where it breaks it.
struct WmfFile {
  uint32_t key = 0;
  int16_t left = 0, top = 0, right = 0, bottom = 0;
  uint16_t inch = 0, checksum = 0, checksumOfFields = 0;
  uint16_t type = 0, headerWords = 0, version = 0, objects = 0;
  uint32_t sizeWords = 0, maxRecord = 0;
  std::vector<WmfRecord> records;
  std::string fault;

  std::vector<const WmfRecord*> all(uint16_t function) const {
    std::vector<const WmfRecord*> out;
    for (const WmfRecord& r : records)
      if (r.function == function) out.push_back(&r);
    return out;
  }
};

WmfFile walk(const QByteArray& b) {
  WmfFile f;
  if (b.size() < 40) {
    f.fault = "shorter than the two headers";
    return f;
  }
  f.key = dword(b, 0);
  f.left = static_cast<int16_t>(word(b, 6));
  f.top = static_cast<int16_t>(word(b, 8));
  f.right = static_cast<int16_t>(word(b, 10));
  f.bottom = static_cast<int16_t>(word(b, 12));
  f.inch = word(b, 14);
  for (int i = 0; i < 10; ++i) f.checksumOfFields ^= word(b, 2 * i);
  f.checksum = word(b, 20);
  f.type = word(b, 22);
  f.headerWords = word(b, 24);
  f.version = word(b, 26);
  f.sizeWords = dword(b, 28);
  f.objects = word(b, 32);
  f.maxRecord = dword(b, 34);
  qsizetype at = 40;
  while (at < b.size()) {
    if (at + 6 > b.size()) {
      f.fault = "a record cut off at byte " + std::to_string(at);
      return f;
    }
    WmfRecord r;
    r.words = dword(b, at);
    r.function = word(b, at + 4);
    if (r.words < 3 || at + 2 * qsizetype{r.words} > b.size()) {
      f.fault = "a record of a wrong size at byte " + std::to_string(at);
      return f;
    }
    r.params = b.mid(at + 6, 2 * qsizetype{r.words} - 6);
    at += 2 * qsizetype{r.words};
    f.records.push_back(r);
    if (r.function == 0 && at != b.size()) f.fault = "bytes after the end record";
  }
  return f;
}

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
      {"wide picture", QSize(2000, 100), 120, 8, QTransform(), {{1, 1}, {1999, 99}}},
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
    const WmfFile f = walk(bytes);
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
    EXPECT_EQ(dword(pens[0]->params, 6), 0x000000FFu);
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
  const WmfFile f = walk(bytes);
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
  EXPECT_EQ(walk(picture.bytes()).fault, "");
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
  const WmfFile f = walk(bytes);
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
    const WmfFile f = walk(bytes);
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
    for (int i = 0; i < length; ++i) sum += static_cast<int16_t>(word(t.params, advancesAt + 2 * i));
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
    EXPECT_EQ(dword(colours[0]->params, 0), 0x00FF0000u);
  }
}

// The painting of lines, areas, texts, pictures (one turned), partly transparent colours and a
// clip shows in an outside reader as Qt draws it into a bitmap.
TEST(Metafile, AnOutsideReaderShowsThePaintingAsQtDrawsIt) {
  const plat::qt::DialogSession session;
  const QSize size(240, 180);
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
    p.drawImage(QRect(20, 130, 64, 32), tile);
    p.save();
    p.translate(215, 160);
    p.rotate(30);
    p.drawImage(QRect(-12, -6, 24, 12), tile);
    p.restore();
    p.setClipRect(QRect(100, 140, 60, 30));
    p.setBrush(QColor(250, 200, 0));
    p.drawRect(90, 130, 100, 100);
    p.setClipping(false);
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
  const QImage shown = plat::qt::testing::renderMetafile(bytes, size, &why);
  ASSERT_FALSE(shown.isNull()) << why;
  shown.save(plat::qt::testing::screenshotPath("metafile_painting_libwmf.png"));
  expected.save(plat::qt::testing::screenshotPath("metafile_painting_qt.png"));
  const double share = plat::qt::testing::differingShare(shown, expected);
  EXPECT_LT(share, 0.02) << "share of differing pixels";
  const double mean = plat::qt::testing::meanDifference(shown, expected);
  // Small as it is, the painting is mostly edges, which the two renderers put a pixel apart.
  EXPECT_LT(mean, 4.0) << "mean difference of the colour channels";
  // The text and the dark frame, which the blur thins out, show with as many dark pixels.
  const int64_t ink = plat::qt::testing::darkPixels(expected);
  EXPECT_NEAR(static_cast<double>(plat::qt::testing::darkPixels(shown)), static_cast<double>(ink), 0.1 * static_cast<double>(ink));
  // The measure tells a wrong picture: a white one differs in most of the painted pixels.
  QImage blank(size, QImage::Format_RGB32);
  blank.fill(Qt::white);
  EXPECT_GT(plat::qt::testing::differingShare(blank, expected), 0.15);
  EXPECT_GT(plat::qt::testing::meanDifference(blank, expected), 20);
}

}  // namespace
