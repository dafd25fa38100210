// What the user gives comes back as given through both workspace forms, or the save is refused
// naming the value and the old file stays; a text workspace whose value no writer writes is
// refused naming where it stands.
#include <cstring>
#include <filesystem>
#include <functional>

#include "board/texts.h"
#include "board/zkp_file.h"
#include "procdb/date.h"
#include "procdb/errors.h"
#include "test_support.h"

namespace board::test {
namespace {

using namespace brdSave;
using procdb::Variant;
using procdb::VariantArray;

class KeptValues : public BoardTest {
 protected:
  size_t filesInFolder() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir.path()),
                                             std::filesystem::directory_iterator{}));
  }
  TempDir dir;
};

TEST_F(KeptValues, AValueAFormCannotHoldRefusesTheSaveNamingItAndKeepsTheOldFile) {
  const std::string text = "Der Arbeitsbereich kann im Textformat nicht gespeichert werden: ";
  const std::string binary = "Der Arbeitsbereich kann nicht gespeichert werden: ";
  const std::string outside = "der Zeichen außerhalb von Windows-1252 enthält.";
  const struct {
    const char* name;
    int32_t form;
    std::function<void(Board&)> give;
    std::string message;
  } cases[] = {
      {"a picture path in the binary form", ZKP_BIN_20, [](Board& b) { b.box(1).Param[1] = std::string("Łódź.bmp"); },
       binary + "Parameter 1 von \"Bild lesen, 1\" hat den Wert \"Łódź.bmp\", " + outside},
      {"a comment in the binary form", ZKP_BIN_20, [](Board& b) { b.box(1).Comment = "Łódź 😀 end"; },
       binary + "Der Kommentar von \"Bild lesen, 1\" lautet \"Łódź 😀 end\", " + outside},
      {"the script path in the binary form", ZKP_BIN_20, [](Board& b) { b.ScriptFile = "/tmp/Łódź.zkr"; },
       binary + "Der Pfad des Skripts lautet \"/tmp/Łódź.zkr\", " + outside},
      {"a comment in the text form", ZKP_ASCII_10, [](Board& b) { b.box(1).Comment = "Łódź 😀 end"; },
       text + "Der Kommentar von \"Bild lesen, 1\" lautet \"Łódź 😀 end\", " + outside},
      {"a comment of two lines in the text form", ZKP_ASCII_10, [](Board& b) { b.box(1).Comment = "zwei\nZeilen"; },
       text + "Der Kommentar von \"Bild lesen, 1\" lautet \"zwei\nZeilen\", der einen Zeilenumbruch enthält."},
      {"a parameter of two lines in the text form", ZKP_ASCII_10,
       [](Board& b) { b.box(1).Param[1] = std::string("zwei\r\nZeilen"); },
       text + "Parameter 1 von \"Bild lesen, 1\" hat den Wert \"zwei\r\nZeilen\", der einen Zeilenumbruch enthält."},
      {"a parameter in the text form", ZKP_ASCII_10, [](Board& b) { b.box(1).Param[1] = std::string("Łódź.bmp"); },
       text + "Parameter 1 von \"Bild lesen, 1\" hat den Wert \"Łódź.bmp\", " + outside},
  };
  const std::string path = dir.file("alt.zkp");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board.Boxes.clear();
    board.Connections.clear();
    board.ScriptFile.clear();
    board.FileVersion = c.form;
    place(kSourceId, 0, 0);
    board.box(1).Comment = "vorher";
    ASSERT_TRUE(SaveWorkspace(board, path));
    const std::string before = readFile(path);
    c.give(board);
    board.Saved = false;
    try {
      SaveWorkspace(board, path);
      ADD_FAILURE() << "saved";
    } catch (const procdb::ValueNotKept& e) {
      EXPECT_EQ(e.description(), c.message);
    }
    EXPECT_FALSE(board.Saved);
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(filesInFolder(), 1u);
  }
}

// Comments are part of the workspace in both forms: blanks and tabs at their ends, quotes and
// every character Windows-1252 holds come back as they were; the binary form keeps line breaks.
TEST_F(KeptValues, CommentsComeBackWholeInBothForms) {
  const std::string comments[] = {"  Ansicht  ", "\t", "\"zitiert\"", "\"", "ä€ ÿ", "a=b [c]", ""};
  for (const int32_t form : {ZKP_BIN_20, ZKP_ASCII_10}) {
    board.Boxes.clear();
    board.FileVersion = form;
    for (const std::string& comment : comments) board.box(place(kSourceId, 0, 0)).Comment = comment;
    if (form == ZKP_BIN_20) board.box(place(kSourceId, 0, 0)).Comment = "zwei\r\nZeilen\n";
    const std::string path = dir.file("kommentare.zkp");
    ASSERT_TRUE(SaveWorkspace(board, path));
    Board loaded = freshBoard();
    ASSERT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Loaded) << form;
    ASSERT_EQ(loaded.BoxCount(), board.BoxCount());
    for (int32_t k = 1; k <= board.BoxCount(); ++k) EXPECT_EQ(loaded.box(k).Comment, board.box(k).Comment) << form;
    if (form == ZKP_ASCII_10) {
      EXPECT_NE(readFile(path).find("\r\nComment=\"  Ansicht  \"\r\n"), std::string::npos);
    }
  }
}

// A text workspace file cut within a comment's line is one that ends early, not a shorter comment.
TEST_F(KeptValues, ATextWorkspaceCutWithinACommentEndsEarly) {
  board.FileVersion = ZKP_ASCII_10;
  addProcessor(*catalogue, "44444444-0000-0000-0000-000000000002", "Nichts", {}, {}, {Variant()});
  board.box(place("44444444-0000-0000-0000-000000000002", 0, 0)).Comment = "lang und ganz";
  const std::string path = dir.file("kommentar.zkp");
  ASSERT_TRUE(SaveWorkspace(board, path));
  const std::string whole = readFile(path);
  ASSERT_EQ(whole.substr(whole.size() - 25), "Comment=\"lang und ganz\"\r\n");
  writeFile(path, whole.substr(0, whole.size() - 8));
  Board loaded = freshBoard();
  EXPECT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Failed);
  ASSERT_EQ(events.errors.size(), 1u);
  EXPECT_NE(events.errors[0].second.find(Text(kTxtEntryMissing, {"Prozessor1", "Comment"})), std::string::npos);
}

// Values that no writer writes for their type code refuse the file as a damaged date does, naming
// section, key and value; the forms the writers write read as written. (A single or double that
// is no number keeps its default instead: zkp_text_test.cpp.)
TEST_F(KeptValues, ATextWorkspaceWithADamagedValueIsRefusedNamingWhereItStands) {
  board.FileVersion = ZKP_ASCII_10;
  const VariantArray written{int16_t{0},
                             Variant::Currency(25000),
                             Variant::Date(procdb::oleDateFromParts({2024, 2, 29, 0, 0, 0})),
                             int32_t{7},
                             Variant::Boolean(true),
                             uint8_t{9},
                             int16_t{-3},
                             Variant::Error(12),
                             1.5f,
                             0.25};
  addProcessor(*catalogue, "44444444-0000-0000-0000-000000000001", "Beträge", {}, {}, written);
  board.box(place("44444444-0000-0000-0000-000000000001", 0, 0)).Param = written;
  const std::string path = dir.file("betraege.zkp");
  ASSERT_TRUE(SaveWorkspace(board, path));
  const std::string saved = readFile(path);
  const char* values[] = {"", "2.5", "2024|2|29|0|0|0", "7", "True", "9", "-3", "12", "1.5", "0.25"};
  const auto with = [&](size_t key, const std::string& value) {
    std::string file = saved;
    const std::string line = "\r\n" + std::to_string(key) + "=";
    const size_t at = file.find(line + values[key] + "\r\n");
    EXPECT_NE(at, std::string::npos) << key;
    file.replace(at, line.size() + std::strlen(values[key]), line + value);
    return file;
  };
  const struct {
    size_t key;
    std::string value, type;
  } damaged[] = {
      {1, "abc", "Currency"},          {1, "", "Currency"},       {1, "2.50001", "Currency"},
      {1, "-0,00001", "Currency"},     {1, "2.5x", "Currency"},   {2, "2001|2|30|0|0|0", "Date"},
      {2, "2023|2|29|12|0|0", "Date"}, {2, "2001|4|31|0|0|0", "Date"}, {3, "abc", "Long"},
      {3, "", "Long"},                 {4, "vielleicht", "Boolean"}, {5, "300", "Byte"},
      {6, "40000", "Integer"},         {7, "x", "Error"},
  };
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.value);
    writeFile(path, with(d.key, d.value));
    Board loaded = freshBoard();
    events.errors.clear();
    EXPECT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Failed);
    ASSERT_EQ(events.errors.size(), 1u);
    EXPECT_EQ(events.errors[0].first, LE_ERROR);
    EXPECT_NE(events.errors[0].second.find("Der Eintrag " + std::to_string(d.key) + " im Abschnitt [Parameter1] hat den Wert \"" +
                                           d.value + "\", der kein Wert vom Typ " + d.type + " ist."),
              std::string::npos)
        << events.errors[0].second;
  }
  // What this writer and the ones before it wrote: the exact amount, and the shortest text of the
  // amount as a double.
  const struct {
    std::string value;
    int64_t amount;
  } read[] = {{"2.5", 25000}, {"2,5", 25000}, {"-0.0001", -1}, {"1e+05", 1000000000}, {"1e-04", 1}};
  for (const auto& r : read) {
    SCOPED_TRACE(r.value);
    writeFile(path, with(1, r.value));
    Board loaded = freshBoard();
    ASSERT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Loaded);
    VariantArray expected = written;
    expected[1] = Variant::Currency(r.amount);
    EXPECT_EQ(loaded.box(1).Param, expected);
  }
}

}  // namespace
}  // namespace board::test
