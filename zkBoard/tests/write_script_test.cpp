// The script writer: the file it writes from boards of real and made-up processors, stream
// numbering and release, views, parameters, and what it does with boards it cannot write.
#include <sys/stat.h>

#include <filesystem>

#include "Ostrakit/zkIniFile.h"
#include "norvalis/testing/errors.h"
#include "norvalis/testing/users.h"
#include "norvalis/testing/volumes.h"
#include "platform/codepage.h"
#include "test_support.h"

namespace brettwerk::test {
namespace {

using norvalis::testing::errorOf;

class WriteScriptTest : public BoardFixture {
 protected:
  // Writes the board to a fresh path; the script's lines, or none when the write failed.
  Lines Write(const std::string& name = "Test.zkr") {
    path = out.file(name);
    written = script.WriteScript(path, "x");
    return LinesOf(path);
  }
  // A script standing at `name` before a write (any bytes do: a refused write keeps them all);
  // answers its bytes.
  std::string Stand(const std::string& name = "Test.zkr") {
    path = out.file(name);
    norvalis::testing::writeFile(path, kOldScript);
    return kOldScript;
  }
  static constexpr const char* kOldScript = "[Common]\r\nProtocol = 1\r\nWorkspacename = Alt.zkp\r\n[Run]\r\n";
  std::string path;
  bool written = false;
};

// File input -> negation -> file output of the real libraries, with their file parameters below
// the program folder. The same board is the committed sample script for readers of the format.
class RealBoardTest : public WriteScriptTest {
 protected:
  void Build() {
    norvalis::testing::writeFile(app.file("Data/Bild.bmp"), "BM");
    const int32_t input = Place(kFileInput);
    const int32_t negate = Place(kNegate);
    const int32_t output = Place(kFileOutput);
    board.box(input).Param[1] = procdb::Variant("Rfile://" + app.file("Data/Bild.bmp"));
    board.box(output).Param[1] = procdb::Variant("Wfile://" + app.file("Data/Negativ.bmp"));
    Connect(input, 1, negate, 1, 0);
    Connect(negate, 1, output, 1, 0);
    board.FileName = app.file("FileNegate.zkp");
  }
};

TEST_F(RealBoardTest, WritesTheChainOfRealProcessors) {
  Build();
  const Lines lines = Write("FileNegate.zkr");
  ASSERT_TRUE(written) << script.ErrorText;
  const Lines head(lines.begin(), lines.begin() + 29);
  EXPECT_EQ(head, (Lines{"[Common]",
                         "Protocol = 1",
                         "Workspacename = FileNegate.zkp",
                         "[Run]",
                         "0 = A891DDA0-DAF7-11D2-996F-56D8A1000000",
                         "1 = B4D0B009-B46F-11D1-B2D1-F8B99FED8635",
                         "2 = C4B22920-DAF7-11D2-996F-56D8A1000000",
                         "[Work0]",
                         "PinOut0 = 0",
                         "TOut0 = 0",
                         "Caption = Input (Datei),1",
                         "[Work1]",
                         "PinIn0 = 0",
                         "PinOut0 = 1",
                         "TIn0 = 0",
                         "TOut0 = 0",
                         "Caption = Negate,1",
                         "[Work2]",
                         "PinIn0 = 1",
                         "TIn0 = 0",
                         "Caption = Speichern (Datei),1",
                         "[Memory]",
                         "0 = 1",
                         "1 = 2",
                         "[A891DDA0-DAF7-11D2-996F-56D8A1000000]",
                         "Lib = Fundor.so",
                         "DLL_FktName = FileInput",
                         "[B4D0B009-B46F-11D1-B2D1-F8B99FED8635]",
                         "Lib = Pixmora.so"}));
  EXPECT_EQ(Section(lines, "TParameter0"), (Lines{"0 = 5", "1 = 5", "2 = 5", "3 = 2", "4 = 2"}));
  EXPECT_EQ(Section(lines, "TParameter1"), Lines{});
  const Lines input = Section(lines, "Parameter0");
  ASSERT_EQ(input.size(), 5U);
  EXPECT_EQ(input[0], "0 = Rfile://\\Data\\Bild.bmp");
  EXPECT_EQ(input[2], "2 = zkd");
  EXPECT_EQ(input[4], "4 = 75");
  EXPECT_EQ(Section(lines, "Parameter2")[0], "0 = Wfile://\\Data\\Negativ.bmp");
  // The committed sample is this very file.
  EXPECT_EQ(readFile(path), readFile(std::string(BRETTWERK_TEST_DATA) + "/FileNegate.zkr"));
}

// The two-box example of the format: a reader into a binarisation whose output stays open.
TEST_F(WriteScriptTest, WritesTheTwoBoxExampleLineForLine) {
  const int32_t reader = Place(Define("Leser", {}, {true}));
  const int32_t bin = Place(Define("Binarisierung", {true}, {false}));
  Connect(reader, 1, bin, 1, 0);
  const Lines lines = Write();
  ASSERT_TRUE(written) << script.ErrorText;
  const Lines head(lines.begin(), lines.begin() + 18);
  EXPECT_EQ(head, (Lines{"[Common]", "Protocol = 1", "Workspacename = Project", "[Run]",
                         "0 = " + board.box(reader).FunID, "1 = " + board.box(bin).FunID,
                         "[Work0]", "PinOut0 = 0", "TOut0 = 0", "Caption = Leser,1", "[Work1]",
                         "PinIn0 = 0", "PinOut0 = -1", "TIn0 = 0", "TOut0 = 4",
                         "Caption = Binarisierung,1", "[Memory]", "0 = 1"}));
  const Lines rest(lines.begin() + 18, lines.end());
  EXPECT_EQ(rest, (Lines{"[" + board.box(reader).FunID + "]", "Lib = Test.so",
                         "DLL_FktName = _Leser", "[" + board.box(bin).FunID + "]",
                         "Lib = Test.so", "DLL_FktName = _Binarisierung", "[TParameter0]",
                         "[TParameter1]", "[Parameter0]", "[Parameter1]"}));
}

// One output feeding two enabled boxes makes one stream; [Memory] names the later reader. A
// third box of the same processor repeats its processor section.
TEST_F(WriteScriptTest, SharesOneStreamAmongTheReadersOfAnOutput) {
  const std::string sink = Define("Senke", {true}, {});
  const int32_t source = Place(Define("Quelle", {}, {true, false}));
  const int32_t a = Place(sink);
  const int32_t b = Place(sink);
  const int32_t c = Place(sink);
  Connect(source, 1, a, 1, 3);
  Connect(source, 1, b, 1, 3);
  Connect(source, 2, c, 1, 2);
  const Lines lines = Write();
  ASSERT_TRUE(written) << script.ErrorText;
  EXPECT_EQ(Section(lines, "Work0"), (Lines{"PinOut0 = 0", "PinOut1 = 1", "TOut0 = 3",
                                            "TOut1 = 2", "Caption = Quelle,1"}));
  EXPECT_EQ(Section(lines, "Work1"), (Lines{"PinIn0 = 0", "TIn0 = 3", "Caption = Senke,1"}));
  EXPECT_EQ(Section(lines, "Work2"), (Lines{"PinIn0 = 0", "TIn0 = 3", "Caption = Senke,2"}));
  EXPECT_EQ(Section(lines, "Work3"), (Lines{"PinIn0 = 1", "TIn0 = 2", "Caption = Senke,3"}));
  EXPECT_EQ(Section(lines, "Memory"), (Lines{"0 = 2", "1 = 3"}));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[" + sink + "]"), 3);
}

// Pins whose only partner is a disabled box: an optional input and an optional output get -1.
TEST_F(WriteScriptTest, TreatsConnectionsToDisabledBoxesAsUnconnected) {
  const int32_t source = Place(Define("Quelle", {}, {false, true}));
  const int32_t off = Place(Define("Aus", {}, {false}));
  const int32_t sink = Place(Define("Senke", {false, true}, {}));
  const int32_t offSink = Place(Define("AusSenke", {false}, {}));
  board.box(off).EnableSwitch.Pressed = false;
  board.box(offSink).EnableSwitch.Pressed = false;
  Connect(off, 1, sink, 1, 1);
  Connect(source, 1, offSink, 1, 2);
  Connect(source, 2, sink, 2, 0);
  const Lines lines = Write();
  ASSERT_TRUE(written) << script.ErrorText;
  EXPECT_EQ(Section(lines, "Work0"), (Lines{"PinOut1 = 0", "PinOut0 = -1", "TOut0 = 2",
                                            "TOut1 = 0", "Caption = Quelle,1"}));
  EXPECT_EQ(Section(lines, "Work1"), (Lines{"PinIn1 = 0", "PinIn0 = -1", "TIn0 = 1", "TIn1 = 0",
                                            "Caption = Senke,1"}));
  EXPECT_EQ(Section(lines, "Run").size(), 2U);
}

TEST_F(WriteScriptTest, NumbersTheViewsOfTheOutputKinds) {
  const int32_t source = Place(Define("Quelle", {}, {false}, 6));
  const int32_t picture = Place(Define("Bild", {true}, {false}, 4));
  const int32_t feature = Place(Define("Merkmale", {true}, {false}, 7));
  const int32_t text = Place(Define("Text", {true}, {false}, 8));
  const int32_t chart = Place(Define("Chart", {true}, {}, 9));
  const int32_t plain = Place(Define("Ohne", {}, {}, 1));
  Connect(source, 1, picture, 1);
  Connect(picture, 1, feature, 1);
  Connect(feature, 1, text, 1);
  Connect(text, 1, chart, 1);
  const Lines lines = Write();
  ASSERT_TRUE(written) << script.ErrorText;
  const auto views = [&](int item) {
    Lines found;
    for (const std::string& line : Section(lines, "Work" + std::to_string(item)))
      if (line.find("Out = ") != std::string::npos || line.rfind("NWatch", 0) == 0 ||
          line.rfind("Chart", 0) == 0)
        found.push_back(line);
    return found;
  };
  // Run order: the two input processors, then the chain.
  EXPECT_EQ(Order(), (std::vector<int32_t>{source, plain, picture, feature, text, chart}));
  EXPECT_EQ(views(0), (Lines{"GraficOut = 2", "TextOut = 3"}));
  EXPECT_EQ(views(1), Lines{});
  EXPECT_EQ(views(2), Lines{"GraficOut = 4"});
  EXPECT_EQ(views(3), Lines{"NWatch = 5"});
  EXPECT_EQ(views(4), Lines{"TxtOut = 6"});
  EXPECT_EQ(views(5), Lines{"Chart = 7"});
  EXPECT_EQ(script.ViewCounter, 7);
}

TEST_F(WriteScriptTest, WritesParametersWithTypesInTheCLocaleAndPathsRelativeToTheProgram) {
  norvalis::testing::writeFile(app.file("Bild.bmp"), "BM");
  std::filesystem::create_directories(app.file("Ordner"));
  const std::string near = app.path() + "x/Bild.bmp";  // a folder that only begins alike
  Place(Define(
      "Werte", {}, {},
      0,
      {{},
       procdb::Variant(uint8_t{200}),
       procdb::Variant(int16_t{-7}),
       procdb::Variant(int32_t{123456}),
       procdb::Variant(0.5F),
       procdb::Variant(-1.25e-7),
       procdb::Variant::Boolean(true),
       procdb::Variant("Rfile://" + app.file("Bild.bmp")),
       procdb::Variant("rfile://" + app.file("Bild.bmp")),
       procdb::Variant("Rpath://" + app.file("Ordner")),
       procdb::Variant("Wfile://" + near),
       procdb::Variant("Größe")}));
  const Lines lines = Write();
  ASSERT_TRUE(written) << script.ErrorText;
  EXPECT_EQ(Section(lines, "TParameter0"),
            (Lines{"0 = 0", "1 = 1", "2 = 2", "3 = 3", "4 = 4", "6 = 5", "7 = 5", "8 = 5",
                   "9 = 5", "10 = 5"}));
  EXPECT_EQ(Section(lines, "Parameter0"),
            (Lines{"0 = 200", "1 = -7", "2 = 123456", "3 = 0.5", "4 = -1.25e-07", "5 = True",
                   "6 = Rfile://\\Bild.bmp", "7 = rfile://" + app.file("Bild.bmp"),
                   "8 = Rpath://\\Ordner", "9 = Wfile://" + near,
                   "10 = Gr\xF6\xDF" "e"}));  // Windows-1252 in the file
}

TEST_F(WriteScriptTest, WritesNoParameterKeysForABoxMarkedWithoutParameters) {
  Place(Define("Ohne", {}, {}, 0, {procdb::Variant(int16_t{-1}), procdb::Variant(int32_t{5})}));
  const Lines lines = Write();
  ASSERT_TRUE(written) << script.ErrorText;
  EXPECT_EQ(Section(lines, "TParameter0"), Lines{});
  EXPECT_EQ(Section(lines, "Parameter0"), Lines{});
}

// A board the check refuses writes nothing: the read-only script that stood there stays as it
// was, read-only, and a path without one gets no file, nor the folders on its way.
TEST_F(WriteScriptTest, KeepsTheOldScriptWhenTheBoardCannotBeWritten) {
  const int32_t source = Place(Define("Quelle", {}, {true}));
  const int32_t sink = Place(Define("Senke", {true}, {}));
  Connect(source, 1, sink, 1);
  ASSERT_FALSE(Write().empty());
  const std::string old = readFile(path);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  board.Connections.clear();
  Write();
  EXPECT_FALSE(written);
  EXPECT_EQ(readFile(path), old);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444U);
  EXPECT_EQ(script.ErrorText,
            "17.12.2026, 09:00:00\r\nQuelle,1: OutputPin 1 nicht belegt\r\n"
            "Senke,1: InputPin 1 nicht belegt\r\n");
  Write("neu/tiefer/Neu.zkr");
  EXPECT_FALSE(written);
  EXPECT_FALSE(std::filesystem::exists(out.file("neu")));
}

// A write that fails in folders it made removes them again; the cause is named.
TEST_F(WriteScriptTest, AFailedWriteLeavesNoFoldersItMade) {
  Place(Define("Allein", {}, {}));
  path = out.file("neu/tiefer/Test.zkr");
  std::string said;
  {
    norvalis::testing::FileSizeLimit limit(10);
    said = errorOf([&] { script.WriteScript(path); }).description();
  }
  EXPECT_EQ(said, "Die Datei \"" + path + "\" kann nicht gespeichert werden: Sie wäre größer, als eine Datei hier werden darf.");
  EXPECT_FALSE(std::filesystem::exists(out.file("neu")));
  EXPECT_TRUE(script.WriteScript(path));
}

// Another user's read-only script in a folder open to all is refused and stays that user's, with
// its bytes and mode.
TEST_F(WriteScriptTest, RefusesAnotherUsersReadOnlyScriptInAFolderOpenToAll) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser has another user at hand";
  Place(Define("Allein", {}, {}));
  ::chmod(out.path().c_str(), 0777);
  const std::string old = Stand();
  ::chmod(path.c_str(), 0444);
  const std::string answer = norvalis::testing::asUser([&] {
    try {
      return std::string(script.WriteScript(path) ? "written" : script.ErrorText);
    } catch (const plat::AutomationError& e) {
      return e.description();
    }
  });
  EXPECT_EQ(answer, "Die Datei \"" + path + "\" kann nicht gespeichert werden: Sie darf nicht geschrieben werden.");
  EXPECT_EQ(readFile(path), old);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444U);
  EXPECT_EQ(st.st_uid, 0U);
}

// Two boxes that wait for each other pass the check but have no input processor.
TEST_F(WriteScriptTest, KeepsTheOldScriptWhenNoBoxCanStart) {
  const std::string waiter = Define("Warte", {true}, {false});
  const int32_t a = Place(waiter);
  const int32_t b = Place(waiter);
  Connect(a, 1, b, 1);
  Connect(b, 1, a, 1);
  const std::string old = Stand();
  EXPECT_FALSE(script.WriteScript(path));
  EXPECT_EQ(readFile(path), old);
  EXPECT_EQ(script.ErrorText, "17.12.2026, 09:00:00\r\n\r\nKann keinen Inputprozessor finden\r\n");
}

// A loop that an input processor reaches has no run order.
TEST_F(WriteScriptTest, KeepsTheOldScriptWhenTheBoardHasALoop) {
  const int32_t p = Place(Define("P", {}, {false}));
  const int32_t a = Place(Define("A", {false, false}, {false}));
  const int32_t b = Place(Define("B", {false}, {false}));
  Connect(p, 1, a, 1);
  Connect(a, 1, b, 1);
  Connect(b, 1, a, 2);
  const std::string old = Stand();
  EXPECT_FALSE(script.WriteScript(path));
  EXPECT_EQ(readFile(path), old);
  EXPECT_NE(script.ErrorText.find("auf vorhandene Schleifen!"), std::string::npos) << script.ErrorText;
}

// The disk fills: the read-only script that stood there keeps its bytes and its mode, and the
// error names the file and the cause.
TEST_F(WriteScriptTest, KeepsTheOldScriptWhenTheDiskIsFull) {
  norvalis::testing::SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  Place(Define("Allein", {}, {}));
  path = disk / "Test.zkr";
  ASSERT_TRUE(script.WriteScript(path)) << script.ErrorText;
  ::chmod(path.c_str(), 0444);
  const std::string old = readFile(path);
  for (int i = 0; i < 40; ++i) Place(Define("Noch" + std::to_string(i), {}, {}));
  disk.fill();
  const plat::AutomationError e = errorOf([&] { script.WriteScript(path); });
  EXPECT_EQ(e.number(), 75);
  EXPECT_EQ(e.description(), "Die Datei \"" + path + "\" kann nicht gespeichert werden: Auf dem "
                             "Datenträger ist kein Platz mehr für sie.");
  EXPECT_EQ(readFile(path), old);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444U);
  for (const auto& entry : std::filesystem::directory_iterator(disk.path()))
    EXPECT_TRUE(entry.path().filename() == "Test.zkr" || entry.path().filename() == ".filler") << entry.path();
}

TEST_F(WriteScriptTest, OverwritesAReadOnlyScriptInAFolderItCreates) {
  Place(Define("Allein", {}, {}));
  path = out.file("neu/tiefer/Test.zkr");
  norvalis::testing::writeFile(path, "alt");
  ::chmod(path.c_str(), 0444);
  EXPECT_TRUE(script.WriteScript(path));
  EXPECT_EQ(LinesOf(path).front(), "[Common]");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IWUSR, 0U);
  EXPECT_TRUE(script.WriteScript(out.file("noch/ein/Ordner/Test.zkr")));
  // A folder in the script's place cannot be written.
  EXPECT_EQ(errorOf([&] { script.WriteScript(out.file("noch")); }).number(), 75);
}

// A user's own read-only script in a folder that takes no new file from them: the script is
// made writable and written over in place, as the control always overwrote one.
TEST_F(WriteScriptTest, OverwritesTheUsersReadOnlyScriptInALockedFolder) {
  Place(Define("Allein", {}, {}));
  const std::string folder = out.file("gesperrt");
  path = folder + "/Test.zkr";
  norvalis::testing::writeFile(path, kOldScript);
  ::chmod(out.path().c_str(), 0755);  // the user reaches the folder
  ASSERT_EQ(::chown(folder.c_str(), norvalis::testing::kNobody, norvalis::testing::kNobody), 0);
  ASSERT_EQ(::chown(path.c_str(), norvalis::testing::kNobody, norvalis::testing::kNobody), 0);
  ::chmod(path.c_str(), 0444);
  ::chmod(folder.c_str(), 0555);
  const std::string answer = norvalis::testing::asUser([&] {
    try {
      return std::string(script.WriteScript(path) ? "written" : script.ErrorText);
    } catch (const plat::AutomationError& e) {
      return e.description();
    }
  });
  EXPECT_EQ(answer, "written");
  EXPECT_EQ(LinesOf(path).front(), "[Common]");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644U);
  EXPECT_EQ(st.st_uid, norvalis::testing::kNobody);
}

// A loop that no input processor reaches is no loop of the run order: the board is written
// without its boxes and those that only they reach, and the script's [Common] and the error text
// name them in one warning, which the automation kernel says in the protocol of every run.
TEST_F(WriteScriptTest, WritesABoardWithALoopThatNoInputProcessorReachesWithoutItsBoxes) {
  const int32_t source = Place(Define("Quelle", {}, {false}));
  const int32_t y = Place(Define("Y", {true}, {false}));
  const int32_t z = Place(Define("Z", {true}, {true}));
  const int32_t w = Place(Define("W", {true}, {}));
  Connect(y, 1, z, 1);
  Connect(z, 1, y, 1);
  Connect(z, 1, w, 1);
  const Lines lines = Write();
  ASSERT_TRUE(written) << script.ErrorText;
  const std::string warning =
      "Die Prozessoren \"Y,1\", \"Z,1\", \"W,1\" erreicht kein Inputprozessor: Sie stehen nicht im Script und "
      "werden nicht ausgeführt.";
  // The script is in Windows-1252.
  EXPECT_EQ(Section(lines, "Common"),
            (Lines{"Protocol = 1", "Workspacename = Project", plat::encodeCp1252("Warning = " + warning).bytes}));
  EXPECT_EQ(Section(lines, "Run"), Lines{"0 = " + board.box(source).FunID});
  EXPECT_EQ(script.ErrorText, "17.12.2026, 09:00:00\r\nWarnung: " + warning + "\r\n");

  // A disabled box is left out by the user's choice: it is not named.
  board.box(w).EnableSwitch.Pressed = false;
  EXPECT_EQ(plat::cp1252ToUtf8(Section(Write("YZ.zkr"), "Common").back()),
            "Warning = Die Prozessoren \"Y,1\", \"Z,1\" erreicht kein Inputprozessor: Sie stehen nicht im Script und "
            "werden nicht ausgeführt.");
}

TEST_F(WriteScriptTest, NamesOneBoxLeftOutInTheSingular) {
  Place(Define("Quelle", {}, {false}));
  const int32_t self = Place(Define("Selbst", {true}, {true}));
  Connect(self, 1, self, 1);
  EXPECT_EQ(plat::cp1252ToUtf8(Section(Write(), "Common").back()),
            "Warning = Den Prozessor \"Selbst,1\" erreicht kein Inputprozessor: Er steht nicht im Script und wird nicht "
            "ausgeführt.");
  EXPECT_TRUE(written) << script.ErrorText;
}

// A required input whose source never runs, since it waits in a loop that no input processor
// reaches, cannot be written: the write stops at that item with error 1001, and the old script
// stays.
TEST_F(WriteScriptTest, StopsWithError1001ForARequiredInputWithoutStream) {
  const int32_t source = Place(Define("Quelle", {}, {false}));
  const int32_t join = Place(Define("Verbinde", {true, true}, {}));
  const int32_t y = Place(Define("Y", {true}, {false}));
  const int32_t z = Place(Define("Z", {true}, {false}));
  Connect(source, 1, join, 1);
  Connect(y, 1, join, 2);
  Connect(y, 1, z, 1);
  Connect(z, 1, y, 1);
  const std::string old = Stand();
  const plat::AutomationError e = errorOf([&] { script.WriteScript(path); });
  EXPECT_EQ(e.number(), 1001);
  EXPECT_EQ(e.description(), "Compilerfehler 1001: Nicht alle Verknüpfungen konnten aufgelöst werden");
  EXPECT_EQ(readFile(path), old);
}

TEST_F(RealBoardTest, RefusesAPathItsCodePageCannotHold) {
  Build();
  // "ü" is a Windows-1252 character and is written as its one byte; "ł" is none.
  const std::string umlaut = app.file("Data/Grün.bmp");
  board.box(3).Param[1] = procdb::Variant("Wfile://" + umlaut);
  const Lines lines = Write("FileNegate.zkr");
  ASSERT_TRUE(written) << script.ErrorText;
  EXPECT_EQ(Section(lines, "Parameter2")[0], "0 = Wfile://\\Data\\Gr\xFCn.bmp");
  const std::string old = readFile(path);
  const std::string other = out.file("Łódź/Bild.bmp");
  board.box(3).Param[1] = procdb::Variant("Wfile://" + other);
  const plat::AutomationError e = errorOf([&] { script.WriteScript(path); });
  EXPECT_EQ(e.number(), 5);
  EXPECT_EQ(e.description(), "Das Zeichen \"Ł\" in \"Wfile://" + other + "\" kann im Script (Windows-1252) nicht geschrieben werden.");
  // The parameter stands in the last section: the script before it went nowhere.
  EXPECT_EQ(readFile(path), old);
  // A path of bytes that are no UTF-8 (as a client may hand one in) is named with them as "\xNN",
  // so that the refusal itself is UTF-8.
  board.box(3).Param[1] = procdb::Variant(std::string("Wfile://\xFC.bmp"));
  EXPECT_EQ(errorOf([&] { script.WriteScript(path); }).description(),
            "Das Zeichen \"\\xFC\" in \"Wfile://\\xFC.bmp\" kann im Script (Windows-1252) nicht geschrieben werden.");
  EXPECT_EQ(readFile(path), old);
}

// A value holding a line break would end its line early: the rest would read as a key or a
// section of its own and the value would come back cut short. The write stops and names it.
TEST_F(WriteScriptTest, RefusesAValueWithALineBreak) {
  const int32_t box = Place(Define("Text", {}, {}, 0, {{}, procdb::Variant(int32_t{1}), procdb::Variant("")}));
  for (const std::string text : {"Zeile 1\r\nZeile 2", "Zeile 1\n[Work9]", "Ende\r"}) {
    SCOPED_TRACE(text);
    board.box(box).Param[2] = procdb::Variant(text);
    const std::string old = Stand();
    const plat::AutomationError e = errorOf([&] { script.WriteScript(path); });
    EXPECT_EQ(e.number(), 5);
    EXPECT_EQ(e.description(), "Der Zeilenumbruch in \"" + text + "\" kann im Script nicht geschrieben werden.");
    EXPECT_EQ(readFile(path), old);
  }
}

// The kernel's reader trims blanks and tabs around a value, so a text that begins or ends with
// one would come back another (a file name without its last blank). Such a value is refused; the
// old script stays, and a refused script makes neither its file nor its folder. A blank inside a
// value is read back as written.
TEST_F(WriteScriptTest, WritesOnlyValuesTheReaderGivesBackUnchanged) {
  const int32_t box = Place(Define("Text", {}, {}, 0, {{}, procdb::Variant(int32_t{1}), procdb::Variant("")}));
  struct Case {
    std::string text;
    const char* refusal;  // the start of the refusal's text
  } cases[] = {
      {"Bild.bmp ", "Das Leerzeichen am Ende"},
      {" Bild.bmp", "Das Leerzeichen am Anfang"},
      {"Bild.bmp\t", "Der Tabulator am Ende"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    board.box(box).Param[2] = procdb::Variant(c.text);
    const std::string old = Stand();
    const plat::AutomationError e = errorOf([&] { script.WriteScript(path); });
    EXPECT_EQ(e.number(), 5);
    EXPECT_EQ(e.description(), std::string(c.refusal) + " von \"" + c.text + "\" kann im Script nicht geschrieben werden.");
    EXPECT_EQ(readFile(path), old);
    const std::string fresh = out.file("neu/tiefer/Test.zkr");
    EXPECT_THROW(script.WriteScript(fresh), plat::AutomationError);
    EXPECT_FALSE(std::filesystem::exists(out.file("neu")));
  }
  // A script whose file cannot be made takes the folders made for it away again.
  board.box(box).Param[2] = procdb::Variant("Bild.bmp");
  EXPECT_EQ(errorOf([&] { script.WriteScript(out.file("neu/tiefer/" + std::string(300, 'x') + ".zkr")); }).number(), 75);
  EXPECT_FALSE(std::filesystem::exists(out.file("neu")));

  board.box(box).Param[2] = procdb::Variant("zwei  Worte\tund mehr");
  Write();
  ASSERT_TRUE(written) << script.ErrorText;
  zkIniFile ini;
  ini.Load(path);
  EXPECT_EQ(ini["Parameter0"]["1"].Value(), "zwei  Worte\tund mehr");
}

TEST_F(WriteScriptTest, StopsWhenAProcessorLeftTheCatalogue) {
  const std::string gone = Define("Weg", {}, {});
  Place(gone);
  catalogue->Remove(gone);
  const std::string old = Stand();
  const plat::AutomationError e = errorOf([&] { script.WriteScript(path); });
  EXPECT_EQ(e.number(), 91);
  EXPECT_EQ(readFile(path), old);
}

TEST_F(WriteScriptTest, FindsStreamsByOutputPinFromTheNewest) {
  script.StreamTable = {{{0, 3}, {1, 4}, {0, 7}}, {}};
  EXPECT_EQ(script.FindStream(0, 0), 7);
  EXPECT_EQ(script.FindStream(0, 1), 4);
  EXPECT_EQ(script.FindStream(1, 0), -1);
  EXPECT_EQ(script.FindStream(5, 0), -1);
  EXPECT_FALSE(script.HasNoStream(0, 1));
  EXPECT_TRUE(script.HasNoStream(0, 2));
  EXPECT_TRUE(script.HasNoStream(1, 0));
}

}  // namespace
}  // namespace brettwerk::test
