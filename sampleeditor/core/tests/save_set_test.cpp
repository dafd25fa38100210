// Saving the editor's set: the file, the checks and questions, and the notice to the workbenches.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/codepage.h"
#include "platform/testing/messagebox_recorder.h"
#include "platform/testing/remote_listener.h"
#include "norvalis/testing/volumes.h"
#include "sampleeditor/editor_state.h"
#include "sampleeditor/texts.h"
#include "norvalis/testing/old_files.h"
#include "test_support.h"

namespace stich {
namespace {

using namespace stich::testing;
using plat::testing::MessageBoxRecorder;
using plat::testing::RemoteListener;
using plat::testing::RemoteMessage;

const std::vector<RemoteMessage> kOneNotice{{WM_TESTSETSAVED, 0, 0}};

class Saving : public World {
 protected:
  Saving() { state_.StartUp(""); }
  ScriptedView view_;
  EditorState state_{program(), &view_};
};

TEST_F(Saving, LoadingAndSavingGiveBackTheFileByteForByte) {
  picture(pictures() + "a.bmp");
  picture(pictures() + "b.bmp");
  picture(root_.path() + "/Extern/c.bmp");
  writeFile(sets() + "Obst.zks", fixture("obst.zks"));
  ASSERT_EQ(state_.LoadFile(sets() + "Obst.zks"), 0);
  writeFile(sets() + "Obst.zks", "overwritten below");

  // The set's own file is saved over without a question.
  MessageBoxRecorder boxes(plat::IDOK);
  EXPECT_TRUE(state_.SaveSet("Obst"));
  EXPECT_EQ(readFile(sets() + "Obst.zks"), fixture("obst.zks"));
  EXPECT_TRUE(boxes.texts().empty());
}

// A set read from a file an editor saved as UTF-16 (either order) or as UTF-8 after its mark is
// saved whole in that form with its mark, also under another name, and keeps a class name
// Windows-1252 lacks; a set read as Windows-1252 refuses that name and leaves its file as it was.
// A name of bytes that are no UTF-8, which no form holds, is refused naming the form the file is in
// (it was said to be one the file's Windows-1252 lacks).
TEST_F(Saving, ASetIsSavedInTheFormItsFileWasReadIn) {
  picture(pictures() + "a.bmp");
  picture(pictures() + "b.bmp");
  picture(root_.path() + "/Extern/c.bmp");
  const std::string text = plat::cp1252ToUtf8(fixture("obst.zks"));
  std::string renamed = text;
  const std::string_view before = "Name=Äpfel";
  renamed.replace(renamed.find(before), before.size(), "Name=Łódź");
  MessageBoxRecorder boxes(plat::IDOK);
  for (const auto& f : norvalis::testing::kMarkedForms) {
    SCOPED_TRACE(f.name);
    writeFile(sets() + "Obst.zks", f.file(text));
    ASSERT_EQ(state_.LoadFile(sets() + "Obst.zks"), 0);
    ASSERT_TRUE(state_.RenameClass(1, "Łódź"));
    EXPECT_TRUE(state_.SaveSet("Obst"));
    EXPECT_EQ(readFile(sets() + "Obst.zks"), f.file(renamed));
    EXPECT_TRUE(state_.SaveSet("Neu"));
    EXPECT_EQ(readFile(sets() + "Neu.zks"), f.file(renamed));
    std::filesystem::remove(sets() + "Neu.zks");
    ASSERT_TRUE(boxes.texts().empty()) << boxes.texts().front();
    ASSERT_TRUE(state_.RenameClass(1, "Gr\xF6\xDF" "e"));
    EXPECT_FALSE(state_.SaveSet("Obst"));
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_NE(boxes.texts()[0].find("enthält Bytes, die kein gültiges UTF-8 sind, und kann in der Stichprobendatei (" +
                                    std::string(f.form) + ") nicht gespeichert werden."),
              std::string::npos)
        << boxes.texts()[0];
    EXPECT_EQ(readFile(sets() + "Obst.zks"), f.file(renamed));
    boxes.boxes.clear();
  }

  writeFile(sets() + "Obst.zks", fixture("obst.zks"));
  ASSERT_EQ(state_.LoadFile(sets() + "Obst.zks"), 0);
  ASSERT_TRUE(state_.RenameClass(1, "Łódź"));
  EXPECT_FALSE(state_.SaveSet("Obst"));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{WriteErrorMessage(
                               "Obst.zks", ClassNotKeptMessage("Łódź", false, ValueFault::CodePage) + "\r\n" +
                                               kClassNameHint)});
  EXPECT_EQ(readFile(sets() + "Obst.zks"), fixture("obst.zks"));
}

// A set read from a file whose bytes are not of the form its mark says at one place (a line no
// reader takes, a class's description) was saved in Windows-1252 without the mark, in silence.
// Every save of it, under its own name or another, is refused naming the line and the form, and
// the file stays byte for byte.
TEST_F(Saving, ASetReadFromAFileNotOfTheFormItsMarkSaysIsNeverSaved) {
  picture(pictures() + "a.bmp");
  picture(pictures() + "b.bmp");
  picture(root_.path() + "/Extern/c.bmp");
  const std::string text = plat::cp1252ToUtf8(fixture("obst.zks"));
  MessageBoxRecorder boxes(plat::IDOK);
  for (const auto& flaw : norvalis::testing::kFlawedForms) {
    for (const size_t line : {7, 14}) {
      SCOPED_TRACE(std::string(flaw.name) + " in line " + std::to_string(line));
      const norvalis::testing::FlawedFile file = flaw.file(text, line);
      writeFile(sets() + "Obst.zks", file.bytes);
      ASSERT_EQ(state_.LoadFile(sets() + "Obst.zks"), 0);
      ASSERT_TRUE(state_.RenameClass(2, "Pflaumen"));
      boxes.boxes.clear();
      EXPECT_FALSE(state_.SaveSet("Obst"));
      EXPECT_FALSE(state_.SaveSet("Neu"));
      ASSERT_EQ(boxes.texts().size(), 2u);
      for (const std::string& box : boxes.texts())
        EXPECT_NE(box.find("Zeile " + std::to_string(file.line) + " ist kein gültiges " + flaw.form +
                           ", obwohl die Datei mit der Markierung für " + flaw.form),
                  std::string::npos)
            << box;
      EXPECT_EQ(readFile(sets() + "Obst.zks"), file.bytes);
      EXPECT_FALSE(std::filesystem::exists(sets() + "Neu.zks"));
    }
  }
}

// A set file of UTF-32 (either order) was read as UTF-16, an empty set taken for the file's: it is
// not read, and the box names its form.
TEST_F(Saving, ASetFileOfUtf32IsNotReadAndItsFormIsNamed) {
  const std::string text = plat::cp1252ToUtf8(fixture("obst.zks"));
  MessageBoxRecorder boxes(plat::IDOK);
  for (const auto& form : norvalis::testing::kUtf32Forms) {
    SCOPED_TRACE(form.name);
    writeFile(sets() + "Obst.zks", form.file(text));
    boxes.boxes.clear();
    EXPECT_NE(state_.LoadFile(sets() + "Obst.zks"), 0);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_TRUE(boxes.texts()[0].starts_with(ReadErrorMessage("Obst.zks")));
    EXPECT_NE(boxes.texts()[0].find("Die Datei ist in UTF-32 gespeichert"), std::string::npos) << boxes.texts()[0];
  }
}

TEST_F(Saving, OnlyAnotherExistingSetIsAskedForBeforeItIsReplaced) {
  picture(pictures() + "a.bmp");
  writeFile(sets() + "Eins.zks", "[Common]\r\nClasses=1\r\nROIs=1\r\nItems=1\r\n[Items]\r\n1=.\\Picture\\a.bmp\r\n");
  writeFile(sets() + "Zwei.zks", "[Common]\r\nItems=0\r\n");
  // A set read from a file of the same name outside the sets folder is another set.
  writeFile(root_.path() + "/woanders/Zwei.zks", readFile(sets() + "Eins.zks"));
  MessageBoxRecorder boxes(plat::IDCANCEL);
  ASSERT_EQ(state_.LoadFile(sets() + "Eins.zks"), 0);
  EXPECT_TRUE(state_.SaveSet("Eins"));
  EXPECT_TRUE(boxes.texts().empty());
  EXPECT_FALSE(state_.SaveSet("Zwei"));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{OverwriteQuestion("Zwei")});
  ASSERT_EQ(state_.LoadFile(root_.path() + "/woanders/Zwei.zks"), 0);
  EXPECT_FALSE(state_.SaveSet("Zwei"));
  EXPECT_EQ(boxes.texts().size(), 2u);
  // Saved under a new name, the set's own file is that one from then on.
  EXPECT_TRUE(state_.SaveSet("Drei"));
  EXPECT_TRUE(state_.SaveSet("Drei"));
  EXPECT_EQ(boxes.texts().size(), 2u);
}

TEST_F(Saving, ANewSetIsWrittenInTheFormatsOrder) {
  state_.AddPicture(pictures(), "eins.bmp");
  state_.AddPicture(pictures(), "zwei.bmp");
  MessageBoxRecorder boxes;
  EXPECT_TRUE(state_.SaveSet("Zwei"));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(readFile(sets() + "Zwei.zks"),
            "[Common]\r\nClasses=1\r\nStdClass=1\r\nROIs=1\r\nItems=2\r\nDoubleSelection=0\r\n\r\n"
            "[Class1]\r\nName=Klasse1\r\nDescription=\r\n\r\n"
            "[ROI0]\r\nName=(gesamtes Bild)\r\nDescription=(gesamtes Bild)\r\nX=-1\r\nY=-1\r\n"
            "dX=-1\r\ndY=-1\r\nZ=-1\r\n1=1\r\n2=1\r\n\r\n"
            "[Items]\r\n1=.\\Picture\\eins.bmp\r\n2=.\\Picture\\zwei.bmp\r\n\r\n"
            "[ItemDescr]\r\n1=eins.bmp\r\n2=zwei.bmp\r\n");
}

// The editor does not show the pictures' descriptions; a save here wrote each file name in
// place of the description the workbench or a program had given the picture (the name the
// workbench's input processors give its matrices). Descriptions the file brought stay; a picture
// without one, and one added here, is described by its file name.
TEST_F(Saving, DescriptionsTheFileBroughtAreWrittenBack) {
  picture(pictures() + "a.bmp");
  picture(pictures() + "b.bmp");
  picture(pictures() + "c.bmp");
  writeFile(sets() + "Teile.zks",
            "[Common]\r\nClasses=1\r\nROIs=1\r\nItems=2\r\n"
            "[Items]\r\n1=.\\Picture\\a.bmp\r\n2=.\\Picture\\b.bmp\r\n"
            "[ItemDescr]\r\n1=Teil vorn|nzweite Zeile\r\n");
  ASSERT_EQ(state_.LoadFile(sets() + "Teile.zks"), 0);
  state_.AddPicture(pictures(), "c.bmp");
  MessageBoxRecorder boxes;
  ASSERT_TRUE(state_.SaveSet("Teile"));
  const std::string written = readFile(sets() + "Teile.zks");
  EXPECT_NE(written.find("[ItemDescr]\r\n1=Teil vorn|nzweite Zeile\r\n2=b.bmp\r\n3=c.bmp\r\n"), std::string::npos)
      << written;
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Saving, ASavedSetIsAnnouncedToEveryRunningWorkbench) {
  RemoteListener workbench(kMessageWindowCaption);
  RemoteListener second(kMessageWindowCaption);
  RemoteListener other("Norvalis Messages");
  state_.AddPicture(pictures(), "eins.bmp");
  EXPECT_TRUE(state_.SaveSet("Eins"));
  EXPECT_EQ(workbench.received(1), kOneNotice);
  EXPECT_EQ(second.received(1), kOneNotice);
  EXPECT_TRUE(other.received(1, 200).empty());
}

TEST_F(Saving, RefusalsWriteNothing) {
  MessageBoxRecorder boxes;
  EXPECT_FALSE(state_.SaveSet(""));  // the name is checked before the pictures
  state_.AddPicture(pictures(), "eins.bmp");
  state_.RemoveAllPictures();
  EXPECT_FALSE(state_.SaveSet("Leer"));
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{kNoSetName, kNoPictures}));
  for (const auto& box : boxes.boxes) {
    EXPECT_EQ(box.caption, kCaption);
    EXPECT_EQ(box.flags, unsigned{plat::MB_ICONEXCLAMATION});
  }
  EXPECT_FALSE(std::filesystem::exists(sets() + "Leer.zks"));
}

// A set name is its file's name in the sets folder: one with a folder separator put the set into a
// folder below it ("Obst/Äpfel" made "TestSets/Obst/Äpfel.zks") or beside it ("../Obst"), and one
// beginning with a point made a hidden file (".Obst.zks", "..zks"), where no list of sets, the
// editor's or the workbench's, finds it again. Such a name is refused before anything is made,
// and the set is saved under a plain name.
TEST_F(Saving, ANameWhoseFileNoListOfSetsFindsIsRefusedAndMakesNoFile) {
  RemoteListener workbench(kMessageWindowCaption);
  state_.AddPicture(pictures(), "eins.bmp");
  MessageBoxRecorder boxes(plat::IDOK);
  for (const char* name : {"Obst/\xC3\x84pfel", "Obst\\\xC3\x84pfel", "../Obst", "Obst/", ".Obst", "."}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(state_.SaveSet(name));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, kSetNameNoFileName);
    EXPECT_EQ(boxes.boxes[0].flags, unsigned{plat::MB_ICONEXCLAMATION});
    boxes.boxes.clear();
    EXPECT_FALSE(std::filesystem::exists(sets() + "Obst"));
    EXPECT_FALSE(std::filesystem::exists(data() + "/Obst.zks"));
    EXPECT_FALSE(std::filesystem::exists(sets() + name + ".zks"));
    EXPECT_EQ(state_.cboSets.Find(name), -1);
  }
  EXPECT_TRUE(workbench.received(1, 200).empty());
  EXPECT_TRUE(state_.SaveSet("Obst"));
  state_.SearchSets(false);
  EXPECT_EQ(state_.m_SetNames, (std::vector<std::string>{"", "Obst"}));
}

TEST_F(Saving, ANameThatDiffersOnlyInCaseAsksAndRewritesThatFile) {
  RemoteListener workbench(kMessageWindowCaption);
  writeFile(sets() + "Obst.zks", "alt");
  state_.AddPicture(pictures(), "eins.bmp");

  MessageBoxRecorder boxes(plat::IDCANCEL);
  EXPECT_FALSE(state_.SaveSet("OBST"));
  EXPECT_EQ(readFile(sets() + "Obst.zks"), "alt");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            "Stichprobendatei \"OBST.zks\" ist bereits vorhanden.\r\nVorhandene Datei überschreiben?");
  EXPECT_EQ(boxes.boxes[0].flags, unsigned{plat::MB_OKCANCEL | plat::MB_ICONQUESTION});

  boxes.answerWith(plat::IDOK);
  EXPECT_TRUE(state_.SaveSet("OBST"));
  EXPECT_NE(readFile(sets() + "Obst.zks"), "alt");
  EXPECT_FALSE(std::filesystem::exists(sets() + "OBST.zks"));
  EXPECT_EQ(workbench.received(2, 500), kOneNotice);  // one notice: none for the cancelled save
}

// Names and descriptions are stored in Windows-1252 as well: a character that code page lacks was
// written as "?", so the set came back with other names; blanks at a value's ends were lost. The
// save is refused before any question, with the picture, class or region named and what the user
// can do, and the old file stays.
TEST_F(Saving, ANameTheFileCannotHoldIsNamedAndTheOldFileStays) {
  writeFile(sets() + "Orte.zks", "alt");
  picture(pictures() + "eins.bmp");
  const struct {
    const char* name;
    std::function<void(EditorState&)> change;
    std::string refusal;
    const char* hint;
  } cases[] = {
      {"class name", [](EditorState& s) { ASSERT_TRUE(s.RenameClass(s.NewClass(), "Łódź")); },
       ClassNotKeptMessage("Łódź", false, ValueFault::CodePage), kClassNameHint},
      {"class description", [](EditorState& s) { s.SetClassDescription(1, "in Łódź"); },
       ClassNotKeptMessage("Klasse1", true, ValueFault::CodePage), kClassDescriptionHint},
      {"region name",
       [](EditorState& s) { ASSERT_TRUE(s.RenameRegion(s.NewRegion(0, 0, 4, 4), "Łódź")); },
       RegionNotKeptMessage("Łódź", false, ValueFault::CodePage), kRegionNameHint},
      {"region description", [](EditorState& s) { s.SetRegionDescription(s.NewRegion(0, 0, 4, 4), "in Łódź"); },
       RegionNotKeptMessage("Bereich1", true, ValueFault::CodePage), kRegionDescriptionHint},
      // The file's readers trim blanks: " Autos" came back as "Autos", a one-blank name as the
      // default "Klasse2".
      {"class name with a blank before it", [](EditorState& s) { ASSERT_TRUE(s.RenameClass(s.NewClass(), " Autos")); },
       ClassNotKeptMessage(" Autos", false, ValueFault::EndBlank), kClassNameHint},
      {"class name of one blank", [](EditorState& s) { ASSERT_TRUE(s.RenameClass(s.NewClass(), " ")); },
       ClassNotKeptMessage(" ", false, ValueFault::EndBlank), kClassNameHint},
      {"region name with a NUL",
       [](EditorState& s) { ASSERT_TRUE(s.RenameRegion(s.NewRegion(0, 0, 4, 4), std::string("a\0b", 3))); },
       RegionNotKeptMessage(std::string("a\0b", 3), false, ValueFault::Nul), kRegionNameHint},
      {"region description with a blank after a line break",
       [](EditorState& s) { s.SetRegionDescription(s.NewRegion(0, 0, 4, 4), "oben\r\n "); },
       RegionNotKeptMessage("Bereich1", true, ValueFault::EndBlank), kRegionDescriptionHint},
      // A lone CR or LF was stored as "|r" or "|l", which the files written before hold as
      // themselves: "Ampel|rot" read back as "Ampel", CR, "ot". The stored form keeps CR LF only.
      {"class description with a lone CR", [](EditorState& s) { s.SetClassDescription(1, "oben\runten"); },
       ClassNotKeptMessage("Klasse1", true, ValueFault::LoneBreak), kClassDescriptionHint},
      {"region description with a lone LF", [](EditorState& s) { s.SetRegionDescription(s.NewRegion(0, 0, 4, 4), "oben\nunten"); },
       RegionNotKeptMessage("Bereich1", true, ValueFault::LoneBreak), kRegionDescriptionHint},
      // A picture "hinten.bmp " came back as "hinten.bmp", a file that is not there.
      {"picture with a blank after its name", [this](EditorState& s) {
         picture(pictures() + "hinten.bmp ");
         s.AddPicture(pictures(), "hinten.bmp ");
       },
       PictureNotKeptMessage(pictures() + "hinten.bmp ", ValueFault::EndBlank), kRenamePictureHint},
      // The processors take a tab off a picture's location too, and open another file.
      {"picture with a tab after its name", [this](EditorState& s) {
         picture(pictures() + "hinten.bmp\t");
         s.AddPicture(pictures(), "hinten.bmp\t");
       },
       PictureNotKeptMessage(pictures() + "hinten.bmp\t", ValueFault::EndBlank), kRenamePictureHint},
      // A picture without a description of its own is described by its file name, which the
      // reader would give back without its first blank: the description is named, not the name.
      {"picture description of a file name with a blank before it", [this](EditorState& s) {
         picture(pictures() + " vorn.bmp");
         s.AddPicture(pictures(), " vorn.bmp");
       },
       PictureDescriptionNotKeptMessage(pictures() + " vorn.bmp", ValueFault::EndBlank), kPictureDescriptionHint},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditorState set(program(), &view_);
    ASSERT_TRUE(set.StartUp(""));
    set.AddPicture(pictures(), "eins.bmp");
    c.change(set);
    MessageBoxRecorder boxes(plat::IDOK);
    EXPECT_FALSE(set.SaveSet("Orte"));
    EXPECT_EQ(readFile(sets() + "Orte.zks"), "alt");
    ASSERT_EQ(boxes.boxes.size(), 1u);  // the refusal alone, no overwrite question
    EXPECT_EQ(boxes.boxes[0].text, WriteErrorMessage("Orte.zks", c.refusal + "\r\n" + c.hint));
    EXPECT_EQ(boxes.boxes[0].flags, unsigned{plat::MB_ICONERROR});
  }
  EXPECT_EQ(RegionNotKeptMessage("Łódź", false, ValueFault::CodePage),
            "Die Bezeichnung des Bereichs \"Łódź\" enthält Zeichen, die es in der Stichprobendatei (Windows-1252) "
            "nicht gibt, und kann dort nicht gespeichert werden.");

  // What Windows-1252 holds, its own characters beyond ASCII among them, is saved and read back;
  // so are quotes round a description and a tab after it, which the editor's reader keeps.
  state_.AddPicture(pictures(), "eins.bmp");
  const int32_t p = state_.NewClass();
  ASSERT_TRUE(state_.RenameClass(p, "Größe €"));
  state_.SetClassDescription(p, "\"zitiert\"\t");
  MessageBoxRecorder boxes(plat::IDOK);
  EXPECT_TRUE(state_.SaveSet("Orte"));
  EditorState back(program(), &view_);
  ASSERT_TRUE(back.StartUp(""));
  ASSERT_EQ(back.LoadFile(sets() + "Orte.zks"), 0);
  EXPECT_EQ(back.Class(p).Name, "Größe €");
  EXPECT_EQ(back.Class(p).Description, "\"zitiert\"\t");
}

// A set the build before wrote, whose class and region names, region description and picture
// descriptions stand in quotes or end in a tab ("ganz", 'einfach', "", a tab after "Ende"), was
// refused at every save with a text that named the picture's name, which holds no quote. Opened,
// its region moved and saved, it is written back as it stood, the region's place alone changed.
TEST_F(Saving, AnOldSetWithQuotedAndTabbedTextsIsSavedAgainAsItStands) {
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"}) picture(pictures() + name);
  const std::string old = readFile(norvalis::testing::oldFilesFolder("sets") + "/editor_quoted.zks");
  ASSERT_NE(old.find("3=\"\"\r\n4=Ende\t\r\n"), std::string::npos);
  writeFile(sets() + "Zitate.zks", old);
  ASSERT_EQ(state_.LoadFile(sets() + "Zitate.zks"), 0);
  state_.SetRegionRect(1, 5, 6, 3, 4);
  MessageBoxRecorder boxes(plat::IDOK);
  ASSERT_TRUE(state_.SaveSet("Zitate"));
  EXPECT_TRUE(boxes.texts().empty());
  std::string moved = old;
  moved.replace(moved.find("X=1\r\nY=2\r\n"), 10, "X=5\r\nY=6\r\n");
  EXPECT_EQ(readFile(sets() + "Zitate.zks"), moved);
}

// Saving never deletes the old file first: a write onto a full disk leaves it as it was and says
// so in one message naming the file and the cause, as the workbench's saves say theirs.
TEST_F(Saving, AWriteOntoAFullDiskIsSaidWithItsCauseAndKeepsTheOldFile) {
  norvalis::testing::SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  writeFile(disk / "TestSets/voll.zks", "alt");
  writeFile(disk / "Picture/eins.bmp", "BM");
  plat::SaveSetting(kApplication, "Settings", "DataPathCustom", disk.path());
  EditorState state(program(), &view_);
  ASSERT_TRUE(state.StartUp(""));
  state.AddPicture(disk / "Picture", "eins.bmp");
  MessageBoxRecorder boxes(plat::IDOK);
  disk.fill();
  EXPECT_FALSE(state.SaveSet("voll"));
  disk.unfill();
  EXPECT_EQ(readFile(disk / "TestSets/voll.zks"), "alt");
  const auto entries = std::distance(std::filesystem::directory_iterator(disk / "TestSets"),
                                     std::filesystem::directory_iterator());
  EXPECT_EQ(entries, 1) << "no file but the old one";
  ASSERT_EQ(boxes.boxes.size(), 2u);  // the overwrite question, then the failure
  EXPECT_EQ(boxes.boxes[1].text, "Die Datei \"" + disk / "TestSets/voll.zks" +
                                     "\" kann nicht gespeichert werden: Auf dem Datenträger ist kein Platz mehr für sie.");
  EXPECT_EQ(boxes.boxes[1].flags, unsigned{plat::MB_ICONERROR});
  EXPECT_EQ(boxes.boxes[1].caption, kCaption);
}

}  // namespace
}  // namespace stich
