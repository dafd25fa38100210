// The set's object model: building from a folder, writing and reading the set file, collections.
#include "sampleeditor/sample_set.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

namespace stich {
namespace {

using namespace stich::testing;

std::vector<std::string> classesOf(zkSalSampleSet& set) {
  std::vector<std::string> out;
  for (const auto& s : set.zksalSamples()) out.insert(out.end(), s->ClassPerROI.begin(), s->ClassPerROI.end());
  return out;
}

class Model : public World {
 protected:
  // data/Picture/Schrauben with two pictures, data/Picture/Muttern with three; a hidden file.
  std::string classFolders() {
    const std::string base = pictures() + "Sorten";
    for (const char* f : {"Schrauben/s1.bmp", "Schrauben/s2.bmp", "muttern/m1.bmp", "muttern/m2.jpg",
                          "muttern/m3.bmp", "muttern/.versteckt"})
      picture(base + "/" + f);
    return base;
  }
};

TEST_F(Model, ASetIsBuiltFromAFolderOfClassFolders) {
  zkSalSampleSet set;
  ASSERT_TRUE(set.CreateFromDirectory(classFolders()));
  ASSERT_EQ(set.zksalClasses().Count(), 2);
  EXPECT_EQ(set.zksalClasses().Item(1).Name, "muttern");  // listed without regard to case
  EXPECT_EQ(set.zksalClasses().Item(2).Name, "Schrauben");
  EXPECT_EQ(set.zksalClasses().Item(2).ID, 2);
  EXPECT_EQ(classesOf(set), (std::vector<std::string>{"1", "1", "1", "2", "2"}));
  EXPECT_EQ(set.zksalSamples().Item(2).Description, "m2.jpg");
  EXPECT_EQ(set.zksalSamples().Item(5).FileName(), pictures() + "Sorten/Schrauben/s2.bmp");
  EXPECT_TRUE(set.zksalSamples().Item(5).FileFound());
  ASSERT_EQ(set.zksalROIs().Count(), 1);
  const zkSalROI& whole = set.zksalROIs().Item(1);
  EXPECT_EQ(whole.Name, "(gesamtes Bild)");
  EXPECT_EQ((std::array{whole.X, whole.Y, whole.Z, whole.dX, whole.dY}), (std::array{-1, -1, -1, -1, -1}));

  EXPECT_FALSE(set.CreateFromDirectory(root_.path() + "/fehlt"));
  EXPECT_EQ(set.zksalSamples().Count(), 5);  // left as it was
}

TEST_F(Model, SaveAndLoadGiveTheSameSet) {
  zkSalSampleSet set;
  set.CreateFromDirectory(classFolders());
  set.AppPath = data();
  set.StdClass = 2;
  set.DoubleSelection = true;
  set.zksalClasses().Item(1).Description = "sechseckig\r\nmit Gewinde";
  zkSalROI& roi = *set.zksalROIs().Add();
  roi.Name = "Kopf";
  roi.X = 4;
  roi.Z = 1;
  for (const auto& s : set.zksalSamples()) s->ClassPerROI.push_back("2");
  std::string file = sets() + "Sorten.zks";
  ASSERT_TRUE(set.Save(file));
  const std::string text = readFile(file);
  EXPECT_TRUE(text.starts_with("[Common]\r\nClasses=2\r\nStdClass=2\r\nROIs=2\r\nItems=5\r\n"
                               "DoubleSelection=1\r\n\r\n\r\n[Class1]\r\n"));
  EXPECT_NE(text.find("\r\n1=\\Picture\\Sorten\\muttern\\m1.bmp\r\n"), std::string::npos);

  zkSalSampleSet back;
  std::string none;
  back.FileName = file;
  ASSERT_TRUE(back.Load(none));
  EXPECT_EQ(none, file);
  EXPECT_EQ(back.StdClass, 2);
  EXPECT_TRUE(back.DoubleSelection);
  EXPECT_EQ(back.zksalClasses().Item(1).Description, "sechseckig\r\nmit Gewinde");
  ASSERT_EQ(back.zksalROIs().Count(), 2);
  EXPECT_EQ(back.zksalROIs().Item(2).Name, "Kopf");
  EXPECT_EQ(back.zksalROIs().Item(2).X, 4);
  EXPECT_EQ(back.zksalROIs().Item(2).Z, 1);
  EXPECT_EQ(back.zksalROIs().Item(2).dX, 0);
  EXPECT_EQ(classesOf(back), (std::vector<std::string>{"1", "2", "1", "2", "1", "2", "2", "2", "2", "2"}));
  for (const auto& s : back.zksalSamples()) EXPECT_TRUE(s->FileFound()) << s->FileName();
  EXPECT_EQ(back.zksalSamples().Item(4).FileName(), pictures() + "Sorten/Schrauben/s1.bmp");
}

TEST_F(Model, TheEditorsFilesReadIntoTheModel) {
  picture(pictures() + "a.bmp");
  writeFile(sets() + "Obst.zks", fixture("obst.zks"));
  zkSalSampleSet set;
  std::string file = sets() + "Obst.zks";
  ASSERT_TRUE(set.Load(file));
  EXPECT_EQ(set.zksalClasses().Item(1).Name, "Äpfel");
  EXPECT_EQ(set.zksalROIs().Item(1).Name, "(gesamtes Bild)");
  EXPECT_EQ(set.zksalROIs().Item(2).dY, 40);
  EXPECT_EQ(set.zksalSamples().Item(1).FileName(), pictures() + "a.bmp");
  EXPECT_EQ(set.zksalSamples().Item(2).FileName(), ".\\Picture\\b.bmp");  // not found: as stored
  EXPECT_EQ(set.zksalSamples().Item(3).ClassPerROI, (std::vector<std::string>{"0", "1"}));
}

// A set file with ROIs=0 read into the model could not be saved again (error 9): its samples had
// no class for the whole-picture region the model adds.
TEST_F(Model, ASetWithoutRegionsIsSavedAgainWithTheWholePicture) {
  picture(pictures() + "a.bmp");
  std::string file = sets() + "Leer.zks";
  writeFile(file, "[Common]\r\nClasses=1\r\nROIs=0\r\nItems=1\r\nDoubleSelection=0\r\n[Items]\r\n1=.\\Picture\\a.bmp\r\n");
  zkSalSampleSet set;
  ASSERT_TRUE(set.Load(file));
  ASSERT_EQ(set.zksalROIs().Count(), 1);
  EXPECT_EQ(set.zksalSamples().Item(1).ClassPerROI, (std::vector<std::string>{"0"}));
  EXPECT_TRUE(set.Save(file));
  zkSalSampleSet back;
  ASSERT_TRUE(back.Load(file));
  EXPECT_EQ(back.zksalSamples().Item(1).FileName(), pictures() + "a.bmp");
  EXPECT_EQ(back.zksalROIs().Item(1).Name, "(gesamtes Bild)");
}

// The model's file is read with values trimmed, and was written with characters outside
// Windows-1252 as "?": a name " Autos" came back as "Autos", "Łódź" as "?ód?". Such a save is
// refused with error 5 naming the value, and the old file stays.
TEST_F(Model, ASaveOfTextsTheFileCannotKeepIsRefusedAndTheOldFileStays) {
  picture(pictures() + "a.bmp");
  const std::string file = sets() + "Alt.zks";
  const struct {
    const char* what;
    void (*change)(zkSalSampleSet&);
  } cases[] = {
      {"class name with a blank before it", [](zkSalSampleSet& s) { s.zksalClasses().Item(1).Name = " Autos"; }},
      {"class description outside the code page", [](zkSalSampleSet& s) { s.zksalClasses().Item(1).Description = "Łódź"; }},
      {"region name with a tab after it", [](zkSalSampleSet& s) { s.zksalROIs().Item(1).Name = "oben\t"; }},
      {"sample description with a NUL", [](zkSalSampleSet& s) { s.zksalSamples().Item(1).Description = std::string("a\0b", 3); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(file, "alt");
    zkSalSampleSet set;
    std::string good = sets() + "Gut.zks";
    writeFile(good, "[Common]\r\nClasses=1\r\nROIs=1\r\nItems=1\r\nDoubleSelection=0\r\n[Class1]\r\nName=K\r\n"
                    "[ROI0]\r\nName=(gesamtes Bild)\r\n1=1\r\n[Items]\r\n1=.\\Picture\\a.bmp\r\n[ItemDescr]\r\n1=a.bmp\r\n");
    ASSERT_TRUE(set.Load(good));
    c.change(set);
    std::string name = file;
    EXPECT_EQ(errorOf([&] { set.Save(name); }).number(), 5);
    EXPECT_EQ(readFile(file), "alt");
  }
}

// A set loaded from a file an editor saved as UTF-16 (either order) or as UTF-8 after its mark is
// saved whole in that form with its mark, also under another name, and keeps a description
// Windows-1252 lacks (a set loaded from Windows-1252 refuses it, above).
TEST_F(Model, ASetIsSavedInTheFormItWasLoadedFrom) {
  picture(pictures() + "a.bmp");
  const std::string text = "[Common]\r\nClasses=1\r\nROIs=1\r\nItems=1\r\nDoubleSelection=0\r\n[Class1]\r\nName=K\r\n"
                           "[ROI0]\r\nName=(gesamtes Bild)\r\n1=1\r\n[Items]\r\n1=.\\Picture\\a.bmp\r\n[ItemDescr]\r\n1=a.bmp\r\n";
  const std::string file = sets() + "Form.zks";
  // The text a save writes, from the same set in Windows-1252 with a description it holds.
  std::string saved;
  {
    writeFile(file, text);
    zkSalSampleSet set;
    std::string name = file;
    ASSERT_TRUE(set.Load(name));
    set.zksalClasses().Item(1).Description = "Lodz";
    ASSERT_TRUE(set.Save(name));
    saved = readFile(file);
    saved.replace(saved.find("Lodz"), 4, "Łódź");
  }
  for (const auto& f : norvalis::testing::kMarkedForms) {
    SCOPED_TRACE(f.name);
    writeFile(file, f.file(text));
    zkSalSampleSet set;
    std::string name = file;
    ASSERT_TRUE(set.Load(name));
    set.zksalClasses().Item(1).Description = "Łódź";
    ASSERT_TRUE(set.Save(name));
    EXPECT_EQ(readFile(file), f.file(saved));
    std::string other = sets() + "Anders.zks";
    ASSERT_TRUE(set.Save(other));
    EXPECT_EQ(readFile(other), f.file(saved));
  }
}

// A set loaded from a file whose bytes are not of the form its mark says at one place (a line no
// reader takes, a region's name) was saved in Windows-1252 without the mark, or refused as a text
// "(Windows-1252)" could not hold. Every save of it, under its own name or another, is refused
// with error 5 naming the line and the form, and the file stays byte for byte. A file of UTF-32
// (either order) is refused at the load with error 75 naming its form, and the set stays as it was.
TEST_F(Model, ASetFromAFileNotOfTheFormItsMarkSaysIsNeverSavedAndUtf32IsNotLoaded) {
  picture(pictures() + "a.bmp");
  const std::string text = "[Common]\r\nClasses=1\r\nROIs=1\r\nItems=1\r\nDoubleSelection=0\r\n\r\n[Class1]\r\nName=K\r\n"
                           "[ROI0]\r\nName=(gesamtes Bild)\r\n1=1\r\n[Items]\r\n1=.\\Picture\\a.bmp\r\n[ItemDescr]\r\n1=a.bmp\r\n";
  const std::string file = sets() + "Form.zks";
  for (const auto& flaw : norvalis::testing::kFlawedForms) {
    for (const size_t line : {6, 10}) {
      SCOPED_TRACE(std::string(flaw.name) + " in line " + std::to_string(line));
      const norvalis::testing::FlawedFile flawed = flaw.file(text, line);
      writeFile(file, flawed.bytes);
      zkSalSampleSet set;
      std::string name = file;
      ASSERT_TRUE(set.Load(name));
      set.zksalClasses().Item(1).Description = "Łódź";
      for (std::string target : {file, sets() + "Anders.zks"}) {
        const plat::AutomationError e = errorOf([&] { set.Save(target); });
        EXPECT_EQ(e.number(), 5);
        EXPECT_TRUE(e.description().starts_with("Zeile " + std::to_string(flawed.line) + " ist kein gültiges " +
                                                flaw.form + ", obwohl die Datei mit der Markierung für " + flaw.form))
            << e.description();
      }
      EXPECT_EQ(readFile(file), flawed.bytes);
      EXPECT_FALSE(std::filesystem::exists(sets() + "Anders.zks"));
    }
  }
  for (const auto& form : norvalis::testing::kUtf32Forms) {
    SCOPED_TRACE(form.name);
    writeFile(file, form.file(text));
    zkSalSampleSet set;
    set.zksalSamples().Add(pictures() + "a.bmp", "vorher");
    std::string name = file;
    const plat::AutomationError e = errorOf([&] { set.Load(name); });
    EXPECT_EQ(e.number(), 75);
    EXPECT_NE(e.description().find("Die Datei ist in UTF-32 gespeichert"), std::string::npos) << e.description();
    ASSERT_EQ(set.zksalSamples().Count(), 1);
    EXPECT_EQ(set.zksalSamples().Item(1).Description, "vorher");
  }
}

TEST_F(Model, LoadAndSaveFailures) {
  zkSalSampleSet set;
  std::string file = sets() + "fehlt.zks";
  EXPECT_FALSE(set.Load(file));
  EXPECT_EQ(set.FileName, file);

  writeFile(sets() + "ohne.zks", "[Common]\r\nItems=1\r\nROIs=1\r\nDoubleSelection=0\r\n");
  file = sets() + "ohne.zks";
  EXPECT_EQ(errorOf([&] { set.Load(file); }).number(), 13);  // "Classes" is missing

  // Counts the file cannot hold, and a picture-by-region table larger than the file.
  for (const char* counts : {"Items=2000000000\r\nROIs=1\r\nClasses=1", "Items=1\r\nROIs=1\r\nClasses=99999",
                             "Items=40\r\nROIs=40\r\nClasses=1"}) {
    writeFile(sets() + "gross.zks", std::string("[Common]\r\n") + counts + "\r\nDoubleSelection=0\r\n");
    file = sets() + "gross.zks";
    EXPECT_EQ(errorOf([&] { set.Load(file); }).number(), 5) << counts;
    EXPECT_EQ(set.zksalSamples().Count(), 0) << counts;
  }

  zkSalSampleSet unnamed;
  std::string empty;
  EXPECT_FALSE(unnamed.Save(empty));

  unnamed.zksalSamples().Add(pictures() + "a.bmp", "a");  // no class in the whole-picture region
  file = sets() + "kurz.zks";
  writeFile(file, "bisher");
  EXPECT_EQ(errorOf([&] { unnamed.Save(file); }).number(), 9);
  EXPECT_EQ(readFile(file), "bisher");  // refused before anything is written
}

// A file that cannot be read emptied the set and left the file's name on it, so the next Save
// without a name wrote the emptied set over that file. The set now stays as it was.
TEST_F(Model, AFileThatCannotBeReadLeavesTheSetAsItWas) {
  writeFile(sets() + "gut.zks", "[Common]\r\nItems=1\r\nROIs=1\r\nClasses=1\r\nDoubleSelection=1\r\nStdClass=1\r\n"
                                "[Class1]\r\nName=Apfel\r\n[ROI0]\r\n1=1\r\n[Items]\r\n1=a.bmp\r\n");
  writeFile(sets() + "kaputt.zks", "[Common]\r\nItems=1\r\nROIs=zwei\r\nClasses=1\r\nDoubleSelection=0\r\n");
  zkSalSampleSet set;
  std::string file = sets() + "gut.zks";
  ASSERT_TRUE(set.Load(file));
  file = sets() + "kaputt.zks";
  EXPECT_EQ(errorOf([&] { set.Load(file); }).number(), 13);
  EXPECT_EQ(set.FileName, sets() + "gut.zks");
  EXPECT_TRUE(set.DoubleSelection);
  ASSERT_EQ(set.zksalSamples().Count(), 1);
  ASSERT_EQ(set.zksalClasses().Count(), 1);
  EXPECT_EQ(set.zksalClasses().Item(1).Name, "Apfel");
  EXPECT_EQ(set.zksalROIs().Count(), 1);
  std::string none;
  ASSERT_TRUE(set.Save(none));
  EXPECT_EQ(readFile(sets() + "kaputt.zks"), "[Common]\r\nItems=1\r\nROIs=zwei\r\nClasses=1\r\nDoubleSelection=0\r\n");
  std::string again = sets() + "gut.zks";
  zkSalSampleSet reread;
  ASSERT_TRUE(reread.Load(again));
  EXPECT_EQ(reread.zksalClasses().Item(1).Name, "Apfel");
}

TEST(ModelCollections, KeysAndPositions) {
  zkSalSampleSet set;
  zksalClasses& classes = set.zksalClasses();
  classes.Add("Eins", "k1");
  classes.Add("Zwei");
  EXPECT_EQ(classes.Item("K1").Name, "Eins");
  EXPECT_EQ(classes.Item(2).ID, 2);
  EXPECT_EQ(norvalis::testing::errorOf([&] { classes.Add("Drei", "K1"); }).number(), 457);
  EXPECT_EQ(norvalis::testing::errorOf([&] { classes.Item(3); }).number(), 9);
  classes.Remove("k1");
  EXPECT_EQ(classes.Item(1).Name, "Zwei");
  classes.Add("Eins", "k1");  // the key is free again

  set.zksalSamples(nullptr);
  EXPECT_EQ(set.zksalSamples().Count(), 0);  // never a missing collection
}

}  // namespace
}  // namespace stich
