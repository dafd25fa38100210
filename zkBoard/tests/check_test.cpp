// The board check and the run order: levels from the input processors, loops, and the findings
// of the check with their texts.
#include <sys/stat.h>

#include <filesystem>

#include "norvalis/testing/users.h"
#include "test_support.h"

namespace brettwerk::test {
namespace {

class CheckTest : public BoardFixture {
 protected:
  // A box with one optional input (so it can start) and one optional output.
  int32_t Box(const std::string& caption) { return Place(Define(caption, {false}, {false})); }
  // A box with a required input.
  int32_t Waiting(const std::string& caption) { return Place(Define(caption, {true}, {false})); }
};

TEST_F(CheckTest, OrdersEveryBoxAfterAllBoxesThatFeedIt) {
  const int32_t c = Waiting("C");
  const int32_t b = Waiting("B");
  const int32_t a = Place(Define("A", {}, {false}));
  const int32_t off = Place(Define("Aus", {}, {false}));
  const int32_t lonely = Waiting("Einsam");
  board.box(off).EnableSwitch.Pressed = false;
  Connect(a, 1, b, 1);
  Connect(b, 1, c, 1);
  Connect(a, 1, c, 1);
  Connect(off, 1, lonely, 1);
  EXPECT_EQ(script.ResolveOrder(), 1);
  // C is on level 2 and level 3 and keeps its place on level 3; the disabled box and the box
  // only it feeds are left out.
  EXPECT_EQ(Order(), (std::vector<int32_t>{a, b, c}));
}

TEST_F(CheckTest, ReportsLoopsThatAnInputProcessorReaches) {
  const int32_t p = Place(Define("P", {}, {false}));
  const int32_t a = Place(Define("A", {false, false}, {false}));
  const int32_t b = Box("B");
  Connect(p, 1, a, 1);
  Connect(a, 1, b, 1);
  Connect(b, 1, a, 2);
  EXPECT_EQ(script.ResolveOrder(), -1);

  // The same loop with nothing leading into it is not noticed: the board is sound, and the loop's
  // boxes are left out of the run order, as a box behind a disabled one is.
  board.Connections.erase(board.Connections.begin());
  board.box(a).InPin(2).Required = true;
  board.box(b).InPin(1).Required = true;
  EXPECT_EQ(script.ResolveOrder(), 1);
  EXPECT_EQ(Order(), std::vector<int32_t>{p});
  EXPECT_EQ(script.UnreachedBoxes(), (std::vector<int32_t>{a, b}));
  EXPECT_EQ(script.CheckBoard(true), 0);
  EXPECT_TRUE(script.ErrorText.ends_with("\r\nkeine Fehler\r\n")) << script.ErrorText;

  board.box(b).EnableSwitch.Pressed = false;
  EXPECT_EQ(script.ResolveOrder(), 1);
  EXPECT_EQ(Order(), std::vector<int32_t>{p});
  EXPECT_EQ(script.UnreachedBoxes(), std::vector<int32_t>{a});
}

TEST_F(CheckTest, ReportsABoardWithoutInputProcessor) {
  Waiting("A");
  Waiting("B");
  EXPECT_EQ(script.ResolveOrder(), -2);
  EXPECT_EQ(script.CheckBoard(true), 4);
  EXPECT_EQ(script.ErrorText.rfind("\r\nKann keinen Inputprozessor finden\r\nA,1: InputPin 1", 0),
            0U)
      << script.ErrorText;
}

// The successors of a level keep the first of each box, the last entry filling the gap of a
// repeat: [5, 5, 7, 9] becomes [5, 9, 7].
TEST_F(CheckTest, RemovesRepeatsFromALevelByMovingTheLastEntryForward) {
  const int32_t source = Place(Define("Q", {}, {false}));
  for (int i = 2; i <= 9; ++i) Box("B" + std::to_string(i));
  for (int32_t target : {5, 5, 7, 9}) Connect(source, 1, target, 1);
  EXPECT_EQ(script.NextLevel({source}, false), (std::vector<int32_t>{5, 9, 7}));
  EXPECT_EQ(script.NextLevel({}, true).front(), source);
}

TEST_F(CheckTest, FindsNothingWrongWithALoneBoxWithAnOptionalInput) {
  Box("Allein");
  EXPECT_EQ(script.CheckBoard(true), 0);
  EXPECT_EQ(script.ErrorText, "\r\nkeine Fehler\r\n");
  script.ErrorText.clear();
  EXPECT_EQ(script.CheckBoard(false), 0);
  EXPECT_EQ(script.ErrorText, "");
}

TEST_F(CheckTest, ReportsAnEmptyBoardWithoutResolvingIt) {
  script.RunOrder = {0, 7};
  EXPECT_EQ(script.CheckBoard(true), 4);
  EXPECT_EQ(script.ErrorText, "Keine Prozessoren im aktuellen Arbeitsbereich\r\n");
  EXPECT_EQ(script.RunOrder, (std::vector<int32_t>{0, 7}));
}

TEST_F(CheckTest, ReportsPinsWithoutEnabledPartner) {
  const int32_t off = Place(Define("Aus", {}, {false}));
  const int32_t sink = Place(Define("Senke", {false, true}, {true}));
  board.box(off).EnableSwitch.Pressed = false;
  Connect(off, 1, sink, 2);
  EXPECT_EQ(script.CheckBoard(false), 4);
  EXPECT_EQ(script.ErrorText,
            "Senke,1: InputPin 2 nicht belegt\r\nSenke,1: OutputPin 1 nicht belegt\r\n");
}

TEST_F(CheckTest, ReportsBoxesWhoseFunctionIsMissing) {
  const int32_t known = Place(Define("Bekannt", {true}, {}));
  const int32_t gone = Place(Define("Weg", {}, {}));
  board.box(known).FunctionInDLL = false;
  board.box(gone).FunctionInDLL = false;
  catalogue->Remove(board.box(gone).FunID);
  EXPECT_EQ(script.CheckBoard(false), 4);
  // The missing function is the box's only finding: its open input is not checked.
  EXPECT_EQ(script.ErrorText,
            "Bekannt,1 : Funktion konnte nicht gefunden werden: Test.so, _Bekannt\r\n"
            "Weg,1: Der Prozessor konnte nicht gefunden werden.\r\n");
}

TEST_F(CheckTest, ChecksFileAndFolderParameters) {
  norvalis::testing::writeFile(app.file("Daten/Bild.BMP"), "BM");
  norvalis::testing::writeFile(app.file("Schreibschutz.zkd"), "x");
  ::chmod(app.file("Schreibschutz.zkd").c_str(), 0444);
  std::filesystem::create_directories(app.file("Ordner"));
  const std::string missing = app.file("Fehlt.bmp");
  struct Case {
    std::string value;
    std::string finding;
  };
  const std::vector<Case> cases = {
      {"Rfile://", " -> Datei(en) noch nicht ausgewählt"},
      {"wfile://", " -> Datei(en) noch nicht ausgewählt"},
      {"Rpath://", " -> Pfad noch nicht ausgewählt"},
      {"Rfile://\\Daten\\Bild.bmp", ""},  // below the program folder, letter case aside
      {"Rfile://\\Daten\\Fehlt.bmp", " -> Datei(en) nicht gefunden: \\Daten\\Fehlt.bmp"},
      {"Rfile://" + missing, " -> Datei(en) nicht gefunden: " + missing},
      {"Wfile://" + app.file("Neu.zkd"), ""},
      {"Wfile://\\Schreibschutz.zkd",
       " -> Datei ist schreibgeschützt: " + app.file("Schreibschutz.zkd")},
      {"Rpath://\\Ordner", ""},
      {"Rpath://" + app.file("Ordner"), ""},
      {"Rpath://\\Nirgends", " -> Pfad nicht gefunden: \\Nirgends"},
      // Below the program folder, not from the system's root folder.
      {"Rpath://\\tmp", " -> Pfad nicht gefunden: \\tmp"},
      {"Rfile://\\etc\\passwd", " -> Datei(en) nicht gefunden: \\etc\\passwd"},
      {"Wpath://\\Nirgends", ""},
      {"kein Pfad", ""},
  };
  const std::string id = Define("Datei", {}, {}, 0, {{}, procdb::Variant("")});
  const int32_t box = Place(id);
  for (const Case& c : cases) {
    board.box(box).Param[1] = procdb::Variant(c.value);
    EXPECT_EQ(script.CheckFileParameters(box), c.finding) << c.value;
  }
  // Of two faulty parameters the later one is reported, behind the display name.
  board.box(box).Param = {{}, procdb::Variant("Rfile://"), procdb::Variant(int32_t{3}),
                          procdb::Variant("Rpath://\\Nirgends")};
  EXPECT_EQ(script.CheckBoard(false), 4);
  EXPECT_EQ(script.ErrorText, "Datei,1 -> Pfad nicht gefunden: \\Nirgends\r\n");
}

// A file to write that does not exist yet, named below the program folder (one leading
// backslash), is judged by the folder it goes into there, as an ordinary user meets it: a
// writable program folder takes it, a read-only subfolder refuses it.
TEST_F(CheckTest, AFileToWriteBelowTheProgramFolderIsJudgedByItsFolderThere) {
  std::filesystem::create_directories(app.file("Gesperrt"));
  ::chmod(app.path().c_str(), 0777);
  ::chmod(app.file("Gesperrt").c_str(), 0555);
  const std::string id = Define("Datei", {}, {}, 0, {{}, procdb::Variant("")});
  const int32_t box = Place(id);
  const std::string answers = norvalis::testing::asUser([&] {
    std::string all;
    for (const char* value : {"Wfile://\\Neu.zkd", "Wfile://\\Gesperrt\\Neu.zkd"}) {
      board.box(box).Param[1] = procdb::Variant(std::string(value));
      all += "[" + script.CheckFileParameters(box) + "]";
    }
    return all;
  });
  EXPECT_EQ(answers, "[][ -> Datei ist schreibgeschützt: \\Gesperrt\\Neu.zkd]");
}

TEST_F(CheckTest, MakesParameterPathsBelowTheProgramFolderAbsolute) {
  norvalis::testing::writeFile(app.file("Daten/Bild.bmp"), "BM");
  std::filesystem::create_directories(app.file("Ordner"));
  EXPECT_EQ(ResolveParamPath(board, "Rfile://\\Daten\\Bild.bmp"),
            "Rfile://" + app.file("Daten/Bild.bmp"));
  EXPECT_EQ(ResolveParamPath(board, "wfile://\\Daten\\Bild.bmp"),
            "Wfile://" + app.file("Daten/Bild.bmp"));
  EXPECT_EQ(ResolveParamPath(board, "Rfile://\\Daten\\Fehlt.bmp"), "Rfile://\\Daten\\Fehlt.bmp");
  EXPECT_EQ(ResolveParamPath(board, "Rpath://\\Ordner"), "Rpath://" + app.path() + "\\Ordner");
  EXPECT_EQ(ResolveParamPath(board, "Rpath://\\\\Server\\Ordner"), "Rpath://\\\\Server\\Ordner");
  EXPECT_EQ(ResolveParamPath(board, "Rfile://"), "Rfile://");
}

}  // namespace
}  // namespace brettwerk::test
