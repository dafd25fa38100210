// A workspace file that ends before the workspace does, in both forms: one finding names the file
// and says so, and the board stays empty and untitled.
#include "board/texts.h"
#include "board/zkp_file.h"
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

}  // namespace
}  // namespace board::test
