#include "engine/compile.h"

#include "engine/texts.h"
#include "norvalis/testing/volumes.h"
#include "platform/testing/messagebox_recorder.h"
#include "test_support.h"

namespace engine::test {
namespace {

using Lines = std::vector<std::string>;

class CompileTest : public BoardFixture {
 protected:
  Lines compiled() {
    EXPECT_TRUE(compiler.Compile(board)) << compiler.ScriptError;
    EXPECT_EQ(compiler.ScriptError, "");
    return render(*compiler.Commands());
  }

  brdScriptCode compiler;
};

// One golden command list per board shape. Boxes are numbered in the order given; a wire runs
// from an output pin to an input pin and carries an element type.
struct Wire {
  int32_t fromBox, fromPin, toBox, toPin, type;
};
struct GoldenCase {
  const char* name;
  std::vector<std::pair<const char*, bool>> boxes;  // function, enabled
  std::vector<Wire> wires;
  Lines commands;
};

TEST_F(CompileTest, GoldenCommandLists) {
  const GoldenCase cases[] = {
      {"a chain",
       {{kSourceId, true}, {kThresholdId, true}, {kViewId, true}},
       {{2, 1, 3, 1, 0}, {1, 1, 2, 1, 0}},
       {"Bild lesen,1 in[] out[1:0]", "Schwelle,1 in[1:0] out[2:0]", "del 1", "Anzeige,1 in[2:0] out[]",
        "del 2"}},
      // One stream read by both, freed after the later reader; unconnected pins carry double.
      {"fan-out",
       {{kSourceId, true}, {kNegateId, true}, {kViewId, true}},
       {{1, 1, 3, 1, 0}, {1, 1, 2, 1, 0}},
       {"Bild lesen,1 in[] out[1:0]", "Negation,1 in[1:0] out[0:4]", "Anzeige,1 in[1:0] out[]", "del 1"}},
      {"a producer placed after its reader",
       {{kThresholdId, true}, {kSourceId, true}, {kViewId, true}},
       {{1, 1, 3, 1, 4}, {2, 1, 1, 1, 0}},
       {"Bild lesen,1 in[] out[1:0]", "Schwelle,1 in[1:0] out[2:4]", "del 1", "Anzeige,1 in[2:4] out[]",
        "del 2"}},
      // Readers follow their producer, grouped from its highest output pin down, in board order.
      {"a splitter with readers on both outputs",
       {{kSourceId, true}, {kSplitterId, true}, {kViewId, true}, {kViewId, true}, {kNegateId, true},
        {kMixerId, true}},
       {{1, 1, 2, 1, 0}, {2, 1, 3, 1, 0}, {2, 2, 4, 1, 0}, {2, 1, 5, 1, 0}, {2, 2, 6, 1, 0}, {2, 1, 6, 2, 0}},
       {"Bild lesen,1 in[] out[1:0]", "Teiler,1 in[1:0] out[2:0,3:0]", "del 1", "Anzeige,2 in[3:0] out[]",
        "Anzeige,1 in[2:0] out[]", "Negation,1 in[2:0] out[0:4]", "Mischer,1 in[3:0,2:0] out[0:4]", "del 2",
        "del 3"}},
      // No call for disabled boxes, an unconnected box (5) or a box writing only to a disabled
      // one (8). The mixer reads the disabled source's stream as 0, and its delete command frees
      // nothing; the second negation writes to a disabled box only: no stream, the wire's type.
      {"disabled boxes",
       {{kSourceId, true}, {kSourceId, false}, {kMixerId, true}, {kViewId, true}, {kNegateId, true},
        {kNegateId, true}, {kViewId, false}, {kSourceId, true}, {kNegateId, false}},
       {{1, 1, 3, 1, 0}, {2, 1, 3, 2, 0}, {3, 1, 4, 1, 0}, {1, 1, 6, 1, 0}, {6, 1, 7, 1, 0}, {8, 1, 9, 1, 0}},
       {"Bild lesen,1 in[] out[1:0]", "Negation,2 in[1:0] out[0:0]", "Mischer,1 in[1:0,0:0] out[2:0]",
        "del 1", "del 0", "Anzeige,1 in[2:0] out[]", "del 2"}},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    board.Boxes.clear();
    board.Connections.clear();
    for (const auto& [funId, enabled] : c.boxes) place(funId, enabled);
    for (const Wire& w : c.wires) connect(w.fromBox, w.fromPin, w.toBox, w.toPin, w.type);
    EXPECT_EQ(compiled(), c.commands);
  }
}

TEST_F(CompileTest, CallsCarryTheBoxParametersAndPinsTheStreamNumbers) {
  const int32_t threshold = place(kThresholdId);
  const int32_t source = place(kSourceId);
  const int32_t view = place(kViewId);
  connect(threshold, 1, view, 1);
  connect(source, 1, threshold, 1);
  board.FileName = "C:\\daten\\Arbeit.zkp";
  compiled();
  EXPECT_EQ(compiler.Script()->WorkspaceName, "Arbeit.zkp");

  const knlCommand& call = *compiler.Commands()->Item(2);
  EXPECT_EQ(call.ProcID, threshold);
  EXPECT_EQ(call.ProcessorInfo, catalogue->Item(kThresholdId));
  ASSERT_EQ(call.Parameter.Count(), 2);
  EXPECT_EQ(call.Parameter.Item(1)->ParName, "Schwelle");
  EXPECT_EQ(call.Parameter.Item(1)->DataType, 4);
  EXPECT_EQ(call.Parameter.Item(1)->Value, procdb::Variant(128.0));
  EXPECT_EQ(call.Parameter.Item(2)->ParName, "Modus");
  EXPECT_EQ(call.Parameter.Item(2)->Value, procdb::Variant(int16_t{1}));
  // Pins carry the script's numbers, connections the stream indices of board order.
  EXPECT_EQ(board.box(threshold).InPin(1).StreamID, 1);
  EXPECT_EQ(board.box(threshold).OutPin(1).StreamID, 2);
  EXPECT_EQ(board.Connections[0].StreamID, 1);
  EXPECT_EQ(board.Connections[1].StreamID, 2);
}

TEST_F(CompileTest, RingsAreRefusedByFindLoopsAndCompile) {
  const std::string cycleText = GetResString(kTxtCycle);
  ASSERT_FALSE(cycleText.empty());
  struct Case {
    const char* name;
    std::vector<std::array<int32_t, 2>> wires;  // output box -> input box, pin 1 each
  } cases[] = {
      {"three boxes in a ring", {{1, 2}, {2, 3}, {3, 1}}},
      {"a box fed by a two-box ring", {{2, 1}, {2, 3}, {3, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board.Boxes.clear();
    board.Connections.clear();
    for (int i = 0; i < 3; ++i) place(kNegateId);
    for (const auto& [from, to] : c.wires) connect(from, 1, to, 1);

    EXPECT_TRUE(compiler.FindLoops(board));
    EXPECT_EQ(compiler.ScriptError, cycleText);
    EXPECT_FALSE(compiler.Compile(board));
    EXPECT_EQ(compiler.ScriptError, cycleText);
    EXPECT_EQ(compiler.Commands()->Count(), 0);
  }

  board.Boxes.clear();
  board.Connections.clear();
  place(kSourceId);
  place(kNegateId);
  connect(1, 1, 2, 1);
  EXPECT_FALSE(compiler.FindLoops(board));
  EXPECT_EQ(compiler.ScriptError, "");
}

TEST_F(CompileTest, FindLoopsAfterACompileStillSeesANewRing) {
  for (int i = 0; i < 3; ++i) place(kNegateId);
  connect(1, 1, 2, 1);
  connect(2, 1, 3, 1);
  ASSERT_TRUE(compiler.Compile(board));  // the pins now hold stream numbers
  connect(3, 1, 1, 1);
  EXPECT_TRUE(compiler.FindLoops(board));
}

// A board the compile refuses leaves the script file its workspace names byte for byte, and makes
// none where there was none; what was found is in ScriptError alone. A board that compiles again
// writes its script once more.
TEST_F(CompileTest, ARefusedBoardLeavesTheScriptFileAsItWas) {
  struct Case {
    const char* name;
    std::function<void()> build;
    std::string error;
  } cases[] = {
      {"a required input without a stream",
       [&] {
         place(kSourceId);
         place(kViewId);
       },
       "Anzeige,1: InputPin 1 nicht belegt\r\n"},
      {"a loop",
       [&] {
         for (int i = 0; i < 2; ++i) place(kNegateId);
         connect(1, 1, 2, 1);
         connect(2, 1, 1, 1);
       },
       GetResString(kTxtCycle)},
  };
  const std::string own = "[eigenes Skript]\r\n";  // what the user keeps there
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    board.Boxes.clear();
    board.Connections.clear();
    c.build();

    board.ScriptFile = dir.write("Arbeit.zkr", own);
    EXPECT_FALSE(compiler.Compile(board));
    EXPECT_EQ(compiler.ScriptError, c.error);
    EXPECT_EQ(compiler.ScriptWarning, "");
    EXPECT_EQ(compiler.Commands()->Count(), 0);
    EXPECT_EQ(readFile(board.ScriptFile), own);

    board.ScriptFile = dir.file("neu.zkr");
    EXPECT_FALSE(compiler.Compile(board));
    EXPECT_FALSE(std::filesystem::exists(board.ScriptFile));
  }

  TempDir dir;
  board.Boxes.clear();
  board.Connections.clear();
  place(kSourceId);
  place(kViewId);
  connect(1, 1, 2, 1);
  board.ScriptFile = dir.write("Arbeit.zkr", own);
  ASSERT_TRUE(compiler.Compile(board));
  EXPECT_NE(readFile(board.ScriptFile).find("[CALL: Anzeige,1]{"), std::string::npos);
}

// The kernel script text on a disk that is full: the compile goes on as if it were written, the
// script that stood there keeps every byte, and the compiler says which file and why.
TEST_F(CompileTest, AScriptTextThatCannotBeWrittenLeavesTheOldOneAndIsSaid) {
  norvalis::testing::SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  board.ScriptFile = disk / "Arbeit.zkr";
  const int32_t source = place(kSourceId);
  for (int i = 0; i < 60; ++i) connect(source, 1, place(kViewId), 1);
  ASSERT_TRUE(compiler.Compile(board));
  EXPECT_EQ(compiler.ScriptWarning, "");
  const std::string old = readFile(board.ScriptFile);
  ASSERT_GT(old.size(), 4096U);

  // A longer script than the room the old one takes.
  disk.fill();
  for (int i = 0; i < 120; ++i) connect(source, 1, place(kViewId), 1);
  EXPECT_TRUE(compiler.Compile(board)) << compiler.ScriptError;
  EXPECT_EQ(compiler.Commands()->Count(), 182);  // 181 calls and the deletion of the one stream
  const std::string kept = readFile(board.ScriptFile);
  EXPECT_EQ(kept.size(), old.size());
  EXPECT_TRUE(kept == old);
  EXPECT_EQ(compiler.ScriptWarning, "Die Datei \"" + board.ScriptFile +
                                        "\" kann nicht gespeichert werden: Auf dem Datenträger ist kein Platz mehr für sie.");

  disk.unfill();
  EXPECT_TRUE(compiler.Compile(board));
  EXPECT_EQ(compiler.ScriptWarning, "");
  EXPECT_NE(readFile(board.ScriptFile).find("[CALL: Anzeige,180]{"), std::string::npos);
}

// A database of version 2.1 holds no named parameters: the commands take each value with the
// element type it holds, so that a text still reaches the processor as a text.
TEST_F(CompileTest, BoxesOfADatabaseWithoutNamedParametersCompile) {
  TempDir dir;
  const std::string file = dir.file("ProcMain.npi");
  catalogue->ExportToFile(file, procdb::kFileBin21, plat::FileReplacement::Kind::UsersFile);
  const auto old = std::make_shared<procdb::zkProcessors>();
  old->SetDataBaseFile(file);
  ASSERT_EQ(old->Item(kThresholdId)->Parameter()->Count(), 0);
  board.ProcessorDatabase = old;
  {
    const int32_t source = place(kSourceId);
    const int32_t threshold = place(kThresholdId);
    const int32_t view = place(kViewId);
    board.box(source).Param[1] = procdb::Variant(std::string("Bild"));
    connect(source, 1, threshold, 1);
    connect(threshold, 1, view, 1);

    ASSERT_TRUE(compiler.Compile(board)) << compiler.ScriptError;
    const auto& read = compiler.Commands()->Item(1)->Parameter;
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.Item(1)->DataType, 5);
    EXPECT_EQ(read.Item(1)->Value.text(), "Bild");
    const auto& thresholds = compiler.Commands()->Item(2)->Parameter;
    ASSERT_EQ(thresholds.Count(), 2);
    EXPECT_EQ(thresholds.Item(1)->DataType, 4);
    EXPECT_EQ(thresholds.Item(1)->Value.doubleVal(), 128.0);
    EXPECT_EQ(thresholds.Item(2)->DataType, 1);
    EXPECT_EQ(thresholds.Item(2)->Value.shortVal(), 1);
  }
}

TEST_F(CompileTest, UnexpectedErrorIsReportedNamingTheCompiler) {
  plat::testing::MessageBoxRecorder boxes;
  const int32_t source = place(kSourceId);
  const int32_t view = place(kViewId);
  connect(source, 1, view, 1);
  board.box(source).Param.push_back(procdb::Variant(1.0));  // more values than parameters

  EXPECT_FALSE(compiler.Compile(board));
  EXPECT_FALSE(compiler.ScriptError.empty());
  ASSERT_EQ(boxes.boxes.size(), 1U);
  EXPECT_TRUE(boxes.boxes[0].text.starts_with("Unerwarteter Fehler.\r\n\r\n"));
  EXPECT_TRUE(boxes.boxes[0].text.ends_with(
      "\r\nin: <brdScriptCode::Compile>\r\n\r\nBitte informieren Sie den Hersteller!"));
}

}  // namespace
}  // namespace engine::test
