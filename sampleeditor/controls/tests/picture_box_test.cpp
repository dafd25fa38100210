#include <sys/stat.h>

#include <QFileInfo>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <vector>

#include "control_fixtures.h"
#include "norvalis/testing/bitmaps.h"
#include "norvalis/testing/users.h"
#include "norvalis/testing/watchdog.h"
#include "picture_surface.h"
#include "platform/automation_error.h"

namespace {

using namespace controls_test;

struct Rect {
  int32_t l, t, r, b;
};

Rect rectOf(const zkPictureBox& box, int r) {
  const ROIRect& roi = box.ROIs().at(static_cast<size_t>(r));
  return {roi.Left, roi.Top, roi.Right, roi.Bottom};
}

void expectRect(const zkPictureBox& box, int r, Rect want) {
  const Rect got = rectOf(box, r);
  EXPECT_EQ(got.l, want.l) << "region " << r;
  EXPECT_EQ(got.t, want.t) << "region " << r;
  EXPECT_EQ(got.r, want.r) << "region " << r;
  EXPECT_EQ(got.b, want.b) << "region " << r;
}

// True when the surface shows picture pixel (x, y) where the view puts it.
bool showsPicturePixel(const zkPictureBox& box, int x, int y) {
  return box.Surface().pixel(x + box.OffsetX(), y + box.OffsetY()) == pixelAt(x, y);
}

TEST(PictureBox, LoadsABitmapAndLaysOutTheScrollBars) {
  TempFolder dir;
  const std::string wide = dir.picture("breit.bmp", 1000, 300);
  auto box = shownBox(600, 400);
  QSignalSpy loaded(box.get(), &zkPictureBox::LoadPicture);

  EXPECT_EQ(box->LoadPic(wide), 0);
  ASSERT_EQ(loaded.size(), 1);
  EXPECT_EQ(loaded[0][0].toInt(), 1000);
  EXPECT_EQ(loaded[0][1].toInt(), 300);
  EXPECT_EQ(loaded[0][2].toInt(), 1);
  EXPECT_EQ(loaded[0][3].toInt(), 24);
  EXPECT_EQ(box->FileName(), wide);
  EXPECT_EQ(box->BackBuffer().size(), QSize(1024, 324));
  EXPECT_EQ(box->BackBuffer().pixel(8, 8), pixelAt(0, 0));

  QScrollBar* h = box->HScroll1();
  EXPECT_TRUE(h->isEnabled());
  EXPECT_EQ(h->minimum(), 0);
  EXPECT_EQ(h->maximum(), 400);
  EXPECT_EQ(h->singleStep(), 14);
  EXPECT_EQ(h->pageStep(), 600);
  EXPECT_FALSE(box->VScroll1()->isEnabled());
  EXPECT_EQ(box->OffsetX(), 0);
  EXPECT_EQ(box->OffsetY(), 50);
  EXPECT_TRUE(showsPicturePixel(*box, 0, 0));
  EXPECT_TRUE(showsPicturePixel(*box, 599, 299));

  // Scrolling moves the picture under the view.
  h->setValue(123);
  EXPECT_EQ(box->OffsetX(), -123);
  EXPECT_TRUE(showsPicturePixel(*box, 123, 10));
  EXPECT_TRUE(showsPicturePixel(*box, 722, 299));
  screenshot(*box, "picture_box_wide");

  // The same name again loads nothing and raises nothing.
  EXPECT_EQ(box->LoadPic(wide), 0);
  EXPECT_EQ(loaded.size(), 1);
}

// A colour picture whose 32-bit form passes Qt's own allocation limit of 128 MB (9000 x 9000
// pixels, 324 MB) loads like any other.
TEST(PictureBox, A9000By9000ColourPictureLoads) {
  TempFolder dir;
  const std::string large = dir.file("gross.bmp");
  {
    QImage picture(9000, 9000, QImage::Format_RGB32);
    picture.fill(pixelAt(300, 300));
    picture.setPixel(0, 0, pixelAt(0, 0));
    picture.setPixel(8999, 8999, pixelAt(8999, 8999));
    ASSERT_TRUE(picture.save(QString::fromStdString(large)));
  }
  auto box = shownBox(600, 400);
  QSignalSpy loaded(box.get(), &zkPictureBox::LoadPicture);
  EXPECT_EQ(box->LoadPic(large), 0);
  ASSERT_EQ(loaded.size(), 1);
  EXPECT_EQ(loaded[0][0].toInt(), 9000);
  EXPECT_EQ(loaded[0][1].toInt(), 9000);
  EXPECT_EQ(box->BackBuffer().size(), QSize(9024, 9024));
  EXPECT_EQ(box->BackBuffer().pixel(8, 8), pixelAt(0, 0));
  EXPECT_EQ(box->BackBuffer().pixel(8 + 4500, 8 + 4500), pixelAt(300, 300));
  EXPECT_EQ(box->BackBuffer().pixel(8 + 8999, 8 + 8999), pixelAt(8999, 8999));
}

// A grey bitmap of more pixels than Qt's own bitmap reader takes (16384 x 16384), written as the
// kernel writes its grey pictures, loads like any other.
TEST(PictureBox, AGreyBitmapOfMoreThan16384By16384PixelsLoads) {
  using norvalis::testing::bitmapGrey;
  TempFolder dir;
  const std::string large = dir.file("riesig.bmp");
  const int32_t w = 16385, h = 16384;
  norvalis::testing::writeGreyBitmap(large, w, h);
  auto box = shownBox(600, 400);
  QSignalSpy loaded(box.get(), &zkPictureBox::LoadPicture);
  EXPECT_EQ(box->LoadPic(large), 0);
  ASSERT_EQ(loaded.size(), 1);
  EXPECT_EQ(loaded[0][0].toInt(), w);
  EXPECT_EQ(loaded[0][1].toInt(), h);
  EXPECT_EQ(loaded[0][2].toInt(), 1);
  EXPECT_EQ(loaded[0][3].toInt(), 8);
  ASSERT_EQ(box->BackBuffer().size(), QSize(w + 24, h + 24));
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{5, h - 1}, std::pair{w - 1, h - 1}}) {
    const int g = bitmapGrey(x, y);
    EXPECT_EQ(box->BackBuffer().pixel(8 + x, 8 + y), qRgb(g, g, g)) << x << ", " << y;
  }
}

TEST(PictureBox, SmallPictureIsCentredWithoutScrollBars) {
  TempFolder dir;
  auto box = shownBox(300, 200);
  box->LoadPic(dir.picture("klein.bmp", 100, 50));
  EXPECT_FALSE(box->HScroll1()->isEnabled());
  EXPECT_FALSE(box->VScroll1()->isEnabled());
  EXPECT_EQ(box->OffsetX(), 100);
  EXPECT_EQ(box->OffsetY(), 75);
  EXPECT_TRUE(showsPicturePixel(*box, 0, 0));
  EXPECT_EQ(box->Surface().pixel(99, 75), picsurface::buttonFace().rgb());
}

TEST(PictureBox, SizeIsReadWhateverTheCaseOfTheEnding) {
  TempFolder dir;
  auto box = shownBox(300, 300);
  QSignalSpy loaded(box.get(), &zkPictureBox::LoadPicture);

  // A bitmap named in capitals is measured like any bitmap; a picture of another kind takes its
  // decoded size, never the previous picture's.
  box->LoadPic(dir.picture("gross.BMP", 40, 30, "BMP"));
  EXPECT_EQ(box->PicWidth(), 40);
  EXPECT_EQ(box->PicHeight(), 30);
  box->LoadPic(dir.picture("b.png", 70, 50));
  EXPECT_EQ(box->PicWidth(), 70);
  EXPECT_EQ(box->PicHeight(), 50);
  ASSERT_EQ(loaded.size(), 2);
  EXPECT_EQ(loaded[1][0].toInt(), 70);
  box->LoadPic(dir.picture("a.bmp", 40, 30));
  EXPECT_EQ(box->PicWidth(), 40);

  box->LoadPic(dir.picture("c.jpg", 64, 48));
  EXPECT_EQ(box->PicWidth(), 64);
  EXPECT_EQ(box->PicHeight(), 48);
  EXPECT_EQ(loaded.size(), 4);
}

// Whether the surface shows a pixel of the pattern picture's (10, 20) or (30, 25), or the white of a
// region frame.
bool showsPictureOrFrame(const zkPictureBox& box) {
  const QImage& s = box.Surface();
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.pixel(x, y) == pixelAt(10, 20) || s.pixel(x, y) == pixelAt(30, 25) || s.pixel(x, y) == qRgb(255, 255, 255))
        return true;
  return false;
}

// A picture that cannot be shown left the previous one on view under its name, and asking for it
// again never read the file again. It now leaves no picture and no region frame, the picture area
// names the file, the regions keep their rectangles for the next picture, and the same name is
// read again: a file that is back shows.
TEST(PictureBox, APictureThatCannotBeShownLeavesNoOtherOnViewAndIsReadAgain) {
  TempFolder dir;
  auto box = shownBox(300, 300);
  box->LoadPic(dir.picture("a.bmp", 40, 30));
  box->ROI_Add(5, 5, 10, 10);
  box->ROI_Select(1);
  QSignalSpy loaded(box.get(), &zkPictureBox::LoadPicture);
  QSignalSpy selected(box.get(), &zkPictureBox::ROIselect);
  const std::string missing = dir.file("fehlt.bmp");
  std::FILE* f = std::fopen(dir.file("kaputt.bmp").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("BM this is no picture", f);
  std::fclose(f);
  const std::string broken = "Ungültiges Bild: \"" + dir.file("kaputt.bmp") + "\" kann nicht als Bild gelesen werden.";
  // A picture the user may not read is a file access error (75), not an invalid picture.
  const std::string locked = dir.picture("gesperrt.bmp", 20, 20);
  ::chmod(QFileInfo(QString::fromStdString(locked)).absolutePath().toLocal8Bit().constData(), 0755);
  ::chmod(locked.c_str(), 0);

  const struct Case {
    std::string file;
    std::string note;
    int32_t raises;  // the error raised on the first try, 0 for none
  } cases[] = {
      {missing, "Die Datei \"" + missing + "\" konnte nicht gefunden werden!", 0},
      {locked, "Die Datei \"" + locked + "\" kann nicht geöffnet werden: Sie darf nicht gelesen werden.", 75},
      {dir.file("kaputt.bmp"), broken, 481},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    for (int attempt : {1, 2}) {
      SCOPED_TRACE(attempt);
      int32_t raised = 0;
      try {
        const norvalis::testing::FilesAsNobody nobody;
        EXPECT_EQ(box->LoadPic(c.file), 0);
      } catch (const plat::AutomationError& e) {
        raised = e.number();
        EXPECT_EQ(e.description(), c.note);
      }
      // Told once: the same name again reads the file again and says nothing new.
      EXPECT_EQ(raised, attempt == 1 ? c.raises : 0);
      EXPECT_EQ(box->FileName(), c.file);
      EXPECT_EQ(box->FailureNote(), c.note);
      EXPECT_EQ(box->PicWidth(), 0);
      EXPECT_EQ(box->PicHeight(), 0);
      EXPECT_FALSE(showsPictureOrFrame(*box));
      expectRect(*box, 1, {5, 5, 15, 15});
    }
    screenshot(*box, c.raises == 481 ? "picture_box_broken" : c.raises == 75 ? "picture_box_locked" : "picture_box_missing");
  }
  // No region is taken with the mouse where no picture is.
  QTest::mousePress(box.get(), Qt::LeftButton, {}, QPoint(150, 150));
  QTest::mouseRelease(box.get(), Qt::LeftButton, {}, QPoint(150, 150));
  EXPECT_EQ(selected.size(), 0);
  EXPECT_EQ(loaded.size(), 0);

  // The picture that could not be decoded mended under the name on view: the same name asked for
  // again reads it and shows it.
  ASSERT_EQ(box->FileName(), dir.file("kaputt.bmp"));
  dir.picture("kaputt.bmp", 50, 40);
  box->LoadPic(dir.file("kaputt.bmp"));
  EXPECT_EQ(loaded.size(), 1);
  EXPECT_EQ(box->FailureNote(), "");
  EXPECT_EQ(box->PicWidth(), 50);
  EXPECT_TRUE(showsPicturePixel(*box, 0, 0));

  // The file back under the name asked for before: the same name shows it.
  loaded.clear();
  dir.picture("fehlt.bmp", 60, 50);
  box->LoadPic(missing);
  box->LoadPic(missing);
  EXPECT_EQ(loaded.size(), 1);
  EXPECT_EQ(box->FailureNote(), "");
  EXPECT_EQ(box->PicWidth(), 60);
  EXPECT_TRUE(showsPicturePixel(*box, 0, 0));
  expectRect(*box, 1, {5, 5, 15, 15});
}

// The platform's bitmap reader refuses a bitmap cut off beyond repair; that refusal reaches the
// box: it names the file as no picture and shows none, where Qt's reader, given the file after
// the refusal, made a black picture of the size the header claims.
TEST(PictureBox, ABitmapTheReaderRefusesIsNamedAndNoPictureIsShown) {
  TempFolder dir;
  auto box = shownBox(300, 300);
  const std::string cut = dir.file("abgeschnitten.bmp");
  {
    std::FILE* f = std::fopen(cut.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string bytes = norvalis::testing::greyBitmapHeader(12000, 12000) + std::string(100, '\x40');
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  int32_t raised = 0;
  try {
    box->LoadPic(cut);
  } catch (const plat::AutomationError& e) {
    raised = e.number();
    EXPECT_EQ(e.description(), "Ungültiges Bild: \"" + cut + "\" kann nicht als Bild gelesen werden.");
  }
  EXPECT_EQ(raised, 481);
  EXPECT_EQ(box->PicWidth(), 0);
  EXPECT_EQ(box->PicHeight(), 0);
  EXPECT_FALSE(showsPictureOrFrame(*box));
}

// A black colour PNG of w x h pixels, small on disk: its pixel rows (all bytes 0) are one deflate
// block of fixed codes, a 0 and then copies of 258 bytes.
std::string blackPng(uint32_t w, uint32_t h) {
  std::string bits;  // deflate's bit stream, least significant bit first
  uint32_t acc = 0;
  int count = 0;
  const auto put = [&](uint32_t value, int n) {  // n bits, first bit first
    for (int i = 0; i < n; ++i) {
      acc |= ((value >> i) & 1u) << count;
      if (++count == 8) {
        bits += static_cast<char>(acc);
        acc = 0;
        count = 0;
      }
    }
  };
  const auto code = [&](uint32_t c, int n) {  // a Huffman code, most significant bit first
    for (int i = n - 1; i >= 0; --i) put((c >> i) & 1u, 1);
  };
  const uint64_t raw = uint64_t{h} * (1 + 3 * uint64_t{w});
  put(1, 1);  // the last block
  put(1, 2);  // fixed codes
  code(0x30, 8);  // literal 0
  const uint64_t copies = (raw - 1) / 258;
  for (uint64_t i = 0; i < copies; ++i) {
    code(0xC5, 8);  // length 258
    code(0, 5);     // distance 1
  }
  for (uint64_t i = 0; i < (raw - 1) % 258; ++i) code(0x30, 8);
  code(0, 7);  // end of block
  if (count > 0) bits += static_cast<char>(acc);
  const auto be32 = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  const uint32_t adler = (static_cast<uint32_t>(raw % 65521) << 16) | 1u;  // of bytes that are all 0
  const std::string idat = std::string("\x78\x01", 2) + bits + be32(adler);
  const auto crc = [](const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) {
      c ^= static_cast<uint8_t>(b);
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
  };
  const auto chunk = [&](const char* type, const std::string& data) {
    const std::string body = type + data;
    return be32(static_cast<uint32_t>(data.size())) + body + be32(crc(body));
  };
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", be32(w) + be32(h) + std::string("\x08\x02\0\0\0", 5)) +
         chunk("IDAT", idat) + chunk("IEND", "");
}

// The box draws every picture from a 32-bit copy of its own, so a colour picture (32-bit once
// decoded) counts twice against the decoding limit: one of 19000 x 19000 pixels, 1.4 GB, would
// take 2.9 GB with the copy, more than the limit, and is refused before it is decoded.
TEST(PictureBox, APictureThatFitsTheLimitOnlyWithoutTheBoxsCopyIsRefusedUndecoded) {
  TempFolder dir;
  auto box = shownBox(300, 300);
  const std::string small = dir.file("klein.png");
  const std::string large = dir.file("gross.png");
  for (const auto& [file, side] : {std::pair{small, 40u}, std::pair{large, 19000u}}) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string bytes = blackPng(side, side);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  // The form is one the box reads: the small one shows.
  box->LoadPic(small);
  EXPECT_EQ(box->PicWidth(), 40);
  int32_t raised = 0;
  try {
    box->LoadPic(large);
  } catch (const plat::AutomationError& e) {
    raised = e.number();
  }
  EXPECT_EQ(raised, 481);
  EXPECT_EQ(box->PicWidth(), 0);
  EXPECT_FALSE(showsPictureOrFrame(*box));
}

// A bitmap stored top-down (negative height in its header) of w x h pattern pixels.
std::string topDownBitmap(const TempFolder& dir, const std::string& name, int w, int h) {
  const int row = (w * 3 + 3) / 4 * 4;
  std::string bytes(54 + static_cast<size_t>(row * h), '\0');
  const auto put = [&](size_t at, int32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(2, static_cast<int32_t>(bytes.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, w, 4);
  put(22, -h, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const QRgb c = pixelAt(x, y);
      const size_t at = 54 + static_cast<size_t>(y * row + x * 3);
      put(at, qBlue(c), 1);
      put(at + 1, qGreen(c), 1);
      put(at + 2, qRed(c), 1);
    }
  const std::string path = dir.file(name);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  EXPECT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

TEST(PictureBox, TheSizeIsTheDecodedPicturesAndRegionsStayInsideIt) {
  TempFolder dir;
  auto box = shownBox(300, 300);
  QSignalSpy loaded(box.get(), &zkPictureBox::LoadPicture);
  struct Case {
    std::string file;
    int w, h;
  };
  const Case cases[] = {
      {topDownBitmap(dir, "oben.bmp", 50, 30), 50, 30},
      {dir.picture("jpeg.bmp", 44, 28, "JPG"), 44, 28},
      {dir.picture("png.bmp", 36, 20, "PNG"), 36, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    box->ROI_Clear();
    box->ROI_Add(30, 20, 40, 40);
    box->LoadPic(c.file);
    EXPECT_EQ(box->PicWidth(), c.w);
    EXPECT_EQ(box->PicHeight(), c.h);
    ASSERT_FALSE(loaded.isEmpty());
    EXPECT_EQ(loaded.back()[0].toInt(), c.w);
    EXPECT_EQ(loaded.back()[1].toInt(), c.h);
    // The region is moved in and, where larger than the picture, cut to it.
    expectRect(*box, 1, {std::max(0, std::min(30, c.w - 40)), 0, std::max(0, std::min(30, c.w - 40)) + std::min(40, c.w), c.h});
  }
  // The top-down bitmap shows the right way up.
  box->LoadPic(cases[0].file);
  EXPECT_TRUE(showsPicturePixel(*box, 0, 0));
  EXPECT_TRUE(showsPicturePixel(*box, 49, 29));
  EXPECT_EQ(loaded[0][3].toInt(), 24);
}

// A load lets pending events through once the name is set; a handler that loads another picture
// then is the user's later choice. The first load went on and put its own picture under the later
// name: the box named one file and showed the other. The later picture is the one on view.
TEST(PictureBox, APictureLoadedWhileAnotherLoadsIsTheOneOnView) {
  TempFolder dir;
  const std::string first = dir.picture("erst.bmp", 30, 20);
  const std::string later = dir.picture("spaet.bmp", 50, 40);
  auto box = shownBox(300, 200);
  QSignalSpy loaded(box.get(), &zkPictureBox::LoadPicture);
  QMetaObject::invokeMethod(box.get(), [&] { box->LoadPic(later, true); }, Qt::QueuedConnection);
  EXPECT_EQ(box->LoadPic(first, true), 0);
  EXPECT_EQ(box->FileName(), later);
  EXPECT_EQ(box->PicWidth(), 50);
  EXPECT_EQ(box->PicHeight(), 40);
  ASSERT_EQ(loaded.size(), 1);
  EXPECT_EQ(loaded[0][0].toInt(), 50);
  EXPECT_TRUE(showsPicturePixel(*box, 45, 35));
}

TEST(PictureBox, LoadingFitsRegionsIntoTheNewPicture) {
  TempFolder dir;
  auto box = shownBox(300, 300);
  box->LoadPic(dir.picture("gross.bmp", 200, 200));
  box->ROI_Add(80, 10, 50, 30);
  box->ROI_Add(10, 10, 150, 30);
  box->ROI_Add(10, 90, 20, 30);
  box->LoadPic(dir.picture("schmal.bmp", 100, 100));
  expectRect(*box, 1, {50, 10, 100, 40});
  expectRect(*box, 2, {0, 10, 100, 40});
  expectRect(*box, 3, {10, 70, 30, 100});
}

// A set file can place a region anywhere 32 bits reach. A region two billion pixels wide kept the
// editor busy for minutes at the load of its set, drawing its frame pixel by pixel beyond the
// view; an edge beyond 32 bits (2147483000 + 30000) wrapped to a negative one, and the hit test
// and the drawing formed sums beyond them. Such a region is drawn in the time of the view, an edge
// beyond 32 bits is the farthest one they hold, presses and drags over the regions run, and a
// picture then fits every region into itself.
TEST(PictureBox, RegionsAtTheEndsOf32BitsAreDrawnAndKeptAsFarAsTheyReach) {
  const norvalis::testing::Watchdog dog(std::chrono::seconds(30));
  TempFolder dir;
  auto box = shownBox(200, 150);
  box->ROI_Add(0, 0, 2000000000, 2000000000);
  expectRect(*box, 1, {0, 0, 2000000000, 2000000000});
  box->ROI_Add(2147483000, 10, 30000, 30);
  expectRect(*box, 2, {2147483000, 10, INT32_MAX, 40});
  box->ROI_Add(10, 2147483000, 30, 30000);
  expectRect(*box, 3, {10, 2147483000, 40, INT32_MAX});
  box->ROI(3);
  box->X(INT32_MIN);
  box->dX(INT32_MAX);
  box->Y(-5);
  box->dY(INT32_MIN);
  expectRect(*box, 3, {INT32_MIN, -5, -1, INT32_MIN});
  EXPECT_EQ(box->dX(), INT32_MAX);
  EXPECT_EQ(box->dY(), -2147483643);
  box->ROI_Select(3);
  box->ROI_Select(1);
  for (const QPoint at : {QPoint(50, 50), QPoint(3, 3), QPoint(1, 1)}) {
    QTest::mouseMove(box.get(), at);
    QTest::mouseClick(box.get(), Qt::LeftButton, {}, at);
  }
  expectRect(*box, 1, {0, 0, 2000000000, 2000000000});
  box->LoadPic(dir.picture("klein.bmp", 40, 30));
  expectRect(*box, 1, {0, 0, 40, 30});
  expectRect(*box, 2, {0, 0, 40, 30});
  for (int r = 1; r <= box->ROICount(); ++r) {
    const ROIRect& roi = box->ROIs()[static_cast<size_t>(r)];
    EXPECT_TRUE(std::min(roi.Left, roi.Right) >= 0 && std::max(roi.Left, roi.Right) <= 40) << "region " << r;
  }
  screenshot(*box, "samplora_regions_at_the_ends");
}

TEST(PictureBox, RegionsAddedWhereTheViewShowsThePicture) {
  TempFolder dir;
  auto box = shownBox(300, 200);
  box->LoadPic(dir.picture("gross.bmp", 1000, 1000));
  box->HScroll1()->setValue(100);
  box->VScroll1()->setValue(50);
  QSignalSpy selected(box.get(), &zkPictureBox::ROIselect);

  EXPECT_EQ(box->ROI_Add(0, 0, 20, 20), 1);
  expectRect(*box, 1, {100, 50, 120, 70});
  EXPECT_EQ(box->GetSelectedROI(), 0);
  EXPECT_EQ(box->Active(), 1);
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0][0].toInt(), 1);
  EXPECT_EQ(selected[0][1].toInt(), 100);
  EXPECT_EQ(selected[0][3].toInt(), 20);

  auto centred = shownBox(300, 200);
  centred->LoadPic(dir.picture("klein.bmp", 50, 50));
  centred->ROI_Add(0, 0, 20, 20);
  expectRect(*centred, 1, {0, 0, 20, 20});
  // A later region deselects the earlier ones.
  centred->ROI_Add(5, 5, 10, 10);
  EXPECT_FALSE(centred->ROIs()[1].Selected);
  EXPECT_EQ(centred->GetSelectedROI(), 1);
}

TEST(PictureBox, SelectedRegionDrawsFrameAndGripsAndErasesCleanly) {
  TempFolder dir;
  auto box = shownBox(200, 200);
  box->LoadPic(dir.picture("bild.bmp", 400, 400));
  box->ROI_Add(40, 40, 50, 30);
  const QImage& s = box->Surface();
  // The frame covers columns 40..89 and rows 40..69: white, every other pixel black.
  EXPECT_EQ(s.pixel(41, 40), qRgb(255, 255, 255));
  EXPECT_EQ(s.pixel(40, 40), qRgb(0, 0, 0));
  EXPECT_EQ(s.pixel(89, 56), qRgb(255, 255, 255));
  EXPECT_EQ(s.pixel(41, 69), qRgb(0, 0, 0));
  EXPECT_EQ(s.pixel(90, 55), picsurface::infoBackground().rgb());
  // Grips, 8 x 8 with a one-pixel outline: black fill, info-background outline while moving
  // is allowed. Top-left grip centre (36, 36); right grip centre (94, 55).
  EXPECT_EQ(s.pixel(35, 35), qRgb(0, 0, 0));
  EXPECT_EQ(s.pixel(32, 32), picsurface::infoBackground().rgb());
  EXPECT_EQ(s.pixel(39, 39), picsurface::infoBackground().rgb());
  EXPECT_TRUE(showsPicturePixel(*box, 40, 31));
  EXPECT_EQ(s.pixel(94, 55), qRgb(0, 0, 0));
  EXPECT_EQ(s.pixel(97, 55), picsurface::infoBackground().rgb());
  EXPECT_TRUE(showsPicturePixel(*box, 98, 55));
  screenshot(*box, "picture_box_region");

  box->AllowROImove(false);
  box->Refresh();
  EXPECT_EQ(s.pixel(35, 35), picsurface::infoBackground().rgb());
  EXPECT_EQ(s.pixel(32, 32), qRgb(0, 0, 0));

  // Switching the regions off restores every pixel that frame and grips covered.
  box->ShowROIs(false);
  for (int y = 28; y < 80; ++y)
    for (int x = 28; x < 100; ++x) ASSERT_TRUE(showsPicturePixel(*box, x, y)) << x << "," << y;
}

TEST(PictureBox, IndexErrorsLeaveEverythingAsItWas) {
  auto box = shownBox(200, 200);
  box->setObjectName("zkPictureBox1");
  box->ROI_Add(1, 1, 10, 10);
  box->ROI_Add(2, 2, 10, 10);
  const auto before = box->ROIs();

  try {
    box->ROI(3);
    FAIL() << "no error";
  } catch (const plat::AutomationError& e) {
    EXPECT_EQ(e.number(), -2147221503);
    EXPECT_EQ(e.source(), "zkPictureBox1");
    EXPECT_EQ(e.description(), "Index außerhalb des gültigen Bereiches");
  }
  EXPECT_EQ(box->ROI(), 0);
  box->ROI(0);  // the snapshot
  box->ROI(2);
  EXPECT_EQ(box->X(), 2);

  int32_t x = 1, y = 1, w = 5, h = 5;
  const std::vector<std::function<void()>> refused = {
      [&] { box->ROI_Remove(2); },       [&] { box->ROI_Remove(-1); },
      [&] { box->ROI_Select(3); },       [&] { box->ROI_Select(-1); },
      [&] { box->ROI_Move(3, x, y, w, h); }};
  for (size_t i = 0; i < refused.size(); ++i) {
    try {
      refused[i]();
      ADD_FAILURE() << "case " << i << " raised nothing";
    } catch (const plat::AutomationError& e) {
      EXPECT_EQ(e.number(), 9) << "case " << i;
    }
    EXPECT_EQ(box->ROIs(), before) << "case " << i;
  }

  // After a removal m_ROI points beyond the regions: the edge properties refuse.
  box->ROI_Remove(1);
  EXPECT_THROW(box->X(), plat::AutomationError);
  EXPECT_THROW(box->dY(7), plat::AutomationError);
}

TEST(PictureBox, EdgePropertiesAndSelection) {
  auto box = shownBox(200, 200);
  box->ROI_Add(10, 20, 30, 40);
  box->ROI_Add(50, 60, 5, 5);
  QSignalSpy selected(box.get(), &zkPictureBox::ROIselect);
  box->ROI_Select(1);
  EXPECT_EQ(box->ROI(), 1);
  EXPECT_EQ(box->GetSelectedROI(), 0);
  EXPECT_EQ(box->Active(), 2);  // selecting does not change the active region
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0][4].toInt(), 40);

  EXPECT_EQ(box->dX(), 30);
  box->X(15);  // moves the left edge only
  EXPECT_EQ(box->dX(), 25);
  box->dY(10);
  expectRect(*box, 1, {15, 20, 40, 30});

  box->ROI_Select(0);
  EXPECT_EQ(box->GetSelectedROI(), -1);
  box->ROI_Remove(0);
  expectRect(*box, 1, {50, 60, 55, 65});
  box->ROI_Clear();
  EXPECT_EQ(box->ROICount(), 0);
  EXPECT_EQ(box->ROIs()[0], ROIRect{});
}

TEST(PictureBox, RegionMovesAreAdjustedToThePicture) {
  TempFolder dir;
  auto box = shownBox(300, 300);
  box->LoadPic(dir.picture("bild.bmp", 100, 100));
  box->ROI_Add(1, 1, 20, 20);
  int32_t x, y, w, h;

  struct Case {
    int32_t x, y, w, h;
    Rect want;
  };
  const Case cases[] = {
      {90, 0, 20, 20, {80, 0, 100, 20}},   // X pulled back so the right edge fits
      {0, 0, 20, 130, {0, 0, 20, 100}},    // the height cut at the bottom
      {-5, 95, 10, 10, {0, 90, 10, 100}},  // both pulled inside
  };
  for (const Case& c : cases) {
    x = c.x, y = c.y, w = c.w, h = c.h;
    box->ROI_Move(1, x, y, w, h);
    expectRect(*box, 1, c.want);
    EXPECT_EQ(x, c.want.l);
    EXPECT_EQ(y, c.want.t);
    EXPECT_EQ(w, c.want.r - c.want.l);
    EXPECT_EQ(h, c.want.b - c.want.t);
  }
  x = 5;
  box->ROI_Move(0, x, y, w, h);  // index 0: nothing
  EXPECT_EQ(rectOf(*box, 1).l, 0);
}

TEST(PictureBox, RegionMovedOutOfTheViewScrollsIt) {
  TempFolder dir;
  auto box = shownBox(200, 200);
  box->LoadPic(dir.picture("bild.bmp", 1000, 1000));
  box->ROI_Add(10, 10, 20, 20);
  int32_t x = 500, y = 10, w = 20, h = 20;
  box->ROI_Move(1, x, y, w, h);
  EXPECT_EQ(box->OffsetX(), -490);
  EXPECT_EQ(box->HScroll1()->value(), 490);
  EXPECT_EQ(box->OffsetY(), 0);
  EXPECT_TRUE(showsPicturePixel(*box, 600, 150));
}

TEST(PictureBox, StretchFitsThePictureWithBarsAndNoRegions) {
  TempFolder dir;
  application();
  zkPictureBox box;
  box.resize(400, 200);
  box.show();
  box.LoadPic(dir.picture("bild.bmp", 100, 100));
  box.ROI_Add(10, 10, 20, 20);
  box.Stretch(true);
  EXPECT_FALSE(box.HScroll1()->isVisible());
  EXPECT_FALSE(box.VScroll1()->isVisible());
  const QImage& s = box.Surface();
  const QRgb face = picsurface::buttonFace().rgb();
  EXPECT_EQ(s.pixel(99, 100), face);
  EXPECT_EQ(s.pixel(300, 0), face);
  EXPECT_EQ(s.pixel(100, 0), pixelAt(0, 0));
  EXPECT_EQ(s.pixel(101, 1), pixelAt(0, 0));  // rows and columns doubled, not blended
  EXPECT_EQ(s.pixel(102, 2), pixelAt(1, 1));
  EXPECT_EQ(s.pixel(299, 199), pixelAt(99, 99));
  // Regions are not drawn: (20, 20) and (40, 20) hold the picture at the region's corner.
  EXPECT_EQ(s.pixel(120, 20), pixelAt(10, 10));
  screenshot(box, "picture_box_stretched");

  box.Stretch(false);
  EXPECT_TRUE(box.HScroll1()->isVisible());
}

TEST(PictureBox, PropertiesPersistAndReportChanges) {
  auto box = shownBox(100, 100);
  std::vector<std::string> changed;
  box->PropertyChanged = [&](const std::string& name) { changed.push_back(name); };
  box->FileName("x.bmp");
  box->AllowROImove(false);
  box->ShowROIs(false);
  box->SizeGrip(true);
  box->Stretch(true);
  EXPECT_EQ(changed, (std::vector<std::string>{"FileName", "AllowROImove", "ShowROIs",
                                               "SizeGrip", "Stretch"}));
  EXPECT_EQ(box->FileName(), "x.bmp");
  EXPECT_EQ(box->PicWidth(), 0);  // storing the name loads nothing

  zkPropertyBag bag;
  box->WriteProperties(bag);
  EXPECT_FALSE(bag.Contains("Picture"));
  zkPictureBox copy;
  copy.ReadProperties(bag);
  EXPECT_EQ(copy.FileName(), "x.bmp");
  EXPECT_FALSE(copy.AllowROImove());
  EXPECT_FALSE(copy.ShowROIs());
  EXPECT_TRUE(copy.SizeGrip());
  EXPECT_TRUE(copy.Stretch());

  zkPropertyBag defaults;
  zkPictureBox fresh;
  fresh.WriteProperties(defaults);
  EXPECT_TRUE(defaults.Values().empty());
  EXPECT_TRUE(fresh.AllowROImove());
  EXPECT_TRUE(fresh.ShowROIs());
  EXPECT_TRUE(fresh.Picture().isNull());
}

}  // namespace
