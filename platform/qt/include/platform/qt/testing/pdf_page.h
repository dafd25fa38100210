#pragma once
// Reads back where a printed PDF file puts things on its pages, in millimetres from the page's
// top-left corner, so that a test can check a print's size and place on paper.
//
//   const PdfPage page = readPdfPage(pdf);
//   ASSERT_EQ(page.pictures.size(), 1u);
//   EXPECT_NEAR(page.pictures[0].width(), 105.8, 0.5);
//   for (const PdfPage& p : readPdfPages(pdf)) ...   // every page, in the document's order
//
// It reads the files that Qt's PDF printer writes: the page's /MediaBox, its one /Contents
// stream (plain or /FlateDecode) and, in that stream, the operators q, Q and cm (the current
// transformation), Do (an external object, a picture, drawn into the unit square of the current
// transformation), and the texts between BT and ET (glyph strings shown with Tj, read back through
// their font's /ToUnicode map; Tm and Td place them). Everything else in the stream is skipped.
#include <QByteArray>
#include <QFile>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <charconv>
#include <map>
#include <optional>
#include <vector>

namespace plat::qt::testing {

struct PdfPage {
  QSizeF size;                    // the page (its /MediaBox), in millimetres
  std::vector<QRectF> pictures;   // every object drawn with Do, in drawing order
  std::vector<QString> texts;     // every text object (BT to ET), in drawing order
  std::vector<QPointF> textOrigins;  // where each of those texts starts: its first glyph's
                                     // origin on the base line
  bool read = false;              // false when the file or its page could not be read
};

namespace pdf_detail {

inline constexpr double kMmPerPoint = 25.4 / 72.0;

inline std::optional<double> number(const QByteArray& token) {
  double v = 0;
  const char* end = token.constData() + token.size();
  const auto [ptr, ec] = std::from_chars(token.constData(), end, v);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

// The bytes of object `id`'s stream, inflated when its dictionary names /FlateDecode.
inline QByteArray objectStream(const QByteArray& pdf, const QByteArray& id) {
  const qsizetype object = pdf.indexOf("\n" + id + " 0 obj");
  if (object < 0) return {};
  const qsizetype start = pdf.indexOf("stream\n", object);
  const qsizetype end = pdf.indexOf("endstream", start);
  if (start < 0 || end < 0) return {};
  const QByteArray dictionary = pdf.mid(object, start - object);
  QByteArray data = pdf.mid(start + 7, end - start - 7);
  if (!dictionary.contains("/FlateDecode")) return data;
  // qUncompress takes the zlib data behind a big-endian size hint; it grows past a small one.
  const quint32 hint = static_cast<quint32>(data.size()) * 16 + 1024;
  QByteArray sized(4, '\0');
  for (int i = 0; i < 4; ++i) sized[i] = static_cast<char>((hint >> (24 - 8 * i)) & 0xff);
  return qUncompress(sized + data);
}

// Splits a content stream into tokens; hexadecimal strings stay whole ("<0001>"), array brackets
// are tokens of their own, literal strings and dictionary brackets are dropped.
inline std::vector<QByteArray> tokens(const QByteArray& s) {
  std::vector<QByteArray> out;
  qsizetype i = 0;
  const auto isSpace = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f'; };
  const auto isDelimiter = [&](char c) {
    return isSpace(c) || c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '/';
  };
  while (i < s.size()) {
    const char c = s[i];
    if (isSpace(c) || c == '>') {
      ++i;
    } else if (c == '[' || c == ']') {
      out.emplace_back(1, c);
      ++i;
    } else if (c == '(') {
      int depth = 0;
      for (; i < s.size(); ++i) {
        if (s[i] == '\\') ++i;
        else if (s[i] == '(') ++depth;
        else if (s[i] == ')' && --depth == 0) break;
      }
      ++i;
    } else if (c == '<' && s.mid(i, 2) == "<<") {
      i += 2;
    } else if (c == '<') {
      const qsizetype close = s.indexOf('>', i);
      const qsizetype end = close < 0 ? s.size() : close + 1;
      out.push_back(s.mid(i, end - i));
      i = end;
    } else {
      qsizetype j = i + 1;
      while (j < s.size() && !isDelimiter(s[j])) ++j;
      out.push_back(s.mid(i, j - i));
      i = j;
    }
  }
  return out;
}

// The UTF-16 text of a hexadecimal string ("<0043006800>").
inline QString hexText(const QByteArray& hex) {
  const QByteArray bytes = QByteArray::fromHex(hex.mid(1, hex.size() - 2));
  QString text;
  for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
    text += QChar(static_cast<char16_t>((static_cast<uchar>(bytes[i]) << 8) | static_cast<uchar>(bytes[i + 1])));
  return text;
}

inline uint hexCode(const QByteArray& hex) { return hex.mid(1, hex.size() - 2).toUInt(nullptr, 16); }

// Glyph code to text of the font that the page's resources name `font` ("/F9"), from the
// bfchar and bfrange sections of its /ToUnicode map.
inline std::map<uint, QString> toUnicode(const QByteArray& pdf, const QByteArray& font) {
  std::map<uint, QString> map;
  // The resource entry "/F9 9 0 R".
  QByteArray fontId;
  for (qsizetype at = pdf.indexOf(font + " "); at >= 0 && fontId.isEmpty(); at = pdf.indexOf(font + " ", at + 1)) {
    const QList<QByteArray> entry = pdf.mid(at + font.size(), 24).simplified().split(' ');
    if (entry.size() >= 3 && number(entry[0]) && entry[1] == "0" && entry[2].startsWith('R')) fontId = entry[0];
  }
  if (fontId.isEmpty()) return map;
  const qsizetype object = pdf.indexOf("\n" + fontId + " 0 obj");
  if (object < 0) return map;
  const QByteArray dictionary = pdf.mid(object, pdf.indexOf("endobj", object) - object);
  const qsizetype reference = dictionary.indexOf("/ToUnicode ");
  if (reference < 0) return map;
  const QByteArray cmap = objectStream(pdf, dictionary.mid(reference + 11, 16).simplified().split(' ').value(0));
  enum { None, Chars, Ranges } section = None;
  std::vector<QByteArray> hex;
  bool list = false;
  for (const QByteArray& token : tokens(cmap)) {
    if (token == "beginbfchar") section = Chars;
    else if (token == "beginbfrange") section = Ranges;
    else if (token == "endbfchar" || token == "endbfrange") section = None;
    if (token == "[") {
      list = true;
      continue;
    }
    if (section == None || (!token.startsWith('<') && token != "]")) {
      hex.clear();
      list = false;
      continue;
    }
    if (token != "]") hex.push_back(token);
    if (section == Chars && hex.size() == 2) {
      map[hexCode(hex[0])] = hexText(hex[1]);
      hex.clear();
    } else if (section == Ranges && hex.size() == 3 && !list) {
      // <first> <last> <text>: the last character counts up from the text's.
      const uint first = hexCode(hex[0]), last = hexCode(hex[1]);
      const QString start = hexText(hex[2]);
      for (uint code = first; code <= last && !start.isEmpty(); ++code)
        map[code] = start.left(start.size() - 1) + QChar(static_cast<char16_t>(start.back().unicode() + code - first));
      hex.clear();
    } else if (section == Ranges && token == "]" && hex.size() >= 2) {
      // <first> <last> [<text> ...]: one text each.
      const uint first = hexCode(hex[0]);
      for (size_t i = 2; i < hex.size(); ++i) map[first + static_cast<uint>(i - 2)] = hexText(hex[i]);
      hex.clear();
      list = false;
    }
  }
  return map;
}

}  // namespace pdf_detail

namespace pdf_detail {

// The page whose object (its dictionary, from "/Type /Page" on) is `object`.
inline PdfPage readPageObject(const QByteArray& pdf, const QByteArray& object) {
  PdfPage page;
  const qsizetype box = object.indexOf("/MediaBox [");
  const qsizetype contents = object.indexOf("/Contents ");
  if (box < 0 || contents < 0) return page;
  const QList<QByteArray> corners = object.mid(box + 11, object.indexOf(']', box) - box - 11).simplified().split(' ');
  if (corners.size() != 4) return page;
  const double pageHeight = number(corners[3]).value_or(0) - number(corners[1]).value_or(0);
  page.size = QSizeF((number(corners[2]).value_or(0) - number(corners[0]).value_or(0)) * kMmPerPoint,
                     pageHeight * kMmPerPoint);
  const QByteArray id = object.mid(contents + 10).simplified().split(' ').value(0);

  // A cm operator multiplies the current transformation from the left: new = M x current; Td
  // does the same to the text line's matrix.
  QTransform current;
  std::vector<QTransform> saved;
  std::vector<double> operands;
  std::map<QByteArray, std::map<uint, QString>> fonts;
  const std::map<uint, QString>* font = nullptr;
  QByteArray lastName, lastString;
  QString text;
  QTransform line;
  QPointF origin;
  bool placed = false;  // the text object's first glyph was placed
  for (const QByteArray& token : tokens(objectStream(pdf, id))) {
    if (const std::optional<double> v = number(token)) {
      operands.push_back(*v);
      continue;
    }
    if (token.startsWith('/')) {
      lastName = token;
      continue;
    }
    if (token.startsWith('<')) {
      lastString = token;
      continue;
    }
    if (token == "BT") {
      text.clear();
      line = QTransform();
      origin = QPointF();
      placed = false;
    } else if (token == "ET") {
      // A font's map may name its blank glyph by the tab that shares it.
      page.texts.push_back(text.replace(QChar('\t'), QChar(' ')));
      page.textOrigins.push_back(origin);
    } else if (token == "Tf") {
      if (!fonts.contains(lastName)) fonts[lastName] = toUnicode(pdf, lastName);
      font = &fonts[lastName];
    } else if (token == "Tm" && operands.size() >= 6) {
      const double* m = operands.data() + operands.size() - 6;
      line = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
    } else if (token == "Td" && operands.size() >= 2) {
      line = QTransform::fromTranslate(operands[operands.size() - 2], operands.back()) * line;
    } else if (token == "Tj" && font != nullptr) {
      if (!placed) {
        const QPointF at = (line * current).map(QPointF(0, 0));
        origin = QPointF(at.x() * kMmPerPoint, (pageHeight - at.y()) * kMmPerPoint);
        placed = true;
      }
      // Two bytes a glyph: Qt writes its fonts with the Identity-H encoding.
      const QByteArray glyphs = QByteArray::fromHex(lastString.mid(1, lastString.size() - 2));
      for (qsizetype i = 0; i + 1 < glyphs.size(); i += 2) {
        const uint code = (static_cast<uchar>(glyphs[i]) << 8) | static_cast<uchar>(glyphs[i + 1]);
        const auto found = font->find(code);
        text += found != font->end() ? found->second : QString(QChar(0xFFFD));
      }
    } else if (token == "q") {
      saved.push_back(current);
    } else if (token == "Q" && !saved.empty()) {
      current = saved.back();
      saved.pop_back();
    } else if (token == "cm" && operands.size() >= 6) {
      const double* m = operands.data() + operands.size() - 6;
      current = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) * current;
    } else if (token == "Do") {
      const QRectF points = current.mapRect(QRectF(0, 0, 1, 1));
      page.pictures.push_back(QRectF(points.left() * kMmPerPoint, (pageHeight - points.bottom()) * kMmPerPoint,
                                     points.width() * kMmPerPoint, points.height() * kMmPerPoint));
    }
    operands.clear();
  }
  page.read = true;
  return page;
}

inline QByteArray readAll(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace pdf_detail

// The first page object of the file (/Type /Page, not the /Pages tree above it).
inline PdfPage readPdfPage(const QString& file) {
  using namespace pdf_detail;
  const QByteArray pdf = readAll(file);
  qsizetype at = 0;
  while ((at = pdf.indexOf("/Type /Page", at)) >= 0 && pdf.mid(at + 11, 1) == "s") ++at;
  if (at < 0) return {};
  return readPageObject(pdf, pdf.mid(at, pdf.indexOf("endobj", at) - at));
}

// Every page, in the order of the page tree's /Kids; empty when the file cannot be read.
inline std::vector<PdfPage> readPdfPages(const QString& file) {
  using namespace pdf_detail;
  const QByteArray pdf = readAll(file);
  std::vector<PdfPage> pages;
  const qsizetype tree = pdf.indexOf("/Type /Pages");
  const qsizetype kids = tree < 0 ? -1 : pdf.indexOf("/Kids", tree);
  const qsizetype open = kids < 0 ? -1 : pdf.indexOf('[', kids);
  if (open < 0) return pages;
  const QList<QByteArray> ids = pdf.mid(open + 1, pdf.indexOf(']', open) - open - 1).simplified().split(' ');
  for (qsizetype i = 0; i + 2 < ids.size(); i += 3) {
    const qsizetype object = pdf.indexOf("\n" + ids[i] + " 0 obj");
    if (object < 0) return {};
    pages.push_back(readPageObject(pdf, pdf.mid(object, pdf.indexOf("endobj", object) - object)));
  }
  return pages;
}

}  // namespace plat::qt::testing
