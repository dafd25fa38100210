// A workspace file that ends before the workspace does, in both forms: one finding names the file
// and says so, and the board stays empty and untitled.
#include <tuple>

#include "board/texts.h"
#include "board/zkp_file.h"
#include "procdb/date.h"
#include "test_support.h"

namespace board::test {
namespace {

using namespace brdSave;

class CutWorkspace : public BoardTest {
 protected:
  CutWorkspace() {
    const int32_t s = place(kSourceId, 30, 30);
    const int32_t t = place(kThresholdId, 180, 120);
    const int32_t v = place(kViewId, 330, 30);
    connect(s, 1, t, 1);
    connect(t, 1, v, 1);
  }

  // Loads the first `kept` bytes of the file as the user's load does; the single finding.
  std::string loadCut(const std::string& whole, size_t kept) {
    writeFile(path, whole.substr(0, kept));
    Board loaded = freshBoard();
    loaded.GridWidth = 20;
    events.errors.clear();
    EXPECT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Failed);
    EXPECT_EQ(loaded.BoxCount(), 0);
    EXPECT_EQ(loaded.ConnCount(), 0);
    EXPECT_TRUE(loaded.FileName.empty());
    EXPECT_EQ(loaded.GridWidth, 20);  // the board's own settings stay
    if (events.errors.size() != 1 || events.errors[0].first != LE_ERROR) return "?";
    return events.errors[0].second;
  }

  TempDir dir;
  const std::string path = dir.file("kurz.zkp");
  // The message up to what the file lacks, which follows on the next line.
  const std::string headline = Text(kTxtWorkspaceCutShort, {path, ""});
};

// Every cut of a binary workspace is found: the header gives the length.
TEST_F(CutWorkspace, ABinaryWorkspaceCutAnywhereIsReportedAsEndingEarly) {
  board.FileVersion = ZKP_BIN_20;
  ASSERT_TRUE(SaveWorkspace(board, path));
  const std::string whole = readFile(path);
  const struct {
    size_t kept;
    std::string lacks;
  } named[] = {
      {5, Text(kTxtShorterThanHeader, {"5", "48"})},
      {47, Text(kTxtShorterThanHeader, {"47", "48"})},
      {48, Text(kTxtLengthMismatch, {"48", std::to_string(whole.size())})},
      {whole.size() - 1, Text(kTxtLengthMismatch, {std::to_string(whole.size() - 1), std::to_string(whole.size())})},
  };
  for (const auto& c : named) EXPECT_EQ(loadCut(whole, c.kept), headline + c.lacks) << c.kept;
  for (size_t kept = 1; kept < whole.size(); ++kept)
    ASSERT_EQ(loadCut(whole, kept).rfind(headline, 0), 0U) << kept;
}

// A text workspace has no length: a cut is found where the file lacks what it announces, a box or
// connection its counts or lists name. That holds from the box count on to the section of the
// last connection.
TEST_F(CutWorkspace, ATextWorkspaceCutBeforeItsLastConnectionIsReportedAsEndingEarly) {
  board.FileVersion = ZKP_ASCII_10;
  ASSERT_TRUE(SaveWorkspace(board, path));
  const std::string whole = readFile(path);
  const size_t count = whole.find("Processors=3");
  const size_t last = whole.find("[Connector2]");
  ASSERT_NE(count, std::string::npos);
  ASSERT_NE(last, std::string::npos);
  const struct {
    std::string cutBefore;
    std::string lacks;
  } named[] = {
      {"[Prozessors]", Text(kTxtEntryMissing, {"Prozessors", "1"})},
      {"3=Prozessor3", Text(kTxtSectionMissing, {"Prozessor1"})},
      {"[Prozessor2]", Text(kTxtSectionMissing, {"Prozessor2"})},
      {"[Connections]", Text(kTxtEntryMissing, {"Connections", "1"})},
      {"[Connector1]", Text(kTxtSectionMissing, {"Connector1"})},
      {"ProzOut=1", Text(kTxtSectionMissing, {"Connector2"})},
  };
  for (const auto& c : named) {
    const size_t at = whole.find(c.cutBefore);
    ASSERT_NE(at, std::string::npos) << c.cutBefore;
    EXPECT_EQ(loadCut(whole, at), headline + c.lacks) << c.cutBefore;
  }
  for (size_t kept = count + 12; kept < last + 12; ++kept)
    ASSERT_EQ(loadCut(whole, kept).rfind(headline, 0), 0U) << whole.substr(0, kept);
}

// A text workspace cut anywhere, also inside [Common] before its counts and inside its last
// section, is refused with the one message, unless what it lost is nothing the reader takes (the
// final line break, the pin types written for information): then it loads as the whole file.
// Boards that end in each kind of section: a connection, a box's value, type and pin sections, a
// box of nothing but its own section, a box whose value section would follow, the settings alone.
TEST_F(CutWorkspace, ATextWorkspaceCutAtAnyByteLoadsWholeOrIsReportedAsEndingEarly) {
  board.box(2).Param[1] = 99.25;
  board.box(1).Param[1] = std::string("bilder/ein langer Name.bmp");
  const auto cutEverywhere = [&](const char* what) {
    SCOPED_TRACE(what);
    board.FileVersion = ZKP_ASCII_10;
    ASSERT_TRUE(SaveWorkspace(board, path));
    const std::string whole = readFile(path);
    Board wholeBoard = freshBoard();
    ASSERT_EQ(LoadWorkspace(wholeBoard, path), LoadOutcome::Loaded);
    size_t refused = 0;
    ASSERT_EQ(whole.substr(whole.size() - 2), "\r\n");
    for (size_t kept = 1; kept < whole.size(); ++kept) {
      writeFile(path, whole.substr(0, kept));
      Board loaded = freshBoard();
      events.errors.clear();
      const LoadOutcome outcome = LoadWorkspace(loaded, path);
      if (outcome == LoadOutcome::Failed) {
        ++refused;
        // Without its final line break the file is whole, as one written by hand may be.
        ASSERT_LT(kept, whole.size() - 2) << "refused without its final line break";
        ASSERT_EQ(events.errors.size(), 1U) << whole.substr(0, kept);
        ASSERT_EQ(events.errors[0].second.rfind(headline, 0), 0U) << whole.substr(0, kept) << "\n-> " << events.errors[0].second;
        continue;
      }
      ASSERT_EQ(outcome, LoadOutcome::Loaded) << whole.substr(0, kept);
      ASSERT_TRUE(events.errors.empty()) << whole.substr(0, kept) << "\n-> " << events.errors[0].second;
      ASSERT_EQ(loaded.Boxes, wholeBoard.Boxes) << whole.substr(0, kept);
      ASSERT_EQ(loaded.Connections, wholeBoard.Connections) << whole.substr(0, kept);
      ASSERT_EQ(std::tie(loaded.GridWidth, loaded.GridSnap, loaded.PinSize, loaded.ScrollH, loaded.ScrollV, loaded.ScriptFile),
                std::tie(wholeBoard.GridWidth, wholeBoard.GridSnap, wholeBoard.PinSize, wholeBoard.ScrollH,
                         wholeBoard.ScrollV, wholeBoard.ScriptFile))
          << whole.substr(0, kept);
    }
    EXPECT_GT(refused, whole.size() * 9 / 10);
  };
  board.ScriptFile = "lauf.zkr";
  cutEverywhere("three boxes, two connections");
  board.Connections.clear();
  place(kNegateId, 630, 30);
  place(kThresholdId, 480, 30);
  board.box(5).Param[2] = int16_t{12};
  cutEverywhere("ending in a threshold's pin types");
  // Boxes without pins, whose own section is their last or is followed by their values.
  addProcessor(*catalogue, "33333333-0000-0000-0000-000000000001", "Leer", {}, {});
  addProcessor(*catalogue, "33333333-0000-0000-0000-000000000002", "Wert", {}, {},
               {procdb::Variant(), procdb::Variant(int32_t{4711})});
  place("33333333-0000-0000-0000-000000000001", 30, 300);
  cutEverywhere("ending in a box of nothing but its section");
  place("33333333-0000-0000-0000-000000000002", 180, 300);
  cutEverywhere("ending in the values of a box without pins");
  // A box of values of every kind, those of the kinds beyond the element types last, each other
  // than its default.
  using procdb::Variant;
  addProcessor(*catalogue, "33333333-0000-0000-0000-000000000003", "Arten", {}, {},
               {Variant(), 2.5, Variant::Boolean(false), Variant(), Variant::Currency(0), Variant::Error(0),
                Variant::Null(), Variant::Date(0)});
  board.box(place("33333333-0000-0000-0000-000000000003", 330, 300)).Param = {
      int16_t{0}, 7.5, Variant::Boolean(true), Variant(), Variant::Currency(-123456789), Variant::Error(10),
      Variant::Null(), Variant::Date(procdb::oleDateFromParts({2026, 12, 19, 15, 30, 45}))};
  cutEverywhere("ending in values of every kind");
  board.Boxes.clear();
  cutEverywhere("no boxes");
}

}  // namespace
}  // namespace board::test
