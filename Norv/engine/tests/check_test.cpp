#include "engine/check.h"

#include <sys/stat.h>


#include "test_support.h"

namespace engine::test {
namespace {

class CheckTest : public BoardFixture {
 protected:
  std::string findings() {
    EXPECT_FALSE(check.CheckProcessors(board));
    return check.ScriptError;
  }

  brdScriptCheck check;
};

TEST_F(CheckTest, EmptyBoardAndCleanBoard) {
  EXPECT_EQ(findings(), "Keine Prozessoren im aktuellen Arbeitsbereich.\r\n");

  place(kSourceId);
  place(kViewId);
  connect(1, 1, 2, 1);
  EXPECT_TRUE(check.CheckProcessors(board));
  EXPECT_EQ(check.ScriptError, "\r\nkeine Fehler\r\n");
}

TEST_F(CheckTest, UnavailableFunctionsAndOpenPinsAreCollectedInBoardOrder) {
  const int32_t lost = place(kViewId, false);
  board.box(lost).FunctionInDLL = false;
  board.box(lost).FunID = "99999999-0000-0000-0000-000000000000";
  const int32_t missing = place(kNegateId, false);
  board.box(missing).FunctionInDLL = false;
  place(kViewId, false);  // disabled and available: not checked despite its open pin
  const int32_t mixer = place(kMixerId);
  const int32_t view = place(kViewId);
  const int32_t disabledSource = place(kSourceId, false);
  connect(disabledSource, 1, view, 1);  // fed only by a disabled box
  board.box(mixer).OutPin(1).Required = true;
  board.box(mixer).InPin(2).Required = true;

  EXPECT_EQ(findings(),
            "Anzeige,1: Der Prozessor konnte nicht gefunden werden.\r\n"
            "Negation,1 : Funktion in der Bibliothek konnte nicht gefunden werden: TestProcs.so, _Negate\r\n"
            "Mischer,1: InputPin 1 nicht belegt\r\n"
            "Mischer,1: InputPin 2 nicht belegt\r\n"
            "Mischer,1: OutputPin 1 nicht belegt\r\n"
            "Anzeige,2: InputPin 1 nicht belegt\r\n");
}

TEST_F(CheckTest, FileAndFolderParameters) {
  TempDir project;
  TempDir program;
  board.ProjPath = project.path();
  board.AppPath = program.path();
  project.write("Bilder/a.bmp");
  project.write("Bilder/b.BMP");
  program.write("Vorlagen/muster.bmp");
  const std::string readOnly = project.write("Aus/fest.bmp");
  ::chmod(readOnly.c_str(), 0444);
  std::filesystem::create_directories(project.file("Daten"));

  struct Case {
    const char* value;
    const char* message;  // what follows the box name; empty: no line
  } cases[] = {
      {"rfile://", " -> Datei(en) noch nicht ausgewählt"},
      {"wfile://", " -> Datei(en) noch nicht ausgewählt"},
      {"RFILE://\\Bilder\\*.bmp", ""},
      {"rfile://\\Vorlagen\\muster.bmp", ""},  // found below the program folder
      {"rfile://\\Bilder\\fehlt.bmp", " -> Datei(en) nicht gefunden: \\Bilder\\fehlt.bmp"},
      {"wfile://\\Aus\\neu.bmp", ""},
      {"wfile://\\Vorlagen\\muster.bmp", ""},  // write targets: the project folder only
      {"wfile://\\Aus\\fest.bmp", nullptr},  // read-only: the message names the resolved file
      {"rpath://", " -> Pfad noch nicht ausgewählt"},
      {"wpath://", " -> Pfad noch nicht ausgewählt"},
      {"rpath://\\Daten", ""},
      {"rpath://\\Fehlt", " -> Pfad nicht gefunden: \\Fehlt"},
      {"wpath://\\Fehlt", ""},
      {"Bilder\\fehlt.bmp", ""},  // no prefix: not checked
  };
  const int32_t source = place(kSourceId);
  const int32_t view = place(kViewId);
  connect(source, 1, view, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    board.box(source).Param = {{}, procdb::Variant(c.value)};
    const bool clean = check.CheckProcessors(board);
    if (c.message == nullptr) {
      EXPECT_EQ(check.ScriptError, "Bild lesen,1 -> Datei ist schreibgeschützt: " + readOnly + "\r\n");
    } else if (*c.message == '\0') {
      EXPECT_TRUE(clean) << check.ScriptError;
    } else {
      EXPECT_EQ(check.ScriptError, std::string("Bild lesen,1") + c.message + "\r\n");
    }
  }

  // The file a picture output writes for its window is the engine's to place: not refused.
  board.box(source).Param = {{}, procdb::Variant("rfile://\\Bilder\\a.bmp")};
  board.box(view).Param = {{}, procdb::Variant(0), procdb::Variant(0), procdb::Variant(0),
                           procdb::Variant("wfile://\\Aus\\fest.bmp")};
  EXPECT_TRUE(check.CheckProcessors(board)) << check.ScriptError;
  board.box(view).Param[3] = procdb::Variant("wfile://\\Aus\\fest.bmp");
  EXPECT_FALSE(check.CheckProcessors(board));
  board.box(view).Param = {{}};

  // Two failing parameters give one line, for the later one.
  board.box(source).Param = {{}, procdb::Variant("rfile://"), procdb::Variant("rpath://\\Fehlt")};
  EXPECT_EQ(findings(), "Bild lesen,1 -> Pfad nicht gefunden: \\Fehlt\r\n");
}

}  // namespace
}  // namespace engine::test
