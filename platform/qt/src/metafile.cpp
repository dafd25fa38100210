#include "platform/qt/metafile.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/codepage.h"

namespace plat::qt {

namespace {

// Record functions.
constexpr uint16_t kEof = 0x0000;
constexpr uint16_t kSaveDc = 0x001E;
constexpr uint16_t kSetBkMode = 0x0102;
constexpr uint16_t kSetPolyFillMode = 0x0106;
constexpr uint16_t kRestoreDc = 0x0127;
constexpr uint16_t kSelectObject = 0x012D;
constexpr uint16_t kSetTextAlign = 0x012E;
constexpr uint16_t kDeleteObject = 0x01F0;
constexpr uint16_t kSetTextColor = 0x0209;
constexpr uint16_t kSetWindowOrg = 0x020B;
constexpr uint16_t kSetWindowExt = 0x020C;
constexpr uint16_t kLineTo = 0x0213;
constexpr uint16_t kMoveTo = 0x0214;
constexpr uint16_t kCreatePen = 0x02FA;
constexpr uint16_t kCreateFont = 0x02FB;
constexpr uint16_t kCreateBrush = 0x02FC;
constexpr uint16_t kPolygon = 0x0324;
constexpr uint16_t kPolyline = 0x0325;
constexpr uint16_t kIntersectClipRect = 0x0416;
constexpr uint16_t kRectangle = 0x041B;
constexpr uint16_t kPolyPolygon = 0x0538;
constexpr uint16_t kExtTextOut = 0x0A32;
constexpr uint16_t kStretchDib = 0x0F43;

constexpr uint16_t kTransparent = 1;
constexpr uint16_t kAlternate = 1, kWinding = 2;
constexpr uint16_t kTaBaseline = 24;
constexpr uint16_t kPsNull = 5;
constexpr uint16_t kBsSolid = 0, kBsNull = 1, kBsHatched = 2;
constexpr uint32_t kSrcCopy = 0x00CC0020;

// The largest side in logical units, and the largest scale: the rest of the 16-bit range keeps
// room for what a painter draws beside the picture.
constexpr double kMaxExtent = 16383;
constexpr double kMaxScale = 16;
// Points in one POLYLINE record; a longer line goes on in the next record from the same point.
constexpr int kPolylineChunk = 8000;
// Objects held at once; beyond them the objects not in use are deleted.
constexpr int kMaxObjects = 128;

enum Kind { kPen, kBrush, kFont, kKinds };

int16_t clamp16(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
}

// A colour as it shows on white paper, as a COLORREF (0x00BBGGRR).
uint32_t colorRef(const QColor& colour, double opacity) {
  const QColor c = colour.toRgb();
  const double a = std::clamp(c.alphaF() * opacity, 0.0, 1.0);
  auto mix = [a](int v) { return static_cast<uint32_t>(std::lround(v * a + 255 * (1 - a))); };
  return mix(c.red()) | (mix(c.green()) << 8) | (mix(c.blue()) << 16);
}

bool visible(const QColor& colour, double opacity) { return colour.alpha() > 0 && opacity > 0; }

// The little-endian words of a record.
class Record {
 public:
  explicit Record(uint16_t function) { put16(function); }
  Record& put16(uint16_t v) {
    bytes_.push_back(static_cast<char>(v & 0xFF));
    bytes_.push_back(static_cast<char>(v >> 8));
    return *this;
  }
  Record& puts(int16_t v) { return put16(static_cast<uint16_t>(v)); }
  Record& put32(uint32_t v) { return put16(static_cast<uint16_t>(v & 0xFFFF)).put16(static_cast<uint16_t>(v >> 16)); }
  Record& putBytes(const char* data, size_t size) {
    bytes_.append(data, size);
    return *this;
  }
  void pad() {
    if (bytes_.size() % 2 != 0) bytes_.push_back('\0');
  }
  // The function and parameters: the record less its size.
  const std::string& body() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace

class MetafileEngine : public QPaintEngine {
 public:
  // Gradients of every coordinate mode are taken here, since their mean colour does not depend on
  // it: a gradient over the object's box (as a chart's background has) that the device did not
  // take QPainter would paint as a picture of the area.
  MetafileEngine(QSize size, int dpi)
      : QPaintEngine(PrimitiveTransform | PixmapTransform | PainterPaths | Antialiasing | AlphaBlend | ConstantOpacity |
                     LinearGradientFill | RadialGradientFill | ConicalGradientFill | ObjectBoundingModeGradients),
        size_(size),
        dpi_(dpi) {
    const double scale = std::min(kMaxScale, kMaxExtent / std::max(size.width(), size.height()));
    scale_ = scale >= 1 ? std::floor(scale) : scale;
  }

  double scale() const { return scale_; }
  const QByteArray& bytes() const { return file_; }
  const std::string& error() const { return error_; }

  bool begin(QPaintDevice*) override {
    records_.clear();
    file_.clear();
    error_.clear();
    maxRecord_ = 0;
    objects_.clear();
    slots_.clear();
    tableSize_ = 0;
    selected_.fill(-1);
    savedSelected_.fill(-1);
    transform_ = QTransform();
    pen_ = QPen();
    brush_ = QBrush();
    clipWanted_ = clipApplied_ = false;
    fillMode_ = kAlternate;
    textColour_ = 0;
    opacity_ = 1;
    position_.reset();
    add(Record(kSetWindowOrg).puts(0).puts(0));
    add(Record(kSetWindowExt).puts(extent(size_.height())).puts(extent(size_.width())));
    add(Record(kSetBkMode).put16(kTransparent));
    add(Record(kSetTextAlign).put16(kTaBaseline));
    add(Record(kSetPolyFillMode).put16(kAlternate));
    return true;
  }

  bool end() override {
    if (clipApplied_) add(Record(kRestoreDc).puts(-1));
    add(Record(kEof));
    if (!error_.empty()) return false;
    const uint16_t width = static_cast<uint16_t>(extent(size_.width()));
    const uint16_t height = static_cast<uint16_t>(extent(size_.height()));
    const uint16_t inch = static_cast<uint16_t>(std::clamp(std::lround(dpi_ * scale_), 1L, 65535L));
    std::array<uint16_t, 10> placeable = {0xCDD7, 0x9AC6, 0, 0, 0, width, height, inch, 0, 0};
    uint16_t checksum = 0;
    for (uint16_t w : placeable) checksum ^= w;
    // The placeable header, then the metafile's own, word by word.
    Record head(placeable[0]);
    for (size_t i = 1; i < placeable.size(); ++i) head.put16(placeable[i]);
    head.put16(checksum);
    const uint64_t words = 9 + records_.size() / 2;
    if (words > UINT32_MAX) return fail("the picture takes more than a metafile holds");
    head.put16(1).put16(9).put16(0x0300).put32(static_cast<uint32_t>(words));
    head.put16(static_cast<uint16_t>(tableSize_)).put32(maxRecord_).put16(0);
    file_ = QByteArray::fromStdString(head.body());
    file_.append(records_.data(), static_cast<qsizetype>(records_.size()));
    records_.clear();
    records_.shrink_to_fit();
    return true;
  }

  void updateState(const QPaintEngineState& state) override {
    const DirtyFlags flags = state.state();
    if (flags & DirtyTransform) transform_ = state.transform();
    if (flags & DirtyPen) pen_ = state.pen();
    if (flags & DirtyBrush) brush_ = state.brush();
    if (flags & DirtyOpacity) opacity_ = state.opacity();
    if (flags & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled | DirtyTransform)) {
      // The painter holds the clip in its own coordinates; in pixels it stays put whatever
      // transform comes later.
      QPainter* p = painter();
      clipWanted_ = p != nullptr && p->hasClipping();
      if (clipWanted_) {
        const QRectF pixels = p->combinedTransform().mapRect(p->clipBoundingRect());
        const QRect units(QPoint(clamp16(pixels.left() * scale_), clamp16(pixels.top() * scale_)),
                          QPoint(clamp16(pixels.right() * scale_), clamp16(pixels.bottom() * scale_)));
        if (clipApplied_ && units != clip_) clipApplied_ = restore();
        clip_ = units;
      }
    }
  }

  void drawPath(const QPainterPath& path) override {
    const QList<QPolygonF> parts = transform_.map(path).toSubpathPolygons();
    draw(parts, path.fillRule() == Qt::WindingFill ? kWinding : kAlternate);
  }

  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    if (count <= 0) return;
    const QPolygonF polygon = transform_.map(QPolygonF(QList<QPointF>(points, points + count)));
    if (mode == PolylineMode) {
      stroke({polygon}, false);
      return;
    }
    QPolygonF closed = polygon;
    if (closed.first() != closed.last()) closed << closed.first();
    draw({closed}, mode == WindingMode ? kWinding : kAlternate);
  }

  void drawRects(const QRectF* rects, int count) override {
    if (transform_.type() > QTransform::TxScale) {
      for (int i = 0; i < count; ++i) {
        QPainterPath path;
        path.addRect(rects[i]);
        drawPath(path);
      }
      return;
    }
    const bool pen = pens(), brush = brushes();
    if (!pen && !brush) return;
    for (int i = 0; i < count; ++i) {
      const QRectF r = transform_.mapRect(rects[i]).normalized();
      const double margin = pen ? penWidth() / 2 : 0;
      prepare(pen ? penRecord() : nullPen(), brush ? brushRecord() : nullBrush(),
              QRectF(r.topLeft() * scale_, r.bottomRight() * scale_).adjusted(-margin, -margin, margin, margin));
      add(Record(kRectangle)
               .puts(clamp16(r.bottom() * scale_))
               .puts(clamp16(r.right() * scale_))
               .puts(clamp16(r.top() * scale_))
               .puts(clamp16(r.left() * scale_)));
    }
  }

  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    const QString text = item.text();
    if (text.isEmpty() || !visible(pen_.color(), opacity_)) return;
    const QFont font(item.font(), paintDevice());
    const Cp1252Encoding encoding = encodeCp1252(text.toStdString());
    const bool upright = transform_.type() <= QTransform::TxScale && transform_.m11() > 0 &&
                         transform_.m11() == transform_.m22();
    if (!encoding.ok() || !upright || static_cast<size_t>(text.size()) != encoding.bytes.size()) {
      // The glyphs' outlines, filled with the pen's colour.
      QPainterPath glyphs;
      glyphs.addText(at, font, text);
      const QBrush brush = brush_;
      const QPen pen = pen_;
      brush_ = QBrush(pen.color());
      pen_ = QPen(Qt::NoPen);
      drawPath(glyphs);
      brush_ = brush;
      pen_ = pen;
      return;
    }
    const double zoom = transform_.m11() * scale_;
    const QFontMetricsF metrics(font, paintDevice());
    std::vector<int16_t> advances;
    advances.reserve(encoding.bytes.size());
    double before = 0;
    for (qsizetype i = 1; i <= text.size(); ++i) {
      const double after = metrics.horizontalAdvance(text.left(i));
      advances.push_back(clamp16(std::lround(after * zoom) - std::lround(before * zoom)));
      before = after;
    }
    // The text's box: its advance, from its ascent to its descent.
    const QRectF box = transform_.mapRect(QRectF(at.x(), at.y() - metrics.ascent(), before, metrics.height()));
    prepareText(fontRecord(font, zoom), QRectF(box.topLeft() * scale_, box.bottomRight() * scale_));
    const uint32_t colour = colorRef(pen_.color(), opacity_);
    if (colour != textColour_) {
      add(Record(kSetTextColor).put32(colour));
      textColour_ = colour;
    }
    const QPointF p = transform_.map(at);
    Record r(kExtTextOut);
    r.puts(clamp16(p.y() * scale_)).puts(clamp16(p.x() * scale_));
    r.puts(static_cast<int16_t>(encoding.bytes.size())).put16(0);
    r.putBytes(encoding.bytes.data(), encoding.bytes.size());
    r.pad();
    for (int16_t a : advances) r.puts(a);
    add(r);
  }

  void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
    drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
  }

  void drawImage(const QRectF& target, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override {
    const QRect from = source.toAlignedRect().intersected(image.rect());
    if (from.isEmpty()) return;
    QImage picture;
    QRectF r = transform_.mapRect(target);
    if (transform_.type() > QTransform::TxScale) {
      // A turned or sheared picture as it shows, in a picture of its box in pixels.
      const QRect box = r.toAlignedRect().intersected(QRect(-32767, -32767, 65534, 65534));
      if (box.isEmpty()) return;
      if (int64_t{box.width()} * box.height() > (int64_t{1} << 28)) {
        fail("a picture in the drawing is larger than a metafile record holds");
        return;
      }
      picture = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
      picture.fill(Qt::transparent);
      QPainter p(&picture);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.setTransform(transform_ * QTransform::fromTranslate(-box.left(), -box.top()));
      p.drawImage(target, image, source);
      r = box;
    } else {
      picture = image.copy(from);
    }
    // A DIB's sides are 16-bit in the record; a larger picture is scaled down to fit.
    if (picture.width() > 32767 || picture.height() > 32767)
      picture = picture.scaled(std::min(picture.width(), 32767), std::min(picture.height(), 32767),
                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // On white paper, as every colour of the format.
    QImage flat(picture.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    {
      QPainter p(&flat);
      p.setOpacity(opacity_);
      p.drawImage(0, 0, picture);
    }
    const int w = flat.width(), h = flat.height();
    const uint32_t stride = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
    const uint64_t pixels = uint64_t{stride} * static_cast<uint32_t>(h);
    if (pixels > (uint64_t{1} << 30)) {
      fail("a picture in the drawing is larger than a metafile record holds");
      return;
    }
    prepareImage(QRectF(r.topLeft() * scale_, r.bottomRight() * scale_));
    Record rec(kStretchDib);
    rec.put32(kSrcCopy).put16(0);
    rec.puts(static_cast<int16_t>(h)).puts(static_cast<int16_t>(w)).puts(0).puts(0);
    const int16_t left = clamp16(r.left() * scale_), top = clamp16(r.top() * scale_);
    rec.puts(static_cast<int16_t>(clamp16(r.bottom() * scale_) - top))
        .puts(static_cast<int16_t>(clamp16(r.right() * scale_) - left))
        .puts(top)
        .puts(left);
    rec.put32(40).put32(static_cast<uint32_t>(w)).put32(static_cast<uint32_t>(h)).put16(1).put16(24);
    rec.put32(0).put32(static_cast<uint32_t>(pixels)).put32(0).put32(0).put32(0).put32(0);
    std::string row(stride, '\0');
    for (int y = h - 1; y >= 0; --y) {
      const uchar* line = flat.constScanLine(y);
      for (int x = 0; x < w; ++x) {
        row[static_cast<size_t>(x) * 3] = static_cast<char>(line[x * 3 + 2]);
        row[static_cast<size_t>(x) * 3 + 1] = static_cast<char>(line[x * 3 + 1]);
        row[static_cast<size_t>(x) * 3 + 2] = static_cast<char>(line[x * 3]);
      }
      rec.putBytes(row.data(), row.size());
    }
    add(rec);
  }

  Type type() const override { return User; }

 private:
  bool pens() const { return pen_.style() != Qt::NoPen && visible(pen_.color(), opacity_); }
  bool brushes() const { return brush_.style() != Qt::NoBrush && visible(brushColour(), opacity_); }

  int16_t extent(int pixels) const { return clamp16(pixels * scale_); }

  bool fail(const std::string& why) {
    if (error_.empty()) error_ = why;
    return false;
  }

  // Appends a record with its size.
  void add(const Record& record) {
    const std::string& body = record.body();
    const uint64_t words = 2 + body.size() / 2;
    if (words > UINT32_MAX) {
      fail("a drawing is larger than a metafile record holds");
      return;
    }
    maxRecord_ = std::max(maxRecord_, static_cast<uint32_t>(words));
    const uint32_t w = static_cast<uint32_t>(words);
    const char size[4] = {static_cast<char>(w & 0xFF), static_cast<char>((w >> 8) & 0xFF),
                          static_cast<char>((w >> 16) & 0xFF), static_cast<char>(w >> 24)};
    records_.insert(records_.end(), size, size + 4);
    records_.insert(records_.end(), body.begin(), body.end());
  }

  // --- objects ------------------------------------------------------------------------------
  Record nullPen() const { return Record(kCreatePen).put16(kPsNull).puts(0).puts(0).put32(0); }
  Record nullBrush() const { return Record(kCreateBrush).put16(kBsNull).put32(0).put16(0); }

  Record penRecord() const {
    uint16_t style = 0;
    switch (pen_.style()) {
      case Qt::DashLine: style = 1; break;
      case Qt::DotLine: style = 2; break;
      case Qt::DashDotLine: style = 3; break;
      case Qt::DashDotDotLine: style = 4; break;
      default: break;
    }
    // A line of a pixel or less is a plain pen, whose ends and corners do not show at that width;
    // a wider one keeps the ends and joins the painter asked for.
    if (penPixels() > 1) {
      switch (pen_.capStyle()) {
        case Qt::FlatCap: style |= 0x0200; break;
        case Qt::SquareCap: style |= 0x0100; break;
        default: break;
      }
      switch (pen_.joinStyle()) {
        case Qt::MiterJoin:
        case Qt::SvgMiterJoin: style |= 0x2000; break;
        case Qt::BevelJoin: style |= 0x1000; break;
        default: break;
      }
    }
    return Record(kCreatePen).put16(style).puts(penWidth()).puts(0).put32(colorRef(pen_.color(), opacity_));
  }

  // The pen's width in logical units (one at least), and in pixels: a cosmetic pen keeps its width
  // in pixels whatever the transform, and a width of 0 is one pixel.
  int16_t penWidth() const { return std::max<int16_t>(1, clamp16(penPixels() * scale_)); }
  double penPixels() const {
    if (pen_.isCosmetic()) return std::max(1.0, pen_.widthF());
    return pen_.widthF() * std::sqrt(std::abs(transform_.determinant()));
  }

  Record brushRecord() const {
    uint16_t style = kBsSolid, hatch = 0;
    double density = 1;
    switch (brush_.style()) {
      case Qt::HorPattern: style = kBsHatched; hatch = 0; break;
      case Qt::VerPattern: style = kBsHatched; hatch = 1; break;
      case Qt::FDiagPattern: style = kBsHatched; hatch = 2; break;
      case Qt::BDiagPattern: style = kBsHatched; hatch = 3; break;
      case Qt::CrossPattern: style = kBsHatched; hatch = 4; break;
      case Qt::DiagCrossPattern: style = kBsHatched; hatch = 5; break;
      // The dense patterns as the share of the area they cover.
      case Qt::Dense1Pattern: density = 0.94; break;
      case Qt::Dense2Pattern: density = 0.88; break;
      case Qt::Dense3Pattern: density = 0.63; break;
      case Qt::Dense4Pattern: density = 0.5; break;
      case Qt::Dense5Pattern: density = 0.37; break;
      case Qt::Dense6Pattern: density = 0.12; break;
      case Qt::Dense7Pattern: density = 0.06; break;
      default: break;
    }
    return Record(kCreateBrush).put16(style).put32(colorRef(brushColour(), opacity_ * density)).put16(hatch);
  }

  // A gradient's colour is the mean of its stops over its length; every other brush has one.
  QColor brushColour() const {
    const QGradient* gradient = brush_.gradient();
    if (gradient == nullptr || gradient->stops().isEmpty()) return brush_.color();
    const QGradientStops stops = gradient->stops();
    double r = 0, g = 0, b = 0, a = 0;
    auto add = [&](const QColor& c, double weight) {
      r += c.redF() * weight;
      g += c.greenF() * weight;
      b += c.blueF() * weight;
      a += c.alphaF() * weight;
    };
    add(stops.first().second, stops.first().first);
    for (qsizetype i = 1; i < stops.size(); ++i) {
      const double weight = (stops[i].first - stops[i - 1].first) / 2;
      add(stops[i - 1].second, weight);
      add(stops[i].second, weight);
    }
    add(stops.last().second, 1 - stops.last().first);
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a));
  }

  Record fontRecord(const QFont& font, double zoom) const {
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi_ / 72.0;
    Record r(kCreateFont);
    r.puts(static_cast<int16_t>(-std::max<int16_t>(1, clamp16(pixels * zoom)))).puts(0).puts(0).puts(0);
    r.puts(static_cast<int16_t>(std::clamp(static_cast<int>(font.weight()), 1, 1000)));
    // The family and pitch of the font the text was measured in, by which a reader without that
    // face picks a like one.
    const QFontInfo used(font);
    uint8_t family = 0;
    switch (used.styleHint() != QFont::AnyStyle ? used.styleHint() : font.styleHint()) {
      case QFont::SansSerif: family = 0x20; break;
      case QFont::Serif: family = 0x10; break;
      case QFont::TypeWriter:
      case QFont::Monospace: family = 0x30; break;
      default: break;
    }
    const char flags[8] = {static_cast<char>(font.style() != QFont::StyleNormal ? 1 : 0),
                           static_cast<char>(font.underline() ? 1 : 0),
                           static_cast<char>(font.strikeOut() ? 1 : 0),
                           0,  // ANSI_CHARSET
                           0,
                           0,
                           0,
                           static_cast<char>(family | (used.fixedPitch() ? 1 : 2))};
    r.putBytes(flags, sizeof flags);
    // The face name of the family the text was measured in (not an alias such as "Sans Serif"),
    // NUL-terminated in 32 bytes; a family the code page cannot hold leaves the choice to the
    // reader.
    std::string face = encodeCp1252(used.family().toStdString()).bytes;
    face.resize(31);
    face.push_back('\0');
    face.resize(std::strlen(face.c_str()));
    face.resize(32, '\0');
    r.putBytes(face.data(), face.size());
    return r;
  }

  // Makes the objects wanted current (a kind without one stays as it is) for a drawing within
  // `bounds` (logical units), applying the clip first: a RESTOREDC brings back the objects
  // selected at its SAVEDC.
  void prepare(const Record& pen, const Record& brush, const QRectF& bounds) { use({&pen, &brush, nullptr}, bounds); }
  void prepareText(const Record& font, const QRectF& bounds) { use({nullptr, nullptr, &font}, bounds); }
  void prepareImage(const QRectF& bounds) { use({nullptr, nullptr, nullptr}, bounds); }

  void use(const std::array<const Record*, kKinds>& wanted, const QRectF& bounds) {
    int missing = 0;
    for (const Record* r : wanted)
      if (r != nullptr && objects_.find(r->body()) == objects_.end()) ++missing;
    if (missing > 0 && static_cast<int>(objects_.size()) + missing > kMaxObjects) dropUnused();
    applyClip(bounds);
    for (int k = 0; k < kKinds; ++k) {
      if (wanted[k] == nullptr) continue;
      auto found = objects_.find(wanted[k]->body());
      int index;
      if (found != objects_.end()) {
        index = found->second;
      } else {
        index = static_cast<int>(std::find(slots_.begin(), slots_.end(), false) - slots_.begin());
        if (index == static_cast<int>(slots_.size())) slots_.push_back(false);
        slots_[static_cast<size_t>(index)] = true;
        tableSize_ = std::max(tableSize_, index + 1);
        objects_.emplace(wanted[k]->body(), index);
        add(*wanted[k]);
      }
      if (selected_[k] != index) {
        add(Record(kSelectObject).put16(static_cast<uint16_t>(index)));
        selected_[k] = index;
      }
    }
  }

  // Deletes every object that no state of the device, the current one nor the one a RESTOREDC
  // brings back, has selected.
  void dropUnused() {
    if (clipApplied_) clipApplied_ = restore();
    for (auto it = objects_.begin(); it != objects_.end();) {
      const int index = it->second;
      if (std::find(selected_.begin(), selected_.end(), index) != selected_.end()) {
        ++it;
        continue;
      }
      add(Record(kDeleteObject).put16(static_cast<uint16_t>(index)));
      slots_[static_cast<size_t>(index)] = false;
      it = objects_.erase(it);
    }
  }

  // Ends the clip; always false, the clip then no longer applied.
  bool restore() {
    add(Record(kRestoreDc).puts(-1));
    position_.reset();
    selected_ = savedSelected_;
    return false;
  }

  // A drawing that lies within the clip is drawn without it: fewer records, and readers that
  // clip texts wrongly show it whole.
  void applyClip(const QRectF& bounds) {
    const bool needed = clipWanted_ && !QRectF(clip_).contains(bounds);
    if (clipApplied_ == needed) return;
    if (clipApplied_) {
      clipApplied_ = restore();
      return;
    }
    add(Record(kSaveDc));
    position_.reset();
    savedSelected_ = selected_;
    add(Record(kIntersectClipRect)
             .puts(static_cast<int16_t>(clip_.bottom()))
             .puts(static_cast<int16_t>(clip_.right()))
             .puts(static_cast<int16_t>(clip_.top()))
             .puts(static_cast<int16_t>(clip_.left())));
    clipApplied_ = true;
  }

  // --- shapes -------------------------------------------------------------------------------
  using Points = std::vector<std::pair<int16_t, int16_t>>;

  Points units(const QPolygonF& polygon) const {
    Points out;
    out.reserve(static_cast<size_t>(polygon.size()));
    for (const QPointF& p : polygon) {
      const std::pair<int16_t, int16_t> u(clamp16(p.x() * scale_), clamp16(p.y() * scale_));
      if (out.empty() || out.back() != u) out.push_back(u);
    }
    return out;
  }

  // The box around the points, and around the pen's width where they are outlined.
  QRectF bounds(const std::vector<Points>& shapes, bool outlined) const {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const Points& s : shapes)
      for (const auto& [x, y] : s) {
        left = std::min<int>(left, x);
        right = std::max<int>(right, x);
        top = std::min<int>(top, y);
        bottom = std::max<int>(bottom, y);
      }
    const double margin = outlined ? penWidth() / 2.0 + 1 : 0;
    return QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(-margin, -margin, margin, margin);
  }

  // Parts already in device pixels: filled with the brush by `fillMode`, outlined with the pen.
  void draw(const QList<QPolygonF>& parts, uint16_t fillMode) {
    const bool pen = pens(), brush = brushes();
    if (parts.isEmpty() || (!pen && !brush)) return;
    bool closed = true;
    for (const QPolygonF& p : parts) closed = closed && p.size() > 2 && p.first() == p.last();
    if (brush) {
      if (!fill(parts, fillMode, pen && closed)) return;
      if (pen && closed) return;
    }
    if (pen) stroke(parts, closed);
  }

  bool fill(const QList<QPolygonF>& parts, uint16_t fillMode, bool outline) {
    std::vector<Points> shapes;
    size_t total = 0;
    for (const QPolygonF& p : parts) {
      auto u = units(p);
      if (u.size() < 3) continue;
      total += u.size();
      shapes.push_back(std::move(u));
    }
    if (shapes.empty()) return true;
    const bool holds = shapes.size() <= 65535 && std::all_of(shapes.begin(), shapes.end(), [](const Points& shape) {
      return shape.size() <= 65535;
    });
    if (!holds) return fail("an area of the drawing has more points than a metafile record holds");
    prepare(outline ? penRecord() : nullPen(), brushRecord(), bounds(shapes, outline));
    if (fillMode != fillMode_) {
      add(Record(kSetPolyFillMode).put16(fillMode));
      fillMode_ = fillMode;
    }
    if (shapes.size() == 1 && total <= 32767) {
      Record r(kPolygon);
      r.puts(static_cast<int16_t>(total));
      for (const auto& [x, y] : shapes.front()) r.puts(x).puts(y);
      add(r);
      return true;
    }
    Record r(kPolyPolygon);
    r.put16(static_cast<uint16_t>(shapes.size()));
    for (const auto& s : shapes) r.put16(static_cast<uint16_t>(s.size()));
    for (const auto& s : shapes)
      for (const auto& [x, y] : s) r.puts(x).puts(y);
    add(r);
    return true;
  }

  void stroke(const QList<QPolygonF>& parts, bool closed) {
    if (!pens()) return;
    std::vector<Points> lines;
    for (const QPolygonF& p : parts) {
      auto u = units(p);
      if (u.empty()) continue;
      // A dot still shows as one: a line of zero length.
      if (u.size() == 1) u.push_back(u.front());
      lines.push_back(std::move(u));
    }
    if (lines.empty()) return;
    prepare(penRecord(), nullBrush(), bounds(lines, true));
    for (const Points& u : lines) {
      if (closed && u.size() >= 3 && u.size() <= 32767) {
        Record r(kPolygon);
        r.puts(static_cast<int16_t>(u.size()));
        for (const auto& [x, y] : u) r.puts(x).puts(y);
        add(r);
        continue;
      }
      for (size_t from = 0; from + 1 < u.size(); from += kPolylineChunk - 1)
        polyline(u, from, std::min(u.size(), from + kPolylineChunk));
    }
  }

  // The points [from, to) as one line. A line of one segment is a LINETO from the current
  // position, moved there first unless the segment before ended there: ImageMagick's reader draws
  // no POLYLINE of two points, and Qt draws many lines segment by segment, a chart's grid, axes
  // and series among them.
  void polyline(const Points& u, size_t from, size_t to) {
    if (to - from >= 3) {
      Record r(kPolyline);
      r.puts(static_cast<int16_t>(to - from));
      for (size_t i = from; i < to; ++i) r.puts(u[i].first).puts(u[i].second);
      add(r);
      return;
    }
    if (position_ != u[from]) add(Record(kMoveTo).puts(u[from].second).puts(u[from].first));
    add(Record(kLineTo).puts(u[from + 1].second).puts(u[from + 1].first));
    position_ = u[from + 1];
  }

  QSize size_;
  int dpi_;
  double scale_ = 1;
  std::vector<char> records_;
  QByteArray file_;
  std::string error_;
  uint32_t maxRecord_ = 0;
  // Each object's creation record (less its size) and its index in the object table.
  std::map<std::string, int> objects_;
  std::vector<bool> slots_;
  int tableSize_ = 0;
  std::array<int, kKinds> selected_{};
  std::array<int, kKinds> savedSelected_{};
  QTransform transform_;
  QPen pen_;
  QBrush brush_;
  double opacity_ = 1;
  bool clipWanted_ = false, clipApplied_ = false;
  QRect clip_;
  uint16_t fillMode_ = kAlternate;
  uint32_t textColour_ = 0;
  // The device context's current position where a LINETO left it; unknown after a SAVEDC or a
  // RESTOREDC, which keep or bring back a position of their own.
  std::optional<std::pair<int16_t, int16_t>> position_;
};

Metafile::Metafile(QSize size, int dpi)
    : size_(size.expandedTo(QSize(1, 1))),
      dpi_(std::clamp(dpi, 1, 4096)),
      engine_(std::make_unique<MetafileEngine>(size_, dpi_)) {}

Metafile::~Metafile() = default;

QPaintEngine* Metafile::paintEngine() const { return engine_.get(); }

const QByteArray& Metafile::bytes() const { return engine_->bytes(); }

const std::string& Metafile::error() const { return engine_->error(); }

double Metafile::scale() const { return engine_->scale(); }

int Metafile::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    case PdmWidthMM: return static_cast<int>(std::lround(size_.width() * 25.4 / dpi_));
    case PdmHeightMM: return static_cast<int>(std::lround(size_.height() * 25.4 / dpi_));
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 24;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dpi_;
    case PdmDevicePixelRatio: return 1;
    default: return QPaintDevice::metric(metric);
  }
}

}  // namespace plat::qt
