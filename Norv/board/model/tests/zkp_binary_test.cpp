#include <signal.h>
#include <stdint.h>
#include <sys/resource.h>

#include "board/texts.h"
#include "board/zkp_file.h"
#include "test_support.h"

namespace board::test {
namespace {

using namespace brdSave;
using procdb::Variant;

const std::string kSourceFun = kSourceId;
const std::string kViewFun = kViewId;

class BinaryFileTest : public BoardTest {
 protected:
  // Source at (30, 30) feeding View at (150, 30); the pin centres are (90, 60) and (156, 60).
  void twoBoxes() {
    const int32_t s = place(kSourceId, 30, 30);
    const int32_t v = place(kViewId, 150, 30);
    pbConnector c;
    c.ProzOut = s;
    c.PinOut = 1;
    c.ProzIn = v;
    c.PinIn = 1;
    c.KnickH = 33;
    c.OffB = 20;
    c.OffE = 16;
    c.DataType = 4;
    board.Connections.push_back(c);
    brdConn::Route(board, 1, false);
    board.box(v).Comment = "Ansicht ü";
    board.ScriptFile = "ws.zkr";
  }

  TempDir dir;
};

TEST_F(BinaryFileTest, GoldenLayoutOfATwoBoxWorkspace) {
  twoBoxes();
  const std::string path = dir.file("two.zkp");
  SaveBin_20(board, path);

  Bytes e;
  e.text("Norvalis        ").text("zkp     ").lng(101).lng(0).lng(2).lng(0).lng(0).lng(0);
  e.lng(3);
  const int32_t table = e.position();
  for (int i = 0; i < 6; ++i) e.lng(0);
  e.lng(2).lng(1).lng(30).lng(1).boolean(true).lng(11).lng(0).lng(0).str("ws.zkr");
  const int32_t box1 = e.position();
  e.str(kSourceFun).boolean(true);
  e.lng(1).lng(VT_EMPTY).lng(VT_BSTR).str("");  // Param: upper bound 1, marker, file name
  e.lng(30).lng(30).str("Bild lesen").str("TestProcs.so").str("_ReadImage").str("");
  const int32_t box2 = e.position();
  e.str(kViewFun).boolean(true).lng(0).lng(VT_EMPTY).lng(150).lng(30);
  e.str("Anzeige").str("TestProcs.so").str("_View").str("Ansicht \xFC");
  const int32_t conn = e.position();
  e.lng(2).lng(1).lng(1).lng(1).sng(0.5F).sng(0.0F).lng(20).lng(16).lng(4);
  e.lng(2147483647);
  e.patchLng(29, static_cast<int32_t>(e.bytes().size()));
  const int32_t entries[][2] = {{1, box1}, {1, box2}, {2, conn}};
  for (int i = 0; i < 3; ++i) {
    e.patchLng(table + 8 * i, entries[i][0]);
    e.patchLng(table + 8 * i + 4, entries[i][1]);
  }
  EXPECT_EQ(readFile(path), e.bytes());
  EXPECT_EQ(events.progress.front(), 0);
  EXPECT_EQ(events.progress.back(), 100);

  Board empty;
  SaveBin_20(empty, dir.file("empty.zkp"));
  const std::string bytes = readFile(dir.file("empty.zkp"));
  EXPECT_EQ(lngAt(bytes, 28), static_cast<int32_t>(bytes.size()));
  EXPECT_EQ(lngAt(bytes, 48), 0);
  EXPECT_EQ(lngAt(bytes, 52), 0);  // no boxes
  EXPECT_EQ(lngAt(bytes, bytes.size() - 4), 2147483647);
}

TEST_F(BinaryFileTest, RoundTripKeepsBoxesConnectionsAndSettings) {
  twoBoxes();
  const int32_t t = place(kThresholdId, 300, 120);
  board.box(t).Param[1] = 99.5;
  board.box(t).EnableSwitch.Pressed = false;
  const int32_t n = place(kNegateId, 300, 240);
  pbConnector c = board.conn(1);
  c.ProzIn = t;
  c.KnickH = 0;
  c.KnickV = -40;
  c.OffB = 0;
  board.Connections.push_back(c);
  c.ProzOut = t;
  c.ProzIn = n;
  board.Connections.push_back(c);
  board.ScrollH = -90;
  board.ScrollV = -30;
  board.GridWidth = 15;
  board.GridStyle = 0;
  brdCommFun::LayoutAll(board);
  board.Saved = false;
  const std::string path = dir.file("round.zkp");
  ASSERT_TRUE(SaveWorkspace(board, path));
  EXPECT_TRUE(board.Saved);

  Board loaded = freshBoard();
  events.progress.clear();
  ASSERT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Loaded);
  EXPECT_TRUE(events.errors.empty());
  EXPECT_EQ(events.progress.front(), 0);
  EXPECT_EQ(events.progress.back(), 100);
  EXPECT_EQ(loaded.GridWidth, 15);
  EXPECT_EQ(loaded.GridStyle, 1);  // never read back
  EXPECT_EQ(loaded.ScrollH, -90);
  EXPECT_EQ(loaded.ScrollV, -30);
  EXPECT_EQ(loaded.ScriptFile, "ws.zkr");
  EXPECT_EQ(loaded.FileName, path);
  EXPECT_TRUE(loaded.Saved);
  EXPECT_EQ(loaded.Snapshots.UndoCount(), 1);
  EXPECT_FALSE(Undo(loaded).Undone);
  ASSERT_EQ(loaded.BoxCount(), board.BoxCount());
  for (int32_t k = 1; k <= board.BoxCount(); ++k) {
    EXPECT_EQ(loaded.box(k), board.box(k)) << k;
  }
  ASSERT_EQ(loaded.ConnCount(), board.ConnCount());
  for (int32_t i = 1; i <= board.ConnCount(); ++i) {
    const pbConnector& a = board.conn(i);
    const pbConnector& b = loaded.conn(i);
    EXPECT_EQ(b.Segments, a.Segments) << i;
    EXPECT_NEAR(b.KnickH, a.KnickH, 1e-3) << i;
    EXPECT_NEAR(b.KnickV, a.KnickV, 1e-3) << i;
    EXPECT_EQ(std::vector<int32_t>({b.ProzIn, b.PinIn, b.ProzOut, b.PinOut, b.OffB, b.OffE,
                                    b.DataType, b.RouteKind}),
              std::vector<int32_t>({a.ProzIn, a.PinIn, a.ProzOut, a.PinOut, a.OffB, a.OffE,
                                    a.DataType, a.RouteKind}))
        << i;
  }
}

TEST_F(BinaryFileTest, AZeroSpanStoresTwiceTheBendAndReadsBackZero) {
  board.GridSnap = false;
  const int32_t s = place(kSourceId, 0, 0);  // output pin 55..66: centre x 60
  const int32_t v = place(kViewId, 55, 100);  // input pin 55..66: centre x 60
  connect(s, 1, v, 1);
  ASSERT_EQ(board.conn(1).X1, board.conn(1).X2);
  const float bend = board.conn(1).KnickH;
  const std::string path = dir.file("zero.zkp");
  SaveBin_20(board, path);
  const std::string bytes = readFile(path);
  float ratio;
  std::memcpy(&ratio, bytes.data() + bytes.size() - 4 - 36 + 16, 4);
  EXPECT_FLOAT_EQ(ratio, 2 * bend);
  Board loaded = freshBoard();
  ASSERT_EQ(LoadBin_20(loaded, path), LoadOutcome::Loaded);
  EXPECT_EQ(loaded.conn(1).KnickH, 0.0F);
}

TEST_F(BinaryFileTest, AnUnknownProcessorKeepsItsNamesThroughLoadAndSave) {
  const int32_t s = place(kSourceId, 0, 0);
  const int32_t n = place(kNegateId, 120, 0);
  const int32_t v = place(kViewId, 240, 0);
  connect(s, 1, n, 1);
  connect(n, 1, v, 1);
  board.box(n).Comment = "bleibt";
  const std::string first = dir.file("first.zkp");
  SaveBin_20(board, first);

  catalogue->Remove(std::string_view(kNegateId));
  Board loaded = freshBoard();
  ASSERT_EQ(LoadWorkspace(loaded, first), LoadOutcome::Loaded);
  const pbProcessor& box = loaded.box(n);
  EXPECT_FALSE(box.Known);
  EXPECT_EQ(box.FunID, kNegateId);
  EXPECT_EQ(box.Caption.Caption, "Negation");
  EXPECT_EQ(box.DLLName, "TestProcs.so");
  EXPECT_EQ(box.FKTname, "_Negate");
  EXPECT_EQ(box.Comment, "bleibt");
  EXPECT_EQ(brdProz::GetProcName(loaded, n), "Negation,1");
  EXPECT_EQ(box.InPinCount(), 1);  // as many pins as its connections use
  EXPECT_EQ(box.OutPinCount(), 1);
  EXPECT_EQ(box.Frame.Brush, PaletteBrush::Red);
  EXPECT_EQ(loaded.ConnCount(), 2);
  EXPECT_EQ(events.errors, (std::vector<std::pair<int32_t, std::string>>{
                               {513, std::string("Negation, TestProcs.so, _Negate (") + kNegateId + ")"}}));

  const std::string second = dir.file("second.zkp");
  SaveBin_20(loaded, second);
  Board again = freshBoard();
  again.ProcessorDatabase = procdb::testing::smallTestingCatalogue();  // knows it again
  ASSERT_EQ(LoadWorkspace(again, second), LoadOutcome::Loaded);
  EXPECT_TRUE(again.box(n).Known);
  EXPECT_EQ(again.box(n).Comment, "bleibt");
  EXPECT_EQ(again.ConnCount(), 2);
}

// A hand-made file: one box of an unknown processor without the optional block, table kinds
// that say nothing, and a grid style of 5.
std::string unknownBoxWithoutNames() {
  Bytes e;
  e.text("NORVALIS        ").text(" zkp    ").lng(101).lng(0).lng(2).lng(0).lng(0).lng(0);
  e.lng(1).lng(7).lng(0);
  e.lng(1).lng(0).lng(30).lng(5).boolean(true).lng(11).lng(0).lng(0).str("");
  e.patchLng(57, e.position());
  e.str("99999999-AAAA-0000-0000-000000000000").boolean(false).lng(-1).lng(60).lng(90);
  e.lng(2147483647);
  e.patchLng(29, static_cast<int32_t>(e.bytes().size()));
  return e.bytes();
}

TEST_F(BinaryFileTest, AnUnknownProcessorWithoutNamesIsCalledQuestionMarks) {
  const std::string path = dir.file("bare.zkp");
  writeFile(path, unknownBoxWithoutNames());
  board.GridStyle = -1;
  ASSERT_EQ(LoadWorkspace(board, path), LoadOutcome::Loaded);
  ASSERT_EQ(board.BoxCount(), 1);
  EXPECT_EQ(board.box(1).Caption.Caption, "???");
  EXPECT_FALSE(board.box(1).Enabled());
  EXPECT_EQ(board.box(1).Frame.X1, 60);
  EXPECT_EQ(board.GridStyle, -1);
  EXPECT_EQ(events.errors, (std::vector<std::pair<int32_t, std::string>>{
                               {513, "99999999-AAAA-0000-0000-000000000000"}}));
}

TEST_F(BinaryFileTest, AnOldIdentifierLoadsItsSuccessor) {
  const char* successor = "1BFA6C80-AA83-11d2-A4CB-0000B45DA5F2";
  addProcessor(*catalogue, successor, "Extrakt Obj", {{0x1f, 4}}, {{0x1f, 4}});
  place(successor, 0, 0);
  const std::string path = dir.file("old.zkp");
  SaveBin_20(board, path);
  std::string bytes = readFile(path);
  const size_t record = static_cast<size_t>(lngAt(bytes, 56) - 1);
  bytes.replace(record + 4, 36, "5689ce30-b37c-11d1-8c19-0040335460ac");
  writeFile(path, bytes);
  Board loaded = freshBoard();
  ASSERT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Loaded);
  EXPECT_TRUE(loaded.box(1).Known);
  EXPECT_EQ(loaded.box(1).FunID, successor);
}

TEST_F(BinaryFileTest, OtherVersionsAreReportedAndNothingIsRead) {
  place(kSourceId, 0, 0);
  const std::string path = dir.file("version.zkp");
  SaveBin_20(board, path);
  const std::string good = readFile(path);
  struct Case {
    int32_t major, minor, code;
  };
  for (const Case c : {Case{2, 1, 128}, Case{3, 0, 128}, Case{1, 0, 256}, Case{2, -1, 256}}) {
    std::string bytes = good;
    patchLngAt(bytes, 32, c.major);
    patchLngAt(bytes, 36, c.minor);
    writeFile(path, bytes);
    Board loaded = freshBoard();
    loaded.FileName = "vorher.zkp";
    events.errors.clear();
    EXPECT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Failed);
    ASSERT_EQ(events.errors.size(), 1U);
    EXPECT_EQ(events.errors[0].first, c.code) << c.major << "." << c.minor;
    EXPECT_EQ(loaded.BoxCount(), 0);
    // Not shown as this file saved empty: a later save cannot overwrite it.
    EXPECT_TRUE(loaded.FileName.empty());
    EXPECT_FALSE(loaded.Saved);
  }
}

TEST_F(BinaryFileTest, ADamagedFileIsALoadErrorNotAnEmptyWorkspace) {
  twoBoxes();
  const std::string path = dir.file("damaged.zkp");
  SaveBin_20(board, path);
  const std::string good = readFile(path);
  const size_t box1 = static_cast<size_t>(lngAt(good, 56) - 1);
  std::vector<std::pair<const char*, std::string>> cases;
  cases.emplace_back("longer than its header says", good + "x");
  std::string text = good;
  patchLngAt(text, box1, 100000);  // an identifier running past the end
  cases.emplace_back("text beyond the end", text);
  std::string table = good;
  patchLngAt(table, 56, -5);
  cases.emplace_back("record position outside the file", table);
  std::string counts = good;
  patchLngAt(counts, 76, 9);  // more boxes than table entries
  cases.emplace_back("counts beyond the table", counts);
  cases.emplace_back("too short for a header", good.substr(0, 40));
  const size_t conn1 = static_cast<size_t>(lngAt(good, 72) - 1);  // table entry 3
  std::string box = good;
  patchLngAt(box, conn1, 3);  // ProzIn: a third box in a file of two
  cases.emplace_back("connection to a box the file lacks", box);
  std::string pin = good;
  patchLngAt(pin, conn1 + 12, 2);  // PinOut: the source has one output
  cases.emplace_back("connection from a pin the box lacks", pin);
  for (const auto& [what, bytes] : cases) {
    writeFile(path, bytes);
    Board loaded = freshBoard();
    loaded.GridWidth = 20;
    events.errors.clear();
    EXPECT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Failed) << what;
    ASSERT_FALSE(events.errors.empty()) << what;
    EXPECT_EQ(events.errors.back().first, LE_ERROR) << what;
    EXPECT_EQ(events.errors.back().second.rfind("Der Arbeitsbereich \"" + path, 0), 0U) << what;
    EXPECT_EQ(loaded.BoxCount(), 0) << what;
    EXPECT_TRUE(loaded.FileName.empty()) << what;
    EXPECT_FALSE(loaded.Saved) << what;
    EXPECT_EQ(loaded.GridWidth, 20) << what;  // the board's own settings stay
  }
}

// Values no board writes: the least Long as the view offset (a new box's place is its negation)
// and as a box position, a pin size of 0. They are taken inside the board's range.
TEST_F(BinaryFileTest, PositionsBeyondTheBoardAreTakenInside) {
  twoBoxes();
  board.GridSnap = false;
  const std::string path = dir.file("far.zkp");
  SaveBin_20(board, path);
  std::string bytes = readFile(path);
  patchLngAt(bytes, 94, 0);                         // PinSize
  patchLngAt(bytes, 98, INT32_MIN);                 // ScrollH
  patchLngAt(bytes, 102, INT32_MAX);                // ScrollV
  const size_t view = static_cast<size_t>(lngAt(bytes, 64) - 1);
  patchLngAt(bytes, view + 50, INT32_MIN);          // the second box's left edge
  writeFile(path, bytes);

  Board loaded = freshBoard();
  ASSERT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Loaded);
  EXPECT_EQ(loaded.PinSize, 1);
  EXPECT_EQ(loaded.ScrollH, -(1 << 28));
  EXPECT_EQ(loaded.ScrollV, 1 << 28);
  EXPECT_EQ(loaded.box(2).Frame.X1, -(1 << 28));
  ASSERT_TRUE(brdProz::AddBox(loaded, kSourceId));
  EXPECT_EQ(loaded.box(3).Frame.X1, 1 << 28);
  EXPECT_EQ(loaded.box(3).Frame.Y1, -(1 << 28));
}

// A connection's data type that no board knows (the largest Long, from a damaged file) reads as
// double, as the text form takes a negative one; written as text it stays a type the readers
// know.
TEST_F(BinaryFileTest, ADataTypeNoBoardKnowsReadsAsDouble) {
  twoBoxes();
  board.conn(1).DataType = 2;
  const std::string path = dir.file("type.zkp");
  const std::string text = dir.file("type-text.zkp");
  SaveBin_20(board, path);
  const std::string saved = readFile(path);
  const size_t type = saved.size() - 4 - 36 + 32;
  ASSERT_EQ(lngAt(saved, type), 2);
  for (const auto& [stored, read] : std::initializer_list<std::pair<int32_t, int32_t>>{
           {2, 2}, {0, 0}, {5, 4}, {-1, 4}, {INT32_MAX, 4}, {INT32_MIN, 4}}) {
    std::string bytes = saved;
    patchLngAt(bytes, type, stored);
    writeFile(path, bytes);
    Board loaded = freshBoard();
    ASSERT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Loaded) << stored;
    EXPECT_EQ(loaded.conn(1).DataType, read) << stored;
    SaveASCII_10(loaded, text);
    EXPECT_NE(readFile(text).find("\r\nDataType=" + std::to_string(read + 1) + "\r\n"), std::string::npos) << stored;
  }
}

TEST_F(BinaryFileTest, ConnectionsAreKeptAsTheFileHoldsThem) {
  // A second feed of one input and a box feeding itself are the pre-run checks' to refuse; a
  // reader that dropped them would make a later save lose them for good.
  twoBoxes();
  const int32_t t = place(kThresholdId, 30, 150);
  connect(1, 1, 2, 1, 4);
  connect(t, 1, t, 1, 0);
  const std::string path = dir.file("kept.zkp");
  SaveBin_20(board, path);
  Board loaded = freshBoard();
  EXPECT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Loaded);
  EXPECT_TRUE(events.errors.empty());
  EXPECT_TRUE(loaded.Saved);
  ASSERT_EQ(loaded.ConnCount(), 3);
  EXPECT_EQ(std::tuple(loaded.conn(2).ProzOut, loaded.conn(2).ProzIn), std::tuple(1, 2));
  EXPECT_EQ(std::tuple(loaded.conn(3).ProzOut, loaded.conn(3).ProzIn), std::tuple(t, t));
}

TEST_F(BinaryFileTest, AMissingFileChangesNothing) {
  place(kSourceId, 0, 0);
  board.FileName = "x.zkp";
  EXPECT_EQ(LoadWorkspace(board, dir.file("nichts.zkp")), LoadOutcome::Missing);
  EXPECT_EQ(LoadWorkspace(board, ""), LoadOutcome::Missing);
  EXPECT_EQ(board.BoxCount(), 1);
  EXPECT_EQ(board.FileName, "x.zkp");
}

TEST_F(BinaryFileTest, AFailedWriteLeavesThePreviousWorkspaceInPlace) {
  const std::string path = dir.file("keep.zkp");
  EXPECT_EQ(BackupPath(path), dir.file("~keep.tmp"));
  for (const int32_t version : {ZKP_BIN_20, ZKP_ASCII_10}) {
    board.Boxes.clear();
    board.Connections.clear();
    board.FileVersion = version;
    place(kSourceId, 0, 0);
    ASSERT_TRUE(SaveWorkspace(board, path));
    const std::string before = readFile(path);
    EXPECT_FALSE(std::filesystem::exists(BackupPath(path)));  // removed after a good write

    for (int i = 0; i < 40; ++i) place(kThresholdId, 0, 90 * i);
    // Files may grow no further than the old workspace: the next write must fail.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = before.size() + 16;
    ::setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(SaveWorkspace(board, path), plat::AutomationError) << version;
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(readFile(path), before) << version;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator{}),
              1)
        << version;
  }
}

TEST_F(BinaryFileTest, AnUnknownFileVersionIsAnError) {
  board.FileVersion = 3;
  try {
    SaveWorkspace(board, dir.file("x.zkp"));
    FAIL();
  } catch (const plat::AutomationError& e) {
    EXPECT_EQ(e.number(), 1001);
    EXPECT_EQ(e.description(), "Unbekannte Dateiversion");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.zkp")));
  std::filesystem::create_directory(dir.file("ordner.zkp"));
  board.FileVersion = ZKP_BIN_20;
  EXPECT_FALSE(SaveWorkspace(board, dir.file("ordner.zkp")));
}

}  // namespace
}  // namespace board::test
