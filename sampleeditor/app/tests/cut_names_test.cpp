// The names of the region files a cut writes: pictures of the same file name, in any letter case,
// get files of their own, each failed region is named by its own file, and numbered files that an
// earlier cut left are named in the box.
#include <linux/fs.h>

#include <optional>

#include "cut_support.h"
#include "norvalis/testing/files.h"

namespace stich::app::testing {
namespace {

namespace fs = std::filesystem;

// Pictures of the same file name (Bilder/p1.bmp and Andere/p1.bmp, and p1.jpg beside p1.bmp)
// gave the same region file names: the later picture's regions overwrote the earlier ones without
// a word, and the box counted more pieces than there were files. Each region of one cut now
// gets a file of its own, the box names those that got a name of their own and counts the files
// on the disk, and a later cut replaces the files an earlier cut wrote.
TEST_F(Cut, RegionsOfPicturesWithTheSameNameGetFilesOfTheirOwn) {
  withCuttingScript();
  const std::string target = startOnSet({"Bilder/p1.bmp", "Andere/p1.bmp", "Bilder/p1.jpg"}, 20, 20);
  const QColor bilder = colourOf(1), andere = colourOf(2);

  // The regions of the picture on view, first of one picture, then of the other: the second cut
  // replaces the first one's files.
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    messages.boxes.clear();
    form->SelectPicture(k);
    cut(1);
    EXPECT_EQ(filesIn(target), (std::vector<std::string>{"p1_Bereich1.bmp", "p1_Bereich2.bmp"}));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{frmSave::CutMessage(2, target)});
    EXPECT_EQ(middleOf(target + "p1_Bereich1.bmp"), colourOf(k));
  }

  // Every region of every picture, twice: the second cut writes the same six files again, over a
  // file that meanwhile holds something else.
  const std::vector<std::string> six{"p1_Bereich1.bmp",   "p1_Bereich1_2.bmp", "p1_Bereich1_3.bmp",
                                     "p1_Bereich2.bmp",   "p1_Bereich2_2.bmp", "p1_Bereich2_3.bmp"};
  const auto from = [&](int k, const char* region) {
    return "Bild \"" + form->State().ItemPath(k) + "\", Bereich \"" + region + "\"";
  };
  const std::string report = frmSave::CutMessage(6, target) +
                             "\r\n4 Ausschnitte erhielten eigene Namen, weil andere schon unter ihren Namen gespeichert wurden:"
                             "\r\np1_Bereich1_2.bmp: " + from(2, "Bereich1") + "\r\np1_Bereich2_2.bmp: " + from(2, "Bereich2") +
                             "\r\np1_Bereich1_3.bmp: " + from(3, "Bereich1") + "\r\np1_Bereich2_3.bmp: " + from(3, "Bereich2");
  for (int run : {1, 2}) {
    SCOPED_TRACE(run);
    messages.boxes.clear();
    cut(2);
    EXPECT_EQ(filesIn(target), six);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, report);
    EXPECT_EQ(messages.boxes[0].flags, plat::MB_OK | plat::MB_ICONINFORMATION);
    for (const char* region : {"Bereich1", "Bereich2"}) {
      const std::string name = target + "p1_" + region;
      EXPECT_EQ(middleOf(name + ".bmp"), bilder) << region;
      EXPECT_EQ(middleOf(name + "_2.bmp"), andere) << region;
      EXPECT_EQ(QImage(QString::fromStdString(name + "_3.bmp")).size(), QSize(20, 20)) << region;
    }
    writeFile(target + "p1_Bereich1_2.bmp", "kein Bild");
  }
}

// The numbering compares names without regard to case, as the file system of the system did:
// pictures P1.bmp and p1.bmp in two folders gave P1_Bereich1.bmp beside p1_Bereich1.bmp, one
// file there.
TEST_F(Cut, PicturesWhoseNamesDifferInCaseOnlyGetNumberedFiles) {
  withCuttingScript();
  const std::string target = startOnSet({"Bilder/p1.bmp", "Andere/P1.bmp"}, 20, 20);
  cut(2);
  EXPECT_EQ(filesIn(target), (std::vector<std::string>{"P1_Bereich1_2.bmp", "P1_Bereich2_2.bmp", "p1_Bereich1.bmp",
                                                       "p1_Bereich2.bmp"}));
  EXPECT_EQ(middleOf(target + "P1_Bereich1_2.bmp"), colourOf(2));
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text.substr(0, messages.boxes[0].text.find("\r\n")), frmSave::CutMessage(4, target));
}

// A failed cut named the same file once for every picture of that name, where the files written
// get numbers: each failed region is now named by the file it would have had.
TEST_F(Cut, FailedRegionsOfPicturesWithTheSameNameAreNamedByTheirOwnFiles) {
  withCuttingScript();
  const std::string target = startOnSet({"Bilder/p1.bmp", "Andere/p1.bmp", "Bilder/p1.jpg"}, 20, 20);
  const std::string folder = target.substr(0, target.size() - 1);
  std::optional<norvalis::testing::FolderFlag> locked;
  if (!locked.emplace(folder, FS_IMMUTABLE_FL).applied()) GTEST_SKIP() << "the file system refuses an immutable folder";
  cut(2);
  locked.reset();
  std::string expected = "6 Ausschnitte konnten nicht im Ordner \"" + target + "\" gespeichert werden:";
  for (const char* number : {"", "_2", "_3"})
    for (const char* region : {"Bereich1", "Bereich2"})
      expected += "\r\nDie Datei \"" + target + "p1_" + region + number +
                  ".bmp\" kann nicht gespeichert werden: In den Ordner \"" + folder + "\" darf nicht geschrieben werden.";
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, expected);
  EXPECT_EQ(filesIn(target), std::vector<std::string>{});
}

// A cut of every picture after one of two pictures of the same name left the set wrote the plain
// names and left the earlier cut's numbered files, which then held the remaining picture's
// regions a second time, without a word. The box now names them; they stay where they are.
TEST_F(Cut, NumberedFilesOfAnEarlierCutThatNoRegionWroteAreNamed) {
  withCuttingScript();
  const std::string target = startOnSet({"Bilder/p1.bmp", "Andere/p1.bmp"}, 20, 20);
  const std::vector<std::string> four{"p1_Bereich1.bmp", "p1_Bereich1_2.bmp", "p1_Bereich2.bmp", "p1_Bereich2_2.bmp"};
  cut(2);
  ASSERT_EQ(filesIn(target), four);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].flags, plat::MB_OK | plat::MB_ICONINFORMATION);

  // Bilder/p1.bmp removed from the set on the first tab, as the user does.
  tab(1);
  select(form->ListView2, {1});
  form->btnR->click();
  ASSERT_EQ(form->State().PictureCount(), 1);
  tab(3);
  messages.boxes.clear();
  cut(2);
  EXPECT_EQ(filesIn(target), four);
  EXPECT_EQ(middleOf(target + "p1_Bereich1.bmp"), colourOf(2));
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, frmSave::CutMessage(2, target) +
                                        "\r\n2 Ausschnitte eines früheren Schnitts liegen noch im Ordner, zu keinem Bild "
                                        "dieses Schnitts: p1_Bereich1_2.bmp, p1_Bereich2_2.bmp");
  EXPECT_EQ(messages.boxes[0].flags, plat::MB_OK | plat::MB_ICONEXCLAMATION);
}

// A region just added is selected in the picture box while the region choice keeps the region it
// showed: "Region speichern" cut the new region's rectangle into the file named after the region
// shown in the choice, over that region's own cut. The file now carries the name of the region
// whose rectangle it holds.
TEST_F(Cut, TheSelectedRegionIsCutUnderItsOwnName) {
  withCuttingScript();
  startWith(2);
  tab(2);
  form->btnROINew->click();
  form->btnROINew->click();  // Bereich2, selected in the box
  const std::string target = root_.path() + "/regions/";
  fs::create_directories(target);
  form->m_PathROI = target;
  ASSERT_EQ(form->cboROI->currentText().toStdString(), "Bereich1");
  ASSERT_EQ(form->zkPictureBox1->GetSelectedROI() + 1, 2);
  cut(0);
  EXPECT_EQ(filesIn(target), std::vector<std::string>{"p1_Bereich2.bmp"});

  // Chosen in the region choice, the region is selected in the box and cut under its name.
  form->cboROI->setCurrentIndex(0);
  form->cboROI->setCurrentIndex(1);
  ASSERT_EQ(form->zkPictureBox1->GetSelectedROI() + 1, 1);
  cut(0);
  EXPECT_EQ(filesIn(target), (std::vector<std::string>{"p1_Bereich1.bmp", "p1_Bereich2.bmp"}));
}

}  // namespace
}  // namespace stich::app::testing
