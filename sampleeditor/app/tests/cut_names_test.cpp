// The names of the region files a cut writes: pictures of the same file name, in any letter case,
// get files of their own, each failed region is named by its own file, and numbered files that an
// earlier cut left are named in the box; region files of another picture are kept across runs of
// the editor, and a region the cut cannot write is named and passed over.
#include <linux/fs.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "cut_support.h"
#include "sampleeditor/texts.h"
#include "norvalis/testing/files.h"

namespace stich::app::testing {
namespace {

namespace fs = std::filesystem;

// Pictures of the same file name (Bilder/p1.bmp and Andere/p1.bmp, and p1.jpg beside p1.bmp)
// gave the same region file names: the later picture's regions overwrote the earlier ones without
// a word, and the box counted more pieces than there were files. Each region gets a file of its
// own, within one cut and across the cuts of one session: the box names those that got a name of
// their own and counts the files on the disk, and a later cut of a picture replaces the files that
// picture's regions wrote.
TEST_F(Cut, RegionsOfPicturesWithTheSameNameGetFilesOfTheirOwn) {
  withCuttingScript();
  const std::string target = startOnSet({"Bilder/p1.bmp", "Andere/p1.bmp", "Bilder/p1.jpg"}, 20, 20);
  const QColor bilder = colourOf(1), andere = colourOf(2);
  const auto from = [&](int k, const char* region) {
    return "Bild \"" + form->State().ItemPath(k) + "\", Bereich \"" + region + "\"";
  };

  // The regions of the picture on view, of one picture, then of the other, then of each again:
  // the other picture's regions get numbered files beside the first one's, and each picture's
  // later cut replaces its own files, also one that meanwhile holds something else.
  const std::string renamed =
      "\r\n2 Ausschnitte erhielten eigene Namen, weil andere schon unter ihren Namen gespeichert wurden:"
      "\r\np1_Bereich1_2.bmp: " + from(2, "Bereich1") + "\r\np1_Bereich2_2.bmp: " + from(2, "Bereich2");
  const std::vector<std::string> four{"p1_Bereich1.bmp", "p1_Bereich1_2.bmp", "p1_Bereich2.bmp", "p1_Bereich2_2.bmp"};
  for (int round : {1, 2}) {
    for (int k : {1, 2}) {
      SCOPED_TRACE(std::to_string(round) + ": picture " + std::to_string(k));
      messages.boxes.clear();
      form->SelectPicture(k);
      cut(1);
      const bool first = round == 1 && k == 1;
      EXPECT_EQ(filesIn(target), (first ? std::vector<std::string>{"p1_Bereich1.bmp", "p1_Bereich2.bmp"} : four));
      EXPECT_EQ(messages.texts(), std::vector<std::string>{frmSave::CutMessage(2, target) + (k == 2 ? renamed : "")});
      EXPECT_EQ(middleOf(target + "p1_Bereich1.bmp"), bilder);
      if (!first) {
        EXPECT_EQ(middleOf(target + "p1_Bereich1_2.bmp"), andere);
      }
      const std::string own = target + (k == 1 ? "p1_Bereich2.bmp" : "p1_Bereich2_2.bmp");
      EXPECT_EQ(middleOf(own), k == 1 ? bilder : andere);
      writeFile(own, "kein Bild");
    }
  }

  // Every region of every picture, twice: the second cut writes the same six files again, over a
  // file that meanwhile holds something else.
  const std::vector<std::string> six{"p1_Bereich1.bmp",   "p1_Bereich1_2.bmp", "p1_Bereich1_3.bmp",
                                     "p1_Bereich2.bmp",   "p1_Bereich2_2.bmp", "p1_Bereich2_3.bmp"};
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
// (The picture that left is the one whose regions got the numbered files: the one that stays
// writes its own files again.)
TEST_F(Cut, NumberedFilesOfAnEarlierCutThatNoRegionWroteAreNamed) {
  withCuttingScript();
  const std::string target = startOnSet({"Bilder/p1.bmp", "Andere/p1.bmp"}, 20, 20);
  const std::vector<std::string> four{"p1_Bereich1.bmp", "p1_Bereich1_2.bmp", "p1_Bereich2.bmp", "p1_Bereich2_2.bmp"};
  cut(2);
  ASSERT_EQ(filesIn(target), four);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].flags, plat::MB_OK | plat::MB_ICONINFORMATION);

  // Andere/p1.bmp removed from the set on the first tab, as the user does.
  tab(1);
  select(form->ListView2, {2});
  form->btnR->click();
  ASSERT_EQ(form->State().PictureCount(), 1);
  tab(3);
  messages.boxes.clear();
  cut(2);
  EXPECT_EQ(filesIn(target), four);
  EXPECT_EQ(middleOf(target + "p1_Bereich1.bmp"), colourOf(1));
  EXPECT_EQ(middleOf(target + "p1_Bereich1_2.bmp"), colourOf(2));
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

// A region's name went unchecked into its file's path: "a/b" and "../x" made folders in the target
// folder, "../../x" wrote beside it. A name is part of one file name: a typed name with a folder
// separator, or "." or "..", is refused and edited again; one a set file brings is named when the
// set is read, and its region is not cut but listed; nothing is written outside the target folder.
TEST_F(Cut, ARegionNameIsPartOfOneFileName) {
  withCuttingScript();
  startWith(1);
  tab(2);
  form->btnROINew->click();
  QTreeWidgetItem* item = form->lvROIs->topLevelItem(0);
  for (const char* name : {"a/b", "../x", "../../x", "a\\b", "..", "."}) {
    SCOPED_TRACE(name);
    messages.boxes.clear();
    item->setText(0, name);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kRegionNameNoFileName});
    EXPECT_EQ(messages.boxes.at(0).flags, plat::MB_OK | plat::MB_ICONERROR);
    EXPECT_EQ(item->text(0).toStdString(), "Bereich1");
    EXPECT_EQ(form->State().Region(1).Name, "Bereich1");
    QApplication::processEvents();
    EXPECT_NE(form->lvROIs->viewport()->findChild<QLineEdit*>(), nullptr);  // the name editor is open again
  }
  messages.boxes.clear();
  for (const char* name : {"a.b", "..x"}) {
    item->setText(0, name);
    EXPECT_EQ(form->State().Region(1).Name, name);
  }
  EXPECT_EQ(messages.texts(), std::vector<std::string>{});
  form->State().m_Saved = true;
  form->close();
  form.reset();

  // A set file that brings such names.
  writeFile(sets() + "Namen.zks",
            "[Common]\r\nClasses=1\r\nROIs=4\r\nItems=1\r\n"
            "[ROI1]\r\nName=../../x\r\ndX=10\r\ndY=10\r\n[ROI2]\r\nName=gut\r\ndX=10\r\ndY=10\r\n"
            "[ROI3]\r\nName=a/b\r\ndX=10\r\ndY=10\r\n[Items]\r\n1=.\\Picture\\p1.bmp\r\n");
  messages.boxes.clear();
  ASSERT_TRUE(start(sets() + "Namen.zks"));
  EXPECT_EQ(messages.texts(), std::vector<std::string>{RegionNamesNoFileNamesMessage({"../../x", "a/b"})});
  EXPECT_EQ(messages.boxes.at(0).flags, plat::MB_ICONEXCLAMATION);
  tab(3);
  const std::string target = root_.path() + "/Bereiche/Ziel/";
  cut_fs::create_directories(target);
  form->m_PathROI = target;
  form->SelectPicture(1);
  messages.boxes.clear();
  cut(1);
  const std::string picture = pictures() + "p1.bmp";
  EXPECT_EQ(messages.texts(),
            std::vector<std::string>{frmSave::CutMessage(1, target) + "\r\n2 Ausschnitte konnten nicht im Ordner \"" +
                                     target + "\" gespeichert werden:\r\n" +
                                     RegionNameNotCutMessage("../../x", picture) + "\r\n" +
                                     RegionNameNotCutMessage("a/b", picture)});
  std::vector<std::string> written;
  for (const auto& entry : cut_fs::recursive_directory_iterator(root_.path()))
    if (!entry.path().string().starts_with(data()) && entry.path().extension() == ".bmp") written.push_back(entry.path());
  EXPECT_EQ(written, std::vector<std::string>{target + "p1_gut.bmp"});
  EXPECT_EQ(filesIn(target), std::vector<std::string>{"p1_gut.bmp"});
  // The names are the set's: a save writes them back as they were.
  EXPECT_EQ(form->State().Region(1).Name, "../../x");
}

}  // namespace
}  // namespace stich::app::testing

namespace stich::app::testing {
namespace {

// A typed region name outside Windows-1252 was taken, and the cut then stopped at that region: the
// regions after it were neither cut nor counted. A 300-character name was taken too, and its cut
// failed with no cause. Typed names are now checked against what the cut's script, its file names
// and the set file hold; a region the cut still cannot write (a set brings the name, or its
// picture lies in a folder the script cannot name) is named, passed over and counted.
TEST_F(Cut, ARegionTheCutCannotWriteIsNamedPassedOverAndCounted) {
  withCuttingScript();
  startWith(1);
  tab(2);
  form->btnROINew->click();
  QTreeWidgetItem* item = form->lvROIs->topLevelItem(0);
  const std::string longName(300, 'n');
  const struct {
    std::string name;
    std::string refusal;
  } typed[] = {
      {"Łódź", NameNotKeptRefusal(RegionNotKeptMessage("Łódź", false, ValueFault::CodePage))},
      {longName, RegionNameTooLongMessage(kRegionNameBytes)},
      {" vorn", NameNotKeptRefusal(RegionNotKeptMessage(" vorn", false, ValueFault::EndBlank))},
      {"a\nb", kRegionNameNoFileName},
  };
  for (const auto& t : typed) {
    SCOPED_TRACE(t.name);
    messages.boxes.clear();
    item->setText(0, QString::fromStdString(t.name));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{t.refusal});
    EXPECT_EQ(form->State().Region(1).Name, "Bereich1");
    EXPECT_EQ(item->text(0).toStdString(), "Bereich1");
  }
  const std::string longest(kRegionNameBytes, 'n');
  item->setText(0, QString::fromStdString(longest));
  EXPECT_EQ(form->State().Region(1).Name, longest);
  form->State().m_Saved = true;
  form->close();
  form.reset();

  // A set that brings a name too long for its files' names, with a picture in a folder whose name
  // the script cannot hold first.
  const std::string odd = data() + "/Łódź/";
  bitmap(odd + "p0.bmp", 80, 60);
  writeFile(sets() + "Lang.zks",
            "[Common]\r\nClasses=1\r\nROIs=3\r\nItems=1\r\n"
            "[ROI1]\r\nName=" + longName + "\r\ndX=10\r\ndY=10\r\n[ROI2]\r\nName=gut\r\ndX=10\r\ndY=10\r\n"
            "[Items]\r\n1=.\\Picture\\p1.bmp\r\n");
  ASSERT_TRUE(start(sets() + "Lang.zks"));
  form->ListFolder(odd);
  form->btnÜA->click();
  ASSERT_EQ(form->State().PictureCount(), 2);
  tab(3);
  const std::string target = root_.path() + "/regions/";
  cut_fs::create_directories(target);
  form->m_PathROI = target;
  messages.boxes.clear();
  cut(2);
  while (cutRunning()) QApplication::processEvents();
  const std::string p1 = pictures() + "p1.bmp";
  const std::string p0 = odd + "p0.bmp";
  const std::string script = "Der Wert \"Rfile://" + p0 + "\" enthält Zeichen, die es im Script (Windows-1252) nicht gibt.";
  EXPECT_EQ(messages.texts(),
            std::vector<std::string>{frmSave::CutMessage(1, target) + "\r\n3 Ausschnitte konnten nicht im Ordner \"" +
                                     target + "\" gespeichert werden:\r\n" +
                                     RegionFileNameTooLongMessage(longName, p1, "p1_" + longName + ".bmp", kFileNameBytes) +
                                     "\r\n" +
                                     RegionFileNameTooLongMessage(longName, p0, "p0_" + longName + ".bmp", kFileNameBytes) +
                                     "\r\n" +
                                     RegionNotCutMessage("gut", p0, script)});
  EXPECT_EQ(filesIn(target), std::vector<std::string>{"p1_gut.bmp"});
}

}  // namespace
}  // namespace stich::app::testing

namespace stich::app::testing {
namespace {

// One run of the editor in a process of its own, started by the test below: the editor on the
// parent's set "Gleich", cutting every region of each picture named (numbers from 1 in
// kPicturesToCut) into the parent's folder "regions", once the parent says so where it asks for
// it (kStartTogether). Passed over when run alone.
TEST_F(Cut, DISABLED_OneRunOfTheEditorCutsThePicturesNamed) {
  const char* parent = std::getenv(kParentRoot);
  if (parent == nullptr) GTEST_SKIP() << "started by RegionFilesOfAnotherPictureAreKeptByACutInALaterRun";
  withCuttingScript();
  plat::SaveSetting(kApplication, "Settings", "DataPathCustom", std::string(parent) + "/data");
  ASSERT_TRUE(start(std::string(parent) + "/data/TestSets/Gleich.zks"));
  tab(3);
  form->m_PathROI = std::string(parent) + "/regions/";
  if (const char* together = std::getenv(kStartTogether)) {
    writeFile(std::string(together) + "/ready-" + std::to_string(::getpid()), "");
    for (int waited = 0; !fs::exists(std::string(together) + "/go") && waited < 6000; ++waited) ::usleep(10000);
  }
  for (const char* k = std::getenv(kPicturesToCut); k != nullptr && *k != '\0'; ++k) {
    form->SelectPicture(*k - '0');
    cut(1);
    while (cutRunning()) QApplication::processEvents();
  }
  EXPECT_FALSE(messages.boxes.empty());
}

// Last round's mend remembered which picture wrote a region file only while the editor ran: run 1
// cut Bilder/p1.bmp and Andere/p1.bmp, run 2 cut only Andere/p1.bmp and wrote over Bilder's
// p1_Bereich1.bmp and p1_Bereich2.bmp. Each run here is an editor process of its own; a file made
// by hand under a region file's name is kept as well, and run 2 replaces Andere's own files.
TEST_F(Cut, RegionFilesOfAnotherPictureAreKeptByACutInALaterRun) {
  const std::string target = startOnSet({"Bilder/p1.bmp", "Andere/p1.bmp"}, 20, 20);
  form->State().m_Saved = true;
  form->close();
  form.reset();
  writeFile(target + "p1_Bereich2.bmp", "von Hand");
  const auto run = [&](const char* pictures) { waitForEditorRun(startEditorRun(pictures), pictures); };
  run("12");
  const QColor bilder = colourOf(1);
  const QColor andere = colourOf(2);
  EXPECT_EQ(middleOf(target + "p1_Bereich1.bmp"), bilder);
  EXPECT_EQ(readFile(target + "p1_Bereich2.bmp"), "von Hand");
  EXPECT_EQ(middleOf(target + "p1_Bereich2_2.bmp"), bilder);
  EXPECT_EQ(middleOf(target + "p1_Bereich1_2.bmp"), andere);
  EXPECT_EQ(middleOf(target + "p1_Bereich2_3.bmp"), andere);

  // Andere/p1.bmp changed, then cut alone in a new run.
  QImage changed(80, 60, QImage::Format_RGB888);
  changed.fill(QColor(10, 220, 30));
  ASSERT_TRUE(changed.save(QString::fromStdString(data() + "/Andere/p1.bmp"), "BMP"));
  run("2");
  EXPECT_EQ(middleOf(target + "p1_Bereich1.bmp"), bilder);
  EXPECT_EQ(readFile(target + "p1_Bereich2.bmp"), "von Hand");
  EXPECT_EQ(middleOf(target + "p1_Bereich2_2.bmp"), bilder);
  EXPECT_EQ(middleOf(target + "p1_Bereich1_2.bmp"), QColor(10, 220, 30));
  EXPECT_EQ(middleOf(target + "p1_Bereich2_3.bmp"), QColor(10, 220, 30));
  EXPECT_EQ(filesIn(target), (std::vector<std::string>{"p1_Bereich1.bmp", "p1_Bereich1_2.bmp", "p1_Bereich2.bmp",
                                                       "p1_Bereich2_2.bmp", "p1_Bereich2_3.bmp"}));
  EXPECT_TRUE(fs::is_regular_file(target + kOwnersFile));
}

}  // namespace
}  // namespace stich::app::testing
