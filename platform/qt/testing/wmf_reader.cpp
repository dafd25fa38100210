#include "platform/qt/testing/wmf_reader.h"

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <QColor>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <vector>

namespace plat::qt::testing {

namespace {

// The folder that holds DejaVuSans.ttf, or "" where none of the usual ones does.
std::string dejaVuFolder() {
  for (const char* folder : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu"})
    if (std::filesystem::exists(std::filesystem::path(folder) / "DejaVuSans.ttf")) return folder;
  return "";
}

// A field of the placeable header: the box (left, top, right, bottom at bytes 6 to 12) and the
// units per inch (byte 14).
int16_t headerField(const QByteArray& data, int at) {
  return static_cast<int16_t>(static_cast<uint8_t>(data[at]) | (static_cast<uint8_t>(data[at + 1]) << 8));
}

// ImageMagick's program and the first arguments that make it convert, with the formats it lists;
// found once.
struct ImageMagick {
  QString program;
  QStringList convert;
  std::string missing;
};

const ImageMagick& imageMagick() {
  static const ImageMagick found = [] {
    ImageMagick m;
    // Version 7 converts through `magick`; version 6 has `convert` alone.
    if (const QString magick = QStandardPaths::findExecutable("magick"); !magick.isEmpty()) {
      m.program = magick;
    } else if (const QString convert = QStandardPaths::findExecutable("convert"); !convert.isEmpty()) {
      m.program = convert;
    } else {
      m.missing = "ImageMagick is not installed (neither magick nor convert is on the path)";
      return m;
    }
    QProcess list;
    list.start(m.program, {"-list", "format"});
    if (!list.waitForFinished(30000) || list.exitStatus() != QProcess::NormalExit || list.exitCode() != 0) {
      list.kill();
      list.waitForFinished();
      m.missing = m.program.toStdString() + " -list format failed";
      return m;
    }
    // A line "WMF* WMF r-- Windows Meta File": the format, its coder, and 'r' for a reader.
    static const QRegularExpression reader(R"(^\s*WMF\*?\s+\S+\s+r)", QRegularExpression::MultilineOption);
    if (!reader.match(QString::fromLocal8Bit(list.readAllStandardOutput())).hasMatch())
      m.missing = m.program.toStdString() + " has no reader of WMF (its coder comes with ImageMagick's extra codecs)";
    return m;
  }();
  return found;
}

// Each pixel the mean of the 3 x 3 pixels around it (fewer at the edges).
QImage boxBlur(const QImage& picture) {
  const QImage in = picture.convertToFormat(QImage::Format_RGB32);
  QImage out(in.size(), QImage::Format_RGB32);
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x) {
      int r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int yy = y + dy, xx = x + dx;
          if (yy < 0 || xx < 0 || yy >= in.height() || xx >= in.width()) continue;
          const QRgb c = in.pixel(xx, yy);
          r += qRed(c);
          g += qGreen(c);
          b += qBlue(c);
          ++n;
        }
      out.setPixel(x, y, qRgb(r / n, g / n, b / n));
    }
  return out;
}

// The differences of the three colour channels at each pixel of two pictures of one size, both
// blurred over 3 x 3 pixels, handed to `each`.
template <class F>
void forEachBlurredDifference(const QImage& a, const QImage& b, F each) {
  const QImage x = boxBlur(a), y = boxBlur(b);
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      each(std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)));
    }
}

}  // namespace

QImage renderMetafile(const QByteArray& bytes, QSize size, std::string* why) {
  auto refuse = [why](const std::string& text) {
    if (why != nullptr) *why = text;
    return QImage();
  };
  const std::string folder = dejaVuFolder();
  std::vector<std::string> names;
  std::vector<char*> dirs;
  std::vector<wmfMapping> files;
  // Every PostScript name libwmf maps a face to, onto the DejaVu file of its family and style.
  const char* families[][5] = {
      {"Helvetica", "DejaVuSans", "DejaVuSans-Oblique", "DejaVuSans-Bold", "DejaVuSans-BoldOblique"},
      {"Times", "DejaVuSerif", "DejaVuSerif-Italic", "DejaVuSerif-Bold", "DejaVuSerif-BoldItalic"},
      {"Courier", "DejaVuSansMono", "DejaVuSansMono-Oblique", "DejaVuSansMono-Bold", "DejaVuSansMono-BoldOblique"},
  };
  const char* styles[][4] = {{"Helvetica", "Helvetica-Oblique", "Helvetica-Bold", "Helvetica-BoldOblique"},
                             {"Times-Roman", "Times-Italic", "Times-Bold", "Times-BoldItalic"},
                             {"Courier", "Courier-Oblique", "Courier-Bold", "Courier-BoldOblique"}};
  if (!folder.empty()) {
    names.reserve(32);
    for (int f = 0; f < 3; ++f)
      for (int s = 0; s < 4; ++s) {
        names.push_back(styles[f][s]);
        names.push_back(folder + "/" + families[f][s + 1] + ".ttf");
      }
    for (size_t i = 0; i < names.size(); i += 2)
      files.push_back(wmfMapping{names[i].data(), names[i + 1].data(), FT_ENCODING_NONE});
    files.push_back(wmfMapping{nullptr, nullptr, FT_ENCODING_NONE});
  }
  std::string dir = folder;
  if (!folder.empty()) dirs.push_back(dir.data());
  dirs.push_back(nullptr);

  wmfAPI_Options options{};
  options.function = wmf_gd_function;
  unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_DEBUG;
  if (!folder.empty()) {
    options.fontdirs = dirs.data();
    options.font.ps = files.data();
    flags |= WMF_OPT_FONTDIRS | WMF_OPT_FONTMAP;
  }
  wmfAPI* api = nullptr;
  if (wmf_api_create(&api, flags, &options) != wmf_E_None) return refuse("libwmf did not start");
  struct Destroy {
    wmfAPI* api;
    ~Destroy() { wmf_api_destroy(api); }
  } destroy{api};
  QByteArray data = bytes;
  if (data.size() < 22) return refuse("no placeable header");
  if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(data.data()), data.size()) != wmf_E_None)
    return refuse("libwmf did not open the metafile");
  wmfD_Rect box;
  if (wmf_scan(api, 0, &box) != wmf_E_None) return refuse("libwmf refused the metafile in its scan");
  // The picture is the placeable header's box, as other readers take it, not the extent of what
  // the records draw (which the scan gives, clips left out). libwmf's device units are points.
  const auto field = [&data](int at) { return headerField(data, at); };
  const double inch = static_cast<uint16_t>(field(14));
  if (inch <= 0) return refuse("the metafile gives no units per inch");
  box.TL.x = static_cast<float>(field(6) * 72 / inch);
  box.TL.y = static_cast<float>(field(8) * 72 / inch);
  box.BR.x = static_cast<float>(field(10) * 72 / inch);
  box.BR.y = static_cast<float>(field(12) * 72 / inch);
  wmf_gd_t* gd = WMF_GD_GetData(api);
  gd->type = wmf_gd_image;
  gd->width = static_cast<unsigned>(size.width());
  gd->height = static_cast<unsigned>(size.height());
  gd->bbox = box;
  if (wmf_play(api, 0, &box) != wmf_E_None) return refuse("libwmf refused the metafile in its play");
  if (gd->gd_image == nullptr) return refuse("libwmf drew no picture");
  const int* pixels = wmf_gd_image_pixels(gd->gd_image);
  QImage out(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      // gd's true colours: 7 bits of transparency above RGB; transparent shows the white paper.
      const unsigned v = static_cast<unsigned>(pixels[y * size.width() + x]);
      const double opaque = 1.0 - ((v >> 24) & 0x7F) / 127.0;
      auto mix = [opaque](unsigned c) { return static_cast<int>(c * opaque + 255 * (1 - opaque) + 0.5); };
      line[x] = qRgb(mix((v >> 16) & 0xFF), mix((v >> 8) & 0xFF), mix(v & 0xFF));
    }
  }
  wmf_mem_close(api);
  return out;
}

std::string imageMagickMissing() { return imageMagick().missing; }

QImage renderMetafileWithImageMagick(const QByteArray& bytes, QSize size, std::string* why) {
  auto refuse = [why](const std::string& text) {
    if (why != nullptr) *why = text;
    return QImage();
  };
  const ImageMagick& magick = imageMagick();
  if (!magick.missing.empty()) return refuse(magick.missing);
  if (bytes.size() < 22) return refuse("no placeable header");
  const int width = headerField(bytes, 10) - headerField(bytes, 6);
  const auto inch = static_cast<uint16_t>(headerField(bytes, 14));
  if (width <= 0 || inch == 0) return refuse("the placeable header gives no box or no units per inch");
  QTemporaryDir dir;
  if (!dir.isValid()) return refuse("no temporary folder for the metafile");
  const QString file = dir.filePath("picture.wmf");
  {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
      return refuse("the metafile was not written for ImageMagick");
  }
  // The box at `size` pixels: so many dots per inch.
  const double density = static_cast<double>(size.width()) * inch / width;
  QProcess convert;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("MAGICK_THREAD_LIMIT", "1");  // beside the other tests that run at once
  convert.setProcessEnvironment(environment);
  convert.start(magick.program, QStringList{"-density", QString::number(density, 'f', 4), file, "-background", "white",
                                            "-alpha", "remove", "-alpha", "off", "png:-"});
  if (!convert.waitForFinished(60000)) {
    convert.kill();
    convert.waitForFinished();
    return refuse("ImageMagick did not finish within 60 seconds");
  }
  const QByteArray png = convert.readAllStandardOutput();
  if (convert.exitStatus() != QProcess::NormalExit || convert.exitCode() != 0 || png.isEmpty())
    return refuse("ImageMagick refused the metafile: " + convert.readAllStandardError().trimmed().toStdString());
  QImage out = QImage::fromData(png, "PNG");
  if (out.isNull()) return refuse("ImageMagick wrote no PNG picture");
  if (out.size() != size)
    return refuse("ImageMagick drew the metafile at " + std::to_string(out.width()) + " x " + std::to_string(out.height()) +
                  " pixels");
  return out.convertToFormat(QImage::Format_RGB32);
}

double differingShare(const QImage& a, const QImage& b, int threshold) {
  if (a.size() != b.size() || a.isNull()) return 1;
  int64_t differing = 0;
  forEachBlurredDifference(a, b, [&](int r, int g, int bl) {
    if (std::max({r, g, bl}) > threshold) ++differing;
  });
  return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

double meanDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return 255;
  double sum = 0;
  forEachBlurredDifference(a, b, [&](int r, int g, int bl) { sum += r + g + bl; });
  return sum / (3.0 * a.width() * a.height());
}

double colourInk(const QImage& picture) {
  const QImage in = picture.convertToFormat(QImage::Format_RGB32);
  double ink = 0;
  for (int y = 0; y < in.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(in.constScanLine(y));
    for (int x = 0; x < in.width(); ++x) {
      const QRgb c = line[x];
      ink += (std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)})) / 255.0;
    }
  }
  return ink;
}

namespace {

// How much darker than white a pixel of a line in the expected picture is at least: the faint
// edge that smoothing lays beside a line of a pixel is left to the reader.
constexpr int kLineInExpected = 12;

// Whether a pixel is darker than white by more than `threshold` in some channel, and whether it is
// also grey (its channels within 24 of each other).
bool drawn(QRgb c, int threshold) { return 255 - std::min({qRed(c), qGreen(c), qBlue(c)}) > threshold; }
bool greyDrawn(QRgb c, int threshold) {
  const int spread = std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
  return drawn(c, threshold) && spread <= 24;
}

}  // namespace

std::vector<std::string> missingLines(const QImage& shown, const QImage& expected, QRect area, int threshold) {
  const QImage want = expected.convertToFormat(QImage::Format_RGB32);
  const QImage there = shown.convertToFormat(QImage::Format_RGB32);
  area = area.intersected(want.rect()).intersected(there.rect());
  std::vector<std::string> missing;
  for (const bool rows : {true, false}) {
    const int count = rows ? area.height() : area.width(), length = rows ? area.width() : area.height();
    // Pixel k of line i, and its neighbours across the line.
    const auto at = [&](const QImage& picture, int i, int k) {
      return rows ? picture.pixel(area.left() + k, area.top() + i) : picture.pixel(area.left() + i, area.top() + k);
    };
    for (int i = 0; i < count; ++i) {
      int grey = 0, shownToo = 0;
      for (int k = 0; k < length; ++k) {
        if (!greyDrawn(at(want, i, k), kLineInExpected)) continue;
        ++grey;
        for (int d = std::max(0, i - 1); d <= std::min(count - 1, i + 1); ++d)
          if (drawn(at(there, d, k), threshold)) {
            ++shownToo;
            break;
          }
      }
      // A line of grey across the area, where `shown` has drawn too along three quarters of it.
      if (grey * 4 >= length * 3 && shownToo * 4 < grey * 3)
        missing.push_back((rows ? "row " : "column ") + std::to_string((rows ? area.top() : area.left()) + i));
    }
  }
  return missing;
}

int64_t darkPixels(const QImage& picture, int below) {
  const QImage in = picture.convertToFormat(QImage::Format_RGB32);
  int64_t n = 0;
  for (int y = 0; y < in.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(in.constScanLine(y));
    for (int x = 0; x < in.width(); ++x)
      if (std::max({qRed(line[x]), qGreen(line[x]), qBlue(line[x])}) < below) ++n;
  }
  return n;
}

PictureComparison comparePictures(const QImage& shown, const QImage& expected, QRect drawing, int lineThreshold) {
  PictureComparison c;
  c.share = differingShare(shown, expected);
  c.mean = meanDifference(shown, expected);
  const auto ratio = [](double there, double wanted) {
    return wanted > 0 ? there / wanted : there > 0 ? std::numeric_limits<double>::infinity() : 1.0;
  };
  c.darkRatio = ratio(static_cast<double>(darkPixels(shown)), static_cast<double>(darkPixels(expected)));
  c.colourRatio = ratio(colourInk(shown.copy(drawing)), colourInk(expected.copy(drawing)));
  c.missingLines = missingLines(shown, expected, drawing, lineThreshold);
  return c;
}

namespace {

// libwmf is linked in: it is there wherever the tests build.
std::string libwmfMissing() { return ""; }

QImage noReader(const QByteArray&, QSize, std::string* why) {
  if (why != nullptr) *why = "no outside reader of that name";
  return QImage();
}
std::string noReaderMissing() { return "no outside reader of that name"; }

}  // namespace

const OutsideReader& outsideReader(const std::string& name) {
  static const OutsideReader readers[] = {{"libwmf", &renderMetafile, &libwmfMissing},
                                          {"ImageMagick", &renderMetafileWithImageMagick, &imageMagickMissing}};
  for (const OutsideReader& r : readers)
    if (name == r.name) return r;
  static const OutsideReader none{"none", &noReader, &noReaderMissing};
  return none;
}

}  // namespace plat::qt::testing
