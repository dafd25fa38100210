// JPEG files: the file layer against pictures written here with the codec library, the size
// entry point, and pictures read and written through "Input (Datei)" and "Speichern (Datei)".
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "file_paths.hpp"
#include "fundor_testing.h"
#include "jpeg_file.hpp"
#include "jpeg_testing.h"
#include "platform/testing/messagebox_recorder.h"

namespace fundor::testing {
namespace {

// The largest difference between decoded and original samples; lossy coding of smooth pictures
// stays within a few steps.
constexpr int kTolerance = 6;

int largestDifference(const std::vector<double>& got, const std::vector<unsigned char>& want) {
  int most = 0;
  for (size_t i = 0; i < want.size(); ++i) most = std::max(most, static_cast<int>(std::abs(got[i] - want[i])));
  return most;
}

// RGB samples of a picture given with `components` per pixel (grey spread to three).
std::vector<unsigned char> asRgb(const std::vector<unsigned char>& p, int components) {
  if (components == 3) return p;
  std::vector<unsigned char> rgb;
  for (unsigned char v : p) rgb.insert(rgb.end(), {v, v, v});
  return rgb;
}

TEST(JpegFileTest, ReadsGreyAndColourPicturesAsRgbRowsFromTheTop) {
  ScratchFolder dir;
  plat::testing::MessageBoxRecorder boxes;
  for (auto [w, h, components] : {std::tuple{3, 2, 3}, {33, 17, 1}, {1, 40, 3}, {40, 1, 1}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + "x" + std::to_string(components));
    const std::string path = dir / "bild.jpg";
    const auto picture = smoothPicture(w, h, components);
    writeJpeg(path, w, h, components, picture);
    LONG width = -1, height = -1;
    std::unique_ptr<BYTE[]> pixels(JpegFile::ReadPixels(path.c_str(), &width, &height, nullptr));
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(width, w);
    ASSERT_EQ(height, h);
    const std::vector<double> got(pixels.get(), pixels.get() + w * h * 3);
    EXPECT_LE(largestDifference(got, asRgb(picture, components)), kTolerance);
    if (components == 1) {  // grey: three equal bytes per pixel
      for (int i = 0; i < w * h; ++i) ASSERT_TRUE(got[3 * i] == got[3 * i + 1] && got[3 * i] == got[3 * i + 2]);
    }
    LONG dw = 0, dh = 0;
    EXPECT_EQ(JpegFile::ReadDimensions(path.c_str(), &dw, &dh), 1);
    EXPECT_EQ(std::pair(dw, dh), std::pair(width, height));
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(JpegFileTest, FailuresReturnNothingAndOnlyAMissingFileShowsABox) {
  ScratchFolder dir;
  writeBytes(dir / "kein.jpg", {'B', 'M', 0, 0, 0, 0});
  writeJpeg(dir / "cmyk.jpg", 2, 2, 4, std::vector<unsigned char>(16, 100));
  plat::testing::MessageBoxRecorder boxes;
  LONG w = 7, h = 7;
  JpegFile::Failure why = JpegFile::Failure::None;
  EXPECT_EQ(JpegFile::ReadPixels((dir / "kein.jpg").c_str(), &w, &h, nullptr, &why), nullptr);
  EXPECT_EQ(why, JpegFile::Failure::Decode);
  EXPECT_EQ(JpegFile::ReadDimensions((dir / "kein.jpg").c_str(), &w, &h), 0);
  EXPECT_EQ(JpegFile::ReadPixels((dir / "cmyk.jpg").c_str(), &w, &h, nullptr, &why), nullptr);
  EXPECT_EQ(why, JpegFile::Failure::Components);
  EXPECT_TRUE(boxes.boxes.empty());

  const BYTE grey[4] = {1, 2, 3, 4};
  EXPECT_EQ(JpegFile::WritePixels((dir / "leer.jpg").c_str(), grey, 0, 2, 1, false, 90), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "leer.jpg"));

  EXPECT_EQ(JpegFile::ReadPixels((dir / "fehlt.jpg").c_str(), &w, &h, nullptr, &why), nullptr);
  EXPECT_EQ(why, JpegFile::Failure::Open);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"JPEG :\nCan't open " + (dir / "fehlt.jpg") + "\n"});
}

TEST(JpegFileTest, TheSizeEntryPointAnswersMinusOneOrZero) {
  ScratchFolder dir;
  writeJpeg(dir / "größe.jpg", 5, 3, 3, smoothPicture(5, 3, 3));
  void* lib = dlopen(FUNDOR_LIBRARY, RTLD_NOW);
  ASSERT_NE(lib, nullptr);
  using Fn = LONG (*)(const char*, LONG*, LONG*);
  auto size = reinterpret_cast<Fn>(dlsym(lib, "vbGetJPGDimensions"));
  ASSERT_NE(size, nullptr);
  LONG w = 0, h = 0;
  // The path comes in the Windows code page: "ö" is one byte.
  EXPECT_EQ(size((dir.path() + "/gr\xF6\xDF" "e.jpg").c_str(), &w, &h), -1);
  EXPECT_EQ(std::pair(w, h), std::pair(LONG{5}, LONG{3}));
  plat::testing::MessageBoxRecorder boxes;
  w = h = 9;
  EXPECT_EQ(size((dir / "fehlt.jpg").c_str(), &w, &h), 0);
  EXPECT_EQ(std::pair(w, h), std::pair(LONG{9}, LONG{9}));
  EXPECT_EQ(boxes.boxes.size(), 1u);
  dlclose(lib);
}

TEST(JpegStreamTest, PicturesWrittenAndReadBackStayWithinTheQualitysTolerance) {
  ScratchFolder dir;
  Folders folders(dir.path(), dir.path());
  for (zkType type : {zkBYTE, zkLONG, zkFLOAT, zkDOUBLE})
    for (int planes : {1, 3}) {
      SCOPED_TRACE(std::to_string(type) + " planes " + std::to_string(planes));
      const int w = 21, h = 18;
      const auto picture = smoothPicture(w, h, planes);
      auto r = fundor().call("FileOutput", {in(matrix(type, w, h, {picture.begin(), picture.end()}, planes))}, {},
                             {par("wfile://\\Bild.JPG")});
      ASSERT_EQ(r.error, "");
      ASSERT_TRUE(std::filesystem::exists(dir / "Bild.jpg"));  // one matrix: the name itself, small ".jpg"
      r = fundor().call("FileInput", {}, {out(type)}, {par("rfile://\\Bild.jpg")});
      ASSERT_EQ(r.error, "");
      const Matrix& m = r.outputs[0][0];
      EXPECT_EQ(std::tuple(m.x, m.y, m.planes), std::tuple(w, h, 3));  // grey comes back as three planes
      EXPECT_EQ(m.name, dir / "Bild.jpg");
      EXPECT_LE(largestDifference(m.values, asRgb(picture, planes)), kTolerance);
    }
}

TEST(JpegStreamTest, EveryMatrixIsWrittenWithItsOwnSizeUnderANumberedName) {
  ScratchFolder dir;
  Folders folders(dir.path(), dir.path());
  // Elements become bytes by truncation keeping the low bits: 255.9 gives 255, 256.0 gives 0.
  std::vector<Matrix> stream;
  const double values[] = {0.7, 255.9, 256.0, -1};
  for (int i = 0; i < 12; ++i) stream.push_back(matrix(zkDOUBLE, 1 + i % 3, 1 + i / 3, std::vector<double>((1 + i % 3) * (1 + i / 3), values[i % 4])));
  auto r = fundor().call("FileOutput", {in(zkDOUBLE, stream)}, {}, {par("wfile://\\serie\\bild.jpg")});
  ASSERT_EQ(r.error, "");
  for (int i = 0; i < 12; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "serie/bild%02d.jpg", i + 1);
    LONG w = 0, h = 0;
    std::unique_ptr<BYTE[]> pixels(JpegFile::ReadPixels((dir / name).c_str(), &w, &h, nullptr));
    ASSERT_NE(pixels, nullptr) << name;
    EXPECT_EQ(std::pair(w, h), std::pair(LONG{1 + i % 3}, LONG{1 + i / 3})) << name;
    const int expected[] = {0, 255, 0, 255};
    EXPECT_NEAR(pixels[0], expected[i % 4], 2) << name;
  }
}

TEST(JpegStreamTest, TheBaseNameLosesTheFirstJpgOnly) {
  // Pictures are named from the path without the four characters of its first ".jpg"; bitmaps
  // lose their last ".bmp".
  std::string base;
  ASSERT_TRUE(removeExtension("/a/Bild.JPG", ".jpg", &base, Occurrence::First));
  EXPECT_EQ(base, "/a/Bild");
  ASSERT_TRUE(removeExtension("/x.jpg.d/bild.jpg", ".jpg", &base, Occurrence::First));
  EXPECT_EQ(base, "/x.d/bild.jpg");
  ASSERT_TRUE(removeExtension("/x.bmp.d/bild.bmp", ".bmp", &base));
  EXPECT_EQ(base, "/x.bmp.d/bild");
  EXPECT_FALSE(removeExtension("/a/bild.jpeg", ".jpg", &base, Occurrence::First));
}

TEST(JpegStreamTest, UnreadablePicturesEndTheRunWithATextAndNoMatrix) {
  ScratchFolder dir;
  Folders folders(dir.path(), dir.path());
  writeJpeg(dir / "cmyk.jpg", 2, 2, 4, std::vector<unsigned char>(16, 100));
  writeBytes(dir / "kein.jpg", {1, 2, 3});
  writeJpeg(dir / "ganz.jpg", 40, 40, 3, smoothPicture(40, 40, 3));
  auto whole = readBytes(dir / "ganz.jpg");
  whole.resize(whole.size() / 2);
  writeBytes(dir / "halb.jpg", whole);
  plat::testing::MessageBoxRecorder boxes;
  const std::string prefix = "Prozessor-Fehler: ";
  struct Case {
    const char* file;
    std::string error;
  } cases[] = {
      {"fehlt.jpg", "Die Datei \".\\fehlt.jpg\" konnte nicht geöffnet werden."},  // found nowhere
      {"kein.jpg", "Die Datei \"" + (dir / "kein.jpg") + "\" konnte nicht als JPEG-Bild gelesen werden."},
      {"halb.jpg", "Die Datei \"" + (dir / "halb.jpg") + "\" konnte nicht als JPEG-Bild gelesen werden."},
      {"cmyk.jpg", "Das JPEG-Bild \"" + (dir / "cmyk.jpg") +
                       "\" wird nicht unterstützt: Es können nur Grauwert- oder RGB-Bilder gelesen werden."},
  };
  for (const Case& c : cases) {
    auto r = fundor().call("FileInput", {}, {out(zkBYTE)}, {par(("rfile://\\" + std::string(c.file)).c_str())});
    EXPECT_EQ(r.error, prefix + c.error);
    EXPECT_TRUE(r.outputs[0].empty()) << c.file;
  }
  // The cut file: the codec's first warning in its own box.
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "JPEG Error");
}

TEST(JpegStreamTest, RefusalsAndPicturesThatCannotBeWritten) {
  ScratchFolder dir;
  Folders folders(dir.path(), dir.path());
  auto r = fundor().call("FileOutput", {in(matrix(zkBYTE, 1, 1, {1, 2}, 2))}, {}, {par("wfile://\\a.jpg")});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Es können nur Grauwert- oder RGB-Bilder gespeichert werden.");
  r = fundor().call("FileOutput", {in(matrix(zkSHORT, 1, 1, {1}))}, {}, {par("wfile://\\a.jpg")});
  EXPECT_EQ(r.error, refusal("Input", 1));
  r = fundor().call("FileInput", {}, {out(zkSHORT)}, {par("rfile://\\a.jpg")});
  EXPECT_EQ(r.error, refusal("Output", 1));

  // A later matrix that is no grey or colour picture is named and passed over: it ended the run
  // with the pictures before it written and those after it not.
  r = fundor().call("FileOutput",
                    {in(zkBYTE, {matrix(zkBYTE, 1, 1, {1}), matrix(zkBYTE, 1, 1, {1, 2}, 2), matrix(zkBYTE, 1, 1, {3})})},
                    {}, {par("wfile://\\serie.jpg")});
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.warning, "Das Bild \"" + (dir / "serie2.jpg") +
                           "\" konnte nicht gespeichert werden. Es können nur Grauwert- oder RGB-Bilder gespeichert werden.");
  for (const char* name : {"serie1.jpg", "serie3.jpg"}) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
  EXPECT_FALSE(std::filesystem::exists(dir / "serie2.jpg"));

  std::ofstream(dir / "ordner") << "eine Datei, kein Ordner";
  plat::testing::MessageBoxRecorder boxes;
  r = fundor().call("FileOutput", {in(matrix(zkBYTE, 1, 1, {1}))}, {}, {par("wfile://\\ordner\\a.jpg")});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.warning, "Das Bild \"" + (dir / "ordner/a.jpg") + "\" konnte nicht gespeichert werden.");
}

}  // namespace
}  // namespace fundor::testing
