#include <sys/sysinfo.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "board/texts.h"
#include "board/zkp_file.h"
#include "norvalis/testing/memory.h"
#include "platform/codepage.h"
#include "platform/text_lines.h"
#include "procdb/date.h"
#include "test_support.h"

namespace board::test {
namespace {

using namespace brdSave;
using procdb::Variant;
using procdb::VariantArray;

class TextFileTest : public BoardTest {
 protected:
  TextFileTest() { board.FileVersion = ZKP_ASCII_10; }
  TempDir dir;
};

TEST_F(TextFileTest, RoundTripKeepsBoxesConnectionsAndSettings) {
  const int32_t s = place(kSourceId, 30, 30);
  const int32_t t = place(kThresholdId, 180, 120);
  const int32_t v = place(kViewId, 330, 30);
  board.box(s).Param[1] = std::string("Bild ä.bmp");
  board.box(t).Param[1] = 99.25;
  board.box(t).EnableSwitch.Pressed = false;
  connect(s, 1, t, 1, 4);
  connect(t, 1, v, 1, 0);
  board.conn(2).KnickH = 45;
  board.conn(2).OffE = 30;
  board.ScrollH = -60;
  board.ScriptFile = "lauf.zkr";
  board.GridSnap = false;
  brdCommFun::LayoutAll(board);
  const std::string path = dir.file("sub/text.zkp");  // the folder is created
  ASSERT_TRUE(SaveWorkspace(board, path));
  EXPECT_EQ(readFile(path).rfind(";zkProjectFile\r\n[Common]\r\nPinsize=11\r\n", 0), 0U);

  Board loaded = freshBoard();
  ASSERT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Loaded);
  EXPECT_TRUE(events.errors.empty());
  EXPECT_TRUE(loaded.Saved);
  EXPECT_FALSE(loaded.GridSnap);
  EXPECT_EQ(loaded.ScrollH, -60);
  EXPECT_EQ(loaded.ScriptFile, "lauf.zkr");
  ASSERT_EQ(loaded.BoxCount(), 3);
  for (int32_t k = 1; k <= 3; ++k) {
    const pbProcessor& a = board.box(k);
    const pbProcessor& b = loaded.box(k);
    EXPECT_EQ(b.Frame, a.Frame) << k;
    EXPECT_EQ(b.Enabled(), a.Enabled()) << k;
    VariantArray expected = a.Param;
    expected[0] = static_cast<int16_t>(a.Param.size() > 1 ? 0 : -1);  // the reader's marker: -1 for none
    EXPECT_EQ(b.Param, expected) << k;
  }
  ASSERT_EQ(loaded.ConnCount(), 2);
  for (int32_t n = 1; n <= 2; ++n) {
    EXPECT_EQ(loaded.conn(n).Segments, board.conn(n).Segments) << n;
    EXPECT_EQ(loaded.conn(n).DataType, board.conn(n).DataType) << n;
    EXPECT_EQ(loaded.conn(n).OffE, board.conn(n).OffE) << n;
  }
}

// A workspace whose lines end at CR alone (as an old Mac editor writes them), or that starts with
// a UTF-8 byte-order mark and holds UTF-8 after it, is told as a workspace and read as the one
// it was made from (it read as one line, or as no workspace).
TEST_F(TextFileTest, CrOnlyLineEndsAndAUtf8ByteOrderMarkAreRead) {
  const int32_t s = place(kSourceId, 30, 30);
  const int32_t t = place(kThresholdId, 180, 120);
  board.box(s).Param[1] = std::string("Bild ä€.bmp");
  board.box(t).Param[1] = 99.25;
  connect(s, 1, t, 1, 4);
  board.ScriptFile = "lauf.zkr";
  const std::string saved = dir.file("saved.zkp");
  ASSERT_TRUE(SaveWorkspace(board, saved));
  const std::string bytes = readFile(saved);
  const auto crOnly = [](std::string text) {
    std::erase(text, '\n');
    return text;
  };
  const struct {
    const char* form;
    std::string bytes;
  } cases[] = {
      {"CR alone", crOnly(bytes)},
      {"mark, UTF-8, CR LF", "\xEF\xBB\xBF" + plat::cp1252ToUtf8(bytes)},
      {"mark, UTF-8, CR alone", "\xEF\xBB\xBF" + plat::cp1252ToUtf8(crOnly(bytes))},
      {"CR alone, no line end at the end", crOnly(bytes).substr(0, crOnly(bytes).size() - 1)},
      {"UTF-16", norvalis::testing::utf16File(plat::cp1252ToUtf8(bytes))},
      {"big-endian UTF-16, CR alone", norvalis::testing::utf16File(plat::cp1252ToUtf8(crOnly(bytes)), true)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    const std::string path = dir.file("form.zkp");
    writeFile(path, c.bytes);
    EXPECT_TRUE(IsWorkspaceFile(path));
    Board loaded = freshBoard();
    events.errors.clear();
    ASSERT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Loaded);
    EXPECT_TRUE(events.errors.empty());
    EXPECT_EQ(loaded.ScriptFile, "lauf.zkr");
    ASSERT_EQ(loaded.BoxCount(), 2);
    for (int32_t k = 1; k <= 2; ++k) {
      EXPECT_EQ(loaded.box(k).Frame, board.box(k).Frame) << k;
      VariantArray expected = board.box(k).Param;
      expected[0] = static_cast<int16_t>(0);
      EXPECT_EQ(loaded.box(k).Param, expected) << k;
    }
    EXPECT_EQ(loaded.ConnCount(), 1);
  }
}

// A workspace read from UTF-16 (either order) or UTF-8 after its mark is saved whole in that form
// with its mark, also under another name, and keeps a parameter Windows-1252 lacks; one read from
// Windows-1252 refuses that parameter, leaving the file as it was. A parameter of bytes that are no
// UTF-8, which no form holds, is refused naming the form the file is in (it was said to hold
// characters outside Windows-1252).
TEST_F(TextFileTest, AWorkspaceIsSavedInTheFormItsFileWasReadIn) {
  const int32_t s = place(kSourceId, 30, 30);
  const int32_t t = place(kThresholdId, 180, 120);
  board.box(s).Param[1] = std::string("Bild ä€.bmp");
  connect(s, 1, t, 1, 4);
  const std::string path = dir.file("form.zkp");
  ASSERT_TRUE(SaveWorkspace(board, path));
  {
    // The file as a workspace read from it is saved (the reader's marker in element 0).
    Board read = freshBoard();
    ASSERT_EQ(LoadWorkspace(read, path), LoadOutcome::Loaded);
    read.FileVersion = ZKP_ASCII_10;
    ASSERT_TRUE(SaveWorkspace(read, path));
  }
  const std::string bytes = readFile(path);
  const std::string text = plat::cp1252ToUtf8(bytes);
  std::string changed = text;
  const std::string_view before = "Bild ä€.bmp";
  changed.replace(changed.find(before), before.size(), "Łódź.bmp");
  for (const auto& f : norvalis::testing::kMarkedForms) {
    SCOPED_TRACE(f.name);
    writeFile(path, f.file(text));
    Board loaded = freshBoard();
    ASSERT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Loaded);
    loaded.FileVersion = ZKP_ASCII_10;
    loaded.box(1).Param[1] = std::string("Łódź.bmp");
    ASSERT_TRUE(SaveWorkspace(loaded, path));
    EXPECT_EQ(readFile(path), f.file(changed));
    const std::string other = dir.file("other.zkp");
    ASSERT_TRUE(SaveWorkspace(loaded, other));
    EXPECT_EQ(readFile(other), f.file(changed));
    loaded.box(1).Param[1] = std::string("Gr\xF6\xDF" "e.bmp");
    try {
      SaveWorkspace(loaded, path);
      ADD_FAILURE() << "saved";
    } catch (const plat::AutomationError& e) {
      EXPECT_NE(e.description().find("der Bytes enthält, die kein gültiges UTF-8 sind und sich in " + std::string(f.form) +
                                     " nicht schreiben lassen."),
                std::string::npos)
          << e.description();
    }
    EXPECT_EQ(readFile(path), f.file(changed));
  }

  writeFile(path, bytes);
  Board loaded = freshBoard();
  ASSERT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Loaded);
  loaded.FileVersion = ZKP_ASCII_10;
  loaded.box(1).Param[1] = std::string("Łódź.bmp");
  try {
    SaveWorkspace(loaded, path);
    ADD_FAILURE() << "saved";
  } catch (const plat::AutomationError& e) {
    EXPECT_NE(e.description().find("\"Łódź.bmp\""), std::string::npos) << e.description();
  }
  EXPECT_EQ(readFile(path), bytes);
}

// A workspace read from a file whose bytes are not of the form its mark says at one place (a line
// the reader passes over, a box's parameter) is not read as Windows-1252: the place reads with
// U+FFFD. Its save was written in Windows-1252 without the mark, or refused as a value outside
// Windows-1252. Every save of it in the text format, under its own name or another, is refused
// naming the line and the form, and the file stays byte for byte.
TEST_F(TextFileTest, AWorkspaceFromAFileNotOfTheFormItsMarkSaysIsNeverSavedInTheTextFormat) {
  const int32_t s = place(kSourceId, 30, 30);
  board.box(s).Param[1] = std::string("Bild ä.bmp");
  const std::string path = dir.file("marke.zkp");
  ASSERT_TRUE(SaveWorkspace(board, path));
  std::string text = plat::cp1252ToUtf8(readFile(path));
  text.insert(text.find("\r\n") + 2, "; von Hand\r\n");
  const size_t parameterLine = plat::lineNumberAt(text, text.find("Bild ä.bmp"));
  for (const auto& flaw : norvalis::testing::kFlawedForms) {
    for (const size_t line : {size_t{2}, parameterLine}) {
      SCOPED_TRACE(std::string(flaw.name) + " in line " + std::to_string(line));
      const norvalis::testing::FlawedFile file = flaw.file(text, line);
      writeFile(path, file.bytes);
      Board loaded = freshBoard();
      ASSERT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Loaded);
      EXPECT_TRUE(loaded.box(1).Param[1].text().starts_with("Bild ä.bmp"));
      loaded.FileVersion = ZKP_ASCII_10;
      loaded.box(1).Param[1] = std::string("Łódź.bmp");
      for (const std::string& target : {path, dir.file("other.zkp")}) {
        try {
          SaveWorkspace(loaded, target);
          ADD_FAILURE() << "saved as " << target;
        } catch (const plat::AutomationError& e) {
          EXPECT_NE(e.description().find("Zeile " + std::to_string(file.line) + " ist kein gültiges " + flaw.form +
                                         ", obwohl die Datei mit der Markierung für " + flaw.form),
                    std::string::npos)
              << e.description();
        }
      }
      EXPECT_EQ(readFile(path), file.bytes);
      EXPECT_FALSE(std::filesystem::exists(dir.file("other.zkp")));
    }
  }
}

// A workspace of UTF-32 (either order) was read as UTF-16 or Windows-1252 and named as no workspace
// file: it is not loaded, and the load error names its form.
TEST_F(TextFileTest, AWorkspaceOfUtf32IsNotLoadedAndItsFormIsNamed) {
  place(kSourceId, 30, 30);
  const std::string path = dir.file("breit.zkp");
  ASSERT_TRUE(SaveWorkspace(board, path));
  const std::string text = plat::cp1252ToUtf8(readFile(path));
  for (const auto& form : norvalis::testing::kUtf32Forms) {
    SCOPED_TRACE(form.name);
    writeFile(path, form.file(text));
    Board loaded = freshBoard();
    events.errors.clear();
    EXPECT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Failed);
    EXPECT_EQ(loaded.BoxCount(), 0);
    ASSERT_EQ(events.errors.size(), 1u);
    EXPECT_EQ(events.errors[0].second.rfind("Der Arbeitsbereich \"" + path + "\" wurde nicht geladen: Die Datei ist in "
                                            "UTF-32 gespeichert", 0),
              0u)
        << events.errors[0].second;
  }
}

// A workspace read needs memory in proportion to what the file holds: empty lines cost nothing
// each.
TEST_F(TextFileTest, EmptyLinesCostNoMemoryEach) {
  const int32_t s = place(kSourceId, 30, 30);
  board.box(s).Param[1] = std::string("bild.bmp");
  const std::string path = dir.file("leer.zkp");
  ASSERT_TRUE(SaveWorkspace(board, path));
  std::string bytes = readFile(path);
  const size_t common = bytes.find("[Common]");
  ASSERT_NE(common, std::string::npos);
  std::string empty;
  for (int i = 0; i < 2'000'000; ++i) empty += "\r\n";
  bytes.insert(common, empty);
  bytes += empty;
  empty = {};
  writeFile(path, bytes);
  bytes = {};
  Board loaded = freshBoard();
  ASSERT_TRUE(norvalis::testing::resetPeakMemory());
  const long before = norvalis::testing::statusKb("VmRSS");
  ASSERT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Loaded);
  EXPECT_LT(norvalis::testing::statusKb("VmHWM") - before, 32 * 1024) << "kB taken at most, for a file of 8 MB";
  ASSERT_EQ(loaded.BoxCount(), 1);
  EXPECT_EQ(loaded.box(1).Param[1], Variant(std::string("bild.bmp")));
}

// A file larger than the machine's memory and swap is refused with its name and "zu groß" before
// it is read (the file is sparse: it takes no room on the disk).
TEST_F(TextFileTest, AFileThatCannotBeHeldIsRefusedWithItsName) {
  const std::string path = dir.file("riesig.zkp");
  writeFile(path, ";zkProjectFile\r\n[Common]\r\n");
  struct sysinfo info {};
  ASSERT_EQ(::sysinfo(&info), 0);
  const off_t size = static_cast<off_t>((info.totalram + info.totalswap) * info.mem_unit) + (off_t{1} << 30);
  ASSERT_EQ(::truncate(path.c_str(), size), 0);
  Board loaded = freshBoard();
  EXPECT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Failed);
  EXPECT_EQ(events.errors, (std::vector<std::pair<int32_t, std::string>>{
                               {LE_ERROR, "Der Arbeitsbereich \"" + path + "\" wurde nicht geladen: Die Datei ist zu groß."}}));
}

TEST_F(TextFileTest, TheReaderAcceptsWhatOlderWritersAndHandsProduced) {
  const std::string path = dir.file("hand.zkp");
  writeFile(path,
            "[Common]\n"                 // no first line: read as text all the same
            "Pinsize=11\n"
            "GridWidth = 20\n"
            "GridSnap=falsch\n"
            "Processors=2\n"
            "[Prozessors]\n1=P1\n2=P2\n3=P3\n"
            "[P1]\n"
            "Function =11111111-0000-0000-0000-000000000002\n"
            "left=400\nTop=60\nEnabled=0\nParameter=V1\nTypPar=T1\n"
            "[V1]\n1=7,5\n2=3\n"
            "[T1]\n1=4\n2=7\n"          // type code 7 ends the parameters
            "[P2]\nFunction=11111111-0000-0000-0000-000000000001\n"
            "[P3]\nFunction=11111111-0000-0000-0000-000000000004\n"
            "[Connections]\n1=C1\n2=C2\n3=C3\n"
            "[C1]\nProzOut=2\nPinOut=1\nProzIn=1\nPinIn=1\nKnickH=0,25\nKnickV=0.25\n"
            "DataType=1\n"
            "[C2]\nProzOut=2\nProzIn=1\n"  // no input pin: 100 does not exist
            "[C3]\nProzIn=1\n");            // from box 1 to box 1
  ASSERT_EQ(LoadWorkspace(board, path), LoadOutcome::Repaired);
  EXPECT_FALSE(board.Saved);  // dropped connections make it a change
  EXPECT_EQ(board.FileName, path);
  EXPECT_EQ(board.GridWidth, 20);
  EXPECT_FALSE(board.GridSnap);
  ASSERT_EQ(board.BoxCount(), 2);  // the count in [Common] wins over the third entry
  const pbProcessor& t = board.box(1);
  EXPECT_EQ(t.Frame.X1, 400);
  EXPECT_FALSE(t.Enabled());
  EXPECT_EQ(t.Param, (VariantArray{int16_t{0}, 7.5, int16_t{1}}));  // 2 on: the default
  const pbProcessor& s = board.box(2);
  EXPECT_EQ(s.Frame.X1, 10);  // defaults
  EXPECT_TRUE(s.Enabled());
  EXPECT_EQ(s.Param, (VariantArray{int16_t{0}, std::string()}));
  ASSERT_EQ(board.ConnCount(), 1);
  const pbConnector& c = board.conn(1);
  EXPECT_EQ(c.DataType, 0);
  // Decimal comma and decimal point read alike: a quarter of each span.
  EXPECT_FLOAT_EQ(c.KnickH, 0.25F * (c.X2 - c.X1));
  EXPECT_FLOAT_EQ(c.KnickV, 0.25F * (c.Y2 - c.Y1));
}

// A bend ratio whose offset a single cannot hold reads as unset, as one that is no number does:
// kept, it put the route at the end of the range and was saved as an infinite ratio.
TEST_F(TextFileTest, BendRatiosBeyondASingleReadAsUnset) {
  const std::string path = dir.file("bends.zkp");
  float unsetH = 0, unsetV = 0;
  for (const char* ratio : {"0", "1e300", "-3e38", "nan"}) {
    writeFile(path, std::string(";zkProjectFile\n[Common]\n[Prozessors]\n1=P1\n2=P2\n"
                                "[P1]\nFunction=11111111-0000-0000-0000-000000000002\n"
                                "Left=400\nTop=60\n"
                                "[P2]\nFunction=11111111-0000-0000-0000-000000000001\n"
                                "[Connections]\n1=C1\n"
                                "[C1]\nProzOut=2\nPinOut=1\nProzIn=1\nPinIn=1\nKnickH=") +
                        ratio + "\nKnickV=" + ratio + "\n");
    ASSERT_EQ(LoadWorkspace(board, path), LoadOutcome::Loaded) << ratio;
    ASSERT_EQ(board.ConnCount(), 1) << ratio;
    const pbConnector& c = board.conn(1);
    ASSERT_NE(c.Y1, c.Y2);
    if (ratio == std::string("0")) {
      unsetH = c.KnickH;  // the defaults the routing gives
      unsetV = c.KnickV;
    }
    EXPECT_EQ(c.KnickH, unsetH) << ratio;
    EXPECT_EQ(c.KnickV, unsetV) << ratio;
  }
}

TEST_F(TextFileTest, PositionsBeyondTheBoardAreTakenInside) {
  const std::string path = dir.file("far.zkp");
  writeFile(path,
            ";zkProjectFile\n[Common]\nPinSize=-3\nGridSnap=False\nScrollH=-2147483648\n"
            "ScrollV=2147483647\n[Prozessors]\n1=P1\n"
            "[P1]\nFunction=11111111-0000-0000-0000-000000000001\nLeft=2147483647\nTop=-2147483648\n");
  ASSERT_EQ(LoadWorkspace(board, path), LoadOutcome::Loaded);
  EXPECT_EQ(board.PinSize, 1);
  EXPECT_EQ(board.ScrollH, -(1 << 28));
  EXPECT_EQ(board.ScrollV, 1 << 28);
  EXPECT_EQ(board.box(1).Frame.X1, 1 << 28);
  EXPECT_EQ(board.box(1).Frame.Y1, -(1 << 28));
}

TEST_F(TextFileTest, OneUnknownProcessorRejectsTheFileAsALoadError) {
  const std::string path = dir.file("unknown.zkp");
  writeFile(path,
            ";zkProjectFile\r\n[Common]\r\n[Prozessors]\r\n1=P1\r\n2=P2\r\n"
            "[P1]\r\nFunction=11111111-0000-0000-0000-000000000001\r\n"
            "[P2]\r\nFunction=99999999-0000-0000-0000-000000000009\r\n");
  board.FileName = "alt.zkp";
  board.GridWidth = 20;
  EXPECT_EQ(LoadWorkspace(board, path), LoadOutcome::Failed);
  EXPECT_EQ(board.GridWidth, 20);  // the board keeps its own settings
  EXPECT_EQ(events.errors, (std::vector<std::pair<int32_t, std::string>>{
                               {513, "99999999-0000-0000-0000-000000000009"}}));
  EXPECT_EQ(events.progress.back(), 100);
  EXPECT_EQ(board.BoxCount(), 0);
  EXPECT_TRUE(board.FileName.empty());  // no later save can write an empty board over it
  EXPECT_FALSE(board.Saved);

  writeFile(path, "Dies ist kein Arbeitsbereich.\r\n");
  events.errors.clear();
  EXPECT_EQ(LoadWorkspace(board, path), LoadOutcome::Failed);
  ASSERT_EQ(events.errors.size(), 1U);
  EXPECT_EQ(events.errors[0].first, LE_ERROR);
  EXPECT_NE(events.errors[0].second.find(Text(kTxtNoWorkspace)), std::string::npos);
}

// Only a text that names a file or folder by its prefix is a path: an absolute name after it is
// stored relative to the project folder, as the file chooser stores it. Every other text comes back
// as given, one that begins with "/" or "\" too.
TEST_F(TextFileTest, OnlyPrefixedPathsAreWrittenRelativeAndOnlyWithoutANegativeMarker) {
  board.ProjPath = "/daten/projekt";
  const struct {
    std::string value, written;
  } cases[] = {
      {"rfile:///daten/projekt/bilder/a.bmp", "rfile://./bilder/a.bmp"},
      {"WFILE:///daten/projekt/aus.bmp", "WFILE://./aus.bmp"},
      {"rpath:///daten/projekt/bilder/", "rpath://./bilder"},
      {"wpath:///daten/projekt", "wpath://."},
      {"rfile:///daten/andere/b.bmp", "rfile://../andere/b.bmp"},
      {"rfile://", "rfile://"},
      {"rfile://./bilder/a.bmp", "rfile://./bilder/a.bmp"},
      {"rfile://\\bilder\\a.bmp", "rfile://\\bilder\\a.bmp"},
      {"/", "/"},
      {"/x", "/x"},
      {"\\", "\\"},
      {"\\daten\\projekt\\c.bmp", "\\daten\\projekt\\c.bmp"},
      {"/daten/projekt/bilder/a.bmp", "/daten/projekt/bilder/a.bmp"},
      {"x rfile:///daten/projekt/a.bmp", "x rfile:///daten/projekt/a.bmp"},
  };
  for (const auto& c : cases) board.box(place(kSourceId, 0, 0)).Param[1] = c.value;
  const int32_t negative = place(kThresholdId, 240, 0);
  board.box(negative).Param[0] = int16_t{-1};
  board.box(negative).Param[1] = 1.5;
  const std::string path = dir.file("param.zkp");
  SaveASCII_10(board, path);
  const std::string text = readFile(path);
  Board loaded = freshBoard();
  ASSERT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Loaded);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].value);
    const std::string n = std::to_string(i + 1);
    // Key 0 holds element 0 (here the catalogue's empty one) and its code in both sections.
    EXPECT_NE(text.find("[Parameter" + n + "]\r\n0=\r\n1=" + cases[i].written + "\r\n[TParameter" + n +
                        "]\r\n0=900\r\n1=5\r\n"),
              std::string::npos);
    EXPECT_EQ(loaded.box(static_cast<int32_t>(i + 1)).Param[1], Variant(cases[i].written));
  }
  const std::string last = std::to_string(negative);
  EXPECT_EQ(text.find("[Parameter" + last + "]"), std::string::npos);
  EXPECT_NE(text.find("TypPar=TParameter" + last + "\r\n"), std::string::npos);
  EXPECT_EQ(loaded.box(negative).Param, (VariantArray{int16_t{0}, 128.0, int16_t{1}}));
}

// A box can hold a value of any kind (a dialog gives one, the database's defaults can): each is
// written with its type code and comes back as written, and so do the values after it. A file of
// an older writer, which wrote no code for a Boolean, an empty value or a date, loads whole with
// those read by their text, also where they end the file.
TEST_F(TextFileTest, EveryKindOfValueComesBackAsWritten) {
  const Variant date = Variant::Date(procdb::oleDateFromParts({2026, 12, 19, 15, 30, 45}));
  const VariantArray written{int16_t{0}, Variant::Boolean(true), Variant(), date, Variant::Null(),
                             Variant::Currency(-123456789), Variant::Error(10), Variant(std::string("True")),
                             Variant(uint8_t{200}), 7.5};
  VariantArray defaults{Variant(), Variant::Boolean(false), Variant(), Variant::Date(0), Variant::Null(),
                        Variant::Currency(0), Variant::Error(0), Variant(std::string("x")), Variant(uint8_t{1}), 2.5};
  addProcessor(*catalogue, "44444444-0000-0000-0000-000000000001", "Arten", {}, {}, defaults);
  board.box(place("44444444-0000-0000-0000-000000000001", 0, 0)).Param = written;  // no pins: its types end the file
  const std::string path = dir.file("arten.zkp");
  ASSERT_TRUE(SaveWorkspace(board, path));
  const std::string text = readFile(path);
  const std::string sections =
      "[Parameter1]\r\n0=0\r\n1=True\r\n2=\r\n3=2026|12|19|15|30|45\r\n4=\r\n5=-12345.6789\r\n6=10\r\n7=True\r\n"
      "8=200\r\n9=7.5\r\n[TParameter1]\r\n0=1\r\n1=911\r\n2=900\r\n3=907\r\n4=901\r\n5=906\r\n6=910\r\n7=5\r\n"
      "8=0\r\n9=4\r\n";
  ASSERT_EQ(text.substr(text.size() - std::min(text.size(), sections.size())), sections);
  const auto loads = [&](const std::string& file, const VariantArray& expected) {
    writeFile(path, file);
    Board loaded = freshBoard();
    events.errors.clear();
    ASSERT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Loaded) << file;
    EXPECT_TRUE(events.errors.empty()) << events.errors[0].second;
    EXPECT_EQ(loaded.box(1).Param, expected) << file;
  };
  loads(text, written);

  // As the writers before wrote it: no key 0, and no code for a Boolean, an empty value or a date.
  const VariantArray older{int16_t{0}, Variant::Boolean(true), Variant(), date, Variant(std::string("Text")), 7.5};
  defaults = {Variant(), Variant::Boolean(false), Variant(), Variant::Date(0), Variant(std::string("x")), 2.5};
  addProcessor(*catalogue, "44444444-0000-0000-0000-000000000001", "Arten", {}, {}, defaults);
  loads(text.substr(0, text.size() - sections.size()) +
            "[Parameter1]\r\n1=True\r\n2=\r\n3=2026|12|19|15|30|45\r\n4=Text\r\n5=7.5\r\n[TParameter1]\r\n4=5\r\n5=4\r\n",
        older);
}

// Values the plain text form would change: texts with blanks or tabs at their ends (the reader
// trims), currencies beyond what a double holds exactly, dates with a fraction of a second, beyond
// the calendar's range or no number at all. Each comes back as it was saved.
TEST_F(TextFileTest, ValuesAtTheEdgesOfTheFormComeBackWhole) {
  const double date = procdb::oleDateFromParts({2026, 12, 19, 15, 30, 45});
  const VariantArray written{int16_t{0},
                             Variant(std::string("  a  ")),
                             Variant(std::string(" ")),
                             Variant(std::string("\tb")),
                             Variant(std::string("\"q\"")),
                             Variant(std::string("\" x \"")),
                             Variant::Currency(std::numeric_limits<int64_t>::max()),
                             Variant::Currency(std::numeric_limits<int64_t>::min()),
                             Variant::Currency((int64_t{1} << 53) + 1),
                             Variant::Date(date + 0.5 / 86400),
                             Variant::Date(date),
                             Variant::Date(1e7),
                             Variant::Date(-4e6 - 0.25),
                             Variant::Date(std::numeric_limits<double>::infinity())};
  VariantArray defaults(written.size());
  for (size_t e = 1; e < written.size(); ++e)
    defaults[e] = written[e].vt() == VT_BSTR ? Variant(std::string("x"))
                  : written[e].vt() == VT_CY ? Variant::Currency(0)
                                             : Variant::Date(0);
  defaults.push_back(Variant::Date(0));
  addProcessor(*catalogue, "44444444-0000-0000-0000-000000000001", "Ränder", {}, {}, defaults);
  pbProcessor& box = board.box(place("44444444-0000-0000-0000-000000000001", 0, 0));
  box.Param = written;
  box.Param.push_back(Variant::Date(std::numeric_limits<double>::quiet_NaN()));
  const std::string path = dir.file("raender.zkp");
  ASSERT_TRUE(SaveWorkspace(board, path));
  // A date whose parts give it back keeps the parts form older readers know.
  EXPECT_NE(readFile(path).find("\r\n10=2026|12|19|15|30|45\r\n"), std::string::npos);

  Board loaded = freshBoard();
  ASSERT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Loaded);
  EXPECT_TRUE(events.errors.empty()) << events.errors[0].second;
  VariantArray read = loaded.box(1).Param;
  ASSERT_EQ(read.size(), written.size() + 1);
  EXPECT_EQ(read.back().vt(), VT_DATE);
  EXPECT_TRUE(std::isnan(read.back().dateVal()));
  read.pop_back();
  EXPECT_EQ(read, written);
}

// A value the Windows-1252 file cannot hold, or a script path with blanks at its ends, refuses the
// save with one message naming it; the file saved before stays as it was.
TEST_F(TextFileTest, AValueTheFileCannotHoldRefusesTheSaveAndKeepsTheOldFile) {
  place(kSourceId, 0, 0);
  const std::string path = dir.file("alt.zkp");
  SaveASCII_10(board, path);
  const std::string before = readFile(path);
  const std::string refused = "Der Arbeitsbereich kann im Textformat nicht gespeichert werden: ";
  const struct {
    const char* name;
    std::string parameter, script, message;
  } cases[] = {
      {"a parameter", "Łódź.bmp", "",
       refused + "Parameter 1 von \"Bild lesen, 1\" hat den Wert \"Łódź.bmp\", der Zeichen außerhalb von "
                 "Windows-1252 enthält."},
      {"the script path", "a.bmp", "/tmp/Łódź.zkr",
       refused + "Der Eintrag ScriptFile im Abschnitt [Common] hat den Wert \"/tmp/Łódź.zkr\", der Zeichen "
                 "außerhalb von Windows-1252 enthält."},
      {"blanks around the script path", "a.bmp", " lauf.zkr\t",
       refused + "Der Eintrag ScriptFile im Abschnitt [Common] hat den Wert \" lauf.zkr\t\", der mit "
                 "Leerzeichen oder Tabulatoren beginnt oder endet."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board.box(1).Param[1] = c.parameter;
    board.ScriptFile = c.script;
    try {
      SaveASCII_10(board, path);
      ADD_FAILURE() << "saved";
    } catch (const plat::AutomationError& e) {
      EXPECT_EQ(e.description(), c.message);
    }
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator{}), 1);
  }
}

TEST_F(TextFileTest, ADataTypeNoBoardKnowsReadsAsDouble) {
  connect(place(kSourceId, 0, 0), 1, place(kViewId, 150, 0), 1, 2);
  const std::string path = dir.file("type.zkp");
  SaveASCII_10(board, path);
  const std::string saved = readFile(path);
  const std::string written = "\r\nDataType=3\r\n";
  const size_t at = saved.find(written);
  ASSERT_NE(at, std::string::npos);
  for (const auto& [stored, read] : std::initializer_list<std::pair<const char*, int32_t>>{
           {"3", 2}, {"1", 0}, {"5", 4}, {"6", 4}, {"0", 4}, {"-7", 4}, {"2147483647", 4}, {"-2147483648", 4}}) {
    writeFile(path, saved.substr(0, at) + "\r\nDataType=" + stored + "\r\n" + saved.substr(at + written.size()));
    Board loaded = freshBoard();
    ASSERT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Loaded) << stored;
    EXPECT_EQ(loaded.conn(1).DataType, read) << stored;
  }
}

// A single or double parameter whose text is no finite number, or no number at all, would read as
// 0 without a word (the parameter dialog refuses such values), and a single beyond the single
// range cannot be held at all: the parameter keeps the catalogue's default, and the finding names
// the box and the parameter. The box's other parameters, and the rest of the workspace, come from
// the file, which opens as one with such a value did before.
TEST_F(TextFileTest, ANumberParameterThatIsNoFiniteNumberOrBeyondItsTypeKeepsItsDefaultAndIsReported) {
  const int32_t t = place(kThresholdId, 0, 0);
  board.box(t).Param[1] = 99.5;
  board.box(t).Param[2] = int16_t{3};
  const std::string path = dir.file("nan.zkp");
  SaveASCII_10(board, path);
  const std::string saved = readFile(path);
  const std::string written = "\r\n1=99.5\r\n";
  const size_t at = saved.find(written, saved.find("[Parameter1]\r\n"));
  ASSERT_NE(at, std::string::npos);
  using Findings = std::vector<std::pair<int32_t, std::string>>;
  const std::string finding = "Schwelle, 1 -> Parameter 1:";
  const Findings defaultUsed{{LE_WARNING, finding}, {LE_PARAM_DEFAULT_USED, finding}};
  // A single that is read becomes the catalogue's double, and that is reported too.
  const Findings converted{{LE_WARNING, finding}, {LE_PARAM_TYPE_DIFFRENT, finding}, {LE_PARAM_TYPE_CONVERTED, finding}};
  const struct {
    const char* value;
    char type;  // 3 single, 4 double
    Variant read;
    const Findings& findings;
  } cases[] = {
      {"nan", '4', 128.0, defaultUsed},          {"nan", '3', 128.0, defaultUsed},
      {"-NaN", '4', 128.0, defaultUsed},         {"-NaN", '3', 128.0, defaultUsed},
      {"inf", '4', 128.0, defaultUsed},          {"inf", '3', 128.0, defaultUsed},
      {"-Infinity", '4', 128.0, defaultUsed},    {"-Infinity", '3', 128.0, defaultUsed},
      {"1e999", '4', 128.0, defaultUsed},        {"1e999", '3', 128.0, defaultUsed},
      {"-2,5e400", '4', 128.0, defaultUsed},     {"-2,5e400", '3', 128.0, defaultUsed},
      {"abc", '4', 128.0, defaultUsed},          {"abc", '3', 128.0, defaultUsed},
      {"", '4', 128.0, defaultUsed},             {"x1", '4', 128.0, defaultUsed},
      {".", '4', 128.0, defaultUsed},
      {"1e39", '3', 128.0, defaultUsed},         {"-3,5e38", '3', 128.0, defaultUsed},
      {"3.4028236e38", '3', 128.0, defaultUsed},
      // A single other than 0 too small for the type was read as 0.
      {"1e-50", '3', 128.0, defaultUsed},        {"-7e-46", '3', 128.0, defaultUsed},
      {"1e-45", '3', static_cast<double>(std::numeric_limits<float>::denorm_min()), converted},
      {"1e-50", '4', 1e-50, {}},
      // Finite values within their type read as before, whatever their form.
      {"1e39", '4', 1e39, {}},                   {"-2,5e2", '4', -250.0, {}},
      {"-3,4e38", '3', static_cast<double>(-3.4e38f), converted},
      {"3.4028234e38", '3', static_cast<double>(std::numeric_limits<float>::max()), converted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " as type " + c.type);
    std::string text = saved.substr(0, at) + "\r\n1=" + c.value + "\r\n" + saved.substr(at + written.size());
    const size_t code = text.find("\r\n1=4\r\n", text.find("[TParameter1]\r\n"));
    ASSERT_NE(code, std::string::npos);
    text[code + 4] = c.type;
    writeFile(path, text);
    events.errors.clear();
    Board loaded = freshBoard();
    ASSERT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Loaded);
    EXPECT_EQ(loaded.box(1).Param, (VariantArray{int16_t{0}, c.read, int16_t{3}}));
    EXPECT_EQ(events.errors, c.findings);
  }
}

TEST_F(TextFileTest, AFailedWriteLeavesTheOldFile) {
  place(kSourceId, 0, 0);
  const std::string path = dir.file("alt.zkp");
  SaveASCII_10(board, path);
  const std::string before = readFile(path);
  board.box(1).Param[1] = std::string("zwei\r\nZeilen");
  EXPECT_THROW(SaveASCII_10(board, path), plat::AutomationError);
  EXPECT_EQ(readFile(path), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator{}),
            1);
}

}  // namespace
}  // namespace board::test
