// "Anzeige (Bild)": the display bitmap against a reference, the file byte for byte, the path
// rule of its parameter and the warnings for what cannot be shown.
#include <random>

#include "norvalis/testing/volumes.h"

#include "fundor_testing.h"
#include "pic_show.hpp"

namespace fundor::testing {
namespace {

// Naive reference: stored row r is matrix row y - 1 - r; a colour pixel as planes 2, 1, 0.
template <class T>
std::vector<BYTE> referenceBits(const std::vector<T>& m, int x, int y, int planes, bool colour, int plane) {
  const int rowBytes = ((colour ? 3 : 1) * x + 3) / 4 * 4;
  std::vector<BYTE> bits(static_cast<size_t>(rowBytes * y), 0);
  for (int r = 0; r < y; ++r)
    for (int c = 0; c < x; ++c) {
      const T* px = &m[static_cast<size_t>(((y - 1 - r) * x + c) * planes)];
      BYTE* d = &bits[static_cast<size_t>(r * rowBytes + c * (colour ? 3 : 1))];
      auto b = [](T v) { return static_cast<BYTE>(static_cast<int64_t>(v) & 0xff); };
      if (colour) {
        d[0] = b(px[2]), d[1] = b(px[1]), d[2] = b(px[0]);
      } else {
        d[0] = b(px[plane]);
      }
    }
  return bits;
}

template <class T>
void checkBodies(std::mt19937& rng) {
  std::uniform_int_distribution<int> value(-300, 600);
  for (auto [x, y] : {std::pair{1, 1}, {1, 7}, {7, 1}, {5, 3}, {6, 4}})
    for (int planes : {1, 2, 3})
      for (int plane = 0; plane < planes; ++plane)
        for (bool colour : {false, true}) {
          if (colour && (planes != 3 || plane != 0)) continue;
          std::vector<T> m(static_cast<size_t>(x * y * planes));
          for (T& v : m) v = static_cast<T>(value(rng));
          const CDib dib = displayBitmap(m.data(), x * planes, x, y, planes, colour, plane);
          ASSERT_EQ(dib.Bits(), referenceBits(m, x, y, planes, colour, plane))
              << x << "x" << y << " planes " << planes << " plane " << plane << " colour " << colour;
        }
}

TEST(PicShowTest, BitsMatchTheReferenceForEveryTypeAndShape) {
  std::mt19937 rng(5);
  checkBodies<BYTE>(rng);
  checkBodies<LONG>(rng);
  checkBodies<float>(rng);
  checkBodies<double>(rng);
}

std::vector<Param> params(LONG picNr, LONG selPlane, LONG plane, const std::string& file) {
  return {par(picNr), par(selPlane), par(plane), par(("wfile://" + file).c_str())};
}

uint32_t field(const std::vector<unsigned char>& b, size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

TEST(PicShowTest, AGreyMatrixOfThreeByTwoGivesTheBitmapOf1086Bytes) {
  ScratchFolder dir;
  Folders folders(dir.path(), dir / "programm");
  auto r = fundor().call("zkPPicShow", {in(matrix(zkDOUBLE, 3, 2, {1, 2, 255.9, 300, -1, 12.9}))}, {},
                         params(0, 0, 0, "\\~9811151.tmp"));
  ASSERT_EQ(r.error, "");
  const auto b = readBytes(dir / "programm/~9811151.tmp");  // the program folder
  ASSERT_EQ(b.size(), 1086u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 2), "BM");
  EXPECT_EQ(field(b, 2), 0u);  // the file size field
  EXPECT_EQ(field(b, 10), 1078u);
  EXPECT_EQ(field(b, 14), 40u);
  EXPECT_EQ(field(b, 18), 3u);
  EXPECT_EQ(field(b, 22), 2u);
  EXPECT_EQ(field(b, 26), 1u | 8u << 16);  // planes, bits
  EXPECT_EQ(field(b, 34), 8u);             // image size
  EXPECT_EQ(field(b, 46), 256u);
  EXPECT_EQ(field(b, 50), 0u);
  EXPECT_EQ(field(b, 54 + 4 * 200), 0x00C8C8C8u);
  EXPECT_EQ(std::vector<unsigned char>(b.begin() + 1078, b.end()), (std::vector<unsigned char>{44, 255, 12, 0, 1, 2, 255, 0}));
}

TEST(PicShowTest, AColourMatrixIsStoredBlueGreenRed) {
  ScratchFolder dir;
  auto r = fundor().call("zkPPicShow", {in(matrix(zkBYTE, 5, 1, {10, 20, 30, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13}, 3))},
                         {}, params(0, 0, 0, dir / "farbe.bmp"));
  ASSERT_EQ(r.error, "");
  const auto b = readBytes(dir / "farbe.bmp");
  ASSERT_EQ(b.size(), 54u + 16u);
  EXPECT_EQ(field(b, 10), 54u);
  EXPECT_EQ(field(b, 26), 1u | 24u << 16);
  EXPECT_EQ(field(b, 46), 0u);
  EXPECT_EQ(std::vector<unsigned char>(b.begin() + 54, b.begin() + 60), (std::vector<unsigned char>{30, 20, 10, 3, 2, 1}));
  EXPECT_EQ(b.back(), 0);
}

TEST(PicShowTest, WhatCannotBeShownWarnsAndTheFileRuleHolds) {
  ScratchFolder dir;
  Folders folders(dir.path(), dir.path());
  const std::string file = dir / "b.bmp";
  const Matrix twoPlanes = matrix(zkLONG, 2, 1, {1, 2, 3, 4}, 2);
  auto r = fundor().call("zkPPicShow", {in(twoPlanes)}, {}, params(5, 0, 0, file));
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.warning,
            "Das 6. Element kann nicht angezeigt werden, da nur 1 Element in der Stichprobe enthalten ist. Es wird das 1. "
            "Element der Stichprobe angezeigt.\r\nEs können nur Grauwert- oder RGB-Bilder angezeigt werden. ");
  EXPECT_FALSE(std::filesystem::exists(file));

  r = fundor().call("zkPPicShow", {in(twoPlanes)}, {}, params(0, 1, 1, file));  // the second plane, grey
  ASSERT_EQ(r.error, "");
  const auto grey = readBytes(file);
  EXPECT_EQ(std::vector<unsigned char>(grey.begin() + 1078, grey.end()), (std::vector<unsigned char>{2, 4, 0, 0}));

  r = fundor().call("zkPPicShow", {in(zkLONG, {twoPlanes, twoPlanes})}, {}, params(-1, 1, 2, file));
  EXPECT_EQ(r.warning,
            "Das 0. Element kann nicht angezeigt werden, da nur 2 Elemente in der Stichprobe enthalten sind. Es wird das "
            "1. Element der Stichprobe angezeigt.\r\nDie Daten verfügen nur über 2 Planes. Es wird der 1. Plane angezeigt.");

  r = fundor().call("zkPPicShow", {in(twoPlanes)}, {}, {par(LONG{0}), par(LONG{1}), par(LONG{0}), par("WFILE://")});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Wählen Sie bitte im Konfigurationsmenü ein Bild aus.");
  r = fundor().call("zkPPicShow", {in(matrix(zkSHORT, 1, 1, {1}))}, {}, params(0, 0, 0, file));
  EXPECT_EQ(r.error, refusal("Input", 1));
  r = fundor().call("zkPPicShow", {in(matrix(zkBYTE, 1, 1, {1}))}, {}, params(0, 0, 0, dir / "b.bmp/x.bmp"));
  EXPECT_EQ(r.error, "Prozessor-Fehler: Die Datei \"" + (dir / "b.bmp/x.bmp") + "\" kann nicht erzeugt werden.");
}

// A run does not repair the box's parameters (only the dialog does): what the kernel cannot give
// ends the run with its text, a file without its prefix with the file-parameter text; nothing is
// written and the list stays as the box holds it.
TEST(PicShowTest, UnusableParametersEndTheRunAndTheBoxKeepsItsList) {
  ScratchFolder dir;
  Folders folders(dir.path(), dir.path());
  const std::string file = dir / "b.bmp";
  const std::string unreadable = "Prozessor-Fehler: Parameter konnten nicht gelesen werden.";
  struct Case {
    const char* what;
    std::vector<Param> given;
    std::string error;
  } cases[] = {
      {"a list of one", {par(LONG{0})}, unreadable},
      {"no file", {par(LONG{0}), par(LONG{0}), par(LONG{0})}, unreadable},
      {"a number for the file", {par(LONG{0}), par(LONG{0}), par(LONG{0}), par(LONG{7})},
       "Prozessor-Fehler: Parameter konnten nicht gelesen werden (Falscher Datentyp)."},
      {"a plain path", {par(LONG{0}), par(LONG{0}), par(LONG{0}), par(file.c_str())},
       "Prozessor-Fehler: Wählen Sie bitte im Konfigurationsfenster eine Datei aus."},
      {"the prefix not at the start", {par(LONG{0}), par(LONG{0}), par(LONG{0}), par(("x wfile://" + file).c_str())},
       "Prozessor-Fehler: Wählen Sie bitte im Konfigurationsfenster eine Datei aus."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = fundor().call("zkPPicShow", {in(matrix(zkBYTE, 1, 1, {9}))}, {}, c.given);
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.params, c.given);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(dir / "~9811151.tmp"));
  }
}

// A bitmap the disk has no room for ends the run with the write failure, and the picture written
// before stays as it was.
TEST(PicShowTest, APictureTheDiskHasNoRoomForIsAWriteFailure) {
  norvalis::testing::SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  const std::string file = disk / "anzeige.bmp";
  auto r = fundor().call("zkPPicShow", {in(matrix(zkBYTE, 1, 1, {7}))}, {}, params(0, 0, 0, file));
  ASSERT_EQ(r.error, "");
  const auto before = readBytes(file);
  disk.fill();
  r = fundor().call("zkPPicShow", {in(matrix(zkBYTE, 200, 200, std::vector<double>(40000, 9.0)))}, {}, params(0, 0, 0, file));
  EXPECT_EQ(r.error, "Prozessor-Fehler: Die Datei \"" + file + "\" konnte nicht ordnungsgemäß geschrieben werden.");
  EXPECT_EQ(readBytes(file), before);
  disk.unfill();
}

}  // namespace
}  // namespace fundor::testing
