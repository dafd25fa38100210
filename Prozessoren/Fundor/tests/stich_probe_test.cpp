// "Stichprobe (Input)": a sample set of a bitmap and a JPEG picture made here, read through the
// export with its regions, classes, single items, warnings and failures.
#include <tuple>

#include "bmp_pixels.hpp"
#include "dib.hpp"
#include "fundor_testing.h"
#include "jpeg_testing.h"

namespace fundor::testing {
namespace {

const std::string kHint = "\r\nHinweis: Möglicherweise ist die Datei \"";

// Picture a.bmp: 6 x 4 colour pixels, value 10x + 50y + k in plane k; b.jpg: 8 x 5 grey.
std::vector<double> bitmapValues() {
  std::vector<double> v;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      for (int k = 0; k < 3; ++k) v.push_back(10 * x + 50 * y + k);
  return v;
}

// The values of the region (x, y, dx, dy) of a.bmp, keeping `planes` planes.
std::vector<double> bitmapRegion(int x0, int y0, int dx, int dy, int planes = 3) {
  const auto all = bitmapValues();
  std::vector<double> v;
  for (int y = y0; y < y0 + dy; ++y)
    for (int x = x0; x < x0 + dx; ++x)
      for (int k = 0; k < planes; ++k) v.push_back(all[static_cast<size_t>((y * 6 + x) * 3 + k)]);
  return v;
}

class SampleSet {
 public:
  SampleSet() : folders_(dir_.path(), dir_.path()) {
    std::filesystem::create_directories(dir_ / "Data");
    std::filesystem::create_directories(dir_ / "TestSets");
    CDib dib = CDib::Picture(6, 4, true);
    const auto values = bitmapValues();
    bmp::matrixToBits(values.data(), 18, 6, 4, 3, dib.Bits().data(), 20);
    std::ofstream out(dir_ / "Data/a.bmp", std::ios::binary);
    dib.WriteFile(out);
    out.close();
    writeJpeg(dir_ / "Data/b.jpg", 8, 5, 1, smoothPicture(8, 5, 1));
    write(
        "[Common]\nItems=2\nROIs=4\nClasses=2\n"
        "[Items]\n1=\\Data\\a.BMP\n2=\\Data\\b.jpg\n[ItemDescr]\n1=erstes\n2=zweites\n"
        "[ROI0]\nName=(gesamtes Bild)\nX=-1\nY=-1\ndX=-1\ndY=-1\nZ=-1\n1=1\n2=2\n"
        "[ROI1]\nName=Mitte\nX=1\nY=1\ndX=3\ndY=2\nZ=-1\n1=1\n2=2\n"
        "[ROI2]\nName=\nX=1\nY=0\ndX=5\ndY=1\nZ=1\n1=2\n2=1\n"
        "[ROI3]\nName=Rand\nX=3\nY=0\ndX=4\ndY=1\nZ=-1\n1=1\n2=1\n"
        "[Class1]\nName=Gut\nDescription=\n[Class2]\nDescription=ohne Namen\n");
  }
  void write(const std::string& text) { std::ofstream(dir_ / "TestSets/set.zks") << text; }
  std::string path(const char* name) const { return dir_ / name; }
  std::string root() const { return dir_.path(); }

  Result read(LONG roi, LONG image, zkType type = zkDOUBLE, bool allPins = true) {
    return fundor().call("_InStichProbe", {},
                         {out(type), allPins ? out(zkLONG) : unconnectedOut(zkLONG), allPins ? out(zkFLOAT) : unconnectedOut(zkFLOAT)},
                         {par("rfile://\\TestSets\\set.zks"), par(roi), par(image)});
  }

 private:
  ScratchFolder dir_;
  Folders folders_;
};

TEST(StichProbeTest, ReadsRegionsClassesAndCoordinatesOfEveryItem) {
  SampleSet set;
  for (zkType type : {zkBYTE, zkLONG, zkFLOAT, zkDOUBLE}) {
    auto r = set.read(1, -1, type);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.outputs[0].size(), 2u);
    const Matrix& a = r.outputs[0][0];
    EXPECT_EQ(std::tuple(a.x, a.y, a.planes), std::tuple(3, 2, 3));
    EXPECT_EQ(a.values, bitmapRegion(1, 1, 3, 2));
    EXPECT_EQ(a.name, "erstes, Mitte");
    const Matrix& b = r.outputs[0][1];
    EXPECT_EQ(std::tuple(b.x, b.y, b.planes), std::tuple(3, 2, 3));  // a grey JPEG gives three planes
    const auto grey = smoothPicture(8, 5, 1);
    EXPECT_NEAR(b.values[0], grey[9], 6);  // pixel (1, 1)
    EXPECT_EQ(b.values[0], b.values[2]);
  }
  auto r = set.read(1, -1);
  ASSERT_EQ(r.outputs[1].size(), 2u);
  EXPECT_EQ(r.outputs[1][0].values, std::vector<double>{1});
  EXPECT_EQ(r.outputs[1][0].name, "Gut");
  // The class matrices carry the item as the set stores it, behind the program folder.
  EXPECT_EQ(r.outputs[1][0].path, set.root() + "\\Data\\a.BMP");
  EXPECT_EQ(r.outputs[1][1].name, "Klasse2");
  // One warning however many classes lack a name.
  EXPECT_EQ(r.warning, "Die Stichprobe konnte nicht ordnungsgemäß gelesen werden. Standardbezeichnungen wurden gesetzt." +
                           kHint + set.path("TestSets/set.zks") + "\" beschädigt. Erstellen Sie die Stichprobe erneut.");
  ASSERT_EQ(r.outputs[2].size(), 1u);
  EXPECT_EQ(r.outputs[2][0].values, (std::vector<double>{1, 1, 3, 2}));
  EXPECT_EQ(r.outputs[2][0].name, "ROI-Koordinaten (x, y, dx, dy)");
}

// A class that its pin's type does not hold keeps its low bits (class 300 as the BYTE 44), with one
// warning naming the pin; a region coordinate the pin cannot hold is refused, naming the pin: a
// region at column 300 kept as one at column 44 would cut another region.
TEST(StichProbeTest, AClassThePinDoesNotHoldWrapsARegionIsRefused) {
  SampleSet set;
  set.write("[Common]\nItems=2\nROIs=2\nClasses=1\n[Items]\n1=\\Data\\a.BMP\n2=\\Data\\a.BMP\n[ItemDescr]\n"
            "1=erstes\n2=zweites\n[ROI0]\nName=(gesamtes Bild)\nX=-1\nY=-1\ndX=-1\ndY=-1\nZ=-1\n1=300\n2=256\n"
            "[ROI1]\nName=Weit\nX=300\nY=0\ndX=2\ndY=2\nZ=-1\n1=1\n2=1\n[Class1]\nName=Gut\n[Class256]\nName=B\n"
            "[Class300]\nName=A\n");
  const auto read = [](LONG roi, const OutputPin& classes, const OutputPin& region) {
    return fundor().call("_InStichProbe", {}, {unconnectedOut(zkDOUBLE), classes, region},
                         {par("rfile://\\TestSets\\set.zks"), par(roi), par(LONG{-1})});
  };
  for (const auto& [type, classes, warning] :
       {std::tuple{zkBYTE, std::vector<double>{44, 0},
                   std::string("Der 2. Output-Pin (\"Klassen\") kann den Wert 300 in seinem Datentyp nicht aufnehmen; "
                               "er wird als 44 geschrieben.")},
        std::tuple{zkLONG, std::vector<double>{300, 256}, std::string()}}) {
    const auto r = read(0, out(type), unconnectedOut(zkLONG));
    ASSERT_EQ(r.error, "") << type;
    EXPECT_EQ(r.outputs[1].size(), 2u);
    for (size_t i = 0; i < r.outputs[1].size(); ++i) EXPECT_EQ(r.outputs[1][i].values[0], classes[i]) << type;
    EXPECT_EQ(r.warning, warning);
  }
  auto r = read(1, out(zkLONG), out(zkBYTE));
  EXPECT_EQ(r.error,
            procError("Der 3. Output-Pin (\"ROI - Koordinaten\") kann den Wert 300 in seinem Datentyp nicht aufnehmen."));
  EXPECT_EQ(r.outputs[2].size(), 0u);
  r = read(1, out(zkLONG), out(zkLONG));
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[2][0].values, (std::vector<double>{300, 0, 2, 2}));
}

TEST(StichProbeTest, WithoutARegionWholePicturesAndThePictureSizeAreTaken) {
  SampleSet set;
  auto r = set.read(-1, -1);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.warning.rfind("Es wurde kein ROI ausgewählt. Der ROI wird auf Bildgröße gesetzt.\r\n", 0), 0u);
  EXPECT_NE(r.warning.find("\r\nEs wurde keine ROI ausgewählt. Das gesamte Bild wird als ROI angenommen."), std::string::npos);
  EXPECT_EQ(r.outputs[0][0].values, bitmapValues());
  EXPECT_EQ(std::tuple(r.outputs[0][1].x, r.outputs[0][1].y, r.outputs[0][1].planes), std::tuple(8, 5, 3));
  EXPECT_EQ(r.outputs[0][0].name, "erstes, (gesamtes Bild)");
  EXPECT_EQ(r.outputs[2][0].values, (std::vector<double>{0, 0, 6, 4}));  // item 1 is a bitmap
  // Without the picture output the size still comes from item 1's picture.
  r = fundor().call("_InStichProbe", {}, {unconnectedOut(zkDOUBLE), unconnectedOut(zkLONG), out(zkLONG)},
                    {par("rfile://\\TestSets\\set.zks"), par(LONG{0}), par(LONG{-1})});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[2][0].values, (std::vector<double>{0, 0, 6, 4}));
}

// A JPEG named ".jpeg", as the sample-set editor and the workbench take it, is read as one
// named ".jpg".
TEST(StichProbeTest, AJpegNamedJpegIsReadAsAJpg) {
  SampleSet set;
  const Result jpg = set.read(1, 1);
  ASSERT_EQ(jpg.error, "");
  std::filesystem::copy_file(set.path("Data/b.jpg"), set.path("Data/b.JPEG"));
  set.write("[Common]\nItems=2\nROIs=2\nClasses=1\n[Items]\n1=\\Data\\a.BMP\n2=\\Data\\b.JPEG\n"
            "[ItemDescr]\n1=erstes\n2=zweites\n[ROI0]\nName=(gesamtes Bild)\nX=-1\nY=-1\ndX=-1\ndY=-1\nZ=-1\n1=1\n2=1\n"
            "[ROI1]\nName=Mitte\nX=1\nY=1\ndX=3\ndY=2\nZ=-1\n1=1\n2=1\n[Class1]\nName=Gut\nDescription=\n");
  for (const LONG image : {LONG{1}, LONG{-1}}) {
    const Result jpeg = set.read(1, image);
    ASSERT_EQ(jpeg.error, "");
    ASSERT_EQ(jpeg.outputs[0].size(), image == 1 ? 1u : 2u);
    EXPECT_EQ(jpeg.outputs[0].back().values, jpg.outputs[0][0].values);
  }
}

TEST(StichProbeTest, ASingleItemIsWrittenAtIndexZero) {
  SampleSet set;
  auto r = set.read(1, 1);
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ(r.outputs[0][0].name, "zweites, Mitte");
  EXPECT_EQ(r.outputs[1][0].values, std::vector<double>{2});
  r = set.read(1, 5);
  ASSERT_EQ(r.outputs[0].size(), 1u);
  EXPECT_EQ(r.outputs[0][0].name, "erstes, Mitte");
  EXPECT_EQ(r.warning.rfind("Einzelbilddurchlauf ist nur mit einem Bild der Stichprobe möglich (Einzelbilddurchlauf mit "
                            "dem 1. Bild)." + kHint, 0),
            0u);
}

TEST(StichProbeTest, ARegionOfFewerPlanesThanThePictureStaysInsideItsMatrix) {
  SampleSet set;
  auto r = set.read(2, 0, zkBYTE, false);
  ASSERT_EQ(r.error, "");
  const Matrix& m = r.outputs[0][0];
  EXPECT_EQ(std::tuple(m.x, m.y, m.planes), std::tuple(5, 1, 1));
  EXPECT_EQ(m.values, bitmapRegion(1, 0, 5, 1, 1));  // the first plane of each pixel
  EXPECT_EQ(m.name, set.path("Data/a.bmp"));         // a region without name: the picture's path
}

// The replaced region holds for the pictures that follow (the first picture's size fits the second,
// larger one, which gets no warning of its own): the warning says so whenever pictures follow.
TEST(StichProbeTest, ARegionThatDoesNotFitIsReplacedByTheWholePictureForTheItemsThatFollow) {
  SampleSet set;
  const std::string replaced = "Der ROI kann nicht auf das Bild \"" + set.path("Data/a.bmp") +
                               "\" angewendet werden.\r\nDas gesamte Bild wird als ROI angenommen.";
  auto r = set.read(3, -1, zkDOUBLE, false);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.warning, replaced + "\r\nDer ROI (x, y, dx, dy) = (0, 0, 6, 4) gilt auch für die folgenden Bilder.");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][0].values, bitmapValues());
  EXPECT_EQ(std::tuple(r.outputs[0][1].x, r.outputs[0][1].y), std::tuple(6, 4));

  r = set.read(3, 0, zkDOUBLE, false);  // the picture read alone: none follows
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.warning, replaced);
  EXPECT_EQ(r.outputs[0][0].values, bitmapValues());
}

// Numbers beyond the 32-bit range saturate, as the ini reader reads them: a region at column
// 4294967297 was taken as one at column 1, which fits, and the class 4294967298 as class 2.
TEST(StichProbeTest, NumbersBeyondThe32BitRangeSaturateAndNeverWrap) {
  SampleSet set;
  set.write("[Common]\nItems=1\nROIs=2\n[Items]\n1=\\Data\\a.bmp\n[ItemDescr]\n1=erstes\n"
            "[ROI0]\nName=(gesamtes Bild)\nX=-1\nY=-1\ndX=-1\ndY=-1\nZ=-1\n1=1\n"
            "[ROI1]\nName=Weit\nX=4294967297\nY=0\ndX=3\ndY=2\nZ=-1\n1=4294967298\n[Class2]\nName=Zwei\n");
  const auto r = fundor().call("_InStichProbe", {}, {out(zkDOUBLE), out(zkLONG), out(zkDOUBLE)},
                               {par("rfile://\\TestSets\\set.zks"), par(LONG{1}), par(LONG{-1})});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.warning.starts_with("Der ROI kann nicht auf das Bild \"" + set.path("Data/a.bmp") + "\" angewendet"))
      << r.warning;
  EXPECT_EQ(r.outputs[0][0].values, bitmapValues());
  EXPECT_EQ(r.outputs[1][0].values, std::vector<double>{2147483647});
  EXPECT_EQ(r.outputs[1][0].name, "Klasse2147483647");
  EXPECT_EQ(r.outputs[2][0].values, (std::vector<double>{2147483647, 0, 3, 2}));
}

TEST(StichProbeTest, SetsThatCannotBeReadFail) {
  SampleSet set;
  const std::string file = set.path("TestSets/set.zks");
  auto r = fundor().call("_InStichProbe", {}, {out(zkDOUBLE)}, {par("rfile://\\TestSets\\fehlt.zks"), par(LONG{1}), par(LONG{-1})});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Stichproben müssen mindestens 1 Element enthalten." + kHint +
                         set.path("TestSets/fehlt.zks") + "\" beschädigt. Erstellen Sie die Stichprobe erneut.");
  r = set.read(1, -1, zkSHORT);
  EXPECT_EQ(r.error, refusal("Output", 1));
  r = fundor().call("_InStichProbe", {}, {out(zkDOUBLE)}, {par("rfile://"), par(LONG{1}), par(LONG{-1})});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Wählen Sie bitte im Konfigurationsmenü eine Datei aus.");

  set.write("[Common]\nItems=1\nROIs=1\n[Items]\n1=\\Data\\c.png\n[ROI0]\nX=-1\nY=-1\ndX=-1\ndY=-1\nZ=-1\n1=1\n");
  r = set.read(0, -1);
  EXPECT_EQ(r.error, "Prozessor-Fehler: Das 1 Bild (.\\Data\\c.png) der Stichprobe (" + file +
                         ") weist ein Format auf, welches nicht unterstützt wird.");
  set.write("[Common]\nItems=1\nROIs=1\n[Items]\n1=\\Data\\a.bmp\n[ROI0]\nX=-1\nY=-1\ndX=-1\nZ=-1\n1=1\n");
  r = set.read(0, -1);
  EXPECT_EQ(r.error, "Prozessor-Fehler: Die Stichprobe konnte nicht komplett gelesen werden." + kHint + file +
                         "\" beschädigt. Erstellen Sie die Stichprobe erneut.");
  // A set an editor saved as UTF-32 (either order) was taken for a set without pictures: its form
  // is named.
  for (const auto& form : norvalis::testing::kUtf32Forms) {
    set.write(form.file("[Common]\r\nItems=1\r\nROIs=1\r\n[Items]\r\n1=\\Data\\a.bmp\r\n"));
    r = set.read(0, -1);
    EXPECT_EQ(r.error.rfind("Prozessor-Fehler: Die Stichprobe \"" + file +
                                "\" kann nicht gelesen werden: Die Datei ist in UTF-32 gespeichert",
                            0),
              0u)
        << form.name << ": " << r.error;
  }
}

}  // namespace
}  // namespace fundor::testing
